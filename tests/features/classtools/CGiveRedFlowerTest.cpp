/*
 * Drives the flower-giving screen through a whole test app: a signed-in teacher, class members
 * read from JSON files, a fake HTTP server for gifts and fake services for the log and the teams.
 * A test opens the screen on the director's scene stack, changes the choice, count and reason by
 * taps, events or direct calls, then checks the widgets, the dialogs shown and the requests
 * recorded. The class comes from the global parameter "classtool_classid", which must be set
 * before the screen is opened. Screens and server answers need harness steps to move on, so most
 * checks follow a step, a wait or an advance of the clock.
 */
#include "features/classtools/CGiveRedFlower.h"

#include "app/public/vqClassLogServices.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqClassManagementServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/classtools/CReasonMng.h"
#include "features/classtools/CRedFlowerGift.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/vqScrollView.h"
#include "engine/core/CCEGLView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kTeacher = 1001;

// Numbers start at 1 while list rows start at 0, so row 0 holds "reason 1" and row 2 holds "reason
// 3".
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i)
        texts.push_back("reason " + std::to_string(i));
    return texts;
}
constexpr int kClass = 601;

// Takes the place of the class log and accepts every entry. Both vectors grow by one per call, so
// the same index in each belongs to the same gift.
struct FlowerLog : vqClassLogServices {
    bool AddRedFlowerLog(int64_t, int, int count, const char*, const std::vector<int>& ids) override {
        counts.push_back(count);
        receivers.push_back(ids);
        return true;
    }
    std::vector<int> counts;
    std::vector<std::vector<int>> receivers;
};

// Gives each test a signed-in teacher with class 601 on disk and a server that accepts gifts.
// Members are destroyed in reverse order of declaration, so each service slot is declared after
// the object it refers to.
class GiveRedFlower : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The folder has to exist before the member file is written below, since an ofstream does
        // not create directories.
        std::filesystem::create_directories(groups);
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string path = groups.string() + "/";
        // The path is captured by value because the host keeps this function after SetUp has
        // returned and the local string is gone.
        host->groupFolder = [path] { return path; };
        session.host = host;
        // Each gift request is kept as its decoded "args" text, which lets the tests search for
        // plain JSON pieces. The reply reports success, so a test that expects a refusal has to
        // look at whether a call was made at all.
        server.on("POST", CRedFlowerGift::kPath, [this](const vqtest::RecordedRequest& request) {
            calls.push_back(vq_url_decode(request.formValue("args")));
            return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"v1":1}})");
        });
        // A fatal failure inside a helper only leaves that helper; the wrapper ends SetUp too, so
        // no test goes on with an app that did not start.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, teacher, kTexts));
        // The class: the teacher, three pupils (edu roles 1, 5 and 4) and two parents (edu role 2 is a parent's).
        session.addZone(kClass, 201);
        // The file is named after the class id. Ben is written before Ada so that the order on
        // screen must come from sorting, and Cai has a second name, Chen, which is the one
        // expected on the screen.
        std::ofstream(groups / "601.json")
            << R"({"Version":0,"zm":[{"user_id":1001,"uname":"Wang","edu_role":16},)"
               R"({"user_id":2002,"uname":"Ben","edu_role":5},{"user_id":2001,"uname":"Ada","edu_role":1},)"
               R"({"user_id":2003,"uname":"Cai","c_uname":"Chen","edu_role":4},{"user_id":3001,"uname":"Dad"},)"
               R"({"user_id":3002,"uname":"Mum","edu_role":2,"role":2}]})";
        // Tests that use another class overwrite this value before they open the screen.
        SetGlobalParam("classtool_classid", GlobalParamInt(kClass));
    }
    // The parameter is global and would otherwise stay set for the next test. The server is
    // stopped while the members are still alive, because its handler writes to calls through the
    // captured this.
    ~GiveRedFlower() override {
        RemoveGlobalParam("classtool_classid");
        server.stop();
    }
    // Returns null when scene() gives no new scene to push, which happens when the kept screen is
    // already in the stack. Otherwise the scene is pushed and stepped twice, and the screen is
    // taken from the scene's user data.
    CGiveRedFlower* open() {
        cocos2d::CCScene* scene = CGiveRedFlower::scene();
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.steps(2);
        return static_cast<CGiveRedFlower*>(scene->getUserData());
    }
    // Lists the pupils in screen order with a star after each picked one, so one comparison covers
    // order, names and choice: "Ada*" is picked, "Ben" is not.
    static std::vector<std::string> names(CGiveRedFlower* screen) {
        std::vector<std::string> out;
        for (const CGBKNameID& pupil : screen->GetPupils())
            out.push_back(pupil.displayName + (pupil.selected ? "*" : ""));
        return out;
    }
    // Waits until the waiting box is gone, then takes two more steps for what follows the answer.
    // The result is false if the box never went away, so callers assert on it.
    bool settle() {
        const bool done = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return done;
    }

    // The reason templates differ by kind, so the text sent tells which one was used: "Tidy" with
    // a count of 2 becomes "Tidy: 2" as an ordinary reason and "team Tidy: 2" as a team's.
    static constexpr const char* kTexts =
        R"({"RscStrings":{"redflower_count":"%d","redflower_minus_count":"-%d"},"MsgStrings":{"mygift_reason":"%s: %d","mygift_negreason":"%s: -%d",)"
        R"("mygift_g_reason":"team %s: %d"}})";
    vqtest::SessionUser teacher = vqtest::SessionUser::teacher(kTeacher).inClass(kClass);
    std::filesystem::path groups = harness.home().root() / "groups";
    std::vector<std::string> calls;
    FlowerLog log;
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// Follows one gift from the choice to the request and the log. Rows 0 and 2 are Ada and Chen, so
// both the request and the log must name 2001 and 2003 and leave out Ben's 2002.
TEST_F(GiveRedFlower, ThePupilsOfTheClassShowByNameAndAreGivenFlowersWithAReason) {
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada", "Ben", "Chen"})) << "pupils only, by card name";
    screen->TogglePupil(0);
    screen->TogglePupil(2);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada*", "Ben", "Chen*"}));
    screen->GetCountField()->SetPlainText("2");
    screen->GetReasonField()->SetPlainText("Tidy desk");
    ASSERT_TRUE(screen->Give());
    ASSERT_TRUE(settle());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(R"("gift_num":2)"), std::string::npos) << calls[0];
    EXPECT_NE(calls[0].find(R"("v2":[2001,2003])"), std::string::npos) << calls[0];
    EXPECT_EQ(log.receivers, (std::vector<std::vector<int>>{{2001, 2003}}));
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada", "Ben", "Chen"})) << "a free choice starts again";
}

