/*
 * Checks the foreign-teacher home page: which screen a link opens, the sign-in on showing, the
 * home content, the tab bar and the teacher's picture. The fixture signs a pupil in, answers the
 * service's sign-in and error-text requests from a fake server and registers content parsers that
 * finish when a test tells them to. entry() builds a scene from a link without running it, so a
 * test either inspects it directly or hands it to the director, after which the sign-in and the
 * content request follow. Sign-ins are counted over the whole test, so waits name the total
 * expected so far.
 */
#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTeacherDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTryPhoneScene.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "runtime/vqAppContentParser.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/foreignteacher/NewsContentParsers.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTexts = R"({"MsgStrings":{"msg_feature_not_in_version":"%s: not here"},"RscStrings":{
  "foreign_teacher_trial_title":"Trial lesson"}})";

// The control is autoreleased, so the caller must add it to a parent or retain it before the pool
// is drained.
CLCBase* Control() {
    auto* control = new CLCBase();
    control->init();
    control->autorelease();
    return control;
}

// A screen of another tab, for switching back to the home tab from it.
class OtherTabScreen : public vqForeignTeacherBaseScene {
public:
    // Loads the home page's layout, so it has the same tab names, but marks the courses tab as its
    // own; that leaves the home tab free to be tapped. If the base or the layout fails to load,
    // the half-made screen is released and null returned.
    static cocos2d::CCScene* scene() {
        auto* screen = new OtherTabScreen();
        if (!screen->CEasyScene::init() || !screen->LoadLayoutAsControls(vqForeignTeacherHomePageScene::kLayout)) {
            screen->release();
            return nullptr;
        }
        // From here the autorelease pool holds the creator's reference, so no release is needed
        // after the scene has taken the screen.
        screen->autorelease();
        screen->initTabBar(FindChildAs<CLCBase>(screen->root(), "Panel_14_0"), kTabNames, kCoursesTab);
        return CEasyScene::SceneHolding(screen);
    }
};

class ForeignTeacherHomePage : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/ftoto/login", [this](const vqtest::RecordedRequest&) {
            // The id 8800000042 is above the 32-bit range, so a test that reads it back also shows
            // that it is not cut. The flag decides whether the reply names a home page or leaves
            // the field empty.
            return vqtest::jsonReply(std::string(R"({"code":1000,"data":{"fb_user_id":8800000042,"home_page":)") +
                                     (homePage.load() ? "\"5001\"" : "\"\"") + "}}");
        });
        server.on("GET", "/ftoto/err_msg",
                  vqtest::jsonReply(R"({"code":1000,"data":[{"code":-1,"msg":"Refused, code %d"}]})"));
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        // Emptied after the sign-in, so a test begins with no known error texts whatever happened
        // before it.
        vqForeignTeacherErrorTexts::Shared().clear();
    }
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    size_t logins() const { return server.requestsTo("/ftoto/login").size(); }
    // Waits for the total number of sign-ins and for the waiting dialog to close, since the
    // student's data is there only once the reply has been handled.
    bool loggedIn(size_t count) {
        return harness.stepUntil([&] { return logins() >= count && !dialogs.waitingShown; });
    }
    // Null when another screen is running, so it also serves as a check that the home page is the
    // one shown.
    vqForeignTeacherHomePageScene* runningHome() {
        auto* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return dynamic_cast<vqForeignTeacherHomePageScene*>(vqForeignTeacherBaseScene::ScreenOf(scene));
    }
    cocos2d::CCScene* entry(const char* link) {
        CURI uri(link);
        return vqForeignTeacherHomePageScene::scene(&uri);
    }
    CLCCheckButton* tab(const char* name) { return dynamic_cast<CLCCheckButton*>(named(name)); }

    ftest::NewsContentParsers parsers;
    // Declared after the parsers, so the registration ends before they are destroyed.
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    // Atomic because the server's handler reads it while a test may change it.
    std::atomic<bool> homePage{true};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};


