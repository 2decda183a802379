// The board's user cache of a school of 20,000 users, beside a std::unordered_map holding the same
// records and an SQLite table with indexes on user id and card, in the same run:
//
// BM_SyncPages: the users arrive in 200 pages of 100 (sign ids growing), each added at once.
// BM_FindByCard, BM_FindByUserId: 100,000 look-ups of users chosen at random.
// BM_SaveAndLoad: "userinfo.dat" written and read back whole (the map writes and reads the same records
// through the file format; SQLite keeps its table in a database file).
//
// Rounds rotate which goes first; `ours_ms`, `map_ms` and `sqlite_ms` are medians, `map_over_ours` and
// `sqlite_over_ours` the medians of their times over ours (above 1: ours is faster).
#include "features/classboard/vqClassShowUserCache.h"

#include "bench/AlternatingRounds.h"
#include "base/vqFileSystem.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Feeds one generated set of 20,000 users to three stores and times the same job in each.
// `compare` is the common path: it takes three closures, runs each once a round and turns the
// times into medians and ratios. `BM_SyncPages` fills new stores in each round, while the other
// benchmarks share the stores in `Filled`, which are filled once on first use. `kUsers` must be a
// multiple of `kPage`, since the page loops take whole pages without checking the end: 20000 / 100
// gives 200 pages.
constexpr int kUsers = 20000;
constexpr int kPage = 100;
constexpr int kLookUps = 100000;

std::vector<vqClassShowUserItem> makeUsers() {
    std::vector<vqClassShowUserItem> users(kUsers);
    for (int i = 0; i < kUsers; ++i) {
        vqClassShowUserItem& user = users[i];
        // User ids step by 7 and sign ids by 1, so the two never coincide: user 2 has user id
        // 100014 and sign id 3.
        user.ints[vqClassShowUserItem::kUserId] = 100000 + i * 7;
        user.ints[vqClassShowUserItem::kSignId] = i + 1;
        user.ints[vqClassShowUserItem::kSchoolId] = 501;
        // Integer division puts 40 users in a class, giving 500 classes numbered 600 to 1099.
        user.ints[vqClassShowUserItem::kClassId] = 600 + i / 40;
        user.texts[vqClassShowUserItem::kName] = "Pupil " + std::to_string(i);
        // The cards run down from 3000000000 to 2999740013. They exceed the largest signed 32-bit
        // number, hence the unsigned arithmetic, and all have ten digits.
        user.texts[vqClassShowUserItem::kCard] = std::to_string(3000000000u - static_cast<unsigned>(i) * 13);
        user.texts[vqClassShowUserItem::kPhone] = "139" + std::to_string(10000000 + i);
        user.texts[vqClassShowUserItem::kFace] = "face-" + std::to_string(i) + ".png";
    }
    return users;
}

const std::vector<vqClassShowUserItem>& schoolUsers() {
    static const std::vector<vqClassShowUserItem> users = makeUsers();
    return users;
}

std::vector<int> chosenUsers() {
    // The fixed seed repeats the same choice in each run of a build. With 100,000 draws from
    // 20,000 users, a user comes up five times on average, so repeats are expected.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(0, kUsers - 1);
    std::vector<int> chosen(kLookUps);
    for (int& index : chosen)
        index = pick(random);
    return chosen;
}

// The same records in hash maps: by user id, and card to user id.
struct MapCache {
    std::unordered_map<int, vqClassShowUserItem> byUser;
    // Holds only the user id, so finding a record by card takes a second look-up in `byUser`.
    std::unordered_map<std::string, int> byCard;
    void add(const vqClassShowUserItem& user) {
        const int id = user.ints[vqClassShowUserItem::kUserId];
        byUser[id] = user;
        byCard[user.texts[vqClassShowUserItem::kCard]] = id;
    }
};