// All cases run on one screen, so each has to set the choice, the count and the reason afresh. Bad
// counts are answered with a toast, a missing reason or pupil with a box, and the text for a
// missing reason depends on the sign of the count.
TEST_F(GiveRedFlower, ACountOutsideTheLimitsNoReasonOrNoPupilSendsNothing) {
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* count;
        const char* reason;
        bool pick;
        const char* box;    // the box shown, or null
        size_t toasts;      // toasts shown after the case
    } cases[] = {
        {"21", "Tidy", true, nullptr, 1},
        {"-21", "Tidy", true, nullptr, 2},
        {"abc", "Tidy", true, nullptr, 3},
        {"3", "", true, "@mygift_showmsg_noreason", 3},
        {"-3", "", true, "@mygift_showmsg_negnoreason", 3},
        {"3", "Tidy", false, "@select_present_flower_users", 3},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the last box found below cannot be one left by an earlier
        // case.
        dialogs.boxes.clear();
        // TogglePupil flips the state, and a refused gift keeps the choice. The toggle is
        // therefore made only when the pupil's state differs from the one the case wants.
        if (c.pick != screen->GetPupils()[0].selected)
            screen->TogglePupil(0);
        // Toasts are not cleared between cases, so a new one is recognised by the growth of the
        // list.
        const size_t toastsBefore = dialogs.toasts.size();
        screen->GetCountField()->SetPlainText(c.count);
        screen->GetReasonField()->SetPlainText(c.reason);
        EXPECT_FALSE(screen->Give()) << c.count << " " << c.reason;
        if (c.box) {
            ASSERT_FALSE(dialogs.boxes.empty()) << c.count;
            EXPECT_EQ(dialogs.boxes.back().text, c.box);
        } else {
            EXPECT_GT(dialogs.toasts.size(), toastsBefore) << c.count;
        }
    }
    // A request sent by mistake would reach the server a little later; the steps give it time to
    // show up before the list is checked.
    harness.steps(5);
    EXPECT_TRUE(calls.empty());
}

// Real taps on the bar's select-all button and on a pupil's cell: each is made anew after its tap.
TEST_F(GiveRedFlower, SelectAllPicksEveryPupilAndThenClearsThem) {
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    // Asks the screen for its bar on every call, because the button tapped last time has been
    // replaced. The button is found by its value, not by its position in the bar.
    auto selectAll = [&] {
        CLCMultiNodeButton* bar = screen->GetActionBar();
        for (int i = 0; i < bar->GetItemCount(); ++i) {
            if (bar->GetItemValue(i) == CGiveRedFlower::kSelectAll)
                tap(bar->GetItem(i));
        }
        harness.steps(2);
    };
    selectAll();
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada*", "Ben*", "Chen*"}));
    selectAll();
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada", "Ben", "Chen"}));
    // The first row holds the pupils in order, so item 1 is Ben. The tap on item 0 that follows
    // must add Ada and leave Ben picked.
    tap(screen->GetPupilRow(0)->GetItem(1));
    harness.steps(2);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada", "Ben*", "Chen"}));
    tap(screen->GetPupilRow(0)->GetItem(0));
    harness.steps(2);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada*", "Ben*", "Chen"}));
}

