// A conversation of 20,000 stored records, the newest 100 unread: the time from pushing the screen to its
// first frame (the initial query and the cells of the rows in view), how many cells it built and how many
// that frame drew; a first frame that draws no message fails the run rather than timing a blank list.
// Long conversations of 20,000 and 100,000 records, all read: the frames until the first page shows, the
// first frame's time at both sizes, and the frames of scrolling back through 1,000 of their rows by drags
// (no display: layout and cells, not drawing), beside SQLite paging the same records from the same file
// with one prepared statement.
#include "bench/AlternatingRounds.h"
#include "bench/EngineStage.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/core/vqImLocalStorage.h"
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
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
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

// The server holds count messages of the user's chat with the peer, a quarter of them the user's.
void addHistory(vqtest::FakeImServer& server, const std::string& sessionId, int peer, int count) {
    server.withHistory([&](vqtest::FakeChatHistory& history) {
        for (int i = 0; i < count; ++i) {
            const bool mine = i % 4 == 0;
            history.add(sessionId, mine ? kMe : peer,
                        R"({"Type":"text","Text":"message )" + std::to_string(i) + "\"}", mine ? peer : kMe);
        }
    });
}

// The chat service of the user on a fresh store, given to the chat feature, caught up with the server.
vqImServiceObject* caughtUpService(bench::EngineStage& stage, vqChatFeature& chat, vqtest::FakeImServer& server,
                                   const std::filesystem::path& store,
                                   const std::vector<std::pair<std::string, size_t>>& sessions) {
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
    stepUntil(stage, service, [&] {
        for (const auto& [id, count] : sessions) {
            vqIMSessionItemInfo* session =
                service->hasSessionList() ? service->sessionList()->find(id.c_str()) : nullptr;
            vqIMRecordList* list = session ? session->recordListIfMade() : nullptr;
            if (!list || list->isSyncing() || session->m_nLocalNeedMore != 0 || session->m_nLocalLastId == 0)
                return false;
        }
        return true;
    });
    if (vqImChatDB* db = service->getLocalStorage()->db())
        db->flush(true);
    return service;
}

vqWeChatDetailScene* pushConversation(bench::EngineStage& stage, const std::string& sessionId) {
    vqChatEntry::SetCurrentSessionKey(sessionId);
    cocos2d::CCScene* scene = vqWeChatDetailScene::scene();
    if (scene == nullptr)
        std::abort();
    stage.harness.director().pushScene(scene);
    return dynamic_cast<vqWeChatDetailScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
}

int shownCells(CListView* list) {
    int shown = 0;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
        shown += node != nullptr && node->isShown() ? 1 : 0;
    }
    return shown;
}

void BM_ConversationFirstFrame(benchmark::State& state) {
    bench::EngineStage stage;
    vqChatFeature chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::FakeImServer server;
    server.serveChat();
    addHistory(server, kSession, kPeer, kRecords);
    vqImServiceObject* service = caughtUpService(stage, chat, server,
                                                 stage.harness.home().dataRoot() / "bench-conversation.db",
                                                 {{kSession, kRecords}});
    vqIMSessionItemInfo* session = service->sessionList()->getOrCreate(kSession);
    stepUntil(stage, service, [&] { return session->getRecordList()->records().size() >= kRecords; });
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

constexpr int kScrolledBack = 1000;

// SQLite paging the session back from its newest record in pages of the screen's size, as the store asks
// for them, every column read: milliseconds a page.
double sqlitePageMs(const std::filesystem::path& store, const std::string& sessionId, int pages) {
    sqlite3* db = nullptr;
    sqlite3_stmt* page = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "select chatID,zoneID,fromID,toID,chatTime,status,readflag,sessionID,CBID,sequenceID,"
                           "content from chatlist where sessionID = ? and chatTime <= ? order by chatTime desc "
                           "limit ?;",
                           -1, &page, nullptr) != SQLITE_OK)
        std::abort();
    int64_t before = INT64_MAX;
    size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int p = 0; p < pages; ++p) {
        sqlite3_bind_text(page, 1, sessionId.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(page, 2, before);
        sqlite3_bind_int(page, 3, vqWeChatDetailScene::kFullPage);
        while (sqlite3_step(page) == SQLITE_ROW) {
            for (int column = 0; column < 11; ++column)
                bytes += static_cast<size_t>(sqlite3_column_bytes(page, column));
            before = sqlite3_column_int64(page, 4) - 1;
        }
        sqlite3_reset(page);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(page);
    sqlite3_close(db);
    return ms / pages;
}

struct OpenAndScroll {
    int framesToFirstMessage = 0;
    double firstFrameMs = 0;
    std::vector<double> frames;
    std::vector<double> pageFrames;
};

// One timed frame of the screen and the service with the touch it handles; true when the list gained rows.
bool timedFrame(bench::EngineStage& stage, vqImServiceObject* service, CListView* list, OpenAndScroll* run,
                const std::function<void()>& touch) {
    const int rows = list->GetCellCount();
    const double ms = bench::secondsOf([&] {
        touch();
        stage.harness.step();
        service->step(0);
    }) * 1000;
    run->frames.push_back(ms);
    if (list->GetCellCount() <= rows)
        return false;
    run->pageFrames.push_back(ms);
    return true;
}

// The conversation opened, then dragged back until it holds kScrolledBack rows: a drag of 600 points in 12
// frames and 20 frames to settle at a time, each pull past the top bringing an older page.
OpenAndScroll openAndScroll(bench::EngineStage& stage, vqImServiceObject* service, const std::string& sessionId) {
    OpenAndScroll run;
    vqWeChatDetailScene* screen = nullptr;
    CListView* list = nullptr;
    const auto pushed = std::chrono::steady_clock::now();
    screen = pushConversation(stage, sessionId);
    while (list == nullptr || shownCells(list) == 0) {
        if (++run.framesToFirstMessage > 10)
            std::abort();
        stage.harness.step();
        service->step(0);
        list = screen ? screen->messageList()->listView : nullptr;
    }
    run.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pushed).count();
    const cocos2d::CCSize view = list->getViewSize();
    const cocos2d::CCPoint middle = list->convertToWorldSpace(cocos2d::CCPoint(view.width / 2, view.height / 2));
    for (int drag = 0; list->GetCellCount() < kScrolledBack; ++drag) {
        if (drag > 5000)
            std::abort();
        cocos2d::CCPoint finger(middle.x, middle.y + 300);
        timedFrame(stage, service, list, &run, [&] { stage.harness.touchBegin(finger); });
        for (int move = 0; move < 12; ++move) {
            finger.y -= 50;
            timedFrame(stage, service, list, &run, [&] { stage.harness.touchMove(finger); });
        }
        timedFrame(stage, service, list, &run, [&] { stage.harness.touchEnd(finger); });
        for (int settle = 0; settle < 20; ++settle)
            timedFrame(stage, service, list, &run, [] {});
    }
    stage.pop();
    return run;
}