// The link's "subid" picks the entry; names compare without case and a later pair wins. Every entry asks
// for the service's error texts while none are known.
TEST_F(ForeignTeacherHomePage, TheEntryLinkPicksTheScreenAndLoadsTheErrorTexts) {
    enum Opens { kHome, kCourses, kDetail, kTrial };
    // Ids that are unknown, not a number or missing all lead to the home page. In the pair subid=3
    // and SUBID=4 the later 4 wins and is no known entry, hence home; had the first won, the
    // course list would open. A detail without a course id gets 0.
    const struct {
        const char* link;
        Opens opens;
        int64_t courseId = 0;
    } cases[] = {
        {"vqstudent://vqapp?appid=1131", kHome},
        {"vqstudent://vqapp?appid=1131&subid=0", kHome},
        {"vqstudent://vqapp?appid=1131&subid=9", kHome},
        {"vqstudent://vqapp?appid=1131&subid=x", kHome},
        {"vqstudent://vqapp?appid=1131&subid=3&SUBID=4", kHome},
        {"vqstudent://vqapp?appid=1131&SUBID=3", kCourses},
        {"vqstudent://vqapp?appid=1131&subid=2&zocourseid=8589934593", kDetail, 8589934593LL},
        {"vqstudent://vqapp?appid=1131&ZoCourseId=7&subid=2", kDetail, 7},
        {"vqstudent://vqapp?appid=1131&subid=2", kDetail, 0},
        {"vqstudent://vqapp?appid=1131&subid=1", kTrial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const size_t boxes = dialogs.boxTexts().size();
        // The scene is only built, not run, so the checks concern what the link alone has set.
        vqForeignTeacherBaseScene* screen = vqForeignTeacherBaseScene::ScreenOf(entry(c.link));
        EXPECT_EQ(dynamic_cast<vqForeignTeacherHomePageScene*>(screen) != nullptr, c.opens == kHome);
        EXPECT_EQ(dynamic_cast<vqForeignTeacherCourseListScene*>(screen) != nullptr, c.opens == kCourses);
        EXPECT_EQ(dynamic_cast<vqForeignTeacherTryPhoneScene*>(screen) != nullptr, c.opens == kTrial);
        auto* detail = dynamic_cast<vqForeignTeacherCourseDetailScene*>(screen);
        ASSERT_EQ(detail != nullptr, c.opens == kDetail);
        if (detail) {
            EXPECT_EQ(detail->zoCourseId, c.courseId);
        }
        if (c.opens == kHome) {
            EXPECT_EQ(screen->pageAppId, 1131);
        }
        EXPECT_EQ(dialogs.boxTexts().size(), boxes) << "every link opens its screen";
    }
    // The replies are handled as frames pass, so the texts appear some steps after the entries
    // asked for them.
    ASSERT_TRUE(harness.stepUntil([&] { return !vqForeignTeacherErrorTexts::Shared().empty(); }));
    // At least one and not an exact number, because several entries are built before the first
    // reply fills the table.
    EXPECT_GE(server.requestsTo("/ftoto/err_msg").size(), 1u);
    const size_t asked = server.requestsTo("/ftoto/err_msg").size();
    entry("vqstudent://vqapp?appid=1131");
    // Gives a request that should not be sent ten frames in which to show up.
    for (int i = 0; i < 10; ++i)
        harness.step();
    EXPECT_EQ(server.requestsTo("/ftoto/err_msg").size(), asked) << "a known table is not asked again";
}

// Each show signs in again; the home content of the sign-in is asked once a screen, at the size of its
// area, and its view lands there. Back pops the home page.
TEST_F(ForeignTeacherHomePage, SignsInOnEveryShowAndPlacesTheHomeContentOnce) {
    // Puts a scene under the home page, so the back button at the end has somewhere to go.
    runScene();
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->pushScene(entry("vqstudent://vqapp?appid=1131"));
    ASSERT_TRUE(loggedIn(1));
    vqForeignTeacherHomePageScene* home = runningHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->student->id, 8800000042LL);
    ASSERT_EQ(parsers.made.size(), 1u);
    EXPECT_EQ(parsers.made[0]->reference, "5001");
    EXPECT_EQ(parsers.made[0]->kind, vqForeignTeacherHomePageScene::kContentKind);
    // The content arrives now, on the success answer; until then a parser exists but the area has
    // no view.
    parsers.made[0]->answer(0);
    auto* area = static_cast<CLCBase*>(named("Panel_5"));
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->getChildrenCount(), 1u);
    cocos2d::CCNode* view = static_cast<cocos2d::CCNode*>(area->getChildren()->objectAtIndex(0));
    EXPECT_EQ(view->getTag(), vqForeignTeacherHomePageScene::kContentFlags);
    // The size is asked in whole units, so the area's size is cut the same way before comparing: a
    // width of 300.5 would be expected as 300.
    EXPECT_EQ(view->getContentSize().width, static_cast<float>(static_cast<int>(area->getContentSize().width)));
    EXPECT_EQ(view->getContentSize().height, static_cast<float>(static_cast<int>(area->getContentSize().height)));

    // A pushed screen and back: a new sign-in, no second content.
    director->pushScene(cocos2d::CCScene::create());
    harness.step();
    director->popScene();
    // Being shown again is enough for a second sign-in, although the reply names the same home
    // page. The parser count stays at 1 because this screen has already asked for its content.
    ASSERT_TRUE(loggedIn(2));
    EXPECT_EQ(parsers.made.size(), 1u);
    EXPECT_EQ(area->getChildrenCount(), 1u);

    const int depth = director->getSceneStackCount();
    tap("Button_3");
    harness.step();
    EXPECT_EQ(director->getSceneStackCount(), depth - 1) << "back pops the home page";
}