// Receivers given by the caller replace the free choice. Only those found in the class are listed,
// already picked, and the screen leaves the stack once the success box is answered.
TEST_F(GiveRedFlower, AnOpenersReceiversAreChosenAndTheScreenClosesOnceGiven) {
    EXPECT_FALSE(CGiveRedFlower::OpenGiveRedFlowerWithParam(kClass, {}, "Tidy")) << "nobody to give to";
    // Taken after the refused call and before the accepted one, so it is the scene that must be on
    // top again at the end.
    cocos2d::CCScene* below = harness.director().getRunningScene();
    ASSERT_TRUE(CGiveRedFlower::OpenGiveRedFlowerWithParam(kClass, {2002, 9999}, "Helped"));
    harness.steps(2);
    auto* screen = static_cast<CGiveRedFlower*>(harness.director().getRunningScene()->getUserData());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ben*"})) << "unknown receivers are skipped";
    // The reason given by the opener is already in the field, so Give can be called without typing
    // one.
    EXPECT_STREQ(screen->GetReasonField()->GetText(), "Helped");
    ASSERT_TRUE(screen->Give());
    ASSERT_TRUE(settle());
    EXPECT_NE(calls[0].find(R"("subid":1171)"), std::string::npos) << calls[0];
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@redflower_show_add_success");
    dialogs.press(vqAnswers::kOk);
    harness.steps(3);
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// A class whose members are not cached is read from the platform once; a failed read is said so.
TEST_F(GiveRedFlower, AClassNotCachedIsReadOnceAndAFailedReadIsSaid) {
    // Class 602 has no member file here, so its members must be asked for, and the answer is an
    // error.
    server.on("GET", "/rest/zone/602/all", vqtest::CannedReply{500, "text/plain", "down"});
    // Points the member cache at a separate folder, which is created on the next line and starts
    // out empty.
    session.readMembersFromApi(kTeacher, (groups / "api").string() + "/");
    std::filesystem::create_directories(groups / "api");
    session.addZone(602, 201);
    SetGlobalParam("classtool_classid", GlobalParamInt(602));
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "@readclassfail");
    // A repeated request would come after the box; these steps let it arrive so that the count of
    // one means something.
    harness.steps(5);
    EXPECT_EQ(server.requestsTo("/rest/zone/602/all").size(), 1u) << "asked once";
    EXPECT_TRUE(screen->GetPupils().empty());
}

// The quick reasons are those of the count's sign that fit in two lines; a tap puts one into the field, and
// the manager's save shows the new list when the screen is entered again.
TEST_F(GiveRedFlower, QuickReasonsFillTheFieldAndFollowTheManager) {
    // Stored before the screen opens, so that its first quick list already shows these three.
    ASSERT_TRUE(CRedFlowerReasons::Store("reasonlist", {"Tidy", "Kind", "Quick"}));
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    CLCClickList* quick = screen->GetQuickReasons();
    ASSERT_NE(quick, nullptr);
    ASSERT_EQ(quick->GetItemCount(), 3);
    // The event carries the row number in its pointer argument. Rows count from 0, so 1 stands for
    // the second reason, "Kind".
    quick->event.Fire(CLCClickList::kEventRowTapped, reinterpret_cast<void*>(1), nullptr);
    EXPECT_STREQ(screen->GetReasonField()->GetText(), "Kind");

    // The stored list is changed while the screen still shows the old three reasons, so the new
    // texts can only appear if the screen reads the list again on its return.
    ASSERT_TRUE(CRedFlowerReasons::Store("reasonlist", Numbered(50)));
    screen->OpenReasonManager();
    harness.steps(2);
    auto* manager = static_cast<CReasonMng*>(harness.director().getRunningScene()->getUserData());
    ASSERT_NE(manager, nullptr);
    // Fires the save bar's tap handler directly; saving also closes the manager, which brings the
    // flower screen back on top.
    manager->OnSaveBarEvent(CLCMultiNodeButton::kEventTapped, nullptr, nullptr, nullptr);
    harness.steps(3);
    ASSERT_EQ(harness.director().getRunningScene()->getUserData(), screen) << "saved and back";
    // The list is fetched again because the pointer from before the save may belong to a list that
    // has been replaced.
    quick = screen->GetQuickReasons();
    ASSERT_NE(quick, nullptr);
    EXPECT_STREQ(quick->GetItemText(0), "reason 1");
    EXPECT_LT(quick->GetItemCount(), 50) << "only what fits in two lines";
}

