#include "features/chat/core/vqIMRecordList.h"

#include "base/vqClock.h"
#include "features/chat/vqImServiceObject.h"
#include "tests/features/chat/ChatSyncFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using chattest::ChatSyncFixture;
using chattest::ServiceListener;

class RecordList : public ChatSyncFixture {};

TEST_F(RecordList, RecordOrderKeepsComposeOrderAndNeverGoesBackInTime) {
    vqIMSessionItemInfo* session = open("3-7");
    vqIMRecordList* list = session->getRecordList();
    // Two records at one time, neither with an id: the sequence decides.
    vqJson a, b;
    a.parse(R"({"session_id":"3-7","cb_id":"a","ts":5000,"sequenceid":2})");
    b.parse(R"({"session_id":"3-7","cb_id":"b","ts":5000,"sequenceid":1})");
    list->addRecord(&a);
    list->addRecord(&b);
    vqJson future;
    int64_t later = vq_now_milliseconds() + 3600000;
    future.parse(
        ("{\"session_id\":\"3-7\",\"cb_id\":\"f\",\"id\":9,\"ts\":" + std::to_string(later) + "}").c_str());
    list->addRecord(&future);
    vqJson body;
    body.parse(textBody("hi").c_str());
    vqIMRecordItemInfo* composed = list->compose(0, 3, 7, &body, false);
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(composed->m_nTs, later + 1);
    std::vector<std::string> order;
    for (vqIMRecordItemInfo* record : list->records())
        order.push_back(record->cbId());
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "f", composed->cbId()}));
    EXPECT_EQ(composed->m_nStatus, vqIMRecordItemInfo::kComposed);
    EXPECT_EQ(storedCbIds("3-7").back(), composed->cbId()) << "in the store before it can be sent";
}

TEST_F(RecordList, FullSyncPagesBackToTheStartAndBookmarksWhatItStored) {
    for (int i = 0; i < vqIMRecordList::kCatchUpPage + 45; ++i)
        server.add("3-7", 7, textBody(std::to_string(i)), 3);
    vqIMSessionItemInfo* session = open("3-7");
    session->getRecordList()->checkSync();
    answerAll();
    EXPECT_EQ(requests, 2) << "a full page, then the rest: fewer than the platform gave";
    for (const std::string& ask : service->sentOf("Chat.GetSessionMsgList")) {
        vqJson request;
        request.parse(ask.c_str());
        EXPECT_EQ(request.getInt("top", 0), vqIMRecordList::kCatchUpPage);
    }
    EXPECT_EQ(storedCbIds("3-7"), server.cbIds("3-7"));
    EXPECT_EQ(session->m_nLocalLastId, server.messages("3-7").back().id);
    EXPECT_EQ(session->m_nLocalFirstId, server.messages("3-7").front().id);
    EXPECT_EQ(session->m_nLocalNeedMore, 0);
    EXPECT_EQ(listener->codes(vqIMRecordList::kReload).size(), 1u) << "they come as one reload";
    EXPECT_TRUE(listener->codes(vqIMRecordList::kAdded).empty());
}

TEST_F(RecordList, ClearedHistoryInsideTheFirstPageKeepsOnlyFromThatId) {
    std::vector<int64_t> ids;
    for (int i = 0; i < 15; ++i)
        ids.push_back(server.add("3-7", 7, textBody(std::to_string(i)), 3));
    vqIMSessionItemInfo* session = open("3-7");
    session->m_nLocalDeleteLastId = ids[10];
    session->getRecordList()->checkSync();
    answerAll();
    std::vector<std::string> all = server.cbIds("3-7");
    std::vector<std::string> expected(all.begin() + 10, all.end());
    EXPECT_EQ(storedCbIds("3-7"), expected);
    EXPECT_EQ(requests, 1);
}

