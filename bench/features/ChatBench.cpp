// The chat service against the loopback chat server, on real store files:
//  - catch-up: 20,000 messages in 50 sessions, and a class chat of 100,000 messages, synchronised into the
//    store, beside a bare loop that asks the same server for the same pages, parses them and inserts the rows
//    into the same table with one prepared statement and one transaction per page (x_bare_loop: our time
//    over the loop's);
//  - send: 1,000 messages composed offline in 10 sessions, until all are acknowledged, checked to have
//    reached the server in compose order per session;
//  - open: the service started on a store of 20,000 records, and the first page of its largest session;
//  - frames: 100,000 frames parsed and dispatched from one buffer, beside a scan for their boundaries alone.
#include "base/vqJson.h"
#include "bench/AlternatingRounds.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/im/vqImClientObject.h"
#include "features/chat/vqImServiceObject.h"
#include "testing/EngineHarness.h"
#include "testing/FakeImServer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 3;
constexpr int kSessions = 50;
constexpr int kMessagesPerSession = 400;
// Taken from the service's own constant, so the bare loop asks for pages of the same size and
// stays comparable if that size changes.
constexpr int kPage = vqIMRecordList::kCatchUpPage;
constexpr int kClassZone = 602;

// What the server holds: one-to-one sessions with the user, or one class chat when sessions is 1.
struct History {
    // A value of 1 does more than set a count: loadedServer then writes a class chat instead of
    // one-to-one sessions.
    int sessions = kSessions;
    int perSession = kMessagesPerSession;
    int total() const { return sessions * perSession; }
};

// Built on the first call and shared by all the benchmarks here. Each benchmark calls it at the
// top so that building the engine doesn't fall inside a timed section.
vqtest::EngineHarness& harness() {
    static vqtest::EngineHarness engine;
    return engine;
}

std::string peerSession(int peer) {
    return std::to_string(kMe) + "-" + std::to_string(peer);
}

// The text is pasted into the JSON without escaping, which works because a number needs none.
std::string textBody(int serial) {
    return R"({"Type":"text","Text":"message )" + std::to_string(serial) + R"("})";
}

// A fresh store path in the benchmark's scratch folder.
std::string freshStore(const char* name) {
    std::filesystem::path folder = harness().home().dataRoot() / "bench-chat";
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / name;
    // SQLite keeps recent commits in the -wal file and its index in -shm. Both must go with the
    // main file, or a new store could meet the remains of an earlier run. Removing a file that
    // isn't there is no error.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
    return file.string();
}

// A loopback chat server whose history holds 20,000 messages of 50 one-to-one sessions, or the messages of
// one class chat written by 40 pupils and the user.
std::unique_ptr<vqtest::FakeImServer> loadedServer(History load = History()) {
    auto server = std::make_unique<vqtest::FakeImServer>();
    server->serveChat();
    server->withHistory([&](vqtest::FakeChatHistory& history) {
        for (int i = 0; i < load.total(); ++i) {
            if (load.sessions == 1) {
                // Every 41st message is the user's and the rest go round 40 pupils: message 41 is
                // from the user, message 42 from pupil 102.
                history.add(std::to_string(kClassZone), i % 41 == 0 ? kMe : 100 + i % 40, textBody(i), 0,
                            kClassZone);
                continue;
            }
            // Messages are dealt round the sessions, so each gets exactly perSession of them. With
            // 50 sessions, message 0 goes from the user to peer 100, and message 50 comes back
            // from that peer.
            int peer = 100 + i % load.sessions;
            bool mine = i % 3 == 0;
            history.add(peerSession(peer), mine ? kMe : peer, textBody(i), mine ? peer : kMe);
        }
    });
    return server;
}

// The store path and user are set before start, which needs both. The caller owns the returned
// service and hands it to stopService when done.
vqImServiceObject* startService(const std::string& store, int port) {
    auto* service = new vqImServiceObject();
    service->setStorePath(store);
    service->setUser(kMe, [](vqImLogin* login) {
        login->token = "token-3";
        return true;
    });
    if (!service->start("127.0.0.1", port))
        std::abort();
    return service;
}

void stopService(vqImServiceObject* service) {
    // Stops while the caller's reference still holds the object; release then gives up the
    // reference that new created.
    service->stop();
    service->release();
}

// Steps until done; a bound guards against a fault (aborts rather than reporting a wrong time).
void stepUntil(vqImServiceObject* service, const std::function<bool()>& done) {
    for (long i = 0; i < 50'000'000; ++i) {
        // Tested before each step, so a condition that already holds costs no step.
        if (done())
            return;
        harness().step(0);
        service->step(0);
    }
    std::abort();
}