void BM_LongConversationOpenAndScroll(benchmark::State& state) {
    struct Size {
        const char* session;
        int peer;
        int records;
    };
    const Size sizes[] = {{"3-7", 7, 20000}, {"3-8", 8, 100000}};
    bench::EngineStage stage;
    vqChatFeature chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::FakeImServer server;
    server.serveChat();
    std::vector<std::pair<std::string, size_t>> sessions;
    for (const Size& size : sizes) {
        addHistory(server, size.session, size.peer, size.records);
        sessions.emplace_back(size.session, size.records);
    }
    const std::filesystem::path store = stage.harness.home().dataRoot() / "bench-long-conversation.db";
    vqImServiceObject* service = caughtUpService(stage, chat, server, store, sessions);
    for (const Size& size : sizes) {
        // All read: the screen opens at the newest.
        vqIMSessionItemInfo* session = service->sessionList()->find(size.session);
        session->m_nLastRead = session->m_nLastTs;
        session->saveNow();
    }
    std::vector<double> firstFrame[2];
    std::vector<double> frames[2];
    std::vector<double> pageFrames;
    int framesToFirst = 0;
    for (auto _ : state) {
        for (size_t at = 0; at < 2; ++at) {
            OpenAndScroll run = openAndScroll(stage, service, sizes[at].session);
            framesToFirst = std::max(framesToFirst, run.framesToFirstMessage);
            firstFrame[at].push_back(run.firstFrameMs);
            frames[at].insert(frames[at].end(), run.frames.begin(), run.frames.end());
            if (at == 1)
                pageFrames.insert(pageFrames.end(), run.pageFrames.begin(), run.pageFrames.end());
        }
    }
    const double sqlitePage = sqlitePageMs(store, sizes[1].session, kScrolledBack / vqWeChatDetailScene::kFullPage);
    state.counters["frames_to_first_message"] = framesToFirst;
    state.counters["first_frame_ms_20k"] = bench::median(firstFrame[0]);
    state.counters["first_frame_ms_100k"] = bench::median(firstFrame[1]);
    state.counters["x_size"] = bench::median(firstFrame[1]) / bench::median(firstFrame[0]);
    state.counters["longest_frame_ms_20k"] = *std::max_element(frames[0].begin(), frames[0].end());
    state.counters["longest_frame_ms_100k"] = *std::max_element(frames[1].begin(), frames[1].end());
    state.counters["pages_100k"] = static_cast<double>(pageFrames.size()) / static_cast<double>(state.iterations());
    state.counters["page_frame_ms"] = bench::median(pageFrames);
    state.counters["sqlite_page_ms"] = sqlitePage;
    state.counters["x_sqlite_page"] = bench::median(pageFrames) / sqlitePage;
    chat.StopImService();
}
BENCHMARK(BM_LongConversationOpenAndScroll)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
