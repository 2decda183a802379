/*
 * Drives the selection screen in its two uses: a list of dictionary items of which one is chosen,
 * and a list of subjects of which several may be. The tests push the screen with target controls
 * or a subject owner, tap rows, confirm, and then read the result from those same objects. The
 * political-state path goes through a year pop-up that accepts or refuses the typed year. A fixed
 * clock makes the current year 2026 throughout, so the accepted range does not move with the real
 * date.
 */
#include "features/login/registration/vqMdfPersonalInfoSelectScene.h"

#include "base/vqClock.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"
#include "tests/features/login/LoginScreenFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 19 December 2026, noon UTC.
int64_t FixedNow() {
    return 1797681600;
}

TEST(PersonalInfoSelect, AJoiningYearMustLieAfter1920AndNotAfterThisYear) {
    // The lower bound is excluded and the current year included: 1920 fails and 1921 passes, 2026
    // passes and 2027 fails. Empty and two-digit input is refused as well.
    struct Case {
        const char* typed;
        bool accepted;
    } const cases[] = {{"1920", false}, {"1921", true}, {"2026", true},
                       {"2027", false}, {"", false},    {"19", false}};
    for (const Case& c : cases)
        EXPECT_EQ(vqMdfPersonalInfoSelectScene::IsPartyYear(c.typed, 2026), c.accepted) << c.typed;
}

// A plain owner of the choice. The selection points into the list's own elements, so the list must
// be complete before anything is selected: a vector that grows may move its items and leave the
// pointers dangling.
class Subjects : public vqSubjectChoiceOwner {
public:
    const std::vector<vqSubjectItem>& GetSubjectList() const override { return list; }
    const std::vector<const vqSubjectItem*>& GetSelectedSubjects() const override { return selected; }
    void SetSelectedSubjects(std::vector<const vqSubjectItem*> subjects) override {
        selected = std::move(subjects);
    }
    std::vector<vqSubjectItem> list;
    std::vector<const vqSubjectItem*> selected;
};

class PersonalInfoChoices : public logintest::LoginScreen {
protected:
    void SetUp() override {
        installTextTables(R"x({"RscStrings":{"btntxt_common_none":"None","reg_non_party":"No party",)x"
                          R"x("reg_join_party_year":" (joined)","btntxt_common_primary":"Primary",)x"
                          R"x("btntxt_common_junior":"Junior","btntxt_common_senior":"Senior"}})x");
        // The clock source outlives the test object, so TearDown puts the default back for the
        // tests that follow.
        vq_set_now_source(FixedNow);
        ASSERT_NO_FATAL_FAILURE(launch());
        // An empty scene lies at the bottom, so each selection screen is pushed over something it
        // can return to when it closes.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        target = CLCText::create();
        // The controls belong to no parent, so the fixture holds its own reference to each until
        // TearDown; without it they could be freed while frames run.
        target->retain();
        party = CLCText::create();
        party->retain();
    }
    void TearDown() override {
        vq_set_now_source(nullptr);
        target->release();
        party->release();
    }
    vqMdfPersonalInfoSelectScene* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        cocos2d::CCScene* running = harness.director().getRunningScene();
        // The user data is an untyped pointer, so it is read as CEasyScene first and then cast
        // down, which lets the language apply any base-class offset.
        return static_cast<vqMdfPersonalInfoSelectScene*>(static_cast<CEasyScene*>(running->getUserData()));
    }
    // Taps the middle of the node through the real touch path. A fatal failure leaves only this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    static std::string nameOf(CLCBase* row, const char* label = "Label_54") {
        auto* text = dynamic_cast<CLCText*>(row->FindByName(label));
        return text ? text->text : "(missing)";
    }
    // A box that is not found counts as unchecked.
    static bool checked(CLCBase* row, const char* box) {
        auto* button = dynamic_cast<CLCCheckButton*>(row->FindByName(box));
        return button && button->checked;
    }
    void confirm(vqMdfPersonalInfoSelectScene* screen) {
        ASSERT_NO_FATAL_FAILURE(tapNode(screen->FindControl("Button_25")));
        harness.step();
    }

    CLCText* target = nullptr;
    CLCText* party = nullptr;
};

