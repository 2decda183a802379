/*
 * Checks the list that chooses where a post is published: the user's own space or one of the
 * user's classes. The fixture supplies a fake signed-in user, the text tables and the stored
 * settings, which InitReleaseFor turns into radio buttons with one of them selected. A previous
 * target that matches a button wins over the remembered index, and the first button is the last
 * resort. One test also puts a list in the scene and taps it.
 */
#include "ui/widgets/controls/CLCReleaseFor.h"

#include "base/vqJson.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingSessionUser.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Passed as the current target, the user's own id means the own space, whose button nevertheless
// carries the value 0.
constexpr int kUserId = 7;

class ReleaseForTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"blog_edit_toself":"Me","blog_edit_to":"Publish to"},"MsgStrings":{}})");
        user.userId = kUserId;
        // The app holds a pointer to this object, so parsing new JSON into settings changes what
        // the next list reads.
        app.userSettings = &settings;
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingSessionUser user;
    vqJson settings;
};

TEST_F(ReleaseForTest, OffersOwnSpaceAndClassesWithThePreviousTargetOrTheRememberedChoiceSelected) {
    using Zones = std::vector<vqSessionUserServices::ClassZone>;
    // Button titles keep six characters, not bytes: "Primary 3 Class 1" becomes "Primar", and the
    // seven Chinese characters lose only their last one.
    const Zones twoClasses = {{301, "Primary 3 Class 1"}, {302, "三年级一班学生"}};
    struct Case {
        const char* what;
        int userType;
        Zones classes;
        int currentTarget;
        const char* settings;
        std::vector<std::string> titles;
        std::vector<intptr_t> values;
        // In these states 2 marks the selected button and 3 an unselected one.
        std::vector<int> states;
        // Also the index into values. With type 2 there is no own space, so target 7 matches
        // nothing and the remembered 1 picks class 302. With three buttons a remembered 3 or -1 is
        // out of range and index 0 is taken. When a class id equals the user's id, the own space
        // comes first and wins.
        int selectedIndex;
    } cases[] = {
        {"own space chosen before", 3, twoClasses, kUserId, "{}", {"Me", "Primar", "三年级一班学"}, {0, 301, 302},
         {2, 3, 3}, 0},
        {"class chosen before", 3, twoClasses, 302, "{}", {"Me", "Primar", "三年级一班学"}, {0, 301, 302}, {3, 3, 2}, 2},
        {"only the first match is chosen", 3, {{kUserId, "Odd"}, {301, "Class"}}, kUserId, "{}",
         {"Me", "Odd", "Class"}, {0, kUserId, 301}, {2, 3, 3}, 0},
        {"type 2 has no own space", 2, twoClasses, kUserId, R"({"blog":{"to":1}})", {"Primar", "三年级一班学"},
         {301, 302}, {3, 2}, 1},
        {"remembered choice", 3, twoClasses, 999, R"({"blog":{"to":2}})", {"Me", "Primar", "三年级一班学"},
         {0, 301, 302}, {3, 3, 2}, 2},
        {"remembered choice out of range", 3, twoClasses, 999, R"({"blog":{"to":3}})",
         {"Me", "Primar", "三年级一班学"}, {0, 301, 302}, {2, 3, 3}, 0},
        {"negative remembered choice", 3, twoClasses, 999, R"({"blog":{"to":-1}})",
         {"Me", "Primar", "三年级一班学"}, {0, 301, 302}, {2, 3, 3}, 0},
        {"nothing remembered", 3, twoClasses, 999, "{}", {"Me", "Primar", "三年级一班学"}, {0, 301, 302}, {2, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        user.userType = c.userType;
        user.classes = c.classes;
        ASSERT_TRUE(settings.parse(c.settings));
        CLCReleaseFor* list = CLCReleaseFor::create();
        // Buttons, states and the selected index are all ready after this call; the list needs
        // neither a scene nor Build for the checks below.
        ASSERT_TRUE(list->InitReleaseFor(c.currentTarget)) << c.what;
        std::vector<std::string> titles;
        std::vector<intptr_t> values;
        std::vector<int> states;
        for (int i = 0; i < list->GetButtonCount(); ++i) {
            CStdButtonNode* button = list->GetButton(i);
            EXPECT_EQ(button->kind, CStdButtonNode::kRadio) << c.what;
            EXPECT_EQ(button->width, 300) << c.what;
            titles.push_back(button->title);
            values.push_back(reinterpret_cast<intptr_t>(button->value));
            states.push_back(button->state);
        }
        EXPECT_EQ(titles, c.titles) << c.what;
        EXPECT_EQ(values, c.values) << c.what;
        EXPECT_EQ(states, c.states) << c.what;
        EXPECT_EQ(list->selectedIndex, c.selectedIndex) << c.what;
        EXPECT_EQ(reinterpret_cast<intptr_t>(list->GetSelectedValue()), c.values[c.selectedIndex]) << c.what;
        EXPECT_EQ(list->caption, "Publish to") << c.what;
        EXPECT_FALSE(list->captionSepLine) << c.what;
    }
}

TEST_F(ReleaseForTest, RefusesPupilsUsersWithoutClassesAndAnyoneWhenNobodyIsSignedIn) {
    // Having an own space isn't enough: type 3 without a class is refused too, and a refused list
    // is left without buttons.
    struct Case {
        const char* what;
        int userType;
        std::vector<vqSessionUserServices::ClassZone> classes;
    } cases[] = {
        {"type 1", 1, {{301, "Class"}}},
        {"no class", 3, {}},
    };
    for (const Case& c : cases) {
        user.userType = c.userType;
        user.classes = c.classes;
        CLCReleaseFor* list = CLCReleaseFor::create();
        EXPECT_FALSE(list->InitReleaseFor(kUserId)) << c.what;
        EXPECT_EQ(list->GetButtonCount(), 0) << c.what;
    }
    // Registers a null user service, which is how the code under test meets the case of nobody
    // being signed in.
    vqServiceRegistration<vqSessionUserServices> nobody(nullptr);
    CLCReleaseFor* list = CLCReleaseFor::create();
    EXPECT_FALSE(list->InitReleaseFor(0));
    EXPECT_EQ(list->GetButtonCount(), 0);
}

TEST_F(ReleaseForTest, ATapOnAClassMovesTheChoiceAndReportsItsIndex) {
    user.userType = 3;
    // With the own space at index 0, class 301 gets button 1 and class 302 button 2.
    user.classes = {{301, "One"}, {302, "Two"}};
    CLCReleaseFor* list = CLCReleaseFor::create();
    ASSERT_TRUE(list->InitReleaseFor(kUserId));
    // Gaps and width are set before Build, which lays the buttons out; three buttons of 300 take
    // 900 of the 1000.
    list->lrBorderGap = list->tbBorderGap = list->borderGap = 0;
    list->layoutWidth = 1000;
    Answers answers;
    list->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
    scene->addChild(list);
    list->Build();
    // The point is given in the button's own coordinates, half way along its width of 300, and
    // converted, so the test doesn't depend on where the layout puts the button.
    harness.tap(list->GetButton(2)->convertToWorldSpace(ccp(150, 45)));
    harness.step();
    // Other events may be recorded as well, so only the tap events are counted, and there must be
    // exactly one.
    EXPECT_EQ(std::count(answers.ids.begin(), answers.ids.end(), CLCStdButtonList::kEventTapped), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(list->GetSelectedValue()), 302);
    EXPECT_EQ(list->GetButton(0)->state, CStdButtonNode::kUnselected);
    EXPECT_EQ(list->GetButton(2)->state, CStdButtonNode::kSelected);
}

}  // namespace