TEST_F(RecordList, UpdateAskedWhileSyncingRunsAfterwardsAndPagesOnlyUpToLastId) {
    for (int i = 0; i < 5; ++i)
        server.add("3-7", 7, textBody(std::to_string(i)), 3);
    vqIMSessionItemInfo* session = open("3-7");
    vqIMRecordList* list = session->getRecordList();
    list->checkSync();
    list->startUpdateRecordList();
    EXPECT_EQ(service->sentOf("Chat.GetSessionMsgList").size(), 1u) << "only marked pending";
    ASSERT_TRUE(answerOne());
    EXPECT_TRUE(list->isSyncing()) << "the pending update started after the first";
    EXPECT_EQ(service->sentOf("Chat.GetSessionMsgList").size(), 2u);
    ASSERT_TRUE(answerOne());
    EXPECT_FALSE(answerOne());

    struct Case {
        int arriving;
        int requests;
    } cases[] = {{vqIMRecordList::kCatchUpPage, 1},
                 {vqIMRecordList::kCatchUpPage + 5, 2},
                 {2 * vqIMRecordList::kCatchUpPage + 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arriving);
        for (int i = 0; i < c.arriving; ++i)
            server.add("3-7", 7, textBody("new" + std::to_string(i)), 3);
        session->m_nLastId = server.messages("3-7").back().id;
        int before = requests;
        list->startUpdateRecordList();
        answerAll();
        EXPECT_EQ(requests - before, c.requests);
        EXPECT_EQ(storedCbIds("3-7"), server.cbIds("3-7"));
    }
}

TEST_F(RecordList, UnreadWindowAndPages) {
    struct Case {
        int read;
        int unread;
        size_t delivered;
    } cases[] = {{20, 3, 10}, {20, 150, 100}, {2, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unread);
        std::string id = std::to_string(c.read) + "-" + std::to_string(c.unread);
        for (int i = 0; i < c.read + c.unread; ++i)
            server.add(id, 7, textBody(std::to_string(i)), 3);
        vqIMSessionItemInfo* session = open(id);
        session->m_nLastRead = server.messages(id)[c.read - 1].ts;
        session->getRecordList()->checkSync();
        answerAll();
        listener->heard.clear();
        // A fresh list pages the records in from the store.
        delete sessions;
        sessions = new vqIMSessionList(service);
        ASSERT_TRUE(sessions->load());
        vqIMSessionItemInfo* reloaded = open(id);
        ASSERT_TRUE(reloaded->getRecordList()->queryLatest());
        ASSERT_EQ(listener->codes(vqIMRecordList::kUnreadWindow).size(), 1u);
        std::string line = listener->codes(vqIMRecordList::kUnreadWindow)[0];
        EXPECT_EQ(static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1, c.delivered);
        EXPECT_EQ(line.substr(2, line.find(',') - 2), server.cbIds(id).back()) << "newest first";
        if (c.unread != 150)
            continue;
        // Ten older than an anchor, newest first.
        vqIMRecordList* list = reloaded->getRecordList();
        const vqIMRecordItemInfo* anchor = list->records()[list->records().size() - 100];
        ASSERT_TRUE(list->queryPage(anchor->m_nTs, anchor->cbId(), 0));
        ASSERT_EQ(listener->codes(vqIMRecordList::kPage).size(), 1u);
        std::string page = listener->codes(vqIMRecordList::kPage)[0];
        EXPECT_EQ(std::count(page.begin(), page.end(), ','), 9) << page;
        EXPECT_EQ(page.substr(2, page.find(',') - 2), anchor->cbId());
    }
}

TEST_F(RecordList, QueryTheStoreCannotAnswerWaitsForOlderMessagesFromTheServer) {
    for (int i = 0; i < 30; ++i)
        server.add("3-7", 7, textBody(std::to_string(i)), 3);
    vqIMSessionItemInfo* session = open("3-7");
    vqIMRecordList* list = session->getRecordList();
    // Only the newest 5 are here; older ones may remain on the server.
    vqJson page;
    const auto& all = server.messages("3-7");
    for (size_t i = all.size() - 5; i < all.size(); ++i) {
        vqJson row;
        row.parse(vqtest::FakeChatHistory::messageJson(all[i]).c_str());
        row.setInt("status", 100);
        list->addRecord(&row);
    }
    session->m_nLocalFirstId = all[all.size() - 5].id;
    session->m_nLocalLastId = all.back().id;
    const vqIMRecordItemInfo* oldest = list->records().front();
    ASSERT_TRUE(list->queryPage(oldest->m_nTs, oldest->cbId(), 0));
    EXPECT_FALSE(list->queryLatest()) << "one query at a time";
    EXPECT_TRUE(listener->codes(vqIMRecordList::kPage).empty());
    answerAll();
    ASSERT_EQ(listener->codes(vqIMRecordList::kPage).size(), 1u);
    std::string line = listener->codes(vqIMRecordList::kPage)[0];
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 9) << line;
    EXPECT_EQ(session->m_nLocalFirstId, all[all.size() - 25].id);
}