// The screen is still created and pushed for a user without a class to teach. It shows a box at
// once, and answering that box takes the screen off the stack.
TEST_F(GiveRedFlower, APupilOrParentIsToldThereIsNoClassAndTheScreenCloses) {
    teacher.role = 1;
    signIn(app, vqtest::SessionUser::pupil(2001).inClass(kClass));
    cocos2d::CCScene* below = harness.director().getRunningScene();
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    harness.steps(3);
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// The quick reasons follow the sign of the count typed, within a second; a count of 0 or no number leaves them.
TEST_F(GiveRedFlower, TheQuickReasonsFollowTheSignTypedWithinASecond) {
    ASSERT_TRUE(CRedFlowerReasons::Store("reasonlist", {"Tidy"}));
    ASSERT_TRUE(CRedFlowerReasons::Store("neg_reasonlist", {"Rude"}));
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    // Each case starts from the list the one before it left. A lone "-" already counts as minus,
    // "0" after it keeps "Rude", and "abc" after "3" keeps "Tidy".
    struct Case {
        const char* typed;
        const char* shown;  // a second later
    } cases[] = {
        {"-2", "Rude"}, {"-", "Rude"}, {"0", "Rude"}, {"3", "Tidy"}, {"abc", "Tidy"}, {"-20", "Rude"}, {"+5", "Tidy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        screen->GetCountField()->SetPlainText(c.typed);
        // The little extra time makes sure that one tick of the count timer falls between typing
        // and the check, without depending on exact float sums.
        harness.advance(CGiveRedFlower::kCountTimerSeconds + 0.05f);
        ASSERT_NE(screen->GetQuickReasons(), nullptr);
        EXPECT_STREQ(screen->GetQuickReasons()->GetItemText(0), c.shown);
    }
    // A refused count of 0 is not taken: the sign typed next is still followed.
    screen->GetCountField()->SetPlainText("0");
    EXPECT_FALSE(screen->Give());
    screen->GetCountField()->SetPlainText("-3");
    harness.advance(CGiveRedFlower::kCountTimerSeconds + 0.05f);
    EXPECT_STREQ(screen->GetQuickReasons()->GetItemText(0), "Rude");
}

// The count field's arrow offers 1, 2, 3, -1, -2 and -3; a pick fills the field and a change of sign switches
// the quick reasons at once.
TEST_F(GiveRedFlower, TheCountArrowOffersSixCountsAndAPickFillsTheField) {
    ASSERT_TRUE(CRedFlowerReasons::Store("reasonlist", {"Tidy"}));
    ASSERT_TRUE(CRedFlowerReasons::Store("neg_reasonlist", {"Rude"}));
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    // Fires the event the field sends for its arrow, then looks for the pop-up among the running
    // scene's direct children. The result is null when no pop-up was opened.
    auto openList = [&]() -> CLabelSelect* {
        screen->GetCountField()->event.Fire(CLCBase::kEventNotify, screen->GetCountField(), nullptr);
        harness.steps(1);
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* select = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
                return select;
        }
        return nullptr;
    };
    CLabelSelect* select = openList();
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->GetNodeCount(), static_cast<int>(std::size(CGiveRedFlower::kOfferedCounts)));
    // The index counts from 0 in the offered order 1, 2, 3, -1, -2, -3, so 4 is -2 and 2 is 3. The
    // picks alternate in sign, so every one of them has to switch the quick reasons.
    struct Pick {
        int index;
        const char* field;
        const char* reason;
    } picks[] = {{4, "-2", "Rude"}, {2, "3", "Tidy"}, {3, "-1", "Rude"}};
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.field);
        // The first pick uses the list opened above; later ones open their own.
        if (!select)
            select = openList();
        ASSERT_NE(select, nullptr);
        tap(select->GetNode(pick.index));
        harness.steps(2);
        // A pick ends the pop-up, so the pointer is dropped and not used for the next round.
        select = nullptr;
        EXPECT_STREQ(screen->GetCountField()->GetText(), pick.field);
        EXPECT_EQ(screen->GetCount(), CRedFlowerGift::ParseCount(pick.field));
        // Only two steps have passed since the tap and the clock was not advanced by a timer
        // period, so the switch comes from the pick itself.
        EXPECT_STREQ(screen->GetQuickReasons()->GetItemText(0), pick.reason);
    }
}

