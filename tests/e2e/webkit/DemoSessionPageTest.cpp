#include "app/names/vqDisplayNames.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "browser/vqWebViews.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/e2e/webkit/DemoPageRun.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingUserList.h"
#include "testing/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

// The program's session stores, names and session records behind the real browser library.
class DemoSessionPage : public vqtest::DemoPlatformSession {
protected:
    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
};

// A teacher who administers the school opens a platform page, which learns through the page modules who
// she is, in which class, the name of one of her pupils, her school's job titles and departments, and
// that its place shows no ad.
TEST_F(DemoSessionPage, APlatformPageLearnsWhoIsSignedInTheSchoolsDepartmentsAndItsAdSlot) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    database.storeTime = std::time(nullptr);
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(602) != nullptr; }));

    std::unique_ptr<vqJson> answers =
        vqtest::RunDemoPage(webViews, harness, platform.baseUrl() + "/webapps/session/index.html", "demo_session_page_done");
    ASSERT_NE(answers, nullptr);

    vqJson* user = answers->getObject("user", false);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getInt("result", -1), 0);
    EXPECT_EQ(user->getChildInt("info", "userid", 0), 1002);
    EXPECT_STREQ(user->getChildString("info", "nickname", ""), "Li Ming");
    EXPECT_EQ(user->getChildInt("info", "stage", 0), 3);
    ASSERT_NE(user->getArray("groups"), nullptr);
    EXPECT_EQ(user->getArray("groups")->size(), 3u) << "the school, her class and the city bureau";
    EXPECT_EQ(user->getChildInt("school", "id", 0), 501);
    std::vector<vqJsonNode*>* classes = user->getArray("classes");
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(classes->size(), 1u);
    EXPECT_EQ((*classes)[0]->getObject()->getInt("id", 0), 602);
    EXPECT_TRUE((*classes)[0]->getObject()->getBool("master", false));

    vqJson* nameAnswer = answers->getObject("names", false);
    ASSERT_NE(nameAnswer, nullptr);
    std::vector<vqJsonNode*>* names = nameAnswer->getArray("names");
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->size(), 1u);
    EXPECT_STREQ((*names)[0]->getObject()->getString("nickname", ""), "Pia Pupil");

    vqJson* titles = answers->getObject("titles", false);
    ASSERT_NE(titles, nullptr);
    ASSERT_NE(titles->getArray("list"), nullptr);
    EXPECT_FALSE(titles->getArray("list")->empty());
    EXPECT_EQ(titles->findNode("info", false), nullptr);
    vqJson* school = answers->getObject("school", false);
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->getInt("code", -1), 0);
    ASSERT_NE(school->getObject("info", false), nullptr);
    EXPECT_NE(school->getObject("info", false)->getArray("childs"), nullptr);
    // The demo platform runs no ads: the page's place has no slot.
    EXPECT_EQ(answers->getChildInt("ad", "code", -1), 2);
    EXPECT_STREQ(answers->getChildString("ad", "msg", ""), "no adslot!");
    webViews.CloseWebView(0);
}

}  // namespace
