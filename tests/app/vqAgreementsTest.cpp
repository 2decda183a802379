/*
 * Checks how agreement texts are cached on disk and refreshed from the server. GetAgreement hands
 * back the cached record at once and, when the last check is too old, sends a request whose reply
 * may rewrite the file and call the screen. Tests therefore write a cache file and an answer, call
 * get(), let the replies come in with waitForEarlierReplies(), and then look at the screen, the
 * file and the request count. The clock and the login time come from the fields of
 * ZoneTestFixture.
 */
#include "app/agreements/vqAgreements.h"

#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen showing an agreement: it remembers the versions it was called back with.
class AgreementScreen : public cocos2d::CCObject {
public:
    void onNewer(int result, vqUserRuleInfo* rule) {
        heard.push_back(result);
        contents.push_back(rule->m_strContent);
    }
    std::vector<int> heard;
    std::vector<std::string> contents;
};

class AgreementsTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        // The base has to run first, as it fills sharedHost.
        ZoneTestFixture::SetUp();
        agreements = new vqAgreements(sharedHost);
    }
    void TearDown() override {
        // Released before the base stops and releases the client, which the agreements use through
        // the host.
        agreements->release();
        ZoneTestFixture::TearDown();
    }
    std::string cacheOf(int type) {
        return "quillan/share/agreement/agreement" + std::to_string(type) + ".json";
    }
    // Writes a cache whose text is "old text", so a test can tell it from what the server sent.
    // The time of the last check is given in seconds.
    void cache(int type, int version, int64_t lastUpdate) {
        home.writeFile(cacheOf(type), R"({"stype_name":"Terms","strcontent":"old text","stype":)" +
                                          std::to_string(type) + R"(,"sversion":)" + std::to_string(version) +
                                          R"(,"lastupdate":)" + std::to_string(lastUpdate) + "}");
    }
    void answer(const std::string& body) { replyAt("GET", "/rest/zonesign/getProtocolInfo.ashx", 200, body); }
    vqUserRuleInfo* get(int type) {
        return agreements->GetAgreement(type, &screen, (SEL_vqRuleCallBack)(&AgreementScreen::onNewer));
    }

    vqAgreements* agreements = nullptr;
    AgreementScreen screen;
};

// The record returned by the first call is empty apart from its type; the text arrives later
// through the callback. Version 3 is newer than the 0 asked with, so it is stored with the current
// time, and the second call finds it.
TEST_F(AgreementsTest, WithoutACacheTheRecordIsEmptyAndVersionZeroIsAskedFor) {
    answer(R"({"result":0,"data":{"stype_name":"Terms","strcontent":"new text","stype":7,"sversion":3}})");
    vqUserRuleInfo* rule = get(7);
    EXPECT_EQ(rule->m_nType, 7);
    EXPECT_EQ(rule->m_strContent, "");
    waitForEarlierReplies();
    const vqtest::RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.queryValue("type"), "7");
    EXPECT_EQ(request.queryValue("vsion"), "0");
    EXPECT_EQ(screen.contents, std::vector<std::string>{"new text"});
    vqJson stored;
    ASSERT_TRUE(stored.parse(home.readFile(cacheOf(7)).c_str()));
    EXPECT_EQ(stored.getInt("lastupdate", 0), now);
    EXPECT_EQ(agreements->GetAgreement(7, nullptr, nullptr)->m_strContent, "new text");
}

// With a check 36000 s ago, a login 3600 s ago makes it stale, while a login 40000 s ago does not.
// Without a login time, 86401 s is one second more than a day and asks.
TEST_F(AgreementsTest, ARefreshIsDueAfterADayOrWhenOlderThanTheLogin) {
    answer(R"({"result":0,"data":{"sversion":2}})");
    struct Case {
        int64_t age;
        int64_t loginAgo;
        bool asks;
    } cases[] = {{36000, 0, false}, {36000, 3600, true}, {36000, 40000, false}, {86401, 0, true}};
    for (const Case& c : cases) {
        // Written anew for each case, so a check time stamped by the case before does not count.
        cache(7, 2, now - c.age);
        loginTime = c.loginAgo ? now - c.loginAgo : 0;
        const size_t before = server.requests().size();
        get(7);
        waitForEarlierReplies();
        // One request is the marker sent by waitForEarlierReplies; a refresh makes it two.
        EXPECT_EQ(server.requests().size() - before, c.asks ? 2u : 1u) << c.age << " " << c.loginAgo;
    }
}

