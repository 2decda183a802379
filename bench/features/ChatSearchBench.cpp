// One keystroke of the chat search over 100,000 stored records in 300 sessions, 2,000 friends and 40 zones
// of 60 cached members (contacts, members, the store's search and the grouping by session, with the rows in
// view built but nothing drawn), beside the same LIKE query on the bare SQLite table.
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/screens/vqWeChatSearchScene.h"
#include "features/chat/vqChatFeature.h"
#include "features/chat/vqImServiceObject.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Fills a chat store on disk and a set of contacts, opens the search screen over them, and times
// one search against a bare SQL query. The store is written and closed before the chat service is
// pointed at it, and the SQL side then copies the same file into memory, so both search the same
// records. The rounds alternate between the two, and the result is rejected unless both sides
// found something.
constexpr int kMe = 3;
constexpr int kRecords = 100000;
constexpr int kSessions = 300;
constexpr int kFriends = 2000;
constexpr int kZones = 40;
constexpr int kMembersPerZone = 60;
constexpr int kTextChat = 1;
// The second letter typed: it is in every stored text, so the store sorts all of them for the newest 100.
constexpr const char* kTyped = "le";

std::string textOf(int i) {
    return "note " + std::to_string(i) + " on the lesson plan";
}

// Writes through the chat's own store class, so the table has the layout that the service and the
// bare query expect. A store that won't open ends the run.
void fillStore(const std::string& path) {
    vqImChatDB db(path);
    if (!db.open())
        std::abort();
    for (int i = 0; i < kRecords; ++i) {
        // Spreads the records over peers 100 to 399. As 300 is even, i and the peer are odd or
        // even together, so the records of one session all go the same way: i = 1 and i = 301 both
        // go from kMe to peer 101.
        const int peer = 100 + i % kSessions;
        vqJson body;
        body.setString("Type", "text");
        body.setStdString("Text", textOf(i));
        std::string bodyText;
        // The body is itself a JSON text and goes into the record as a string, not as a nested
        // object.
        body.toString(&bodyText);
        vqJson record;
        record.setInt64("id", i + 1);
        record.setInt("from", i % 2 ? kMe : peer);
        record.setInt("to", i % 2 ? peer : kMe);
        // One second apart, so no two records tie and the newest 100 are i = 99900 to 99999. Their
        // peers are 100 to 199, one record for each of 100 sessions.
        record.setInt64("ts", 1'700'000'000'000LL + i * 1000LL);
        record.setStdString("session_id", std::to_string(kMe) + "-" + std::to_string(peer));
        record.setStdString("cb_id", "cb-" + std::to_string(i));
        record.setStdString("body", bodyText);
        record.setInt("chattype", kTextChat);
        record.setStdString("chattext", textOf(i));
        db.storeRecord(&record);
        // Flushes after records 5,000, 10,000 and so on up to the last one, 20 times in all; the
        // flush further down is for the sessions.
        if (i % 5000 == 4999)
            db.flush(true);
    }
    for (int s = 0; s < kSessions; ++s) {
        vqJson session;
        session.setStdString("session_id", std::to_string(kMe) + "-" + std::to_string(100 + s));
        session.setInt64("last_ts", 1'700'000'000'000LL + kRecords * 1000LL);
        db.saveSession(&session);
    }
    db.flush(true);
    db.close();
}

// Friends and zones whose members are cached in files, as the search reads them.
void fillContacts(vqtest::FakeSessionData* session, const std::filesystem::path& groups) {
    std::filesystem::create_directories(groups);
    auto host = std::make_shared<vqSessionStoreHost>();
    const std::string folder = groups.string() + "/";
    // The folder is captured by value because the host, held by the session data, outlives this
    // function.
    host->groupFolder = [folder] { return folder; };
    host->userId = [] { return kMe; };
    session->host = host;
    for (int i = 0; i < kFriends; ++i)
        session->addFriend(10000 + i)->m_strUserName = "Friend " + std::to_string(i);
    for (int z = 0; z < kZones; ++z) {
        std::string members = R"({"Version":0,"result":0,"zm":[)";
        for (int m = 0; m < kMembersPerZone; ++m) {
            // Ids run on from zone to zone without overlap: zone 1 starts at 20060 and the last
            // member of zone 39 is 22399, clear of the friends at 10000 to 11999. None of the
            // names written here contains the typed letters, so they are looked through without
            // adding matches.
            const int id = 20000 + z * kMembersPerZone + m;
            members += (m ? "," : "") + std::string(R"({"user_id":)") + std::to_string(id) +
                       R"(,"uname":"Member )" + std::to_string(id) + R"(","c_uname":"Card )" +
                       std::to_string(id) + R"(","edu_role":1})";
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the zone is added.
        std::ofstream(groups / (std::to_string(900 + z) + ".json")) << members << "]}";
        session->addZone(900 + z, 201)->m_strZoneName = "Class " + std::to_string(z);
    }
}