// A class of more than twelve pupils shows the letter index; a letter key jumps to its first pupil and pulses
// the cell. Every key-up without Ctrl is taken, also when there is no index to jump in.
TEST_F(GiveRedFlower, ALetterKeyJumpsToTheFirstPupilOfThatInitialInALargeClass) {
    // "Bo" stands before "bea" here, but sorting without case puts bea first. The order becomes
    // Ann, bea, Bo, Cy, which is why cell 1 is bea and cell 3 is Cy further down.
    const char* names[] = {"Ann", "Bo", "bea", "Cy", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kim", "Lu"};
    struct Case {
        size_t pupils;
        bool index;
    } cases[] = {{12, false}, {13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pupils);
        // Each size gets its own class id, 712 and 713, so the second case cannot be given the
        // screen kept from the first.
        const int zone = 700 + static_cast<int>(c.pupils);
        std::string members = R"({"Version":0,"zm":[)";
        for (size_t i = 0; i < c.pupils; ++i)
            members += std::string(i ? "," : "") + R"({"user_id":)" + std::to_string(5000 + i) + R"(,"uname":")" +
                       names[i] + R"(","edu_role":1})";
        std::ofstream(groups / (std::to_string(zone) + ".json")) << members << "]}";
        session.addZone(zone, 201);
        SetGlobalParam("classtool_classid", GlobalParamInt(zone));
        CGiveRedFlower* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->GetPupils().size(), c.pupils);
        EXPECT_EQ(screen->HasLetterIndex(), c.index);
        EXPECT_EQ(screen->GetLetterIndex() != nullptr, c.index);
        // Fire reports whether a listener took the key. The result is true with twelve pupils as
        // well, though nothing can be jumped to there.
        EXPECT_TRUE(WheelScrollKeyEvent.Fire(257, reinterpret_cast<void*>(intptr_t{'b'}), nullptr)) << "taken";
        // A quarter of a second falls within the pulse, while the cell is smaller than normal; the
        // further second below is long enough for it to end at full size.
        harness.advance(0.25f);
        cocos2d::CCNode* bea = screen->GetPupilCell(1);
        ASSERT_NE(bea, nullptr);
        EXPECT_EQ(screen->GetPupils()[1].displayName, "bea");
        EXPECT_EQ(bea->getScale() < 1.0f, c.index) << "the first pupil of B pulses";
        harness.advance(1.0f);
        EXPECT_FLOAT_EQ(bea->getScale(), 1.0f);
        harness.view().setKeyModifiers(cocos2d::CCEGLView::kModifierControl);
        EXPECT_FALSE(WheelScrollKeyEvent.Fire(257, reinterpret_cast<void*>(intptr_t{'b'}), nullptr)) << "Ctrl+B";
        // The modifier is put back to none, so that the key-down check below and the next case do
        // not run with Ctrl held.
        harness.view().setKeyModifiers(0);
        EXPECT_FALSE(WheelScrollKeyEvent.Fire(256, reinterpret_cast<void*>(intptr_t{'b'}), nullptr)) << "key-down";
        if (c.index) {
            // A tap on the index's letter does the same.
            tap(screen->GetLetterIndex()->getChildByTag('C'));
            // Same timing as for the key: the cell has to be looked at while the pulse is still
            // running.
            harness.advance(0.25f);
            EXPECT_LT(screen->GetPupilCell(3)->getScale(), 1.0f) << "Cy pulses";
            harness.advance(1.0f);
        }
        harness.director().popScene();
        harness.steps(2);
    }
}

// The list opens with the header picture just above the view when the rows below fill it; a short class
// cannot scroll that far and shows the list from its top.
TEST_F(GiveRedFlower, TheListOpensWithTheHeaderPictureJustAboveTheView) {
    struct Case {
        size_t pupils;
        bool pictureAbove;
    } cases[] = {{3, false}, {80, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pupils);
        // Ids 803 and 880 keep the two cases apart, so each opens a new screen with its own
        // members.
        const int zone = 800 + static_cast<int>(c.pupils);
        std::string members = R"({"Version":0,"zm":[)";
        for (size_t i = 0; i < c.pupils; ++i)
            members += std::string(i ? "," : "") + R"({"user_id":)" + std::to_string(6000 + i) +
                       R"(,"uname":"Pupil )" + std::to_string(i) + R"(","edu_role":1})";
        std::ofstream(groups / (std::to_string(zone) + ".json")) << members << "]}";
        session.addZone(zone, 201);
        SetGlobalParam("classtool_classid", GlobalParamInt(zone));
        CGiveRedFlower* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->GetPupils().size(), c.pupils);
        CListView* list = screen->GetListView()->listView;
        // The view's top edge is turned into world coordinates, because the header lives in
        // another node's space and the two could not be compared directly.
        const float viewTop = list->convertToWorldSpace(cocos2d::CCPoint(0, list->getViewSize().height)).y;
        // Cell 0 of the list is the header, and the pupil rows come after it.
        cocos2d::CCNode* header = list->GetCellAt(0)->GetNode();
        // The picture fills the header's top; the poem lies under it.
        float pictureBottom = 0;
        // A text label is a sprite too in this engine, so the loop leaves labels out and keeps the
        // bottom edge of the real picture.
        cocos2d::CCArray* parts = header->getChildren();
        for (unsigned i = 0; parts && i < parts->count(); ++i)
            if (auto* picture = dynamic_cast<cocos2d::CCSprite*>(parts->objectAtIndex(i));
                picture && !dynamic_cast<cocos2d::CCLabelTTF*>(picture))
                pictureBottom = picture->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
        const float headerTop = header->convertToWorldSpace(cocos2d::CCPoint(0, header->getContentSize().height)).y;
        // With 80 pupils the list is scrolled until the picture's bottom meets the top of the
        // view. With 3 the header's own top is there instead. One unit of tolerance covers
        // rounding.
        if (c.pictureAbove)
            EXPECT_NEAR(pictureBottom, viewTop, 1);
        else
            EXPECT_NEAR(headerTop, viewTop, 1);
        // The rows under the header hold every pupil once.
        size_t cells = 0;
        // GetPupilRow gives null past the last row, which ends the loop. The sum of the cells is
        // compared with the class size, so a row left out or built twice would show.
        for (size_t row = 0; screen->GetPupilRow(row); ++row)
            cells += static_cast<size_t>(screen->GetPupilRow(row)->GetItemCount());
        EXPECT_EQ(cells, c.pupils);
        harness.director().popScene();
        harness.steps(2);
    }
}