// One state at a time; a party's state asks for the joining year, "No party" clears it; nothing chosen is
// the none text with id 0.
TEST_F(PersonalInfoChoices, APoliticalStateIsChosenAloneWithItsJoiningYear) {
    const std::vector<vqDictItem> states = {{1, "Member"}, {2, "No party"}, {3, "League"}};
    target->SetText("League");
    // The target carries the chosen id in layoutOrder: 3 selects the item with id 3, which is row
    // index 2.
    target->layoutOrder = 3;
    vqMdfPersonalInfoSelectScene* screen =
        push(vqMdfPersonalInfoSelectScene::scene("state", target, 0, &states, party));
    ASSERT_EQ(screen->GetRows().size(), 3u);
    EXPECT_TRUE(checked(screen->GetRows()[2], "CheckBox_13_0")) << "the value's item starts checked";
    // The row is checked already, yet a tap on it still asks for the year.
    ASSERT_NO_FATAL_FAILURE(tapNode(screen->GetRows()[2]));
    ASSERT_NE(screen->GetYearPopup(), nullptr);
    auto* year = dynamic_cast<CLCEdit*>(screen->GetYearPopup()->FindByName("TextField_14"));
    ASSERT_NE(year, nullptr);
    for (const char* refused : {"1920", "2027"}) {
        // Cleared for each refused year, so the single message must come from this confirmation.
        dialogs.boxes.clear();
        year->SetText(refused);
        screen->OnYearConfirmed(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_reg_input_erro"}) << refused;
        EXPECT_NE(screen->GetYearPopup(), nullptr) << "the pop-up stays";
    }
    year->SetText("1998");
    screen->OnYearConfirmed(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    EXPECT_EQ(screen->GetYearPopup(), nullptr);
    // The stored text is the year followed by the suffix from the text table; reopening the pop-up
    // must strip that suffix again, as checked below.
    EXPECT_EQ(party->text, "1998 (joined)");

    ASSERT_NO_FATAL_FAILURE(tapNode(screen->GetRows()[0]));
    ASSERT_NE(screen->GetYearPopup(), nullptr);
    // The pop-up was closed and opened again, so its edit field has to be looked up anew.
    year = dynamic_cast<CLCEdit*>(screen->GetYearPopup()->FindByName("TextField_14"));
    EXPECT_EQ(std::string(year->GetText()), "1998") << "the year shown without its suffix";
    year->SetText("2026");
    screen->OnYearConfirmed(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    // The year 2026 was accepted just before, so an empty party text shows that this choice
    // cleared it.
    ASSERT_NO_FATAL_FAILURE(tapNode(screen->GetRows()[1]));
    EXPECT_EQ(screen->GetYearPopup(), nullptr) << "no year without a party";
    EXPECT_EQ(party->text, "");
    EXPECT_FALSE(checked(screen->GetRows()[0], "CheckBox_13_0"));
    EXPECT_TRUE(checked(screen->GetRows()[1], "CheckBox_13_0"));
    ASSERT_NO_FATAL_FAILURE(confirm(screen));
    // Confirming writes both the name and the id of the chosen item to the target.
    EXPECT_EQ(target->text, "No party");
    EXPECT_EQ(target->layoutOrder, 2);

    const std::vector<vqDictItem> titles = {{7, "Senior teacher"}};
    // No item has id 0, so nothing starts checked, although the target still shows the text of the
    // previous choice.
    target->layoutOrder = 0;
    screen = push(vqMdfPersonalInfoSelectScene::scene("title", target, 1, &titles, nullptr));
    ASSERT_EQ(screen->GetRows().size(), 1u);
    EXPECT_FALSE(checked(screen->GetRows()[0], "CheckBox_13_0"));
    ASSERT_NO_FATAL_FAILURE(confirm(screen));
    EXPECT_EQ(target->text, "None");
    EXPECT_EQ(target->layoutOrder, 0);
}

// Each stage's header heads its subjects in ascending value, the last of a stage without its line; taps
// toggle, and the confirmed subjects go back in list order.
TEST_F(PersonalInfoChoices, SubjectsAreGroupedByStageAndSeveralMayBeChosen) {
    Subjects subjects;
    // The list is deliberately out of order: Junior's Physics comes first, and Chinese with value
    // 11 stands before Maths with 10. The rows must come out by stage and then by value.
    subjects.list = {{4, 20, true, "Physics"},
                     {2, 11, true, "Chinese"},
                     {2, 10, false, "Maths"},
                     {16, 30, true, "History"}};
    subjects.selected = {&subjects.list[1]};
    vqMdfPersonalInfoSelectScene* screen =
        push(vqMdfPersonalInfoSelectScene::scene("subjects", target, &subjects));
    const std::vector<CLCBase*>& rows = screen->GetRows();
    std::vector<std::string> names;
    // Only header rows have Label_35; subject rows carry their name in Label_54.
    for (CLCBase* row : rows)
        names.push_back(row->FindByName("Label_35") ? nameOf(row, "Label_35") : nameOf(row));
    EXPECT_EQ(names, (std::vector<std::string>{"Primary", "Maths", "Chinese", "Junior", "Physics", "Senior",
                                               "History"}));
    EXPECT_TRUE(rows[1]->FindByName("Panel_36_0_0_0")->isVisible());
    EXPECT_FALSE(rows[2]->FindByName("Panel_36_0_0_0")->isVisible()) << "last of its stage";
    EXPECT_FALSE(checked(rows[1], "CheckBox_13"));
    EXPECT_TRUE(checked(rows[2], "CheckBox_13"));
    // Row 0 is a header, so row 1 is Maths, row 2 Chinese and row 6 History. The taps add Maths,
    // remove Chinese and add History, which leaves list items 2 and 3.
    ASSERT_NO_FATAL_FAILURE(tapNode(rows[1]));
    ASSERT_NO_FATAL_FAILURE(tapNode(rows[2]));
    ASSERT_NO_FATAL_FAILURE(tapNode(rows[6]));
    ASSERT_NO_FATAL_FAILURE(confirm(screen));
    EXPECT_EQ(subjects.selected, (std::vector<const vqSubjectItem*>{&subjects.list[2], &subjects.list[3]}));
}

}  // namespace
