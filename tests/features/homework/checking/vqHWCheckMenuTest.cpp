/*
 * Checks the menu of the homework check screen: when its button appears, which of two menu
 * pictures it gets, and what the entries do. The session's switch, role and app powers are set
 * before the screen is created, because they decide the menu. Most tests then open the menu and
 * tap an entry through the helpers of CheckMenu, reading the outcome from recorders for editors,
 * person pages and dialogs or from the running scene.
 */
#include "tests/features/homework/checking/CheckSceneFixture.h"

#include "features/homework/checking/vqHWCheckMenu.h"
#include "runtime/vqSessionInfoServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqTouchState.h"
#include "testing/RecordingSessionInfo.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

namespace {

using S = vqHWCheckScene;

class CheckMenu : public hwcheck::CheckSceneFixture {
protected:
    // Without an entry in appPowers the user has no powers, which is how the short menu is reached
    // below.
    vqtest::RecordingSessionInfo sessionInfo;
    vqtest::ScopedService<vqSessionInfoServices> sessionInfoRegistered{sessionInfo};

    // Both menu pictures name their entries this way, so an index works for either. The result is
    // null if the picture has no such button.
    static CLCButton* Entry(vqHWCheckScene* check, int index) {
        const std::string name = "Button_" + std::to_string(index);
        return dynamic_cast<CLCButton*>(check->GetMenuImage()->FindByName(name.c_str()));
    }
    // A tap on the overlay in the middle of the entry.
    static void TapEntry(vqHWCheckScene* check, int index) {
        CLCButton* entry = Entry(check, index);
        const cocos2d::CCSize size = entry->getContentSize();
        // OnMenuTouched is given no position, so the point is left in this global before the call.
        // It has to be in world coordinates: the middle of a 100 by 40 entry, (50, 20), is
        // converted first.
        g_lastTouchLocation = entry->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
        check->OnMenuTouched(check->GetMenuOverlay(), kTouchNodeTapped);
    }
};

// The first three flags are the input, the last two the expected result; full counts only when a
// button is expected.
struct Offer {
    const char* name;
    bool oldHomework;
    bool teacher;
    bool power;
    bool button;
    bool full;
};

class CheckMenuOffer : public CheckMenu, public ::testing::WithParamInterface<Offer> {};

TEST_P(CheckMenuOffer, FollowsTheSwitchRoleAndPowers) {
    const Offer& c = GetParam();
    // Overrides the fixture's default, and has to happen before start() signs in.
    session.oldHomework = c.oldHomework;
    if (c.power)
        sessionInfo.appPowers[S::kAppId] = {0};
    user = c.teacher ? vqtest::SessionUser::teacher(hwcheck::kMe) : vqtest::SessionUser::parent(hwcheck::kMe);
    ASSERT_NO_FATAL_FAILURE(start());
    // The screen is created without being pushed or loaded, so the menu is seen to depend on the
    // session alone and not on the homework's reply.
    vqHWCheckScene* check = S::create(MakeClassRow(3, 40, 0, 0), hwcheck::kSchool, hwcheck::kMe);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetMenuButton() != nullptr, c.button);
    // No menu picture shows before the menu button is tapped.
    EXPECT_EQ(named("Image_12", check), nullptr);
    EXPECT_EQ(named("Image_13", check), nullptr);
    if (c.button) {
        ASSERT_NE(check->GetMenuImage(), nullptr);
        EXPECT_EQ(check->GetMenuImage()->name, std::string(c.full ? "Image_12" : "Image_13"));
    }
}

// The first case has role and power but no button, so the switch outweighs both. A teacher gets
// the button even without power, but then with the smaller picture.
INSTANTIATE_TEST_SUITE_P(Cases, CheckMenuOffer,
                         ::testing::Values(Offer{"SwitchOff", false, true, true, false, false},
                                           Offer{"NeitherPowerNorTeacher", true, false, false, false, false},
                                           Offer{"TeacherWithoutPower", true, true, false, true, false},
                                           Offer{"Power", true, true, true, true, true}),
                         [](const ::testing::TestParamInfo<Offer>& info) {
                             // gtest appends this to the test's name, so it may hold only letters
                             // and digits.
                             return std::string(info.param.name);
                         });

