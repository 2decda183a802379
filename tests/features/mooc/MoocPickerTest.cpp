/*
 * Drives the sheet that picks a course type and grades, through its button rows and its bottom
 * bar, and checks the answer it leaves behind. The fixture owns a picker and an opener that
 * records the codes fired at it. A test shows the sheet with a starting grade code, taps buttons,
 * presses OK or cancel, and then compares the recorded codes with the picker's chosenTypes and
 * chosenGradeCode. Tests that need a second picker release the first one and show the new one
 * afresh.
 */
#include "features/mooc/public/CSelectMoocTypeAndGrade.h"
#include "features/mooc/public/vqMoocPickerType.h"

#include "engine/core/CCArray.h"
#include "runtime/vqNameServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCStdButtonList.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row numbers as GetGradeRow takes them; the expected looks below are listed in the same order.
constexpr int kPreschool = 0, kPrimary = 1, kJunior = 2, kSenior = 3;

// A course type with a fixed id and name. The picker is handed pointers to these, so they live in
// the fixture and outlast it.
class Type : public vqMoocPickerType {
public:
    Type(int id, std::string name) : m_id(id), m_name(std::move(name)) {}
    int GetPickerTypeId() const override { return m_id; }
    std::string GetPickerTypeName() const override { return m_name; }

private:
    int m_id;
    std::string m_name;
};

class GradeNames : public vqNameServices {
public:
    std::string GetGradeName(int grade) override { return "Year " + std::to_string(grade); }
};

// Hears the picker's answers.
class Opener : public cocos2d::CCObject {
public:
    // Keeps just the code, in order of arrival, so a test can tell one answer from none or from
    // several.
    bool OnPicked(int code, void*, void*, void*) {
        codes.push_back(code);
        return true;
    }
    std::vector<int> codes;
};

class MoocPicker : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1002)));
        runScene();
        // Created with new, so the fixture holds one reference. A test that replaces the picker
        // must release the old one first, and TearDown releases whichever is current.
        picker = new CSelectMoocTypeAndGrade();
        opener = new Opener();
    }
    void TearDown() override {
        picker->release();
        opener->release();
    }
    // The course editor's sheet (several grades, one type) or the homes' filter (one grade).
    void show(int gradeCode, bool multiGrade, int typeId = 0) {
        // Type id 0 means that no type is chosen yet. The two grade modes are passed as opposites,
        // so exactly one of them is on.
        ASSERT_TRUE(picker->ShowWithType(types, typeId, gradeCode, !multiGrade, multiGrade, 0));
        picker->SetHandler(opener, event_selector(Opener::OnPicked), picker);
        // Frames for the sheet to come up before a button is touched.
        harness.steps(20);
    }
    // A tap on a button of a grade row (or of the type row for -1), as the row hears its touch.
    void tapButton(int row, int index) {
        CLCStdButtonList* buttons = row < 0 ? picker->GetTypeRow() : picker->GetGradeRow(row);
        // The row hears the began phase first and then the tap, as with a real finger.
        for (int phase : {kTouchNodeBegan, kTouchNodeTapped})
            buttons->OnButtonTouch(buttons->GetButton(index), phase);
    }
    void press(int value) {
        auto* bar = static_cast<CLCMultiNodeButton*>(picker->GetSheet()->bottomItems->objectAtIndex(0));
        // Button 0 of the bar is OK and button 1 is cancel; a value other than kOk presses cancel.
        // The index is set by hand because the event handler is called directly, without a touch
        // on the bar.
        bar->selectedIndex = value == CSelectMoocTypeAndGrade::kOk ? 0 : 1;
        picker->OnButtonBar(CLCMultiNodeButton::kEventTapped, bar, nullptr, nullptr);
    }
    // "S" selected, "." normal, for each button of the row.
    std::string looks(int row) {
        std::string out;
        CLCStdButtonList* buttons = picker->GetGradeRow(row);
        for (int i = 0; i < buttons->GetButtonCount(); ++i)
            out += buttons->GetButton(i)->state == CStdButtonNode::kSelected ? 'S' : '.';
        return out;
    }

    GradeNames names;
    // Declared after names, so the registration ends before the object it refers to is destroyed.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    Type maths{1, "Maths"}, reading{2, "Reading"};
    std::vector<const vqMoocPickerType*> types{&maths, &reading};
    CSelectMoocTypeAndGrade* picker = nullptr;
    Opener* opener = nullptr;
};