TEST_F(RecordList, AcknowledgementsDeliverOrFailWithTheServersIdAndTime) {
    vqIMSessionItemInfo* session = open("3-7");
    vqIMRecordList* list = session->getRecordList();
    list->checkSync();
    vqJson body;
    body.parse(textBody("x").c_str());
    vqIMRecordItemInfo* ok = list->compose(0, 3, 7, &body, true);
    vqIMRecordItemInfo* refused = list->compose(0, 3, 7, &body, true);
    EXPECT_EQ(ok->m_nStatus, vqIMRecordItemInfo::kSent);
    EXPECT_EQ(list->queuedCount(), 2u);
    struct Case {
        vqIMRecordItemInfo* record;
        int errorCode;
        int status;
    } cases[] = {{ok, 0, vqIMRecordItemInfo::kDelivered}, {refused, 10202, vqIMRecordItemInfo::kFailed}};
    int64_t id = 500;
    for (const Case& c : cases) {
        vqJson ack;
        ack.setStdString("cb_id", c.record->cbId());
        ack.setInt64("msg_id", ++id);
        ack.setInt64("ts", 777000 + id);
        if (c.errorCode)
            ack.setInt("errorCode", c.errorCode);
        list->onSpeakAck(&ack);
        EXPECT_EQ(c.record->m_nStatus, c.status);
        EXPECT_EQ(c.record->m_nId, id);
        EXPECT_EQ(c.record->m_nTs, 777000 + id);
        vqJson row;
        service->storage->db()->flush(false);
        ASSERT_TRUE(service->storage->db()->getRecordByCbId(c.record->cbId().c_str(), &row));
        EXPECT_EQ(row.getInt("status", 0), c.status);
        EXPECT_EQ(row.getInt("errorCode", 0), c.errorCode);
    }
    EXPECT_EQ(list->queuedCount(), 0u);
    size_t sent = takeSpeaks(false).size();
    refused->resend();
    EXPECT_EQ(takeSpeaks(false).size(), 1u) << "a failed record can be sent again";
    EXPECT_EQ(sent, 2u);
}

TEST_F(RecordList, OwnWithdrawRemovesAtOnceAndItsAcknowledgementChangesNothingMore) {
    int64_t target = server.add("3-7", 3, textBody("oops"), 7);
    server.add("3-7", 7, textBody("reply"), 3);
    vqIMSessionItemInfo* session = open("3-7");
    vqIMRecordList* list = session->getRecordList();
    list->checkSync();
    answerAll();
    listener->heard.clear();
    vqIMRecordItemInfo* record = list->findById(target);
    ASSERT_NE(record, nullptr);
    std::string cbId = record->cbId();
    ASSERT_TRUE(list->cancelRecord(cbId));
    EXPECT_EQ(list->findById(target), nullptr);
    std::vector<std::string> stored = storedCbIds("3-7");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), cbId), 0);
    ASSERT_EQ(takeSpeaks(true).size(), 1u) << "the withdraw went out at once";
    EXPECT_EQ(listener->codes(vqIMRecordList::kRemoved), (std::vector<std::string>{"1 " + cbId}));
    EXPECT_EQ(storedCbIds("3-7").size(), 2u) << "the reply and the command record";
}

