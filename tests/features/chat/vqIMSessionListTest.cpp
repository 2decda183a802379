/*
 * Runs the session list against a chat database in a test home and a test service that keeps what
 * it was asked to send. JSON elements shaped like the server's go in through merges and updates,
 * and the tests then look at the order, the bookmarks, the sent commands and the listener calls.
 * The list is built at its first use and can be dropped and loaded again from the same storage,
 * which shows what was really saved.
 */
#include "features/chat/core/vqIMSessionList.h"

#include "base/vqJson.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqImChatDB.h"
#include "tests/features/chat/ChatTestService.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One string for each call lets a test compare the calls and their order in one go, as in "3-7 2".
// Only the last call's user value is kept.
void chattest::ServiceListener::onSession(vqIMSessionItemInfo* session, int code, int value) {
    heard.push_back(session->getSessionId() + " " + std::to_string(code));
    userValue = value;
}

namespace {

using chattest::ServiceListener;
using chattest::TestService;

// A parse failure is reported with its text but does not stop the test. The caller owns the
// result; where a test passes .get() of the temporary, the element lives only until that statement
// ends.
std::unique_ptr<vqJson> element(const char* json) {
    auto parsed = std::make_unique<vqJson>();
    EXPECT_TRUE(parsed->parse(json)) << json;
    return parsed;
}

class SessionList : public ::testing::Test {
protected:
    // The path comes from harness, so harness has to stay declared before service: members are
    // initialised in the order of their declaration.
    SessionList() : service(new TestService((harness.home().dataRoot() / "db/chat7.db").string())) {}
    ~SessionList() override {
        // The list holds the service it was built with, so it goes first.
        delete list;
        service->release();
    }

    vqIMSessionList& sessions() {
        if (list == nullptr)
            list = new vqIMSessionList(service);
        return *list;
    }
    std::vector<std::string> order() {
        std::vector<std::string> ids;
        for (vqIMSessionItemInfo* session : sessions().sessions())
            ids.push_back(session->getSessionId());
        return ids;
    }
    // A second list on the same store, as the next start makes it.
    void restart() {
        // Ends the batch of waiting writes before the old list goes. The ASSERT below leaves only
        // this function on failure, not the test that called it.
        service->storage->db()->flush(false);
        delete list;
        list = nullptr;
        ASSERT_TRUE(sessions().load());
    }