// The store's query run on the bare table, copied into memory as the chat's store keeps it.
class BareSearch {
public:
    // Opens the file, copies it whole into a memory database and compiles the query once for all
    // rounds. The query has to come after the copy, since the table it names exists only then.
    explicit BareSearch(const std::string& path) {
        sqlite3* file = nullptr;
        if (sqlite3_open(path.c_str(), &file) != SQLITE_OK || sqlite3_open(":memory:", &db_) != SQLITE_OK)
            std::abort();
        sqlite3_backup* copy = sqlite3_backup_init(db_, "main", file, "main");
        // A step of -1 copies all remaining pages in one go, so anything but SQLITE_DONE means an
        // incomplete copy.
        if (copy == nullptr || sqlite3_backup_step(copy, -1) != SQLITE_DONE)
            std::abort();
        sqlite3_backup_finish(copy);
        sqlite3_close(file);
        if (sqlite3_prepare_v2(
                db_,
                "select chatID,zoneID,fromID,toID,chatTime,status,readflag,sessionID,CBID,"
                "sequenceID,content from chatlist where rowid in (select rowid from chatlist where "
                "cast(chattext as text) like ? escape '\\' and chattype = ? order by chatTime desc "
                "limit 100) order by chatTime desc;",
                -1, &query_, nullptr) != SQLITE_OK)
            std::abort();
    }
    ~BareSearch() {
        // The statement goes first: sqlite3_close refuses a connection that still has one.
        sqlite3_finalize(query_);
        sqlite3_close(db_);
    }
    // Returns the number of rows read. The text is matched anywhere in the record: "le" becomes
    // "%le%".
    int run(const std::string& text) {
        const std::string pattern = "%" + text + "%";
        // A statement that has been stepped must be reset before its parameters can be bound
        // again.
        sqlite3_reset(query_);
        sqlite3_bind_text(query_, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(query_, 2, kTextChat);
        int rows = 0;
        while (sqlite3_step(query_) == SQLITE_ROW) {
            // Reads each column as text, so the side pays for fetching the values and not just for
            // finding the rows.
            for (int c = 0; c < sqlite3_column_count(query_); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(query_, c));
            ++rows;
        }
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* query_ = nullptr;
};

void BM_SearchKeystrokeAgainstBareLike(benchmark::State& state) {
    bench::EngineStage stage;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    // The members' files go under the stage's own data folder, the one that groupFolder names.
    fillContacts(&session, stage.harness.home().dataRoot() / "groups");
    const std::string store = (stage.harness.home().dataRoot() / "bench-search.db").string();
    fillStore(store);

    vqChatFeature chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    auto* service = new vqImServiceObject();
    service->setStorePath(store);
    service->setUser(kMe, [](vqImLogin*) { return false; });
    if (!service->start("127.0.0.1", 1))
        std::abort();
    chat.adoptService(service);
    // Gives up the reference held since new, once the chat has adopted the service; the local
    // pointer isn't used again.
    service->release();
    cocos2d::CCScene* scene = vqWeChatSearchScene::scene();
    if (scene == nullptr)
        std::abort();
    stage.push(scene);
    // The user data is a void pointer, so it is first taken as CCObject, and only then can
    // dynamic_cast check for the screen's type.
    auto* screen = dynamic_cast<vqWeChatSearchScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    if (screen == nullptr)
        std::abort();
    BareSearch bare(store);

    size_t sessions = 0;
    int bareRows = 0;
    auto ours = [&] {
        screen->Search(kTyped);
        sessions = screen->foundRecords().size();
    };
    auto theirs = [&] { bareRows = bare.run(kTyped); };
    ours();  // the members' files are read on the first search of the screen
    bench::RoundMedians medians = bench::runAlternatingRounds(
        state, ours, theirs,
        {.clock = bench::RoundClock::ThreadCpu, .prepare = bench::EngineStage::endFrame});
    // Every stored text holds the typed letters, so the query must reach its limit of 100. Fewer
    // rows, or no session on the screen's side, would mean that the timings compare different
    // work.
    if (bareRows != 100 || sessions == 0)
        std::abort();
    state.counters["keystroke_ms"] = medians.ours * 1000;
    state.counters["bare_like_ms"] = medians.theirs * 1000;
    // Above 1 the screen is slower: 30 ms against 20 ms gives 1.5.
    state.counters["x_bare_like"] = medians.ours / medians.theirs;
    state.counters["sessions_found"] = static_cast<double>(sessions);
    // The screen leaves the stage before the service it searches through is stopped.
    stage.pop();
    chat.StopImService();
}
BENCHMARK(BM_SearchKeystrokeAgainstBareLike)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
