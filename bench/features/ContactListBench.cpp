// The contact list refilled for 5,000 friends (Chinese and Latin names, a remark on every fifth), beside
// building the same 5,000 row records in a vector and sorting them stably by initials, in the same run.
// Each of our rounds starts after a frame's end, as a user's refill does: the rows in view are built again
// in the round from the data as they stand (the rows that stand where they stood keep their records).
// `times_sort` is ours over that, aimed at 2.
#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "features/contacts/vqFriendListScene.h"
#include "features/contacts/vqFriendListView.h"
#include "runtime/vqTextUtilities.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"
#include "ui/scene/CEasyScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kFriends = 5000;
const char* const kChineseNames[] = {"\xE5\x88\x98", "\xE5\xBE\xB7", "\xE7\x8E\x8B", "\xE6\x9D\x8E",
                                     "\xE5\xBC\xA0"};
const char* const kLatinNames[] = {"Ada", "Ben", "Chen", "Dana", "Liam", "Mia"};

struct Record {
    std::string initials;
    int id;
};

void BM_ContactListRefillAgainstSortedRecords(benchmark::State& state) {
    bench::EngineStage stage;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> registered{session};
    for (int i = 0; i < kFriends; ++i) {
        CFriendUserInfo* info = session.addFriend(10000 + i, 0);
        info->m_strUserName = i % 2 ? std::string(kChineseNames[i % 5]) + kChineseNames[(i / 5) % 5]
                                    : std::string(kLatinNames[i % 6]) + " " + std::to_string(i);
        if (i % 5 == 0)
            info->m_strRemark = "Desk mate";
        info->m_strInitials = GetPinyinInitialsUtf8(info->m_strUserName, '#');
    }
    vqFriendListScene* contacts = vqFriendListScene::create();
    stage.push(CEasyScene::SceneHolding(contacts));
    vqFriendListView* list = contacts->List();
    if (!list) {
        state.SkipWithError("the contact list did not build");
        return;
    }
    const bench::RoundMedians medians = bench::runAlternatingRounds(
        state, [&] { list->ReloadContactList(); },
        [&] {
            std::vector<Record> records;
            records.reserve(session.friends.size());
            for (CFriendUserInfo* info : session.friends)
                records.push_back({info->m_strInitials, info->m_nUserId});
            std::stable_sort(records.begin(), records.end(),
                             [](const Record& a, const Record& b) { return a.initials < b.initials; });
            benchmark::DoNotOptimize(records.data());
        },
        {.prepare = bench::EngineStage::endFrame});
    stage.pop();
    state.counters["ms_ours"] = medians.ours * 1e3;
    state.counters["ms_sort"] = medians.theirs * 1e3;
    state.counters["times_sort"] = 1 / medians.speedup;
}
BENCHMARK(BM_ContactListRefillAgainstSortedRecords)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