    vqtest::EngineHarness harness;
    TestService* service;
    vqIMSessionList* list = nullptr;
};

TEST_F(SessionList, IdFormsAndCaseFreeLookUp) {
    // A dash makes two user numbers, so "12-345" gives 12 and 345 with zone 0; a plain number,
    // even between blanks, is a zone. Text that fits neither form still counts as a pair, with
    // both numbers 0.
    struct Case {
        const char* id;
        int zone;
        bool pair;
        int a, b;
    } cases[] = {
        {"12-345", 0, true, 12, 345}, {" 77 ", 77, false, 0, 0}, {"abc", 0, true, 0, 0},
        {"12-", 0, true, 0, 0},       {"1-2-3", 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        vqIMSessionItemInfo* session = sessions().getOrCreate(c.id);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->getZoneId(), c.zone);
        // Starting at -1 shows that the zeros of an ill-formed pair are written by the call and
        // not left over.
        int a = -1, b = -1;
        EXPECT_EQ(session->getUserPair(&a, &b), c.pair);
        if (c.pair) {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
        }
    }
    sessions().getOrCreate("Group-X");
    EXPECT_EQ(sessions().find("group-x"), sessions().find("Group-X"));
    EXPECT_GE(sessions().indexOf("GROUP-x"), 0);
    // An id of 129 characters and one with a line break get no session at all, so callers of
    // getOrCreate have to expect null.
    EXPECT_EQ(sessions().getOrCreate(std::string(129, '1').c_str()), nullptr);
    EXPECT_EQ(sessions().getOrCreate("a\nb"), nullptr);
}

TEST_F(SessionList, MergeKeepsLocalBookmarksTakesTheServersAndOrdersByNewest) {
    auto stored = element(R"({"session_id":"1","last_id":10,"last_ts":100,"last_read":50,"local_last_id":10,)"
                          R"("local_first_id":3,"local_need_more":0,"local_delete_lastID":4})");
    service->storage->db()->saveSession(stored.get());
    service->storage->db()->saveSession(
        element(R"({"session_id":"2","last_id":5,"last_ts":200,"local_last_id":0})").get());
    restart();
    EXPECT_EQ(order(), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(sessions().newestLastTs(), 200);

    // The element carries none of the local_ fields, so the merge must leave those as stored. With
    // times 300, 250 and 200 the order becomes 1, 3, 2.
    sessions().mergeSession(element(R"({"session_id":"1","last_id":20,"last_ts":300,"last_read":90})").get());
    sessions().mergeSession(element(R"({"session_id":"3","last_id":1,"last_ts":250})").get());
    EXPECT_EQ(order(), (std::vector<std::string>{"1", "3", "2"}));
    EXPECT_EQ(sessions().newestLastTs(), 300);
    // Nothing here saves by hand: the values found after this reload prove that the merge itself
    // wrote them to storage.
    restart();
    vqIMSessionItemInfo* one = sessions().find("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->m_nLastId, 20);
    EXPECT_EQ(one->m_nLastRead, 90);
    EXPECT_EQ(one->m_nLocalFirstId, 3);
    EXPECT_EQ(one->m_nLocalDeleteLastId, 4);
    EXPECT_EQ(one->m_nLocalNeedMore, 0);
    sessions().afterSessionList();
    EXPECT_EQ(sessions().newestLastTs(), 0) << "the next list asks for everything";
}

// A read time the server has not had yet is not taken back by an older one of the server's; it goes out
// again after the next session list.
TEST_F(SessionList, UndeliveredReadTimeSurvivesTheServersOlderOne) {
    ServiceListener* listener = new ServiceListener();
    // The 9 is the user value that comes back with each call.
    service->listener().set(listener,
                            static_cast<TestService::Listener::Callback>(&ServiceListener::onSession), 9);
    vqIMSessionItemInfo* session = sessions().getOrCreate("3-7");
    session->m_nLastRead = 500;
    // With the link down the read time 500 stays unacknowledged, and that is what protects it from
    // the 400 merged next.
    service->linkUp = false;
    session->sendLastRead();
    sessions().mergeSession(element(R"({"session_id":"3-7","last_ts":600,"last_read":400})").get());
    EXPECT_EQ(session->m_nLastRead, 500);
    EXPECT_TRUE(listener->heard.empty());

    service->linkUp = true;
    // Empties the log so that the count below covers only what afterSessionList sends.
    service->sent.clear();
    sessions().afterSessionList();
    ASSERT_EQ(service->sentOf("Chat.SetLastRead").size(), 1u);
    EXPECT_EQ(service->sentOf("Chat.SetLastRead")[0], R"({"session_id":"3-7","last_read":500})");
    // The acknowledgement ends the protection. From here a server time replaces the local one even
    // when it is lower, 450 instead of 500.
    session->onLastReadAck();

    sessions().mergeSession(element(R"({"session_id":"3-7","last_ts":600,"last_read":450})").get());
    EXPECT_EQ(session->m_nLastRead, 450) << "delivered: the server's time holds";
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"3-7 2"}));
    EXPECT_EQ(listener->userValue, 9);
    sessions().mergeSession(element(R"({"session_id":"3-7","last_ts":600})").get());
    EXPECT_EQ(session->m_nLastRead, 450) << "no read time in the element";
    listener->release();
}

TEST_F(SessionList, SessionUpdatesAreAcknowledgedAndOnlyNewerOnesSaved) {
    vqIMSessionItemInfo* session =
        sessions().mergeSession(element(R"({"session_id":"12","last_id":50,"last_ts":5000})").get());
    // The cases build on each other, starting from id 50 and time 5000. Id 40 at 4000 is older in
    // both; id 51 is newer in spite of its older time; the same id 51 at 6000 is newer by time
    // alone.
    struct Case {
        const char* update;
        bool newer;
        int64_t lastId;
    } cases[] = {
        {R"({"session_id":"12","msg_id":40,"ts":4000})", false, 50},
        {R"({"session_id":"12","msg_id":51,"ts":4000})", true, 51},
        {R"({"session_id":"12","msg_id":51,"ts":6000})", true, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        // Cleared for each case, so exactly one acknowledgement is expected even for the update
        // that is too old to be saved.
        service->sent.clear();
        EXPECT_EQ(session->onSessionUpt(element(c.update).get()), c.newer);
        ASSERT_EQ(service->sentOf("Chat.SessionUptAckC").size(), 1u);
        vqJson ack;
        ack.parse(service->sentOf("Chat.SessionUptAckC")[0].c_str());
        EXPECT_STREQ(ack.getString("session_id", ""), "12");
        EXPECT_EQ(session->m_nLastId, c.lastId);
    }
}

TEST_F(SessionList, ClearingTheHistoryOnlyMovesTheBookmarkAndTellsTheListener) {
    ServiceListener* listener = new ServiceListener();
    service->listener().set(listener,
                            static_cast<TestService::Listener::Callback>(&ServiceListener::onSession), 0);
    sessions().mergeSession(element(R"({"session_id":"12","last_id":50,"last_ts":5000})").get());
    EXPECT_FALSE(sessions().clearHistory("13"));
    EXPECT_TRUE(sessions().clearHistory("12"));
    // The bookmark takes the session's last id, 50. The listener heard one call in all, so neither
    // the merge nor the refused clear of session 13 told it anything.
    EXPECT_EQ(sessions().find("12")->m_nLocalDeleteLastId, 50);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"12 1"}));
    listener->release();
}

}  // namespace
