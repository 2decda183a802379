// The picker over a loaded district of 50,000 nodes (schools, their classes and teachers) with the
// alphabetic index on: rebuilding the shown rows for one typed search character, against a plain substring
// scan over the same names; and sorting 10,000 school names by their initials, against std::sort on keys
// computed beforehand.
#include "bench/AlternatingRounds.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/scene/vqPickerTree.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The three counts give 100 schools, 100 * 20 = 2,000 classes and 2,000 * 24 = 48,000 teachers,
// 50,100 nodes in all. The class and teacher counts must stay below 100, because DistrictDelegate
// packs them into two decimal digits of an id.
constexpr int kSchools = 100;
constexpr int kClassesPerSchool = 20;
constexpr int kTeachersPerClass = 24;
// Common characters of Chinese names and school names, three bytes each in UTF-8.
const char* const kSyllables[] = {"\xE7\x8E\x8B", "\xE6\x9D\x8E", "\xE5\xBC\xA0", "\xE5\x88\x98", "\xE9\x99\x88",
                                  "\xE6\x9D\xA8", "\xE9\xBB\x84", "\xE8\xB5\xB5", "\xE5\x90\xB4", "\xE5\x91\xA8",
                                  "\xE5\xBE\x90", "\xE5\xAD\x99", "\xE9\xA9\xAC", "\xE6\x9C\xB1", "\xE8\x83\xA1",
                                  "\xE6\x9E\x97", "\xE9\x83\xAD", "\xE4\xBD\x95", "\xE9\xAB\x98", "\xE7\xBD\x97"};

// Draws with replacement, so a character can repeat within a name. The result is three bytes per
// character: 2 characters give 6 bytes. The generator is passed by reference and moves on, so the
// order of calls decides the names.
std::string RandomName(std::mt19937& random, int characters) {
    std::string name;
    for (int i = 0; i < characters; ++i)
        name += kSyllables[random() % std::size(kSyllables)];
    return name;
}

// Every node comes loaded and expanded, so the whole district is in the picker's tree and list.
class DistrictDelegate : public vqPickerDelegate {
public:
    // Fills the map by {level, parent id}: {0, 0} holds the schools, {1, school} its classes and
    // {2, class} its teachers. Ids are built by appending two digits: class 7 of school 3 is 307,
    // and its teacher 5 is 30705, so ids within a level don't collide. The fixed seed gives the
    // same district in each benchmark.
    DistrictDelegate() {
        std::mt19937 random(7);
        for (int s = 1; s <= kSchools; ++s) {
            children[{0, 0}].push_back({s, RandomName(random, 2) + " School " + std::to_string(s)});
            for (int c = 1; c <= kClassesPerSchool; ++c) {
                const int classId = s * 100 + c;
                children[{1, s}].push_back({classId, "Class " + std::to_string(c)});
                for (int t = 1; t <= kTeachersPerClass; ++t)
                    children[{2, classId}].push_back({classId * 100 + t, RandomName(random, 3)});
            }
        }
    }
    // The map has lists for levels 0 to 2. loadItems makes its objects one level deeper than it
    // was asked for, so teachers come out at level 3 and have nothing below them.
    bool hasChildren(vqPickerScene*, int level, int) override { return level < 3; }
    void loadItems(vqPickerScene*, int level, int id, cocos2d::CCArray* out) override {
        // An unknown key yields no items, because operator[] adds an empty list for it; that is
        // also why this method can't be const.
        for (const auto& [childId, name] : children[{level, id}])
            out->addObject(vqPickerObject::create(level + 1, childId, name.c_str(), vqPickerObject::kExpanded));
    }
    void onSelected(vqPickerScene*, const std::vector<int>&) override {}
    // Follows the map's key order: the schools first, then the classes, then the teachers. The
    // substring scan thus reads the same 50,100 names that the delegate serves.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [key, list] : children) {
            for (const auto& item : list)
                names.push_back(item.second);
        }
        return names;
    }

    std::map<std::pair<int, int>, std::vector<std::pair<int, std::string>>> children;
};

// Member order matters: the picker keeps working against the address of district, and district,
// being declared before harness, is destroyed after it.
struct PickerStage {
    PickerStage() {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(VQ_RES_DIR);
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        cocos2d::CCScene* scene = vqPickerScene::scene();
        // The scene carries its picker as an untyped user pointer, so this cast is unchecked and
        // depends on vqPickerScene::scene() storing exactly that type.
        picker = static_cast<vqPickerScene*>(scene->getUserData());
        // The delegate and the index are set before the scene is pushed, so both are in place when
        // it starts to run. The time advanced afterwards keeps the opening of the scene out of the
        // measurements.
        picker->SetDelegate(&district);
        picker->SetAlphabeticIndex(true);
        harness.director().pushScene(scene);
        harness.advance(0.1f);
        search = dynamic_cast<CLCEdit*>(picker->FindControl("search"));
    }
    // Fires the change event itself, whatever the field held before. The first benchmark depends
    // on this, since it types the same character in round after round.
    void Type(const char* text) {
        search->SetPlainText(text);
        search->event.Fire(CLCEdit::kEventChanged, nullptr, nullptr);
    }