// Messages on the server before the client started, a withdraw among them that comes a page before its
// target: the withdrawn message never shows, and another member's withdraw of someone else's is refused.
TEST_F(RecordList, WithdrawsBeforeTheirTargetApplyWhenItArrives) {
    int64_t target = server.add("3-7", 7, textBody("withdrawn"), 3);
    int64_t kept = server.add("3-7", 7, textBody("kept"), 3);
    for (int i = 0; i < 25; ++i)
        server.add("3-7", 7, textBody(std::to_string(i)), 3);
    server.add("3-7", 7, withdrawBody(target), 3);
    server.add("3-7", 3, withdrawBody(kept), 7);
    vqIMSessionItemInfo* session = open("3-7");
    session->getRecordList()->checkSync();
    answerAll();
    EXPECT_EQ(requests, 2);
    std::vector<std::string> stored = storedCbIds("3-7");
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "srv" + std::to_string(target)), 0);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "srv" + std::to_string(kept)), 1);
    EXPECT_EQ(session->getRecordList()->findById(target), nullptr);
    EXPECT_NE(session->getRecordList()->findById(kept), nullptr);
}

// A backlog larger than one full round: stored round by round without a gap.
TEST_F(RecordList, LargeBacklogIsStoredWhole) {
    for (int i = 0; i < 1250; ++i)
        server.add("77", 7, textBody(std::to_string(i)), 0, 77);
    vqIMSessionItemInfo* session = open("77");
    session->getRecordList()->checkSync();
    answerAll();
    EXPECT_EQ(storedCbIds("77"), server.cbIds("77"));
    EXPECT_EQ(session->m_nLocalFirstId, server.messages("77").front().id);
    EXPECT_EQ(session->m_nLocalLastId, server.messages("77").back().id);
    EXPECT_EQ(listener->codes(vqIMRecordList::kReload).size(), 3u) << "two rounds and the end";
}

int64_t g_now = 0;
int64_t pinnedNow() {
    return g_now;
}

// A catch-up of many pages that each come within the reply time-out never counts as stalled, however long
// the whole takes; a request left unanswered for longer does.
TEST_F(RecordList, ALongCatchUpIsTimedFromItsLastRequest) {
    g_now = 1000;
    vq_set_now_source(pinnedNow);
    const int64_t timeout = vqImServiceObject::kReplyTimeoutSeconds;
    for (int i = 0; i < 30 * vqIMRecordList::kCatchUpPage; ++i)
        server.add("77", 7, textBody(std::to_string(i)), 0, 77);
    vqIMSessionItemInfo* session = open("77");
    vqIMRecordList* list = session->getRecordList();
    list->checkSync();
    for (int page = 0; page < 10; ++page) {
        g_now += timeout;
        EXPECT_FALSE(list->isStalled(g_now, timeout)) << "page " << page;
        ASSERT_TRUE(answerOne());
    }
    ASSERT_TRUE(list->isSyncing());
    g_now += timeout + 1;
    EXPECT_TRUE(list->isStalled(g_now, timeout));
    vq_set_now_source(nullptr);
}

