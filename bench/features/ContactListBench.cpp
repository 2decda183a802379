// The contact list refilled for 5,000 friends (Chinese and Latin names, a remark on every fifth), beside
// building the same 5,000 row records in a vector and sorting them stably by initials, in the same run.
// Each of our rounds starts after a frame's end, as a user's refill does: the rows in view are built again
// in the round from the data as they stand (the rows that stand where they stood keep their records).
// `times_sort` is ours over that, aimed at 2.
//
// BM_ContactListOpenAndScroll/N: the contact list of N friends (1,000 and 10,000) opened to its first frame,
// then scrolled from its top to its end at half a view a frame; beside it a plain list of the same rows (a
// list view of as many rows of the same height, each a label of the friend's name), scrolled the same way.
// `open_ms` (aimed at two frames, 33 ms), `frame_ms_max` and `frame_ms_p99` (aimed at 16), `x_plain` (our
// p99 frame over the plain list's) and, with both sizes run, the cost per friend alike at both.
#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "bench/FrameTimes.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqFriendListScene.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "runtime/vqTextUtilities.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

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

void AddFriends(vqtest::FakeSessionData& session, int count) {
    for (int i = 0; i < count; ++i) {
        CFriendUserInfo* info = session.addFriend(10000 + i, 0);
        info->m_strUserName = i % 2 ? std::string(kChineseNames[i % 5]) + kChineseNames[(i / 5) % 5]
                                    : std::string(kLatinNames[i % 6]) + " " + std::to_string(i);
        if (i % 5 == 0)
            info->m_strRemark = "Desk mate";
        info->m_strInitials = GetPinyinInitialsUtf8(info->m_strUserName, '#');
    }
}

void BM_ContactListRefillAgainstSortedRecords(benchmark::State& state) {
    bench::EngineStage stage;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> registered{session};
    AddFriends(session, kFriends);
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

// The plain peer's rows: a label of the friend's name, as tall as a contact row.
class PlainRows : public vqListViewCellDelegate {
public:
    PlainRows(const std::vector<CFriendUserInfo*>& friends, float height) : friends_(friends), height_(height) {}
    float GetCellHeight(vqListViewCellNodeData*) override { return height_; }
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override {
        const CFriendUserInfo* info = friends_[static_cast<size_t>(data->GetId())];
        auto* label = cocos2d::CCLabelTTF::create(info->m_strUserName.c_str(), "Microsoft YaHei", 32);
        label->setAnchorPoint(cocos2d::CCPointZero);
        label->setContentSize(cocos2d::CCSize(label->getContentSize().width, height_));
        return label;
    }
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

private:
    const std::vector<CFriendUserInfo*>& friends_;
    float height_;
};

// Scrolls the list from its top to its end at half a view a frame; the time of each frame.
std::vector<double> ScrollToTheEnd(bench::EngineStage& stage, CListView* list) {
    std::vector<double> frames;
    list->ScrollToBeginning(false);
    stage.harness.step();
    for (;;) {
        const cocos2d::CCPoint offset = list->getContentOffset();
        if (offset.y >= list->maxContainerOffset().y)
            break;
        const auto start = vqbench::FrameClock::now();
        list->setContentOffset(
            cocos2d::CCPoint(offset.x, std::min(list->maxContainerOffset().y,
                                                offset.y + list->getViewSize().height / 2)),
            false);
        stage.harness.step();
        frames.push_back(vqbench::MsSince(start));
    }
    return frames;
}

void BM_ContactListOpenAndScroll(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::EngineStage stage;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> registered{session};
    AddFriends(session, count);
    std::vector<double> opens;
    std::vector<double> ours;
    std::vector<double> plain;
    for (auto _ : state) {
        const auto start = vqbench::FrameClock::now();
        vqFriendListScene* contacts = vqFriendListScene::create();
        stage.push(CEasyScene::SceneHolding(contacts));
        opens.push_back(vqbench::MsSince(start));
        vqFriendListView* list = contacts->List();
        if (!list) {
            state.SkipWithError("the contact list did not build");
            return;
        }
        const float rowHeight = list->RowHeight(vqFriendObject::kFriend);
        const std::vector<double> frames = ScrollToTheEnd(stage, list);
        ours.insert(ours.end(), frames.begin(), frames.end());
        stage.pop();

        PlainRows rows(session.friends, rowHeight);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        CListView* peer = CListView::create();
        peer->InitWithViewSize(stage.harness.director().getWinSize(), 1, 0);
        peer->SetDelegate(&rows);
        scene->addChild(peer);
        for (int i = 0; i < count; ++i)
            peer->AddCell(vqListViewCellNodeData::createWithId(i));
        peer->Reload();
        stage.push(scene);
        const std::vector<double> peerFrames = ScrollToTheEnd(stage, peer);
        plain.insert(plain.end(), peerFrames.begin(), peerFrames.end());
        stage.pop();
    }
    state.counters["open_ms"] = vqbench::P50(opens);
    state.counters["open_us_per_friend"] = vqbench::P50(opens) * 1e3 / count;
    state.counters["frame_ms_p99"] = vqbench::P99(ours);
    state.counters["frame_ms_max"] = ours.empty() ? 0 : *std::max_element(ours.begin(), ours.end());
    state.counters["plain_frame_ms_p99"] = vqbench::P99(plain);
    state.counters["x_plain"] = vqbench::P99(plain) > 0 ? vqbench::P99(ours) / vqbench::P99(plain) : 0;
}
BENCHMARK(BM_ContactListOpenAndScroll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
