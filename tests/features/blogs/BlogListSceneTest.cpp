/*
 * Drives the blog list screen in a signed-in test app against a fake HTTP server and checks which
 * pages, titles and buttons each kind of user and each way of opening gives. start() signs in and
 * registers empty replies, and has to run before push(), which puts a scene on the director and
 * hands back the screen kept as the scene's user object. Link, blog and person reach the screen
 * through global parameters that are set before the scene is built and removed afterwards. Share
 * links and grade ranges are checked by direct calls, without a pushed scene.
 */
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/public/vqBlogScreens.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "features/blogs/scene/vqBlogGradeRange.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqSchoolTableServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

class BlogListScreen : public vqtest::SignedInScreenFixture {
protected:
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, blogtest::kTexts));
        vqApp::GetLoginUserInfo()->m_nUserType = user.role;
        // A link left over from another test would add the search button, which the test without a
        // filter expects to be missing.
        RemoveGlobalParam("special_item_uri");
        server.on("POST", CBlogListView::kListPath, vqtest::jsonReply(blogtest::Page("")));
        server.on("POST", "/Users/Labels", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        runScene();
    }
    // Gives null for a null scene and for one whose user object is not a CBlogListScene, so the
    // result needs a check before use. EXPECT_NE only records a failure and goes on, which is why
    // the explicit return follows it.
    CBlogListScene* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        return dynamic_cast<CBlogListScene*>(scene->getUserObject());
    }
    std::string title(CBlogListScene* screen) {
        std::string text;
        screen->GetTitleText(&text);
        return text;
    }
    bool hasButton(CBlogListScene* screen, int code) {
        return std::find(screen->buttonOrder.begin(), screen->buttonOrder.end(), code) !=
               screen->buttonOrder.end();
    }

    // Declared before app, so it is destroyed after it: the app never outlives the server that
    // answers its requests.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(BlogListScreen, APupilWithoutFilterGetsFourChannelsAndNoSearchOrShare) {
    start(vqtest::SessionUser::pupil(2001));
    CBlogListScene* screen = push(CBlogListScene::scene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPageCount(), 4);
    EXPECT_EQ(title(screen), "Blogs");
    EXPECT_FALSE(hasButton(screen, CCommonScene::kSearch));
    EXPECT_FALSE(hasButton(screen, CCommonScene::kShare));
    // The page request goes out some steps after the push. Waiting for it also guarantees that
    // sent[0] below exists.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(CBlogListView::kListPath).empty(); }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(CBlogListView::kListPath);
    EXPECT_EQ(sent[0].formValue("tag"), "8") << "the recommended channel shows first";
}

TEST_F(BlogListScreen, ALinkWithoutFilterAddsTheSearch) {
    start(vqtest::SessionUser::pupil(2001));
    // The link carries neither a blog nor a writer, so the four channels stay and only the search
    // button is added.
    const char* link = "vqshell://blog";
    SetGlobalParam("special_item_uri", const_cast<char*>(link));
    CBlogListScene* screen = push(CBlogListScene::scene());
    RemoveGlobalParam("special_item_uri");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(hasButton(screen, CCommonScene::kSearch));
    EXPECT_EQ(screen->GetPageCount(), 4);
}

TEST_F(BlogListScreen, AParentSeesTheChildsChannelOnlyWithAChild) {
    start(vqtest::SessionUser::parent(3001));
    for (bool child : {false, true}) {
        // Set before the scene is made, because the page count depends on it: 3 without a child, 4
        // with one. The pop at the end of the round gives the second scene the same stack to start
        // from.
        session.children = child;
        CBlogListScene* screen = push(CBlogListScene::scene());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetPageCount(), child ? 4 : 3) << child;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(BlogListScreen, AWritersListIsOnePageTitledByTheWriterAndShared) {
    start(vqtest::SessionUser::pupil(2001));
    CBlogParam writer;
    writer.user_id = 2002;
    writer.tag = CBlogParam::kPublic;
    CBlogListScene* screen = push(CBlogListScene::sceneFor(writer));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPageCount(), 1);
    EXPECT_FALSE(screen->useTabBar);
    EXPECT_NE(title(screen).find("'s public blogs"), std::string::npos) << title(screen);
    EXPECT_TRUE(hasButton(screen, CCommonScene::kShare));
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(CBlogListView::kListPath).empty(); }));
    EXPECT_EQ(server.requestsTo(CBlogListView::kListPath).back().formValue("user_id"), "2002");

    CBlogParam own = writer;
    own.tag = CBlogParam::kPublic | CBlogParam::kPrivate;
    own.is_self = true;
    screen = push(CBlogListScene::sceneFor(own));
    ASSERT_NE(screen, nullptr);
    // "'s blogs" is not contained in "'s public blogs", so finding it also shows that the word
    // "public" has gone from the title.
    EXPECT_NE(title(screen).find("'s blogs"), std::string::npos) << title(screen);
    EXPECT_FALSE(hasButton(screen, CCommonScene::kShare));
}