    DistrictDelegate district;
    vqtest::EngineHarness harness;
    vqPickerScene* picker = nullptr;
    CLCEdit* search = nullptr;
};

void BM_SearchOneCharacterAgainstSubstringScan(benchmark::State& state) {
    PickerStage stage;
    const std::vector<std::string> names = stage.district.Names();
    const char* query = kSyllables[3];
    size_t scanned = 0;
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { stage.Type(query); },
        [&] {
            // A byte search is enough here: in UTF-8 a whole character can't match from the middle
            // of another one.
            scanned = static_cast<size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
                return std::strstr(name.c_str(), query) != nullptr;
            }));
        });
    benchmark::DoNotOptimize(scanned);
    state.counters["nodes"] = static_cast<double>(names.size());
    // The field holds the query from the first round on, so this counts the rows of the search and
    // not those of the whole district.
    state.counters["rows_shown"] = stage.picker->GetList()->listView->GetLayoutCount();
    state.counters["ms_rebuild"] = medians.ours * 1e3;
    state.counters["ms_substring_scan"] = medians.theirs * 1e3;
    state.counters["ratio_rebuild_over_scan"] = medians.ours / medians.theirs;
}

// An empty query would count every name, since strstr then matches at the start; both callers of
// SearchAfter type a character, so the query here is not empty.
size_t CountContaining(const std::vector<std::string>& names, const std::string& query) {
    return static_cast<size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
        return std::strstr(name.c_str(), query.c_str()) != nullptr;
    }));
}

// The same, for a character typed where the shown rows change: into the empty field (the whole district
// shown before), and after a first character (its rows shown before). The field is set back untimed.
void SearchAfter(benchmark::State& state, const std::string& before, const std::string& typed) {
    PickerStage stage;
    const std::vector<std::string> names = stage.district.Names();
    const std::string query = before + typed;
    size_t scanned = 0;
    bench::RoundOptions options;
    // Besides setting the text back, this lets a little simulated time pass, so that work left
    // over for later frames doesn't fall into the timed call.
    options.prepare = [&] {
        stage.Type(before.c_str());
        stage.harness.advance(0.05f);
    };
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { stage.Type(query.c_str()); }, [&] { scanned = CountContaining(names, query); }, options);
    benchmark::DoNotOptimize(scanned);
    state.counters["rows_shown"] = stage.picker->GetList()->listView->GetLayoutCount();
    state.counters["ms_rebuild"] = medians.ours * 1e3;
    state.counters["ms_substring_scan"] = medians.theirs * 1e3;
    state.counters["ratio_rebuild_over_scan"] = medians.ours / medians.theirs;
}

void BM_SearchFirstCharacterAgainstSubstringScan(benchmark::State& state) {
    SearchAfter(state, "", kSyllables[3]);
}

// The field goes from three bytes to six, and the scan looks for the two characters side by side
// in this order.
void BM_SearchSecondCharacterAgainstSubstringScan(benchmark::State& state) {
    SearchAfter(state, kSyllables[3], kSyllables[0]);
}

// Our side pays for computing the initials as well as for sorting, while the other side sorts
// finished keys; the ratio therefore includes the cost of GetNameInitials.
void BM_SortSchoolsByInitialsAgainstPrecomputedKeys(benchmark::State& state) {
    std::mt19937 random(11);
    std::vector<std::string> schools;
    for (int i = 0; i < 10000; ++i)
        schools.push_back(RandomName(random, 4) + "\xE5\xAD\xA6\xE6\xA0\xA1");
    std::vector<std::string> keys;
    for (const std::string& name : schools)
        keys.push_back(vqPickerTree::GetNameInitials(name));
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state,
        [&] {
            // Built anew in each round, so the sort meets unsorted input. The pointers lead into
            // schools, which must not change while they are in use.
            std::vector<std::pair<std::string, const std::string*>> sorted;
            for (const std::string& name : schools)
                sorted.emplace_back(vqPickerTree::GetNameInitials(name), &name);
            // Schools with equal initials keep their order in the list. The plain strings on the
            // other side need no stable sort, as equal ones can't be told apart.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            benchmark::DoNotOptimize(sorted.data());
        },
        [&] {
            std::vector<std::string> sorted = keys;
            std::sort(sorted.begin(), sorted.end());
            benchmark::DoNotOptimize(sorted.data());
        });
    state.counters["ms_by_initials"] = medians.ours * 1e3;
    state.counters["ms_sort_precomputed"] = medians.theirs * 1e3;
    state.counters["ratio"] = medians.ours / medians.theirs;
}

BENCHMARK(BM_SearchOneCharacterAgainstSubstringScan)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFirstCharacterAgainstSubstringScan)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSecondCharacterAgainstSubstringScan)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSchoolsByInitialsAgainstPrecomputedKeys)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
