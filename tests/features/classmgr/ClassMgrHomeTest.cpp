/*
 * Checks the entry screen of class management: which links and users get in, what its list shows,
 * and where its buttons lead. sceneFromApp() is the way in for all of it, given a link to open a
 * particular screen or null for the home screen, which open() pushes and returns. The fixture
 * registers the server's replies in start(), and the screen's requests then fill its rows, so
 * tests wait with loaded() or a condition of their own before reading them. Screens beyond the
 * home screen are mostly recorded by name instead of built. A few tests look at the drawn result:
 * the size of a title, the pixels of a picture and a dragged button.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/classmgr/ClassMgrTexts.h"
#include "tests/features/classmgr/RecordingClassMgrScreens.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The join-class screen of registration: who it was asked for.
class RecordingJoinClass : public vqLoginServices {
public:
    // Only the owner is noted; the empty scene stands for a screen that opened successfully.
    cocos2d::CCScene* CreateJoinClassScene(int ownerId, int, const std::string&, int) override {
        owners.push_back(ownerId);
        return cocos2d::CCScene::create();
    }
    std::vector<int> owners;
};

std::string TextOf(CLCBase* parent, const char* name) {
    auto* text = FindChildAs<CLCText>(parent, name);
    return text ? text->text : "<none>";
}

class ClassMgrHome : public vqtest::SignedInScreenFixture {
protected:
    // The replies are built here from waiting, myClasses and schoolClasses, so a test that wants
    // other values assigns them before calling start(). A later change goes through server.on()
    // again.
    void start(vqtest::SessionUser user) {
        startSignedIn(app, server, user, kClassMgrTestTexts);
        // One teacher request is fixed and the pupils' number comes from waiting, so the default
        // of 2 makes the 3 that the screen shows.
        server.on("POST", "/platform/class/getapplystatforteacher",
                  vqtest::jsonReply(R"({"result":0,"data":{"apply_stat":{"teacher":1,"student":)" +
                                    std::to_string(waiting) + "}}}"));
        server.on("POST", "/platform/class/getteacherclasslist", vqtest::jsonReply(myClasses));
        server.on("POST", "/platform/school/getclasslist", vqtest::jsonReply(schoolClasses));
    }
    static vqtest::SessionUser teacher() { return vqtest::SessionUser::teacher(kMe).inSchool(501); }
    // Returns null if no scene was made or if the scene carries another kind of screen, so tests
    // that go on to use the screen check it first.
    vqClassMgrScene* open() {
        cocos2d::CCScene* scene = vqClassMgrScene::sceneFromApp(nullptr);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return dynamic_cast<vqClassMgrScene*>(scene->getUserObject());
    }
    // Loading has ended when there is a row or when the empty panel shows. A single row is enough,
    // so a test that expects rows from several replies needs a stricter condition.
    bool loaded(vqClassMgrScene* home) {
        return harness.stepUntil([&] { return !home->GetRows().empty() || named("Panel_21")->isVisible(); });
    }
    // Turns each kind of row into one comparable text. A class row is known by its "banname"
    // child, a grade row by its inner "hui" control, whose "nianji" text gets the prefix "grade:";
    // other rows give their own name.
    std::vector<std::string> rowTitles(vqClassMgrScene* home) {
        std::vector<std::string> titles;
        for (CLCBase* row : home->GetRows()) {
            if (row->FindByName("banname"))
                titles.push_back(TextOf(row, "banname"));
            else if (CLCBase* inner = row->FindByName("hui"))
                titles.push_back("grade:" + TextOf(inner, "nianji"));
            else
                titles.push_back(row->name);
        }
        return titles;
    }
    CLCBase* named(const char* name) {
        return static_cast<CLCBase*>(vqtest::SignedInScreenFixture::named(name));
    }

    // Must stay equal to the headmaster id of "Mine" in myClasses, since that is what makes the
    // class the user's own.
    static constexpr int kMe = 1001;
    // With -1 it cancels the one teacher request, and the total becomes 0.
    int waiting = 2;
    // "Other" is sent before "Mine", so a list that merely kept the server's order would fail the
    // test of the ordering.
    std::string myClasses =
        R"({"result":0,"data":{"classes":[{"zone_id":11,"grade":1,"class_no":2,"name":"Other","headmaster_user_id":7},)"
        R"({"zone_id":12,"grade":3,"class_no":1,"name":"Mine","headmaster_user_id":1001,"student_count":30}]}})";
    // Grades 1 and 11 lie in different school stages and give the rows "Primary 1" and "Junior 1".
    std::string schoolClasses =
        R"({"result":0,"data":{"classes":[{"zone_id":11,"grade":1},{"zone_id":13,"grade":11}]}})";
    // Each service is declared before its registration, so it is still alive when the registration
    // is undone.
    vqtest::FakeHttpServer server;
    vqtest::RecordingClassMgrScreens screens;
    vqtest::ScopedService<vqClassMgrScreens> screensRegistered{screens};
    RecordingJoinClass join;
    vqtest::ScopedService<vqLoginServices> joinRegistered{join};
    vqtest::TestAppBase app;
};

// The upper-case AUDIT must match like a lower-case key, and newclass has an empty value, which
// shows that the presence of the key is enough.
TEST_F(ClassMgrHome, LinkKeysOpenTheirScreensWithoutRegardToCase) {
    start(teacher());
    struct Case {
        const char* link;
        const char* screen;
    } cases[] = {{"vqshell://vqapp?appid=1121&AUDIT=1", "audit"},
                 {"vqshell://vqapp?appid=1121&newclass=", "newclass"},
                 {"vqshell://vqapp?appid=1121&classgroup=2&classid=601&teacherid=1001", "classgroup"}};
    for (const Case& c : cases) {
        CURI link(c.link);
        // Without clearing, the names asked for by earlier links would still be in the list.
        screens.asked.clear();
        EXPECT_NE(nullptr, vqClassMgrScene::sceneFromApp(&link)) << c.link;
        EXPECT_EQ(std::vector<std::string>{c.screen}, screens.asked) << c.link;
    }
    // A link with no known key is not refused but leads to the home screen.
    CURI unknown("vqshell://vqapp?appid=1121&somethingelse=1");
    cocos2d::CCScene* home = vqClassMgrScene::sceneFromApp(&unknown);
    ASSERT_NE(nullptr, home);
    EXPECT_NE(nullptr, dynamic_cast<vqClassMgrScene*>(home->getUserObject()));
}

// The value of classgroup becomes the mode, while the link's own mode key becomes the
// preselection. In the second case "x" reads as 0 and an empty mode as -1, the same as when it is
// left out. In the third case mode appears twice, and the first value, 3, wins over 7.
TEST_F(ClassMgrHome, AClassGroupLinkHandsOverItsSelection) {
    start(teacher());
    struct Case {
        const char* query;
        int mode, classId, teacherId, preselection;
        bool emptyGroups;
        std::string ids;
    } cases[] = {
        {"classgroup=2&classid=601&teacherid=1001", 2, 601, 1001, -1, false, ""},
        {"classgroup=1&classid=x&mode=&emptygroupselect=0", 1, 0, 0, -1, false, ""},
        {"classgroup=1&mode=3&emptygroupselect=1&ids=4,5&mode=7", 1, 0, 0, 3, true, "4,5"},
    };
    for (const Case& c : cases) {
        CURI link((std::string("vqshell://vqapp?appid=1121&") + c.query).c_str());
        ASSERT_NE(nullptr, vqClassMgrScene::sceneFromApp(&link)) << c.query;
        EXPECT_EQ(c.mode, screens.selection.mode) << c.query;
        EXPECT_EQ(c.classId, screens.selection.classId) << c.query;
        EXPECT_EQ(c.teacherId, screens.selection.teacherId) << c.query;
        EXPECT_EQ(c.preselection, screens.selection.preselection) << c.query;
        EXPECT_EQ(c.emptyGroups, screens.selection.emptyGroupSelect) << c.query;
        EXPECT_EQ(c.ids, screens.selection.ids) << c.query;
        EXPECT_EQ(c.teacherId, screens.groupTeacher) << c.query;
    }
    // An id list of 5000 characters is turned down as a whole, with no scene, instead of being cut
    // short.
    CURI tooLong(("vqshell://vqapp?classgroup=1&ids=" + std::string(5000, '1')).c_str());
    EXPECT_EQ(nullptr, vqClassMgrScene::sceneFromApp(&tooLong));
}

// Each of the three links is refused with its own message box, and no screen is asked for.
TEST_F(ClassMgrHome, PupilsAndParentsWithoutThePowerOpenNoManagementLink) {
    start(vqtest::SessionUser::pupil(2001).inSchool(501));
    for (const char* key : {"audit", "newclass", "classgroup"}) {
        CURI link((std::string("vqshell://vqapp?appid=1121&") + key + "=1").c_str());
        EXPECT_EQ(nullptr, vqClassMgrScene::sceneFromApp(&link)) << key;
    }
    EXPECT_TRUE(screens.asked.empty());
    EXPECT_EQ((std::vector<std::string>{"@class_mgr_no_permission", "@class_mgr_no_permission",
                                        "@class_mgr_no_permission"}),
              dialogs.boxTexts());
    // An entry for 1121 in the powers is enough, even an empty one, and the same pupil then gets
    // the audit screen.
    session.powers[1121] = {};
    CURI audit("vqshell://vqapp?appid=1121&audit=1");
    EXPECT_NE(nullptr, vqClassMgrScene::sceneFromApp(&audit));
}

// The "xiaoxi" row holds the waiting requests and "wode" heads the user's classes. "Mine" comes
// before "Other" because user 1001 heads it, though the server sent it second; rows 2 and 3 below
// are these two.
TEST_F(ClassMgrHome, MyClassesListWithTheOnesIHeadFirstAndTheWaitingRequests) {
    start(teacher());
    vqClassMgrScene* home = open();
    ASSERT_TRUE(loaded(home));
    EXPECT_EQ((std::vector<std::string>{"xiaoxi", "wode", "Mine", "Other"}), rowTitles(home));
    EXPECT_EQ("3 waiting", TextOf(home->GetRows()[0], "txt1"));
    EXPECT_TRUE(named("no")->isVisible());
    // The reminder counts both kinds of request: 1 from a teacher and 2 from pupils.
    EXPECT_EQ("3", dynamic_cast<CLCText*>(named("no"))->text);
    EXPECT_TRUE(home->GetRows()[2]->FindByName("banzhuren02")->isVisible());
    EXPECT_FALSE(home->GetRows()[3]->FindByName("banzhuren02")->isVisible());
    EXPECT_EQ("30 people", TextOf(home->GetRows()[2], "xues"));
    // A teacher without the extra power must not ask for the whole school's classes.
    EXPECT_TRUE(server.requestsTo("/platform/school/getclasslist").empty());
}

// The scene is remembered before the key is pressed, so the check is only that another one runs
// afterwards.
TEST_F(ClassMgrHome, TheBackKeyLeavesAsTheBackButtonDoes) {
    start(teacher());
    ASSERT_TRUE(loaded(open()));
    cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ASSERT_TRUE(harness.backKey());
    harness.step();
    EXPECT_NE(shown, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(ClassMgrHome, ThePowerAddsTheSchoolsGradesAndNoRequestHidesTheReminder) {
    // Set before start(), which writes the number into the reply: 1 teacher and -1 pupils add up
    // to 0, so both the reminder and the "xiaoxi" row stay away.
    waiting = -1;
    start(teacher());
    session.powers[1121] = {};
    vqClassMgrScene* home = open();
    // The user's classes and the school's grades come in separate replies, so loaded() could end
    // the wait after the first. Six rows mean that both have arrived: two headings, two classes
    // and two grades.
    ASSERT_TRUE(harness.stepUntil([&] { return rowTitles(home).size() == 6; }));
    EXPECT_EQ(
        (std::vector<std::string>{"wode", "Mine", "Other", "quanxiao", "grade:Primary 1", "grade:Junior 1"}),
        rowTitles(home));
    EXPECT_FALSE(named("no")->isVisible());
    const std::vector<vqtest::RecordedRequest> asked = server.requestsTo("/platform/school/getclasslist");
    // The school is asked for once, by the id 501 that the user was signed in with.
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ((vqtest::NameValues{{"zone_id", "501"}}), asked[0].form);
}

// At first only the class list fails, and the row of waiting requests still shows, so the empty
// panel stays hidden. After the return both replies fail, no row is left and the panel takes the
// place of the list.
TEST_F(ClassMgrHome, ATeacherWithoutClassesSeesTheEmptyPanelAndFailedRepliesShowWhatArrived) {
    myClasses = R"({"result":5})";
    start(teacher());
    vqClassMgrScene* home = open();
    ASSERT_TRUE(harness.stepUntil([&] { return rowTitles(home) == std::vector<std::string>{"xiaoxi"}; }));
    EXPECT_FALSE(named("Panel_21")->isVisible());
    // Replaces the route's earlier answer, which takes effect with the next request.
    server.on("POST", "/platform/class/getapplystatforteacher", vqtest::jsonReply(R"({"result":1})"));
    // Covering the home screen with an empty scene and uncovering it again makes it send its
    // requests a second time.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    // The old row could vanish before the new replies are in, so the wait also asks for the second
    // class list request.
    ASSERT_TRUE(harness.stepUntil([&] {
        return server.requestsTo("/platform/class/getteacherclasslist").size() == 2 &&
               rowTitles(home).empty();
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return named("Panel_21")->isVisible(); }));
    EXPECT_FALSE(named("list")->isVisible());
}

TEST_F(ClassMgrHome, PupilsWithoutThePowerAreToldAndTheScreenCloses) {
    start(vqtest::SessionUser::pupil(2001).inSchool(501));
    // The scene beneath is kept to show that closing leads back to it.
    cocos2d::CCScene* below = runScene();
    open();
    ASSERT_EQ(std::vector<std::string>{"@class_mgr_no_permission"}, dialogs.boxTexts());
    // The refusal comes before the screen sends anything to the server.
    EXPECT_TRUE(server.requests().empty());
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(below, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(ClassMgrHome, WithoutASchoolTheUserIsSentToJoinAClass) {
    // This user is signed in without inSchool(), unlike the one from teacher().
    start(vqtest::SessionUser::teacher(kMe));
    open();
    ASSERT_EQ(std::vector<std::string>{"@class_mgr_no_school"}, dialogs.boxTexts());
    dialogs.press(vqAnswers::kOk);
    // Pressing OK asks for the join screen with the user's own id as the owner.
    EXPECT_EQ(std::vector<int>{kMe}, join.owners);
    EXPECT_TRUE(server.requests().empty());
}

// With the shipped texts the requests button in the title bar holds its whole title.
TEST_F(ClassMgrHome, TheRequestsButtonHoldsItsTitle) {
    start(teacher());
    // The tables are found through VQ_SOURCE_DIR, or from the working directory when it is not
    // set.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    std::ifstream shipped(std::string(source ? source : ".") + "/res/TextTables.json");
    // Goes after start(), which installs the test texts, and before open(), so that the screen is
    // built with the shipped ones.
    installTextTables(std::string(std::istreambuf_iterator<char>(shipped), {}).c_str());
    vqClassMgrScene* home = open();
    ASSERT_TRUE(loaded(home));
    auto* button = dynamic_cast<CLCButton*>(vqtest::SignedInScreenFixture::named("message", home));
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, button->titleLabel);
    EXPECT_EQ("Requests", std::string(button->titleLabel->getString()));
    // The label must be narrower than the button; equal widths would already fail.
    EXPECT_LT(button->titleLabel->getContentSize().width, button->getContentSize().width);
    // The button's right edge is turned into world coordinates, so it can be compared with the
    // root control's width wherever the button is nested.
    const float right = button->convertToWorldSpace(cocos2d::CCPoint(button->getContentSize().width, 0)).x;
    EXPECT_LE(right, home->rootControl->getContentSize().width) << "the button stays on the screen";
}

// The add button is round all the way: its own-size picture is a disc, clear at the corners and full at
// the middle of each edge, not a stretched rounded bar.
TEST_F(ClassMgrHome, TheAddButtonIsADisc) {
    start(teacher());
    vqClassMgrScene* home = open();
    ASSERT_TRUE(loaded(home));
    auto* add = dynamic_cast<CLCButton*>(vqtest::SignedInScreenFixture::named("jiahao", home));
    ASSERT_NE(nullptr, add);
    // A nine-part picture would be stretched to the button's size, and the pixels read from the
    // file below would then not be what is shown.
    EXPECT_EQ(nullptr, add->normalScale9) << "the picture is shown as it is";
    const char* source = std::getenv("VQ_SOURCE_DIR");
    cocos2d::CCImage picture;
    ASSERT_TRUE(picture.initWithImageFile(
        (std::string(source ? source : ".") + "/res/" + add->normalImagePath).c_str()))
        << add->normalImagePath;
    // The picture must be square, since side serves below as both width and height, and the button
    // must be as wide as the picture for it to appear at its own size.
    const int side = picture.getWidth();
    ASSERT_EQ(side, picture.getHeight());
    EXPECT_FLOAT_EQ(static_cast<float>(side), add->getContentSize().width);
    // Pixels take four bytes each, row after row, with alpha as the last byte.
    auto alphaAt = [&](int x, int y) { return picture.getData()[(y * side + x) * 4 + 3]; };
    // For a side of 80 the inset is 10 and the edge 2. The point (10, 10) lies about 42 from the
    // centre, outside the radius of 40, so it must be clear; the point (40, 2) lies 38 away and
    // must be full. A rounded square would be opaque at the first point.
    const int inset = side / 8;
    const int edge = side / 40;
    for (const auto& [x, y] : {std::pair{inset, inset},
                               {side - 1 - inset, inset},
                               {inset, side - 1 - inset},
                               {side - 1 - inset, side - 1 - inset}})
        EXPECT_EQ(0, alphaAt(x, y)) << "corner " << x << "," << y;
    for (const auto& [x, y] : {std::pair{side / 2, edge},
                               {side / 2, side - 1 - edge},
                               {edge, side / 2},
                               {side - 1 - edge, side / 2}})
        EXPECT_EQ(255, alphaAt(x, y)) << "edge " << x << "," << y;
}

TEST_F(ClassMgrHome, TheButtonsOpenCreationTheAuditAndAClassPage) {
    start(teacher());
    vqClassMgrScene* home = open();
    ASSERT_TRUE(loaded(home));
    // The row of waiting requests and the "message" button both lead to the audit, which is why it
    // is recorded twice.
    click(FindChildAs<CLCButton>(home->GetRows()[0], "dianji"));
    click(dynamic_cast<CLCButton*>(vqtest::SignedInScreenFixture::named("message", home)));
    click(dynamic_cast<CLCButton*>(vqtest::SignedInScreenFixture::named("jiahao", home)));
    EXPECT_EQ((std::vector<std::string>{"audit", "audit", "newclass"}), screens.asked);
    // Each of the three clicks put a screen on the stack, so three pops are needed to bring the
    // home screen back.
    cocos2d::CCDirector::sharedDirector()->popScene();
    cocos2d::CCDirector::sharedDirector()->popScene();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // The class page asks for its teachers, a route that start() does not set up, so it has to be
    // in place before the click.
    server.on("POST", "/platform/class/getteacherlist",
              vqtest::jsonReply(R"({"result":0,"data":{"teachers":[]}})"));
    // Row 2 is "Mine", after the requests row and the heading, and its zone is 12.
    click(FindChildAs<CLCButton>(home->GetRows()[2], "dianji"));
    harness.step();
    auto* detail = dynamic_cast<vqClassMgrClassDetailScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(12, detail->GetClass()->m_nZoneId);
    // The page's requests come back before the test ends, so none keeps the page.
    EXPECT_TRUE(
        harness.stepUntil([&] { return detail->GetCard() && vqClassMgrHelper::GetWaitingCount() == 0; }));
}

}  // namespace

namespace {

// The touches run through one button in turn: a drag, a drag past the edge and a tap. Only the tap
// may open the creation screen, so the last check expects exactly one entry.
TEST_F(ClassMgrHome, TheAddButtonFollowsADragWithinTheScreenAndATapStillCreates) {
    start(teacher());
    vqClassMgrScene* home = open();
    ASSERT_TRUE(loaded(home));
    auto* add = dynamic_cast<CLCButton*>(vqtest::SignedInScreenFixture::named("jiahao", home));
    ASSERT_NE(nullptr, add);
    // From here on this name hides the fixture's start() in this test.
    const cocos2d::CCPoint start = add->getPosition();
    const cocos2d::CCSize size = add->getContentSize();
    // Touches are given in world coordinates, so the button's middle is worked out anew after each
    // move.
    cocos2d::CCPoint at = add->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    harness.touchBegin(at);
    harness.touchMove(cocos2d::CCPoint(at.x - 300, at.y + 200));
    harness.touchEnd(cocos2d::CCPoint(at.x - 300, at.y + 200));
    harness.steps(2);
    // The button moves by exactly the finger's path, 300 to the left and 200 up, and does not jump
    // to put a corner or its middle under the finger.
    EXPECT_EQ(cocos2d::CCPoint(start.x - 300, start.y + 200), add->getPosition());
    EXPECT_TRUE(screens.asked.empty());
    // Far past the left edge the button stops at it.
    at = add->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    harness.touchBegin(at);
    harness.touchMove(cocos2d::CCPoint(-500, at.y));
    harness.touchEnd(cocos2d::CCPoint(-500, at.y));
    // The finger ends at x -500, but the position is held at 0 so that the button can still be
    // reached.
    EXPECT_EQ(0, add->getPositionX());
    at = add->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    // A button that has been dragged must still take a tap at its new place.
    harness.tap(at);
    harness.steps(2);
    EXPECT_EQ(std::vector<std::string>{"newclass"}, screens.asked);
}

}  // namespace