// The cache is 90000 s old, more than a day, so a request goes out. The reply has the same version
// 2, so its text is dropped and only lastupdate moves to now.
TEST_F(AgreementsTest, AnUnchangedVersionOnlyStampsTheCheckAndCallsNobody) {
    cache(7, 2, now - 90000);
    answer(R"({"result":0,"data":{"sversion":2,"strcontent":"ignored"}})");
    get(7);
    waitForEarlierReplies();
    EXPECT_TRUE(screen.heard.empty());
    vqJson stored;
    ASSERT_TRUE(stored.parse(home.readFile(cacheOf(7)).c_str()));
    EXPECT_EQ(stored.getInt("lastupdate", 0), now);
    EXPECT_STREQ(stored.getString("strcontent", ""), "old text");
}

TEST_F(AgreementsTest, AFailedRefreshOrAClosedScreenHearsNothing) {
    cache(7, 2, now - 90000);
    const std::string before = home.readFile(cacheOf(7));
    for (const char* body : {R"({"result":5,"data":{"sversion":3}})", R"({"result":0})", "not json"}) {
        answer(body);
        get(7);
        waitForEarlierReplies();
        EXPECT_TRUE(screen.heard.empty()) << body;
        // The file must stay the same to the byte. As the check time is not stamped either, the
        // next round finds the refresh still due.
        EXPECT_EQ(home.readFile(cacheOf(7)), before) << body;
    }
    answer(R"({"result":0,"data":{"sversion":3,"strcontent":"new"}})");
    auto* closed = new AgreementScreen();
    agreements->GetAgreement(7, closed, (SEL_vqRuleCallBack)(&AgreementScreen::onNewer));
    // Gives up the test's own reference while the request is still out. The reply must still
    // update the cache.
    closed->release();
    waitForEarlierReplies();
    EXPECT_NE(home.readFile(cacheOf(7)), before);
}

// A logout lets go of the screens waiting for a refresh at once; the refresh never calls them.
TEST_F(AgreementsTest, ALogoutLetsTheWaitingScreensGo) {
    answer(R"({"result":0,"data":{"sversion":3,"strcontent":"new"}})");
    get(7);
    // The waiting refresh holds a reference to the screen. EndSession has to drop it at once,
    // without waiting for the reply.
    EXPECT_GT(screen.retainCount(), 1u);
    agreements->EndSession();
    EXPECT_EQ(screen.retainCount(), 1u);
    waitForEarlierReplies();
    EXPECT_TRUE(screen.heard.empty());
}

// Times past 2038 are stored and read whole, so a fresh check is not taken for an old one.
TEST_F(AgreementsTest, CheckTimesBeyond32BitsAreKeptWhole) {
    // Cut to 32 bits, the check time 4999996400 would read as 705029104, far more than a day ago,
    // and a needless request would go out.
    now = 5000000000;
    cache(7, 2, now - 3600);
    answer(R"({"result":0,"data":{"sversion":2}})");
    EXPECT_EQ(get(7)->m_nLastUpdate, now - 3600);
    waitForEarlierReplies();
    // Only the marker request was sent.
    EXPECT_EQ(server.requests().size(), 1u);

    cache(7, 2, now - 90000);
    get(7);
    waitForEarlierReplies();
    vqJson stored;
    ASSERT_TRUE(stored.parse(home.readFile(cacheOf(7)).c_str()));
    EXPECT_EQ(stored.getInt64("lastupdate", 0), now);
}

}  // namespace