// The same records in an SQLite table indexed by user id and card.
class SqliteCache {
public:
    explicit SqliteCache(const std::string& file = ":memory:") {
        sqlite3_open(file.c_str(), &db_);
        // The table has to exist before the statements below are prepared, as SQLite compiles them
        // against the schema. `sign` is the primary key, so INSERT OR REPLACE overwrites a row
        // with the same sign id instead of adding a second one.
        exec("CREATE TABLE IF NOT EXISTS users (sign INTEGER PRIMARY KEY, userid INTEGER, card TEXT, name TEXT, "
             "phone TEXT, face TEXT, school INTEGER, class INTEGER)");
        exec("CREATE INDEX IF NOT EXISTS by_user ON users(userid)");
        exec("CREATE INDEX IF NOT EXISTS by_card ON users(card)");
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO users VALUES (?,?,?,?,?,?,?,?)", -1, &insert_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT name FROM users WHERE card = ?", -1, &byCard_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT name FROM users WHERE userid = ?", -1, &byUser_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT sign, userid, card, name, phone, face, school, class FROM users", -1, &all_,
                           nullptr);
    }
    ~SqliteCache() {
        // Statements go before the connection, because `sqlite3_close` refuses to close while any
        // is left. Finalizing a null statement does nothing.
        for (sqlite3_stmt* statement : {insert_, byCard_, byUser_, all_})
            sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    void addPage(const vqClassShowUserItem* users, int count) {
        // One transaction covers the whole page; without it each insert would commit on its own,
        // which is far slower on a file.
        exec("BEGIN");
        for (int i = 0; i < count; ++i) {
            const vqClassShowUserItem& user = users[i];
            sqlite3_bind_int(insert_, 1, user.ints[vqClassShowUserItem::kSignId]);
            sqlite3_bind_int(insert_, 2, user.ints[vqClassShowUserItem::kUserId]);
            // Parameters count from 1 and follow the column order of CREATE TABLE: 3 is the card,
            // 4 the name, 5 the phone and 6 the face.
            for (int column : {3, 4, 5, 6}) {
                const int text = column == 3 ? vqClassShowUserItem::kCard
                                 : column == 4 ? vqClassShowUserItem::kName
                                 : column == 5 ? vqClassShowUserItem::kPhone
                                               : vqClassShowUserItem::kFace;
                // SQLITE_STATIC makes no copy, so the text must stay alive and unchanged until the
                // step is done; it belongs to the caller's array.
                sqlite3_bind_text(insert_, column, user.texts[text].c_str(), -1, SQLITE_STATIC);
            }
            sqlite3_bind_int(insert_, 7, user.ints[vqClassShowUserItem::kSchoolId]);
            sqlite3_bind_int(insert_, 8, user.ints[vqClassShowUserItem::kClassId]);
            sqlite3_step(insert_);
            // A reset makes the statement ready to run again. It keeps the old bindings, and the
            // next user overwrites all eight.
            sqlite3_reset(insert_);
        }
        exec("COMMIT");
    }
    bool findByCard(const std::string& card) {
        sqlite3_bind_text(byCard_, 1, card.c_str(), -1, SQLITE_STATIC);
        // One step is enough to learn whether a row matches; the reset then ends the read without
        // fetching further rows.
        const bool found = sqlite3_step(byCard_) == SQLITE_ROW;
        sqlite3_reset(byCard_);
        return found;
    }
    bool findByUser(int userId) {
        sqlite3_bind_int(byUser_, 1, userId);
        const bool found = sqlite3_step(byUser_) == SQLITE_ROW;
        sqlite3_reset(byUser_);
        return found;
    }
    // Every record read back into memory.
    size_t readAll() {
        std::vector<vqClassShowUserItem> users;
        while (sqlite3_step(all_) == SQLITE_ROW) {
            vqClassShowUserItem user;
            user.ints[vqClassShowUserItem::kSignId] = sqlite3_column_int(all_, 0);
            user.ints[vqClassShowUserItem::kUserId] = sqlite3_column_int(all_, 1);
            // SQLite owns the returned text and may drop it at the next step, so it is copied into
            // the item's string at once.
            user.texts[vqClassShowUserItem::kCard] = reinterpret_cast<const char*>(sqlite3_column_text(all_, 2));
            user.texts[vqClassShowUserItem::kName] = reinterpret_cast<const char*>(sqlite3_column_text(all_, 3));
            users.push_back(std::move(user));
        }
        // Rewinds the statement, so a later call starts again from the first row.
        sqlite3_reset(all_);
        return users.size();
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* byCard_ = nullptr;
    sqlite3_stmt* byUser_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
};

// Three ways of doing the same work, in rounds that rotate which goes first.
void compare(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& map,
             const std::function<void()>& sqlite) {
    std::vector<double> times[3];
    std::vector<double> mapRatios;
    std::vector<double> sqliteRatios;
    // The order here fixes the meaning of each index below: 0 is ours, 1 the map, 2 SQLite.
    const std::function<void()>* work[3] = {&ours, &map, &sqlite};
    size_t round = 0;
    for (auto _ : state) {
        double seconds[3];
        for (size_t k = 0; k < 3; ++k) {
            // Round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0, 1. Over nine
            // rounds each way goes first three times, so warm-up or leftover cache state does not
            // favour one of them.
            const size_t which = (round + k) % 3;
            seconds[which] = bench::secondsOf(*work[which]);
        }
        ++round;
        for (size_t which = 0; which < 3; ++which)
            times[which].push_back(seconds[which]);
        // Ratios are taken within a round, where all three met similar conditions. Their median
        // can therefore differ from the quotient of the median times.
        mapRatios.push_back(seconds[1] / seconds[0]);
        sqliteRatios.push_back(seconds[2] / seconds[0]);
    }
    state.counters["ours_ms"] = bench::median(times[0]) * 1000;
    state.counters["map_ms"] = bench::median(times[1]) * 1000;
    state.counters["sqlite_ms"] = bench::median(times[2]) * 1000;
    state.counters["map_over_ours"] = bench::median(mapRatios);
    state.counters["sqlite_over_ours"] = bench::median(sqliteRatios);
}

void BM_SyncPages(benchmark::State& state) {
    const std::vector<vqClassShowUserItem>& users = schoolUsers();
    compare(
        state,
        [&] {
            // The cache is reference counted: `new` gives it one reference and `release` drops it.
            // Freeing is timed here, as it is for the two locals that go out of scope in the other
            // closures.
            auto* cache = new vqClassShowUserCache();
            for (int first = 0; first < kUsers; first += kPage)
                for (int i = first; i < first + kPage; ++i)
                    cache->AddItem(users[i]);
            benchmark::DoNotOptimize(cache->Size());
            cache->release();
        },
        [&] {
            MapCache map;
            for (const vqClassShowUserItem& user : users)
                map.add(user);
            benchmark::DoNotOptimize(map.byUser.size());
        },
        [&] {
            SqliteCache sqlite;
            // Each page is one transaction, so a round makes 200 commits.
            for (int first = 0; first < kUsers; first += kPage)
                sqlite.addPage(&users[first], kPage);
        });
}
BENCHMARK(BM_SyncPages)->Unit(benchmark::kMillisecond)->Iterations(9);

// The three caches filled once for the look-ups.
struct Filled {
    vqClassShowUserCache cache;
    MapCache map;
    SqliteCache sqlite;
    // Drawn once and shared, so all three stores look up the same users in the same order.
    std::vector<int> chosen = chosenUsers();
    Filled() {
        const std::vector<vqClassShowUserItem>& users = schoolUsers();
        for (const vqClassShowUserItem& user : users) {
            cache.AddItem(user);
            map.add(user);
        }
        for (int first = 0; first < kUsers; first += kPage)
            sqlite.addPage(&users[first], kPage);
    }
};

Filled& filled() {
    // Never deleted, so the stores stay valid to the end of the process and are not torn down
    // among other statics.
    static Filled* shared = new Filled();
    return *shared;
}

void BM_FindByCard(benchmark::State& state) {
    Filled& f = filled();
    const std::vector<vqClassShowUserItem>& users = schoolUsers();
    // The spelled-out reference return matters: a plain `auto` would copy the string, and each
    // look-up would be charged for it.
    auto card = [&](int index) -> const std::string& { return users[index].texts[vqClassShowUserItem::kCard]; };
    compare(
        state,
        [&] {
            for (int index : f.chosen)
                benchmark::DoNotOptimize(f.cache.FindByCard(card(index)));
        },
        [&] {
            for (int index : f.chosen) {
                // The iterators are used without a check against `end()`, which holds because each
                // chosen index lies below `kUsers` and all those users were added.
                auto at = f.map.byCard.find(card(index));
                // Only the record's address is handed over: that keeps the look-up from being
                // optimised away without copying the record.
                benchmark::DoNotOptimize(&f.map.byUser.find(at->second)->second);
            }
        },
        [&] {
            for (int index : f.chosen)
                benchmark::DoNotOptimize(f.sqlite.findByCard(card(index)));
        });
}
BENCHMARK(BM_FindByCard)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_FindByUserId(benchmark::State& state) {
    Filled& f = filled();
    const std::vector<vqClassShowUserItem>& users = schoolUsers();
    auto id = [&](int index) { return users[index].ints[vqClassShowUserItem::kUserId]; };
    compare(
        state,
        [&] {
            for (int index : f.chosen)
                benchmark::DoNotOptimize(f.cache.FindByUserId(id(index)));
        },
        [&] {
            for (int index : f.chosen)
                benchmark::DoNotOptimize(&f.map.byUser.find(id(index))->second);
        },
        [&] {
            for (int index : f.chosen)
                benchmark::DoNotOptimize(f.sqlite.findByUser(id(index)));
        });
}
BENCHMARK(BM_FindByUserId)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_SaveAndLoad(benchmark::State& state) {
    Filled& f = filled();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq-user-cache-bench";
    std::filesystem::create_directories(folder);
    const std::string ours = (folder / "userinfo.dat").string();
    const std::string mapFile = (folder / "map.dat").string();
    const std::string sqliteFile = (folder / "users.db").string();
    // Matches the school id in the generated users and the one the map's file is given below. This
    // changes the shared cache, not a copy.
    f.cache.SetSchoolId(501);
    compare(
        state,
        [&] {
            f.cache.Save(ours);
            vqClassShowUserCache loaded;
            loaded.Load(ours);
            benchmark::DoNotOptimize(loaded.Size());
        },
        [&] {
            vqClassShowUserFile file;
            file.schoolId = 501;
            // The map yields its users in no set order, so the file's order differs from the order
            // they were added in.
            for (const auto& [id, user] : f.map.byUser)
                file.users.push_back(user);
            const std::string bytes = file.Serialize();
            vq_write_private_file(mapFile.c_str(), bytes.data(), static_cast<int64_t>(bytes.size()));
            // Binary mode keeps the bytes as written; the iterator pair below reads the stream to
            // its end.
            std::ifstream in(mapFile, std::ios::binary);
            vqClassShowUserFile read;
            read.Parse(std::string(std::istreambuf_iterator<char>(in), {}));
            MapCache loaded;
            for (const vqClassShowUserItem& user : read.users)
                loaded.add(user);
            benchmark::DoNotOptimize(loaded.byUser.size());
        },
        [&] {
            // Starts each round without a database, so rows are inserted and not replaced.
            // Removing a file that is not there, as in the first round, is no error.
            std::filesystem::remove(sqliteFile);
            {
                // The inner block closes this connection before the next one opens, so loading
                // begins from a finished file with a new connection.
                SqliteCache saved(sqliteFile);
                const std::vector<vqClassShowUserItem>& users = schoolUsers();
                // All 20,000 users go in as a single page and so a single commit, unlike the 200
                // of `BM_SyncPages`.
                saved.addPage(users.data(), kUsers);
            }
            SqliteCache loaded(sqliteFile);
            benchmark::DoNotOptimize(loaded.readAll());
        });
    // Runs after the last round, when the closures' own connections and streams are already
    // closed.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

BENCHMARK_MAIN();
