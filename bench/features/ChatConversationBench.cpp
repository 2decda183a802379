// A conversation of 20,000 stored records, the newest 100 unread: the time from pushing the screen to its
// first frame (the initial query and the cells of the rows in view), how many cells it built and how many
// that frame drew; a first frame that draws no message fails the run rather than timing a blank list.
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/vqChatFeature.h"
#include "features/chat/im/vqImClientObject.h"
#include "features/chat/vqImServiceObject.h"
#include "testing/FakeImServer.h"
#include "testing/ScopedService.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 3;
constexpr int kPeer = 7;
constexpr int kRecords = 20000;
constexpr int kUnread = 100;
constexpr const char* kSession = "3-7";

// Steps until done; a bound guards against a fault (aborts rather than reporting a wrong time).
void stepUntil(bench::EngineStage& stage, vqImServiceObject* service, const std::function<bool()>& done) {
    for (long i = 0; i < 50'000'000; ++i) {
        if (done())
            return;
        stage.harness.step(0);
        service->step(0);
    }
    std::abort();
}

void BM_ConversationFirstFrame(benchmark::State& state) {
    bench::EngineStage stage;
    vqChatFeature chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::FakeImServer server;
    server.serveChat();
    server.withHistory([](vqtest::FakeChatHistory& history) {
        for (int i = 0; i < kRecords; ++i) {
            const bool mine = i % 4 == 0;
            history.add(kSession, mine ? kMe : kPeer,
                        R"({"Type":"text","Text":"message )" + std::to_string(i) + "\"}", mine ? kPeer : kMe);
        }
    });
    const std::filesystem::path store = stage.harness.home().dataRoot() / "bench-conversation.db";
    auto* service = new vqImServiceObject();
    service->setStorePath(store.string());
    service->setUser(kMe, [](vqImLogin* login) {
        login->token = "token-3";
        return true;
    });
    if (!service->start("127.0.0.1", server.port()))
        std::abort();
    chat.adoptService(service);
    service->release();
    vqIMSessionItemInfo* session = nullptr;
    stepUntil(stage, service, [&] {
        session = service->hasSessionList() ? service->sessionList()->getOrCreate(kSession) : nullptr;
        vqIMRecordList* list = session ? session->getRecordList() : nullptr;
        return list && !list->isSyncing() && list->records().size() >= kRecords;
    });
    // The read time that leaves the newest hundred of the peer's records unread.
    const std::vector<vqIMRecordItemInfo*>& records = session->getRecordList()->records();
    int64_t readUpTo = 0;
    for (int i = static_cast<int>(records.size()) - 1, unread = 0; i >= 0 && unread <= kUnread; --i) {
        if (records[static_cast<size_t>(i)]->m_nFrom == kPeer && ++unread > kUnread)
            readUpTo = records[static_cast<size_t>(i)]->m_nTs;
    }

    std::vector<double> times;
    int cells = 0;
    int rows = 0;
    int shown = 0;
    for (auto _ : state) {
        session->m_nLastRead = readUpTo;
        session->saveNow();
        vqChatEntry::SetCurrentSessionKey(kSession);
        vqWeChatDetailScene* screen = nullptr;
        times.push_back(bench::secondsOf([&] {
            cocos2d::CCScene* scene = vqWeChatDetailScene::scene();
            if (scene == nullptr)
                std::abort();
            stage.push(scene);
            screen =
                dynamic_cast<vqWeChatDetailScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        }));
        CListView* list = screen ? screen->messageList()->listView : nullptr;
        if (list == nullptr)
            std::abort();
        rows = list->GetCellCount();
        cells = 0;
        shown = 0;
        for (int i = 0; i < rows; ++i) {
            cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
            cells += node != nullptr ? 1 : 0;
            shown += node != nullptr && node->isShown() ? 1 : 0;
        }
        stage.pop();
        if (shown == 0) {
            state.SkipWithError("the first frame shows no message");
            break;
        }
    }
    state.counters["first_frame_ms"] = bench::median(times) * 1000;
    state.counters["rows"] = rows;
    state.counters["cells_built"] = cells;
    state.counters["cells_shown"] = shown;
    chat.StopImService();
}
BENCHMARK(BM_ConversationFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
