// Toggles the root of a receiver tree of about 50,000 nodes (a region with 100 schools of 48 classes in 6
// grades and 400 teachers each, the 40,000 teachers packed in rows) beside a plain recursive walk that sets
// the same marks on the same tree, and collapses and expands one school's block of 2,000 teachers with the
// count of the rows it shows.
#include "app/public/CAreaInfo.h"
#include "features/notices/current/CCellData.h"
#include "features/notices/current/CRangeSelection.h"
#include "features/notices/current/RangeSelectorNodes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds one range tree on first use and times three kinds of work on it: toggling the root, a
// hand-written marking walk, and collapsing and expanding the largest teacher block. The
// benchmarks share that single static fixture, so marks left by one are what the next starts from.
// Each fetches the tree before its timed loop, which keeps construction out of the results.
constexpr int kSchools = 100;
constexpr int kGrades = 6;
constexpr int kClassesPerGrade = 8;
constexpr int kTeachersPerSchool = 400;
constexpr int kBigBlock = 2000;

class TreeFixture {
public:
    TreeFixture() {
        selection.usersPerRow = 4;
        area = new CAreaInfo();
        area->m_nId = 440100;
        area->m_nLevel = 2;
        root = CAreaRootCell::create(&selection, area, true);
        root->retain();
        // One running id serves classes and teachers, so no two items share one: school 0 takes
        // 100000 to 100047 for its 48 classes and 100048 to 102047 for its 2,000 teachers.
        int next = 100000;
        for (int s = 0; s < kSchools; ++s) {
            const int schoolId = 1000 + s;
            std::vector<CSelectorItem> classes;
            for (int g = 1; g <= kGrades; ++g) {
                for (int c = 0; c < kClassesPerGrade; ++c)
                    classes.push_back({g, next++, "class"});
            }
            // Stored before the school is asked to fill, so that the list is in place by then. The
            // teacher block below keeps the same order.
            selection.Complete(CRangeSelection::kZoneClasses, schoolId).items = classes;
            CSchoolCell* school = CSchoolCell::create(&selection, schoolId, false);
            school->TryFillChildren();
            root->AddChild(school);
            std::vector<CSelectorItem> teachers;
            for (int t = 0; t < (s == 0 ? kBigBlock : kTeachersPerSchool); ++t)
                teachers.push_back({3, next++, "teacher"});
            // Block ids run from 51000 to 51099 and school ids from 1000 to 1099, so the two never
            // meet. The id given here and to the block's create must match.
            selection.Complete(CRangeSelection::kSchoolTeachers, schoolId + 50000).items = teachers;
            CAreaSchool* block = CAreaSchool::create(&selection, root, schoolId + 50000, "school", true);
            block->TryFillChildren();
            root->AddChild(block);
            if (s == 0)
                bigBlock = block;
        }
        root->SetExpanded(true);
    }
    // The body runs before the members are destroyed, so the selection still exists while the
    // cells that were given its address are released.
    ~TreeFixture() {
        root->release();
        area->release();
    }

    CRangeSelection selection;
    CAreaInfo* area = nullptr;
    CAreaRootCell* root = nullptr;
    // Holds no reference of its own, so it is usable only while the root keeps the block.
    CAreaSchool* bigBlock = nullptr;
};

// The library may call a benchmark function several times to settle its iteration count; the
// static keeps those calls from rebuilding the tree.
TreeFixture& Tree() {
    static TreeFixture tree;
    return tree;
}

// What a hand-written walk does to mark a whole subtree.
void PlainMark(CCellData* node, int state) {
    node->state = state;
    node->checked = state != 0;
    // Users packed in a row are plain records and not child nodes, so the recursion below would
    // miss them.
    if (auto* users = dynamic_cast<CUsersCell*>(node)) {
        for (CUsersCell::User& user : users->users)
            user.checked = state != 0;
    }
    for (CCellData* child : node->Children())
        PlainMark(child, state);
}

void BM_ToggleRoot(benchmark::State& state) {
    TreeFixture& tree = Tree();
    for (auto _ : state) {
        tree.root->ToggleCheck();
        benchmark::DoNotOptimize(tree.root->state);
    }
}
BENCHMARK(BM_ToggleRoot)->Unit(benchmark::kMillisecond);

void BM_PlainWalk(benchmark::State& state) {
    TreeFixture& tree = Tree();
    int mark = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1, so each pass writes marks that differ from those of the pass before.
        mark = 1 - mark;
        PlainMark(tree.root, mark);
        benchmark::DoNotOptimize(tree.root->state);
    }
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);

void BM_CollapseAndExpandBlock(benchmark::State& state) {
    TreeFixture& tree = Tree();
    for (auto _ : state) {
        tree.bigBlock->ToggleExpanded();
        int rows = tree.root->GetRowCount();
        // The second toggle undoes the first, so every iteration starts from the same block state.
        tree.bigBlock->ToggleExpanded();
        rows += tree.root->GetRowCount();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CollapseAndExpandBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