// A first catch-up of a long history shows the session from its first stored round on; a link lost
// midway costs only the pages since that round: the next catch-up goes on below it, then fetches what
// came in meanwhile, and the store ends with every record once.
TEST_F(RecordList, ACatchUpStoppedByALostLinkGoesOnWhereItStopped) {
    ServiceListener* chatList = new ServiceListener();
    service->listener().set(
        chatList, static_cast<chattest::TestService::Listener::Callback>(&ServiceListener::onSession), 0);
    const int pages = 30;
    for (int i = 0; i < pages * vqIMRecordList::kCatchUpPage; ++i)
        server.add("77", 7, textBody(std::to_string(i)), 0, 77);
    vqIMSessionItemInfo* session = open("77");
    vqIMRecordList* list = session->getRecordList();
    list->checkSync();
    while (session->m_nLocalLastId == 0)
        ASSERT_TRUE(answerOne());
    EXPECT_EQ(session->m_nLocalLastId, server.messages("77").back().id);
    EXPECT_NE(session->m_nLocalFirstId, 0);
    EXPECT_EQ(chatList->heard, std::vector<std::string>{"77 2"}) << "the chat list shows it now";
    ASSERT_TRUE(answerOne());
    ASSERT_TRUE(answerOne());
    const int beforeLoss = requests;
    const size_t storedBeforeLoss = storedCbIds("77").size();
    list->reset();
    answered = service->sent.size();

    for (int i = 0; i < 3; ++i)
        server.add("77", 9, textBody("meanwhile" + std::to_string(i)), 0, 77);
    session->m_nLastId = server.messages("77").back().id;
    list->checkSync();
    std::vector<std::string> asks = service->sentOf("Chat.GetSessionMsgList");
    vqJson resumed;
    resumed.parse(asks.back().c_str());
    EXPECT_EQ(resumed.getInt("direction", 0), -1);
    EXPECT_EQ(resumed.getInt64("offset", 0), session->m_nLocalFirstId) << "below the stored rounds";
    answerAll();
    EXPECT_FALSE(list->isSyncing());
    EXPECT_EQ(storedCbIds("77"), server.cbIds("77"));
    // The pages below the stored rounds, the empty last one and the update of the three.
    EXPECT_LE(requests - beforeLoss,
              pages - static_cast<int>(storedBeforeLoss) / vqIMRecordList::kCatchUpPage + 2)
        << "the stored rounds are not fetched again";
    EXPECT_EQ(session->m_nLocalLastId, server.messages("77").back().id);
    EXPECT_EQ(session->m_nLocalFirstId, server.messages("77").front().id);
    chatList->release();
}

// The program quits while the records are the same file: a new service and session list over it.
class RecordListRestart : public ChatSyncFixture {
protected:
    void restart() {
        const std::string path = service->storage->db()->path();
        delete sessions;
        service->release();
        service = new chattest::TestService(path);
        sessions = new vqIMSessionList(service);
        ASSERT_TRUE(sessions->load());
        answered = 0;
        spoken = 0;
    }
};

// A restart midway through a long catch-up costs only the pages since its last stored round: the next
// run goes on below them (whether the session held nothing before or an older part, which it stops at),
// fetches what came in meanwhile, and the store ends with every record once and the bookmarks at both ends.
TEST_F(RecordListRestart, ACatchUpStoppedByARestartGoesOnWhereItStopped) {
    struct Case {
        int heldBefore;
    };
    const Case cases[] = {{0}, {5}};
    int caseNumber = 0;
    for (const Case& c : cases) {
        const std::string id = std::to_string(70 + caseNumber++);
        for (int i = 0; i < c.heldBefore; ++i)
            server.add(id, 7, textBody("held" + std::to_string(i)), 0, 70);
        vqIMSessionItemInfo* session = open(id);
        session->getRecordList()->checkSync();
        answerAll();
        const int pages = 30;
        for (int i = 0; i < pages * vqIMRecordList::kCatchUpPage; ++i)
            server.add(id, 7, textBody(std::to_string(i)), 0, 70);
        session = open(id);
        session->getRecordList()->checkSync();
        const size_t storedAtStart = storedCbIds(id).size();
        while (storedCbIds(id).size() == storedAtStart)
            ASSERT_TRUE(answerOne()) << "held " << c.heldBefore;
        ASSERT_TRUE(answerOne());
        const size_t storedBeforeRestart = storedCbIds(id).size();
        restart();

        for (int i = 0; i < 3; ++i)
            server.add(id, 9, textBody("meanwhile" + std::to_string(i)), 0, 70);
        session = open(id);
        const int beforeRestart = requests;
        session->getRecordList()->checkSync();
        std::vector<std::string> asks = service->sentOf("Chat.GetSessionMsgList");
        ASSERT_FALSE(asks.empty());
        vqJson resumed;
        resumed.parse(asks.front().c_str());
        EXPECT_EQ(resumed.getInt("direction", 0), -1) << "held " << c.heldBefore;
        EXPECT_GT(resumed.getInt64("offset", 0), 0) << "held " << c.heldBefore;
        answerAll();
        EXPECT_FALSE(session->getRecordList()->isSyncing());
        EXPECT_EQ(storedCbIds(id), server.cbIds(id)) << "held " << c.heldBefore;
        // The pages below the stored rounds, the last one and the update of the three.
        EXPECT_LE(requests - beforeRestart,
                  pages - static_cast<int>(storedBeforeRestart - storedAtStart) / vqIMRecordList::kCatchUpPage +
                      2)
            << "held " << c.heldBefore << ": the stored rounds are not fetched again";
        EXPECT_EQ(session->m_nLocalLastId, server.messages(id).back().id);
        EXPECT_EQ(session->m_nLocalFirstId, server.messages(id).front().id);

        // Ended, it is not resumed again: the next run asks nothing.
        restart();
        session = open(id);
        session->getRecordList()->checkSync();
        EXPECT_TRUE(service->sentOf("Chat.GetSessionMsgList").empty()) << "held " << c.heldBefore;
    }
}