// A sign-in without a home page, or content that fails, leaves the area empty; a failed sign-in keeps the
// student's known id.
TEST_F(ForeignTeacherHomePage, AHomeWithoutContentStaysEmpty) {
    homePage = false;
    runScene(entry("vqstudent://vqapp?appid=1131"));
    ASSERT_TRUE(loggedIn(1));
    EXPECT_TRUE(parsers.made.empty());

    homePage = true;
    // Replaces the fixture's reply with a small id that the failed sign-in further down can be
    // measured against.
    server.on("GET", "/ftoto/login", vqtest::jsonReply(R"({"code":1000,"data":{"fb_user_id":7,"home_page":"5001"}})"));
    runScene(entry("vqstudent://vqapp?appid=1131"));
    // The total is 2 because the first home page of this test has signed in once already.
    ASSERT_TRUE(loggedIn(2));
    ASSERT_EQ(parsers.made.size(), 1u);
    parsers.made[0]->answer(-1);
    auto* area = static_cast<CLCBase*>(named("Panel_5"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getChildrenCount(), 0u);

    server.on("GET", "/ftoto/login", vqtest::jsonReply(R"({"code":1201})"));
    // Called directly, so the same screen and the same student meet the refusal; a new screen
    // would have no known id to keep.
    runningHome()->signIn();
    ASSERT_TRUE(loggedIn(3));
    EXPECT_EQ(runningHome()->student->id, 7) << "a failed sign-in is not taken for a student";
}

// The running screen's tab is checked and only re-checks itself.
TEST_F(ForeignTeacherHomePage, TheTabBarMarksTheRunningTab) {
    cocos2d::CCScene* scene = runScene(entry("vqstudent://vqapp?appid=1131"));
    ASSERT_TRUE(loggedIn(1));
    const char* const* names = vqForeignTeacherBaseScene::kTabNames;
    // The names end with a null pointer, which is what stops the loop.
    for (int i = 0; names[i] != nullptr; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(tab(names[i]), nullptr);
        EXPECT_EQ(tab(names[i])->checked, i == 0);
        // A tab's user data says where a tap leads: its index for another tab and -1 for the
        // running one. On the home page the first tab therefore holds -1, the second 1, the third
        // 2.
        EXPECT_EQ(reinterpret_cast<intptr_t>(tab(names[i])->getUserData()), i == 0 ? -1 : i);
    }
    tap(tab("CheckBox_21"));
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), scene);
    // A tap on a check button would normally switch it off, so the running tab has to be checked
    // again.
    EXPECT_TRUE(tab("CheckBox_21")->checked);
    EXPECT_TRUE(dialogs.boxTexts().empty());

    // The courses tab puts the course list in the home page's place, with the same student.
    CForeignTeacherStudentInfo* student = runningHome()->student.get();
    const int depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    tap(tab("CheckBox_21_0"));
    harness.step();
    auto* courses = dynamic_cast<vqForeignTeacherCourseListScene*>(
        vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    ASSERT_NE(courses, nullptr);
    EXPECT_EQ(courses->student.get(), student);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), depth);
    EXPECT_TRUE(tab("CheckBox_21_0")->checked);
    EXPECT_FALSE(tab("CheckBox_21")->checked);
}