// An opener's receivers leave the team toggle's place empty: nothing shows or reacts there, and the give
// button stands where it stands in a free choice.
TEST_F(GiveRedFlower, AnOpenersReceiversLeaveTheTeamTogglesPlaceEmpty) {
    CGiveRedFlower* free = open();
    ASSERT_NE(free, nullptr);
    // Finds a bar item by its value and returns null if the bar is null or has no such item.
    // Comparing by value keeps the test independent of the order of the buttons.
    auto itemOf = [](CLCMultiNodeButton* bar, int value) -> cocos2d::CCNode* {
        for (int i = 0; bar && i < bar->GetItemCount(); ++i)
            if (bar->GetItemValue(i) == value)
                return bar->GetItem(i);
        return nullptr;
    };
    cocos2d::CCNode* toggle = itemOf(free->GetActionBar(), CGiveRedFlower::kTeam);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isVisible());
    // Kept as a copy of the point, since the screen it comes from is popped before the comparison.
    const cocos2d::CCPoint freeGive = itemOf(free->GetActionBar(), CGiveRedFlower::kGive)->getPosition();
    harness.director().popScene();
    harness.steps(2);
    ASSERT_TRUE(CGiveRedFlower::OpenGiveRedFlowerWithParam(kClass, {2002}, "Helped"));
    harness.steps(2);
    auto* preset = static_cast<CGiveRedFlower*>(harness.director().getRunningScene()->getUserData());
    ASSERT_NE(preset, nullptr);
    CLCMultiNodeButton* bar = preset->GetActionBar();
    // With given receivers the slot carries kNoTeam in place of kTeam. The item still exists, so
    // the give button keeps its x position, but it is hidden.
    EXPECT_EQ(itemOf(bar, CGiveRedFlower::kTeam), nullptr);
    cocos2d::CCNode* place = itemOf(bar, CGiveRedFlower::kNoTeam);
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(place->isVisible());
    EXPECT_EQ(itemOf(bar, CGiveRedFlower::kGive)->getPosition().x, freeGive.x);
    // Taps the hidden item's place on purpose: team mode must stay off, no wait may begin and the
    // same screen must stay on top.
    tap(place);
    harness.steps(3);
    EXPECT_FALSE(preset->IsTeamMode());
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(harness.director().getRunningScene()->getUserData(), preset);
}

// The same user, class and window get the kept screen back with its choice and its count timer; another
// class or window size gets a new one, and a caller's receivers never see the kept one.
TEST_F(GiveRedFlower, TheScreenIsKeptForTheSameClassAndWindow) {
    ASSERT_TRUE(CRedFlowerReasons::Store("reasonlist", {"Tidy"}));
    ASSERT_TRUE(CRedFlowerReasons::Store("neg_reasonlist", {"Rude"}));
    std::ofstream(groups / "602.json") << R"({"Version":0,"zm":[{"user_id":2101,"uname":"Eve","edu_role":1}]})";
    session.addZone(602, 201);
    CGiveRedFlower* first = open();
    ASSERT_NE(first, nullptr);
    // Marks Ben, so that the choice can be recognised when the screen comes back.
    first->TogglePupil(1);
    harness.director().popScene();
    harness.steps(2);

    CGiveRedFlower* again = open();
    EXPECT_EQ(again, first) << "kept";
    EXPECT_EQ(names(again), (std::vector<std::string>{"Ada", "Ben*", "Chen"})) << "with its choice";
    // The timer has to start again when the kept screen is entered; if it did not, the minus sign
    // would go unnoticed and "Tidy" would stay.
    again->GetCountField()->SetPlainText("-2");
    harness.advance(CGiveRedFlower::kCountTimerSeconds + 0.05f);
    EXPECT_STREQ(again->GetQuickReasons()->GetItemText(0), "Rude") << "its count timer runs again";

    // Opened again while it is still in the stack: the scenes above it go.
    cocos2d::CCScene* shown = harness.director().getRunningScene();
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.steps(2);
    // Nothing new is to be pushed in this case, so scene() returns null and the two scenes on top
    // are removed. The kept scene is then running again.
    EXPECT_EQ(CGiveRedFlower::scene(), nullptr);
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), shown);
    harness.director().popScene();
    harness.steps(2);

    // Same user, class and window as the kept screen, yet a separate one must be opened. The free
    // choice opened afterwards still has to be the first screen.
    ASSERT_TRUE(CGiveRedFlower::OpenGiveRedFlowerWithParam(kClass, {2002}, "Helped"));
    harness.steps(2);
    EXPECT_NE(harness.director().getRunningScene()->getUserData(), first) << "a caller's screen is its own";
    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(open(), first);
    harness.director().popScene();
    harness.steps(2);

    // From here on one part of the key changes at a time: first the class, then, with class 602
    // still set, the window size.
    SetGlobalParam("classtool_classid", GlobalParamInt(602));
    CGiveRedFlower* other = open();
    EXPECT_NE(other, first) << "another class";
    harness.director().popScene();
    harness.steps(2);
    harness.resize(1920, 1080);
    EXPECT_NE(open(), other) << "another window size";
}