// After a lost link: what came back in the session's synchronisation is delivered, the rest is sent again
// in compose order, and the server holds each once even when it does not de-duplicate.
TEST_F(RecordList, LostLinkResendsOnlyWhatTheServerDidNotKeep) {
    server.deduplicates = false;
    vqIMSessionItemInfo* session = open("3-7");
    vqIMRecordList* list = session->getRecordList();
    list->checkSync();
    vqJson body;
    body.parse(textBody("m").c_str());
    std::vector<std::string> composed;
    service->linkUp = false;
    for (int i = 0; i < 3; ++i)
        composed.push_back(list->compose(0, 3, 7, &body, true)->cbId());
    service->linkUp = true;
    list->runSendQueue();
    // The first reached the server; its acknowledgement and the others were lost with the link.
    std::vector<std::string> speaks = takeSpeaks(false);
    ASSERT_EQ(speaks.size(), 3u);
    server = vqtest::FakeChatHistory();
    server.deduplicates = false;
    service->sent.clear();
    answered = spoken = 0;
    vqJson first;
    first.parse(R"({"session_id":"3-7","cb_id":"x","from":3,"to":7,"body":"{}"})");
    first.setStdString("cb_id", composed[0]);
    server.speak([&] {
        std::string text;
        first.toString(&text);
        return text;
    }());
    list->reset();
    session->m_nLastId = server.messages("3-7").back().id;
    list->checkSync();
    EXPECT_TRUE(takeSpeaks(false).empty()) << "nothing is sent before the session is in step";
    answerAll();
    std::vector<std::string> resent = takeSpeaks(true);
    EXPECT_EQ(resent, (std::vector<std::string>{composed[1], composed[2]}));
    EXPECT_EQ(server.cbIds("3-7"), composed);
    EXPECT_EQ(list->findByCbId(composed[0])->m_nStatus, vqIMRecordItemInfo::kDelivered);
    EXPECT_EQ(list->records().size(), 3u);
    EXPECT_EQ(list->queuedCount(), 0u);
}

// The session list came before this session had messages: the session made here afterwards sends at once,
// and the messages announced later are fetched.
TEST_F(RecordList, ASessionMadeAfterTheSessionListSendsAndCatchesUp) {
    service->setSessionListArrived(true);
    vqIMSessionItemInfo* session = sessions->getOrCreate("3-9");
    vqJson body;
    body.parse(textBody("first").c_str());
    vqIMRecordItemInfo* mine = session->getRecordList()->compose(0, 3, 9, &body, true);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(takeSpeaks(true), std::vector<std::string>{mine->cbId()})
        << "not held back for a list long past";

    server.add("3-9", 9, textBody("reply"), 3);
    vqJson update;
    update.setString("session_id", "3-9");
    update.setInt64("msg_id", server.messages("3-9").back().id);
    update.setInt64("ts", server.messages("3-9").back().ts);
    ASSERT_TRUE(session->onSessionUpt(&update));
    answerAll();
    EXPECT_EQ(storedCbIds("3-9"), server.cbIds("3-9"));
    EXPECT_EQ(session->getRecordList()->records().size(), 2u);
}

}  // namespace