bool caughtUp(vqImServiceObject* service, History load = History()) {
    // The size check comes first because the loop below would pass at once on an empty or partly
    // filled list.
    if (!service->hasSessionList() ||
        service->sessionList()->sessions().size() < static_cast<size_t>(load.sessions))
        return false;
    for (vqIMSessionItemInfo* session : service->sessionList()->sessions()) {
        // Asks for the list without creating it, so polling doesn't alter what is measured. A
        // session that has no list yet counts as not caught up.
        vqIMRecordList* list = session->recordListIfMade();
        if (list == nullptr || list->isSyncing())
            return false;
    }
    return true;
}

int storedRecords(const std::string& store) {
    sqlite3* db = nullptr;
    // Stays -1 if the store can't be opened or queried, which can never equal an expected total,
    // so the caller aborts.
    int count = -1;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM chatlist", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // Runs even after a failed open, since SQLite may still have allocated a handle.
    sqlite3_close(db);
    return count;
}

// The peer of the catch-up: the same pages from the same server, parsed and inserted, nothing else.
class BareCatchUp : public cocos2d::CCObject {
public:
    BareCatchUp(const std::string& store, int port, History load) : client_(login), load_(load) {
        // The same table and indexes as the chat store's, made by the store itself.
        vqImChatDB schema(store);
        if (!schema.open())
            std::abort();
        schema.close();
        sqlite3_open(store.c_str(), &db_);
        // In WAL mode, NORMAL leaves syncing to checkpoints, so each page's commit doesn't wait
        // for a sync of its own.
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        // The seven placeholders are numbered in order of appearance, and onPage binds them by
        // those numbers. Changing the column list means renumbering the binds.
        sqlite3_prepare_v2(
            db_,
            "INSERT OR REPLACE INTO chatlist(chatID,zoneID,fromID,toID,chatTime,status,readflag,"
            "sessionID,CBID,sequenceID,content,chattype,chattext) VALUES(?,0,?,?,?,100,0,?,?,0,?,0,'')",
            -1, &insert_, nullptr);
        client_.setListener(this, static_cast<vqImClientObject::Callback>(&BareCatchUp::onCmd));
        client_.setServer("127.0.0.1", port);
        client_.setPollWait(0);
    }
    ~BareCatchUp() override {
        // The client goes first because its callback writes through insert_. The statement is
        // finalized before the close, as sqlite3_close refuses a connection with live statements.
        client_.close();
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    void run() {
        // The count of sessions is negative until the list arrives, which keeps the loop going
        // while finished_ is still 0. If the bound runs out, the total check below catches it.
        for (long i = 0; i < 50'000'000 && (sessions_ < 0 || finished_ < sessions_); ++i)
            client_.update(0);
        if (stored_ != load_.total())
            std::abort();
    }

private:
    static bool login(vqImLogin* login) {
        login->token = "token-3";
        return true;
    }
    // An offset of 0 asks for a session's first page. Later calls pass the id of the last message
    // received, and the direction changes with it.
    void ask(const std::string& session, int64_t offset) {
        vqJson request;
        request.setStdString("session_id", session);
        request.setInt64("offset", offset);
        request.setInt("direction", offset == 0 ? 0 : 2);
        request.setInt("top", kPage);
        vqIMCmdInfo cmd;
        cmd.build("Chat.GetSessionMsgList", &request);
        client_.sendCmd(&cmd);
    }
    void onCmd(vqIMCmdInfo* cmd) {
        // Replies drive the whole exchange: the login reply triggers the session list, the list
        // triggers a first page for each session, and each page asks for the next in onPage.
        if (cmd->is("User.LoginAckS")) {
            vqIMCmdInfo list;
            list.build("Chat.GetSessionList", nullptr);
            client_.sendCmd(&list);
            return;
        }
        vqJson reply;
        if (!reply.parse(cmd->json()))
            return;
        if (cmd->is("Chat.GetSessionListAckS")) {
            std::vector<vqJsonNode*>* sessions = reply.getArray("sessions");
            // A reply without the array counts as zero sessions, so run ends and fails on the
            // total instead of spinning to its bound.
            sessions_ = sessions ? static_cast<int>(sessions->size()) : 0;
            for (vqJsonNode* node : sessions ? *sessions : std::vector<vqJsonNode*>{})
                ask(node->getObject()->getString("session_id", ""), 0);
        } else if (cmd->is("Chat.GetSessionMsgListAckS")) {
            onPage(reply);
        }
    }
    void onPage(vqJson& reply) {
        // Requests for all sessions are outstanding together, so the session is read from the
        // reply itself. The copy serves both the binds and the follow-up request.
        std::string session = reply.getString("session_id", "");
        std::vector<vqJsonNode*>* messages = reply.getArray("messages");
        int64_t oldest = 0;
        // One transaction for the page spares a commit per row.
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (vqJsonNode* node : messages ? *messages : std::vector<vqJsonNode*>{}) {
            vqJson* message = node->getObject();
            // Overwritten for each message, so after the loop it holds the id of the last one,
            // where the next page starts.
            oldest = message->getInt64("id", 0);
            sqlite3_bind_int64(insert_, 1, oldest);
            sqlite3_bind_int(insert_, 2, message->getInt("from", 0));
            sqlite3_bind_int(insert_, 3, message->getInt("to", 0));
            sqlite3_bind_int64(insert_, 4, message->getInt64("ts", 0));
            sqlite3_bind_text(insert_, 5, session.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert_, 6, message->getString("cb_id", ""), -1, SQLITE_TRANSIENT);
            const char* body = message->getString("body", "");
            sqlite3_bind_blob(insert_, 7, body, static_cast<int>(std::strlen(body)), SQLITE_TRANSIENT);
            sqlite3_step(insert_);
            // A stepped statement must be reset before it can be bound and run again.
            sqlite3_reset(insert_);
            ++stored_;
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        // A full page may have more behind it, so it is followed by another request. When a
        // session's count is an exact multiple of the page size, the last request brings an empty
        // page, and that one finishes the session.
        if (messages != nullptr && messages->size() == kPage)
            ask(session, oldest);
        else
            ++finished_;
    }

    vqImClientObject client_;
    History load_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    // -1 means the session list hasn't arrived; 0 would end run at once.
    int sessions_ = -1;
    int finished_ = 0;
    int stored_ = 0;
};

void BM_CatchUpAgainstBareLoop(benchmark::State& state) {
    harness();
    const History load{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    // Each round, ours and the loop's in turn, starts from a freshly loaded server and an empty store,
    // made untimed.
    std::vector<double> ours;
    std::vector<double> bare;
    for (auto _ : state) {
        // The order swaps every round so that neither side always runs first: rounds 0 and 2 start
        // with the service, round 1 with the bare loop.
        const bool oursFirst = ours.size() % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            // In round 1 oursFirst is false, so turn 0 gives false (the bare loop) and turn 1
            // gives true (the service).
            const bool oursNow = (turn == 0) == oursFirst;
            std::unique_ptr<vqtest::FakeImServer> server = loadedServer(load);
            std::string store = freshStore(oursNow ? "catchup.db" : "bare.db");
            if (oursNow) {
                // The timing runs from start to stop, so opening and closing the store count too,
                // as they do for the bare loop, whose constructor and destructor are inside its
                // timing.
                ours.push_back(bench::secondsOf([&] {
                    vqImServiceObject* service = startService(store, server->port());
                    stepUntil(service, [&] { return caughtUp(service, load); });
                    stopService(service);
                }));
                // Counted after the stop and outside the timing, so a run that lost messages
                // aborts instead of reporting a good time.
                if (storedRecords(store) != load.total())
                    std::abort();
            } else {
                bare.push_back(bench::secondsOf([&] {
                    BareCatchUp loop(store, server->port(), load);
                    loop.run();
                }));
            }
        }
    }
    // The benchmark's own wall time also takes in loading the servers, so the figures to compare
    // are these counters.
    const double oursSeconds = bench::median(ours);
    state.counters["catch_up_s"] = oursSeconds;
    state.counters["messages_per_s"] = load.total() / oursSeconds;
    state.counters["bare_s"] = bench::median(bare);
    state.counters["x_bare_loop"] = oursSeconds / bench::median(bare);
}
BENCHMARK(BM_CatchUpAgainstBareLoop)
    ->ArgNames({"sessions", "messages"})
    ->Args({kSessions, kMessagesPerSession})
    ->Args({1, 100000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 1,000 messages composed before the first login, in 10 sessions; the time until every one is delivered.
void BM_SendComposedOffline(benchmark::State& state) {
    harness();
    constexpr int kSendSessions = 10;
    constexpr int kSends = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        vqtest::FakeImServer server;
        server.serveChat();
        // Nothing steps the service between here and stepUntil, so all the messages are queued
        // before any is sent.
        vqImServiceObject* service = startService(freshStore("send.db"), server.port());
        std::vector<vqIMRecordItemInfo*> records;
        std::vector<std::vector<std::string>> composed(kSendSessions);
        for (int i = 0; i < kSends; ++i) {
            int peer = 200 + i % kSendSessions;
            vqJson body;
            body.parse(textBody(i).c_str());
            service->sendMessage(0, kMe, peer, &body, true);
            // The newest record is fetched right after its send, while it is still the last in its
            // session. These pointers aren't owned, so the service must outlive their use.
            records.push_back(service->getUserSession(kMe, peer)->getRecordList()->records().back());
            composed[static_cast<size_t>(i % kSendSessions)].push_back(records.back()->cbId());
        }
        state.ResumeTiming();
        stepUntil(service, [&] {
            // Gives up at the first undelivered record, which keeps the check short while most are
            // still waiting.
            for (vqIMRecordItemInfo* record : records) {
                if (record->m_nStatus != vqIMRecordItemInfo::kDelivered)
                    return false;
            }
            return true;
        });
        state.PauseTiming();
        server.withHistory([&](vqtest::FakeChatHistory& history) {
            for (int s = 0; s < kSendSessions; ++s) {
                // Comparing whole lists catches a lost, repeated or reordered message alike. It is
                // done with the clock paused.
                if (history.cbIds(peerSession(200 + s)) != composed[static_cast<size_t>(s)])
                    std::abort();
            }
        });
        stopService(service);
        // The next iteration begins with PauseTiming, which expects a running timer.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SendComposedOffline)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A store of 20,000 records (caught up once, untimed), then the start and the first page, each timed.
void BM_OpenLargeStore(benchmark::State& state) {
    harness();
    std::string store = freshStore("open.db");
    {
        // The server lives only in this block, so the timed starts below work from the store file
        // alone.
        std::unique_ptr<vqtest::FakeImServer> server = loadedServer();
        vqImServiceObject* service = startService(store, server->port());
        stepUntil(service, [&] { return caughtUp(service); });
        stopService(service);
    }
    std::vector<double> starts;
    std::vector<double> firstPages;
    for (auto _ : state) {
        vqImServiceObject* service = nullptr;
        // The port is not that of a running chat server here, so start has to succeed from the
        // store without a connection.
        starts.push_back(bench::secondsOf([&] { service = startService(store, 1); }));
        // All 50 sessions hold 400 records in this store, so the front one is as large as any.
        vqIMSessionItemInfo* largest = service->sessionList()->sessions().front();
        firstPages.push_back(bench::secondsOf([&] { largest->getRecordList()->queryLatest(); }));
        // An empty page would make the timing meaningless, so it aborts.
        if (largest->getRecordList()->records().empty())
            std::abort();
        stopService(service);
    }
    state.counters["start_ms"] = bench::median(starts) * 1000;
    state.counters["first_page_ms"] = bench::median(firstPages) * 1000;
}
BENCHMARK(BM_OpenLargeStore)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes frames as the client hands them over.
class DispatchedService : public vqImServiceObject {
public:
    // Passes a command straight to the handler, leaving the socket out of the measurement.
    void deliver(vqIMCmdInfo* cmd) { onImCmd(cmd); }
};

void BM_FramesAgainstBoundaryScan(benchmark::State& state) {
    harness();
    constexpr int kFrames = 100000;
    std::string bytes;
    // Frames are laid end to end in one buffer, so both sides walk the same bytes and find each
    // frame from the length of the one before.
    for (int i = 0; i < kFrames; ++i) {
        vqJson body;
        body.setStdString("session_id", peerSession(100 + i % kSessions));
        body.setInt("result", 0);
        vqIMCmdInfo cmd;
        cmd.build("Chat.SetLastReadAckS", &body);
        bytes.append(cmd.frame(), static_cast<size_t>(cmd.length()));
    }
    auto* service = new DispatchedService();
    service->setStorePath(freshStore("frames.db"));
    // The callback returns false and fills in no token: this benchmark feeds the service by hand
    // and needs no login.
    service->setUser(kMe, [](vqImLogin*) { return false; });
    if (!service->start("127.0.0.1", 1))
        std::abort();
    auto ours = [&] {
        vqIMCmdInfo cmd;
        for (size_t at = 0; at < bytes.size();) {
            int length = cmd.parse(bytes.data() + at, bytes.size() - at);
            // A result of zero or less would leave the position unmoved and the loop endless, so
            // it aborts.
            if (length <= 0)
                std::abort();
            service->deliver(&cmd);
            at += static_cast<size_t>(length);
        }
    };
    auto scan = [&] {
        size_t frames = 0;
        for (size_t at = 0; at + 4 <= bytes.size(); ++frames) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            // Each frame opens with a four-byte big-endian length that doesn't count itself. Bytes
            // 0, 0, 1, 44 give 300, so the scan moves on by 304.
            at += 4 + (size_t{p[0]} << 24 | size_t{p[1]} << 16 | size_t{p[2]} << 8 | size_t{p[3]});
        }
        benchmark::DoNotOptimize(frames);
    };
    bench::RoundMedians medians =
        bench::runAlternatingRounds(state, ours, scan, {.clock = bench::RoundClock::ThreadCpu});
    stopService(service);
    state.counters["ours_ms"] = medians.ours * 1000;
    state.counters["scan_ms"] = medians.theirs * 1000;
    // How many times longer full parsing and dispatch take than merely finding the frame
    // boundaries.
    state.counters["x_boundary_scan"] = medians.ours / medians.theirs;
}
BENCHMARK(BM_FramesAgainstBoundaryScan)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