// The class's teams as the class management answers them: loading until the test says they are loaded.
struct FakeTeams : vqClassManagementServices {
    // False means still loading, and out is then left untouched. True with an empty list means
    // that the class has no teams, which the screen has to treat differently.
    bool GetClassGroups(int classId, std::vector<vqClassGroupEntry>* out) override {
        asked.push_back(classId);
        if (!loaded)
            return false;
        *out = groups;
        return true;
    }
    // Opens no screen and only counts the call; the test pushes a scene of its own to play the
    // editor.
    bool OpenGroupManagement(int) override {
        ++editorOpened;
        return true;
    }
    bool loaded = false;
    std::vector<vqClassGroupEntry> groups;
    std::vector<int> asked;
    int editorOpened = 0;
};

// Adds the team service to the fixture above. teams is declared before its slot, so it exists for
// as long as the slot refers to it.
class GiveRedFlowerTeams : public GiveRedFlower {
protected:
    FakeTeams teams;
    vqtest::ScopedService<vqClassManagementServices> teamsSlot{teams};
};

// Teams still loading are waited for under the waiting box; once they come, the first team's pupils show
// picked, and a gift to the whole team carries the team's reason text, one to part of it the ordinary one.
TEST_F(GiveRedFlowerTeams, TeamsAreWaitedForAndAWholeTeamGetsTheTeamReason) {
    teams.groups = {{1, "Red", {2001, 2003}}, {2, "Blue", {2002}}};
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    // The teams are not loaded yet, so the request only starts the wait; team mode itself stays
    // off until they arrive.
    screen->ToggleTeamMode();
    EXPECT_TRUE(screen->IsWaitingForTeams());
    EXPECT_TRUE(dialogs.waitingShown);
    EXPECT_FALSE(screen->IsTeamMode());
    // Set before the event is fired, because the event carries just the user and class ids. The
    // teams themselves come from GetClassGroups, which would still answer false otherwise.
    teams.loaded = true;
    CGlobalEvent::Fire(vqEvents::kClassGroupsLoaded, reinterpret_cast<void*>(intptr_t{kTeacher}),
                       reinterpret_cast<void*>(intptr_t{kClass}));
    harness.steps(2);
    EXPECT_FALSE(screen->IsWaitingForTeams());
    EXPECT_FALSE(dialogs.waitingShown);
    ASSERT_TRUE(screen->IsTeamMode());
    ASSERT_NE(screen->GetTeamTabs(), nullptr);
    EXPECT_EQ(screen->GetTeamTabs()->GetItemCount(), 2);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ada*", "Chen*"}));

    // The first case gives to all of Red, the second drops Chen and gives to Ada alone. Count and
    // reason typed are the same, so the difference in the text comes from the choice alone.
    struct Case {
        bool dropOne;
        const char* reason;
    } cases[] = {{false, "team Tidy: 2"}, {true, "Tidy: 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The list holds only the team's pupils here, so index 1 is Chen and not Ben.
        if (c.dropOne)
            screen->TogglePupil(1);
        screen->GetCountField()->SetPlainText("2");
        screen->GetReasonField()->SetPlainText("Tidy");
        ASSERT_TRUE(screen->Give());
        ASSERT_TRUE(settle());
        ASSERT_FALSE(calls.empty());
        // The closing quote is part of the search, and so is the opening one: "Tidy: 2" must be
        // the whole reason and would not match inside "team Tidy: 2".
        EXPECT_NE(calls.back().find(std::string(R"("reason":")") + c.reason + "\""), std::string::npos) << calls.back();
        // The gift clears the choice: the team is picked again for the next case.
        ASSERT_TRUE(screen->IsTeamMode());
        // Off and on again: entering team mode picks the whole first team anew.
        screen->ToggleTeamMode();
        screen->ToggleTeamMode();
    }

    // The second tab shows its own member.
    screen->GetTeamTabs()->SetItemSelected(1, true);
    // The change event is fired by hand after the tab is selected, so the screen's handler runs
    // and shows the members of the second team.
    screen->GetTeamTabs()->event.Fire(CLCSwitchs::kEventChanged, screen->GetTeamTabs(), nullptr);
    harness.steps(2);
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ben*"}));
}

// Teams that never come end the wait at the request's time-out with the no-team box; a class without teams
// says so at once, and its first button opens the team editor, after which team mode is on.
TEST_F(GiveRedFlowerTeams, NoTeamsEndTheWaitAndOfferTheEditor) {
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->ToggleTeamMode();
    ASSERT_TRUE(screen->IsWaitingForTeams());
    // Stops one second short of the time-out. The next advance of 1.5 seconds ends half a second
    // past it, so the two checks enclose the limit.
    harness.advance(CGiveRedFlower::kTeamWaitSeconds - 1);
    EXPECT_TRUE(screen->IsWaitingForTeams()) << "still within the time-out";
    harness.advance(1.5f);
    EXPECT_FALSE(screen->IsWaitingForTeams());
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_FALSE(screen->IsTeamMode());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@team_noteam");

    // Loaded with no groups: now the answer is known at once, so the same box must appear without
    // any wait or step.
    teams.loaded = true;
    dialogs.boxes.clear();
    screen->ToggleTeamMode();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@team_noteam");
    EXPECT_FALSE(screen->IsTeamMode());
    // Answers the box with its edit button, which must reach OpenGroupManagement exactly once.
    dialogs.press(CGiveRedFlower::kEditTeams);
    EXPECT_EQ(teams.editorOpened, 1);
    // The editor (a screen of the class management) made a team; the teacher comes back.
    teams.groups = {{7, "Green", {2002}}};
    // A pushed and popped scene makes the flower screen leave and enter again, as it does around a
    // real editor. On entering it finds the new team and switches team mode on without another
    // tap.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.steps(2);
    harness.director().popScene();
    harness.steps(3);
    EXPECT_TRUE(screen->IsTeamMode());
    EXPECT_EQ(names(screen), (std::vector<std::string>{"Ben*"}));
}

// The reason field's arrow opens the sheet of every reason of the count's sign; a pick fills the field and
// closes the sheet, its button closes it and opens the reason manager.
TEST_F(GiveRedFlower, TheReasonSheetListsEveryReasonOfTheSignAndLeadsToTheManager) {
    ASSERT_TRUE(CRedFlowerReasons::Store("reasonlist", Numbered(30)));
    ASSERT_TRUE(CRedFlowerReasons::Store("neg_reasonlist", {"Rude", "Late"}));
    CGiveRedFlower* screen = open();
    ASSERT_NE(screen, nullptr);
    // Opens the sheet through the event of the field's arrow and returns its list. It is called
    // again after each close, since the earlier list goes away with its sheet.
    auto openSheet = [&] {
        screen->GetReasonField()->event.Fire(CLCBase::kEventNotify, screen->GetReasonField(), nullptr);
        harness.steps(2);
        return screen->GetSheetReasons();
    };
    CLCClickList* reasons = openSheet();
    ASSERT_NE(reasons, nullptr);
    EXPECT_EQ(reasons->GetItemCount(), 30) << "every reason, not only what fits two lines";
    EXPECT_LT(screen->GetQuickReasons()->GetItemCount(), 30);
    // Row 2 is "reason 3", as the numbered texts start at 1.
    tap(reasons->GetItem(2) ? reasons->GetItem(2)->node : nullptr);
    harness.steps(2);
    EXPECT_STREQ(screen->GetReasonField()->GetText(), "reason 3");
    EXPECT_EQ(screen->GetReasonSheet(), nullptr) << "closed by the pick";

    // Changes the count directly; the sheet opened next must hold the two minus reasons and none
    // of the thirty.
    screen->SetCount(-2);
    harness.steps(2);
    reasons = openSheet();
    ASSERT_NE(reasons, nullptr);
    ASSERT_EQ(reasons->GetItemCount(), 2);
    EXPECT_STREQ(reasons->GetItemText(0), "Rude");
    CBottomListView* sheet = screen->GetReasonSheet();
    ASSERT_NE(sheet, nullptr);
    // Checked before the first bottom item is taken, as that item is the bar whose button leads to
    // the manager.
    ASSERT_GT(sheet->bottomItems->count(), 0u);
    auto* manage = static_cast<CLCMultiNodeButton*>(sheet->bottomItems->objectAtIndex(0));
    tap(manage->GetItem(0));
    harness.steps(3);
    EXPECT_EQ(screen->GetReasonSheet(), nullptr);
    // dynamic_cast cannot start from the void pointer that getUserData returns, so the pointer is
    // first turned into a CCObject.
    EXPECT_NE(dynamic_cast<CReasonMng*>(static_cast<cocos2d::CCObject*>(
                  harness.director().getRunningScene()->getUserData())),
              nullptr)
        << "the manager is open";
}

}  // namespace