TEST_F(CheckMenu, ClassModeNeedsOnlineQuestionsAndTheSchoolEntryTheSchoolPower) {
    sessionInfo.appPowers[S::kAppId] = {0};
    ASSERT_NO_FATAL_FAILURE(start());
    // The power list is the same in both rounds, so only the homework type can change entry 1: it
    // is disabled for 3 and enabled for 5. Entry 4 stays disabled in both, as the list {0} does
    // not cover it.
    for (int hwType : {3, 5}) {
        SCOPED_TRACE(hwType);
        info = Info(hwType, "", Item(hwType == 5 ? 5 : 1, 10), "");
        vqHWCheckScene* check = Open(hwType);
        ASSERT_NE(check, nullptr);
        check->OnMenuClicked();
        ASSERT_NE(check->GetMenuOverlay()->getParent(), nullptr);
        EXPECT_EQ(Entry(check, 1)->IsDisabled(), hwType != 5);
        EXPECT_TRUE(Entry(check, 4)->IsDisabled());
        check->OnMenuTouched(check->GetMenuOverlay(), kTouchNodeTapped);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(CheckMenu, PublishAgainHandsAnEditableCopyToTheEditor) {
    sessionInfo.appPowers[S::kAppId] = {0};
    ASSERT_NO_FATAL_FAILURE(start());
    info = Info(3, "", Item(1, 10), "");
    vqHWCheckScene* check = Open(3);
    ASSERT_NE(check, nullptr);
    check->OnMenuClicked();
    TapEntry(check, 0);
    // A handled tap also takes the overlay off the screen, which is why the menu is opened again
    // for the next entry.
    EXPECT_EQ(check->GetMenuOverlay()->getParent(), nullptr);
    ASSERT_EQ(authoring.editors.size(), 1u);
    EXPECT_EQ(authoring.editors[0].hwType, 3);
    EXPECT_EQ(authoring.editors[0].homeworkId, hwcheck::kHomeworkId);
    EXPECT_TRUE(authoring.editors[0].editing);
    harness.steps(2);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    // The author's person page.
    check->OnMenuClicked();
    TapEntry(check, 2);
    // The page opened is that of the homework's owner_user, which the reply gives as 1001, the
    // same as kMe.
    EXPECT_EQ(people.opened, (std::vector<int>{hwcheck::kMe}));
}

// A teacher without powers gets the short menu, whose class mode is offered for every kind.
TEST_F(CheckMenu, TheShortMenusClassModeSaysWhenTheHomeworkHasNoQuestions) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        int hwType;
        bool opens;
    };
    // Type 1 comes with a plain item and must end in a message; type 5 comes with an item of type
    // 4 and must open a new scene.
    for (const Case& c : {Case{1, false}, Case{5, true}}) {
        SCOPED_TRACE(c.hwType);
        info = Info(c.hwType, "", Item(c.hwType == 5 ? 4 : 1, 10), "");
        vqHWCheckScene* check = Open(c.hwType);
        ASSERT_NE(check, nullptr);
        ASSERT_EQ(check->GetMenuImage()->name, std::string("Image_13"));
        // Leaves only boxes from this round, so the count of one below belongs to the tap.
        dialogs.boxes.clear();
        cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        check->OnMenuClicked();
        TapEntry(check, 1);
        harness.steps(2);
        if (c.opens) {
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
            // Closes the class mode page; the pop after the branches then closes the check itself,
            // so each round ends where it began.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.steps(2);
        } else {
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            // The key is not in kTexts, and a text without an entry shows up as the key behind an
            // @.
            EXPECT_EQ(dialogs.boxes[0].text, "@hw_msg_class_mode_none");
            EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

}  // namespace