// Each grade is a bit. Primary years take bits 0 to 5, so 0x3F is the whole stage and shows as the
// row's first button. Junior years take bits 6 to 8: 0x41 is the first primary and the first
// junior year, 0x1C0 the whole junior stage, 0x100 its third year. Within a row a stage and its
// years exclude each other. In single-grade mode a tap in one row also clears the others, so
// senior followed by the third primary year leaves 0x4.
TEST_F(MoocPicker, GradeButtonsStartFromTheCodeAndCombineByTheirMode) {
    // Index 0 is the stage button in the primary and junior rows; the years follow from 1.
    struct Tap {
        int row, index;
    };
    struct Case {
        const char* name;
        int gradeCode;
        bool multiGrade;
        std::vector<Tap> taps;
        std::vector<std::string> looks;  // preschool, primary, junior, senior
        int result;
    } cases[] = {
        {"a whole stage starts as its stage button",
         0x3F,
         true,
         {},
         {".....", "S......", "....", "...."},
         0x3F},
        {"single years start as years", 0x41, true, {}, {".....", ".S.....", ".S..", "...."}, 0x41},
        {"the stage replaces its years",
         0,
         true,
         {{kJunior, 1}, {kJunior, 2}, {kJunior, 0}},
         {".....", ".......", "S...", "...."},
         0x1C0},
        {"a year replaces its stage",
         0,
         true,
         {{kJunior, 1}, {kJunior, 2}, {kJunior, 0}, {kJunior, 3}},
         {".....", ".......", "...S", "...."},
         0x100},
        {"rows combine in multi-grade mode",
         0,
         true,
         {{kPreschool, 0}, {kPrimary, 2}},
         {"S....", "..S....", "....", "...."},
         0xF000 | 0x2},
        {"one grade at most in single-grade mode",
         0,
         false,
         {{kSenior, 0}, {kPrimary, 3}},
         {".....", "...S...", "....", "...."},
         0x4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new picker for each case, so that no selection carries over from the one before.
        picker->release();
        picker = new CSelectMoocTypeAndGrade();
        opener->codes.clear();
        // A type is given from the start, because without one the multi-grade mode would refuse
        // OK.
        show(c.gradeCode, c.multiGrade, maths.GetPickerTypeId());
        for (const Tap& tap : c.taps)
            tapButton(tap.row, tap.index);
        EXPECT_EQ(
            (std::vector<std::string>{looks(kPreschool), looks(kPrimary), looks(kJunior), looks(kSenior)}),
            c.looks);
        press(CSelectMoocTypeAndGrade::kOk);
        EXPECT_EQ(opener->codes, std::vector<int>{CSelectMoocTypeAndGrade::kConfirmed});
        EXPECT_EQ(picker->chosenGradeCode, c.result);
        EXPECT_EQ(picker->chosenTypes, std::vector<int>{1});
    }
}

TEST_F(MoocPicker, TheEditorNeedsATypeAndCancelChangesNothing) {
    show(0x3F, true);
    press(CSelectMoocTypeAndGrade::kOk);
    EXPECT_TRUE(opener->codes.empty()) << "nothing fired while no type is chosen";
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@mooc_invalidtypeorgrade");
    EXPECT_NE(picker->GetSheet(), nullptr) << "the sheet stays open";

    // Values that were neither shown nor tapped: the sheet started from 0x3F and offers types 1
    // and 2. If cancel wrote anything back, it would be noticed.
    picker->chosenGradeCode = 0x40;
    picker->chosenTypes = {7};
    // Chooses the second type, so there is a real change for cancel to throw away.
    tapButton(-1, 1);
    press(CSelectMoocTypeAndGrade::kCancel);
    EXPECT_EQ(opener->codes, std::vector<int>{CSelectMoocTypeAndGrade::kCancelled});
    EXPECT_EQ(picker->chosenGradeCode, 0x40) << "cancelling keeps what was chosen before";
    EXPECT_EQ(picker->chosenTypes, std::vector<int>{7});
}

// The sheet exists only after ShowWithType, so release must cope with there being none.
TEST_F(MoocPicker, APickerNeverShownGoesQuietly) {
    auto* unused = new CSelectMoocTypeAndGrade();
    EXPECT_EQ(unused->GetSheet(), nullptr);
    unused->release();
}

TEST_F(MoocPicker, AHomeFilterConfirmsWithoutATypeAndTheBackKeyFiresNothing) {
    // The single-grade filter allows OK without a type and leaves chosenTypes empty, where the
    // editor's mode refuses.
    show(0x4, false);
    press(CSelectMoocTypeAndGrade::kOk);
    EXPECT_EQ(opener->codes, std::vector<int>{CSelectMoocTypeAndGrade::kConfirmed});
    EXPECT_TRUE(picker->chosenTypes.empty());
    EXPECT_EQ(picker->chosenGradeCode, 0x4);

    picker->release();
    picker = new CSelectMoocTypeAndGrade();
    opener->codes.clear();
    show(0, false);
    // Closing by the back key is not the same as cancel: no code arrives at all, not even
    // kCancelled.
    picker->GetSheet()->keyBackClicked();
    harness.steps(20);
    EXPECT_TRUE(opener->codes.empty());
}

}  // namespace