// The home tab of another tab's screen puts the home page in that screen's place with the same student,
// so back returns under it rather than to the previous tab.
TEST_F(ForeignTeacherHomePage, ASwitchToTheHomeTabReplacesTheScreenAndSharesTheStudent) {
    runScene();
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->pushScene(entry("vqstudent://vqapp?appid=1131"));
    ASSERT_TRUE(loggedIn(1));
    CForeignTeacherStudentInfo* student = runningHome()->student.get();
    cocos2d::CCScene* other = OtherTabScreen::scene();
    ASSERT_NE(other, nullptr);
    // The student is handed over while the home page is still running; after replaceScene,
    // runningHome() would give null.
    vqForeignTeacherBaseScene::ScreenOf(other)->shareContext(runningHome());
    director->replaceScene(other);
    harness.step();
    // Measured with the other tab's screen on top, so an equal depth later means that it was
    // replaced and not covered.
    const int depth = director->getSceneStackCount();

    tap(tab("CheckBox_21"));
    ASSERT_TRUE(loggedIn(2));
    ASSERT_NE(runningHome(), nullptr);
    EXPECT_EQ(runningHome()->student.get(), student) << "one student record for the app's screens";
    EXPECT_EQ(director->getSceneStackCount(), depth) << "a tab switch never grows the stack";
    // Content belongs to one home page object, not to the shared student, so a second home page
    // makes a second parser.
    EXPECT_EQ(parsers.made.size(), 2u) << "a new home page asks for its content again";
}

// The teacher's picture is circular without the layout's markers; a tap on it opens the teacher (not in
// this version: the user is told); without a teacher nothing answers a tap.
TEST_F(ForeignTeacherHomePage, TheTeacherPictureDropsItsMarkersAndOpensTheTeacher) {
    // The round without a teacher uses the same card, so the markers must go in both rounds while
    // the tap opens a screen in just one.
    for (bool withTeacher : {false, true}) {
        SCOPED_TRACE(withTeacher);
        cocos2d::CCScene* scene = runScene();
        auto* card = Control();
        card->setContentSize(cocos2d::CCSize(400, 400));
        auto* image = CLCImage::create();
        image->name = "Image_teacher";
        image->setContentSize(cocos2d::CCSize(200, 200));
        card->addChild(image);
        // The markers are siblings of the image under the card, so they have to be found through
        // the image's parent.
        for (const char* marker : {"Image_98", "Image_99"}) {
            CLCBase* child = Control();
            child->name = marker;
            card->addChild(child);
        }
        scene->addChild(card);
        cocos2d::CCRetained<CForeignTeacherTeacherInfo> teacher;
        if (withTeacher) {
            auto* made = new CForeignTeacherTeacherInfo();
            // As 2 to the power of 33 plus 1, this id would shrink to 1 if it were cut to 32 bits
            // on its way into the image's user data.
            made->id = 8589934593LL;
            // The holder takes its own reference, and the release that follows gives up the one
            // from new, leaving the holder as this test's sole owner.
            teacher.reset(made);
            made->release();
        }
        ShowForeignTeacherPicture(teacher.get(), image);
        EXPECT_EQ(card->FindByName("Image_98"), nullptr);
        EXPECT_EQ(card->FindByName("Image_99"), nullptr);
        const int depth = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
        tap(image);
        harness.step();
        EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), depth + (withTeacher ? 1 : 0));
        if (withTeacher) {
            EXPECT_EQ(reinterpret_cast<intptr_t>(image->getUserData()), 8589934593LL);
            auto* detail = dynamic_cast<vqForeignTeacherTeacherDetailScene*>(
                vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
            ASSERT_NE(detail, nullptr) << "the teacher's own page";
            // The page must show the very object that was given with the picture, not a teacher
            // looked up again by id.
            EXPECT_EQ(detail->teacher.get(), teacher.get());
            EXPECT_EQ(detail->course.get(), nullptr) << "a picture carries no course: that teacher alone";
            // Returns to the card's scene, so the pushed page does not stay on the stack after
            // this round.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
    }
    // With neither a teacher nor an image the call has to return without touching anything;
    // reaching the end of the test is the check.
    ShowForeignTeacherPicture(nullptr, nullptr);
}

}  // namespace