TEST(BlogListShare, TheShareLinksNameTheWriterOrTheClassRightAfterTheQuestionMark) {
    std::string page;
    std::string link;
    CBlogParam writer;
    writer.user_id = 2002;
    ASSERT_TRUE(CBlogListScene::ShareLinks(writer, "https://web.example", &page, &link));
    EXPECT_EQ(page, "https://web.example/blogList2/userblogs.html?&uid=2002");
    EXPECT_EQ(link, "vqshell://blog?id=0&uid=2002");
    CBlogParam klass;
    // Two classes are given, but the address names just the first one, 601.
    klass.class_id = {601, 602};
    ASSERT_TRUE(CBlogListScene::ShareLinks(klass, "https://web.example", &page, &link));
    EXPECT_EQ(page, "https://web.example/blogList2/index.html?&classid=601");
    // An empty query names neither a writer nor a class, so there is nothing to share and the call
    // returns false.
    EXPECT_FALSE(CBlogListScene::ShareLinks(CBlogParam(), "https://web.example", &page, &link));
}

TEST_F(BlogListScreen, AScreenOpenedForOneBlogClosesWhenItsBlogIsLeft) {
    start(vqtest::SessionUser::pupil(2001));
    server.on("POST", CBlogListView::kListPath,
              vqtest::jsonReply(blogtest::Page(blogtest::Item(8, "Eight", R"("content":"{\"list\":[]}")"))));
    cocos2d::CCScene* below = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    SetGlobalParam("special_item_id", GlobalParamInt(8));
    // The parameter is read while the scene is built, so it can be removed before the push.
    cocos2d::CCScene* scene = CBlogListScene::scene();
    RemoveGlobalParam("special_item_id");
    push(scene);
    // A running scene that is neither the list nor the one below it must be a third one, the
    // opened blog.
    ASSERT_TRUE(harness.stepUntil([&] {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene() != scene &&
               cocos2d::CCDirector::sharedDirector()->getRunningScene() != below;
    })) << "the blog opens at once";
    // This pop takes away only the blog. The list's scene would be next, so getting back to the
    // scene below shows that the list closed itself.
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(
        harness.stepUntil([&] { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == below; }));
}

// Answers a fixed school system code, 0 unless a test changes it, so the ranges do not depend on
// real school tables.
class FixedSchoolSystem : public vqSchoolTableServices {
public:
    int GetSchoolSystemCode() override { return code; }
    int code = 0;
};

TEST_F(BlogListScreen, APupilsClassesOfOneStageGiveTheGradeRange) {
    // A range of 0 to 0 means that no single stage fits, either without classes or with classes of
    // two stages, such as grades 3 and 8. The six-year flag moves the border: grade 3 gives 1 to 5
    // or 1 to 6, grade 8 gives 6 to 12 or 7 to 12.
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> classes;  // grade, six-year primary
        int start;
        int end;
    } cases[] = {
        {"grade 3, five-year primary", {{3, false}}, 1, 5},
        {"grade 3, six-year primary", {{3, true}}, 1, 6},
        {"primary and junior", {{3, false}, {8, false}}, 0, 0},
        {"kindergarten", {{102, false}}, 101, 104},
        {"junior of a six-year school", {{8, true}}, 7, 12},
        {"junior of a five-year school", {{8, false}}, 6, 12},
        {"no class", {}, 0, 0},
    };
    FixedSchoolSystem system;
    // Declared after system, so the registration ends before the object it refers to is destroyed.
    vqtest::ScopedService<vqSchoolTableServices> systemRegistered{system};
    start(vqtest::SessionUser::pupil(2001));
    for (const Case& c : cases) {
        // The session holds reference-counted zones as raw pointers; clear() alone would drop the
        // pointers without giving up the references.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        int id = 700;
        for (const auto& [grade, sixYears] : c.classes) {
            CGroupInfo* zone = session.addZone(++id, vqtest::SessionUser::kClassForm, 0);
            zone->m_nYearNum = grade;
            zone->m_bSixYearPrimary = sixYears;
        }
        const vqBlogGradeRange range = vqBlogGradeRange::GetBlogGradeRange();
        EXPECT_EQ(range.start, c.start) << c.what;
        EXPECT_EQ(range.end, c.end) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(BlogListScreen, APersonPageOpensThePersonsBlogsThroughTheFace) {
    start(vqtest::SessionUser::pupil(2001));
    // The person's id ends up as user_id in the screen's record, which gives a single page just as
    // a query built for a writer does.
    SetGlobalParam("special_user_id", GlobalParamInt(2002));
    cocos2d::CCScene* scene = vqBlogs::ListScene();
    RemoveGlobalParam("special_user_id");
    CBlogListScene* screen = push(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetRecord(), nullptr);
    EXPECT_EQ(screen->GetRecord()->user_id, 2002);
    EXPECT_EQ(screen->GetPageCount(), 1);
}

}  // namespace
