/*
 * Checks the vote editing scene under a pinned clock: how many options it allows, how the chosen
 * period becomes an end time, and which JSON a save produces. The tests open the scene on a
 * record, fill its edits directly, press its buttons and then read the record's result. End times
 * are counted from the pinned now and stored with the servers' eight hours added, so expected
 * values carry that offset. A new vote is compared as whole text, and so is a published one, which
 * makes key order and untouched keys part of what is checked.
 */
#include "ui/scene/edit/CCommonEditVoteScene.h"

#include "engine/core/CCArray.h"
#include "testing/PinnedLocalTime.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "ui/scene/edit/CLCVoteSelectEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCStdButtonList.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Vote = CCommonEditVoteScene;

// One hour into the pinned day. The tests derive their end times from this value, so they compare
// exact seconds instead of allowing for the time a test takes.
constexpr int64_t kNow = vqtest::PinnedLocalTime::kTodayStart + 3600;
constexpr int64_t kDay = 86400;
// The servers' zone is eight hours ahead of UTC.
constexpr int64_t kOffset = 8 * 3600;

class VoteEdit : public EditSceneTest {
protected:
    Vote* OpenVote(CCommonEditParamInfo* record) { return Open<Vote>(record, vqEditScreen::Vote); }
    static CLCVoteSelectEdit* Option(Vote* screen, unsigned i) {
        return static_cast<CLCVoteSelectEdit*>(screen->GetOptions()->objectAtIndex(i));
    }
    // Per option: its letter index and whether it shows a delete icon.
    static std::vector<std::pair<int, bool>> Options(Vote* screen) {
        // The pairs are in the order of the options array, so one comparison checks the count, the
        // letters and the delete icons together.
        std::vector<std::pair<int, bool>> options;
        for (unsigned i = 0; i < screen->GetOptions()->count(); ++i)
            options.emplace_back(Option(screen, i)->index, Option(screen, i)->deleteIcon != nullptr);
        return options;
    }
    // The button object exists even while it is not offered, so what counts is whether the list
    // has a row for it; a negative index means it has none.
    static bool AddButtonShown(Vote* screen) {
        return screen->GetListView()->GetNodeIndex(screen->GetAddButton()) >= 0;
    }
    static bool Selected(CLCStdButtonList* selector, int button) {
        return selector->GetButton(button)->state == CStdButtonNode::kSelected;
    }
    // Sends the option's notify event straight to the screen instead of tapping an icon. A delete
    // can therefore also be tried on an option that shows no icon, which is how the lower limit is
    // tested.
    static void Delete(Vote* screen, unsigned option) {
        screen->OnEditEvent(CLCBase::kEventNotify, Option(screen, option), nullptr, nullptr);
    }
    // Gives the options the texts "x", "w", "v" and then "x" again, since the index is taken
    // modulo 3. The title is passed on as it is, so an empty one leaves the title blank.
    static void Fill(Vote* screen, const char* title) {
        screen->GetTitleEdit()->SetText(title);
        for (unsigned i = 0; i < screen->GetOptions()->count(); ++i)
            Option(screen, i)->SetText(std::string(1, static_cast<char>('x' - i % 3)).c_str());
    }

    // As a member of the fixture it is in place before a test body opens a scene and stays until
    // the test is over, so opening and saving see the same now.
    vqtest::PinnedLocalTime time{[] { return kNow; }};
};

TEST_F(VoteEdit, OptionsStayBetweenTwoAndTheMaximum) {
    CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kVote);
    Vote* screen = OpenVote(record);
    ASSERT_NE(screen, nullptr);
    using Shown = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(Options(screen), (Shown{{0, false}, {1, false}}));
    EXPECT_TRUE(AddButtonShown(screen));
    Tap(screen, Vote::kAddOption);
    // The icons belong to the count and not to a single option: going from two options to three
    // gives the first two their icons as well.
    EXPECT_EQ(Options(screen), (Shown{{0, true}, {1, true}, {2, true}}));
    // Seven more taps take the three options to ten, the maximum, where the add button leaves the
    // list. One further add must then change nothing.
    for (int i = 3; i < 10; ++i)
        Tap(screen, Vote::kAddOption);
    EXPECT_EQ(screen->GetOptions()->count(), 10u);
    EXPECT_FALSE(AddButtonShown(screen));
    Tap(screen, Vote::kAddOption);
    EXPECT_EQ(screen->GetOptions()->count(), 10u);
    // Deleting the second option moves the later letters up and brings the add button back.
    Option(screen, 2)->SetText("third");
    // The text "third" was put on index 2 so that the option can be recognised: after index 1 is
    // deleted it has to stand at index 1 with its letter lowered to match, not merely be an option
    // with the right letter.
    Delete(screen, 1);
    harness.step();
    EXPECT_EQ(screen->GetOptions()->count(), 9u);
    EXPECT_EQ(Option(screen, 1)->index, 1);
    EXPECT_STREQ(Option(screen, 1)->GetText(), "third");
    EXPECT_TRUE(AddButtonShown(screen));
    // Seven deletions take nine options down to two, where the icons disappear again. The delete
    // after that is sent anyway and must be refused.
    for (int i = 0; i < 7; ++i)
        Delete(screen, 0);
    EXPECT_EQ(Options(screen), (Shown{{0, false}, {1, false}}));
    Delete(screen, 0);
    EXPECT_EQ(screen->GetOptions()->count(), 2u);
    // Rows are in layout order: the options, then the add button.
    CListView* list = screen->GetListView();
    EXPECT_LT(list->GetNodeIndex(Option(screen, 1)), list->GetNodeIndex(screen->GetAddButton()));
    EXPECT_LT(list->GetNodeIndex(screen->GetTitleEdit()), list->GetNodeIndex(Option(screen, 0)));
    EXPECT_LT(list->GetNodeIndex(screen->GetAddButton()), list->GetNodeIndex(screen->GetHideEdit()));
}

TEST_F(VoteEdit, ThePeriodFollowsTheEndTimeAndIsCountedFromTheSave) {
    struct Case {
        const char* name;
        int64_t inputEnd;  // 0: a new vote without input
        bool month;        // the period selected when opened
        bool chooseMonth;
        int64_t savedEnd;
    };
    // The month flag is what the scene must show for the given end: seven days ahead still opens
    // as a week, ten days as a month. The saved end ignores the old one: the vote ending in ten
    // days, saved as a month, ends 30 days from now and not 40.
    const Case cases[] = {
        {"new", 0, false, false, kNow + 7 * kDay},
        {"new, a month chosen", 0, false, true, kNow + 30 * kDay},
        {"ten days ahead", kNow + 10 * kDay, true, true, kNow + 30 * kDay},
        {"a week ahead", kNow + 7 * kDay, false, false, kNow + 7 * kDay},
        // Times no calendar holds open the vote as a week or a month, and the save counts from now.
        {"far past", std::numeric_limits<int64_t>::min() + 1, false, false, kNow + 7 * kDay},
        {"far future", std::numeric_limits<int64_t>::max() - kOffset, true, false, kNow + 7 * kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input;
        // The stored end carries the servers' offset, so it is added here. The smallest value is
        // written as it is, which keeps it at the edge where taking eight hours off would
        // overflow; the far future value, with the offset added, lands exactly on the largest
        // 64-bit number.
        if (c.inputEnd)
            input = R"({"type":53,"title":"T","list":[{"text":"a"},{"text":"b"}],"endtime":)" +
                    std::to_string(c.inputEnd == std::numeric_limits<int64_t>::min() + 1 ? c.inputEnd
                                                                                         : c.inputEnd + kOffset) +
                    "}";
        CCommonEditParamInfo* record = RecordOf(c.inputEnd ? input.c_str() : nullptr, CCommonEditParamInfo::kVote);
        Vote* screen = OpenVote(record);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetPeriodSelector(), nullptr);
        EXPECT_EQ(Selected(screen->GetPeriodSelector(), 1), c.month);
        EXPECT_EQ(Selected(screen->GetPeriodSelector(), 0), !c.month);
        // Both buttons are set, so that exactly one is selected whichever period the scene opened
        // with. Button 0 is the week and button 1 the month.
        screen->GetPeriodSelector()->SetSelected(c.chooseMonth ? 1 : 0, CStdButtonNode::kSelected);
        screen->GetPeriodSelector()->SetSelected(c.chooseMonth ? 0 : 1, CStdButtonNode::kUnselected);
        Fill(screen, "Trip");
        Tap(screen, Vote::kSave);
        ASSERT_TRUE(WaitDone(record));
        ASSERT_NE(record->resultJson, nullptr);
        EXPECT_EQ(record->resultJson->getInt64("endtime", 0), c.savedEnd + kOffset);
    }
}

TEST_F(VoteEdit, ANewVoteIsSavedWithExactlyItsKeys) {
    struct Case {
        const char* about;
        const char* hide;
        bool multiple;
        std::string saved;
    };
    const std::string end = std::to_string(kNow + 7 * kDay + kOffset);
    // With empty texts and a single choice the keys "about", "hide" and "mul" must be absent, not
    // present with empty or zero values. The texts are compared as strings, so the order of the
    // keys counts too.
    const Case cases[] = {
        {"", "", false, R"({"type":53,"title":"Trip","list":[{"text":"x"},{"text":"w"}],"endtime":)" + end + "}"},
        {"Where to?", "thanks", true,
         R"({"type":53,"title":"Trip","about":"Where to?","hide":"thanks","list":[{"text":"x"},{"text":"w"}],)"
         R"("mul":1,"endtime":)" + end + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kVote);
        Vote* screen = OpenVote(record);
        ASSERT_NE(screen, nullptr);
        Fill(screen, "Trip");
        screen->GetAboutEdit()->SetText(c.about);
        screen->GetHideEdit()->SetText(c.hide);
        screen->GetModeSelector()->SetSelected(c.multiple ? 1 : 0, CStdButtonNode::kSelected);
        screen->GetModeSelector()->SetSelected(c.multiple ? 0 : 1, CStdButtonNode::kUnselected);
        Tap(screen, Vote::kSave);
        ASSERT_TRUE(WaitDone(record));
        EXPECT_EQ(Text(record->resultJson), c.saved);
    }
}

TEST_F(VoteEdit, AnEmptyTitleOrOptionSavesNothing) {
    for (bool emptyTitle : {true, false}) {
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kVote);
        Vote* screen = OpenVote(record);
        ASSERT_NE(screen, nullptr);
        // One pass leaves just the title empty and the other just the second option, so either of
        // them alone must block the save.
        Fill(screen, emptyTitle ? "" : "Trip");
        if (!emptyTitle)
            Option(screen, 1)->SetText("");
        Tap(screen, Vote::kSave);
        harness.step();
        EXPECT_EQ(OpenMessage(), "Nothing to save");
        EXPECT_EQ(record->resultJson, nullptr);
        CloseMessages();
        // The warning does not finish the record, so the screen is left by going back, and the
        // result must still be null after that.
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
        EXPECT_EQ(record->resultJson, nullptr);
    }
}

// Correcting a published vote's typo never detaches the votes cast: only its texts change.
TEST_F(VoteEdit, APublishedVoteChangesOnlyItsTexts) {
    // The input holds things a careless rewrite would lose: a vote count in an option, a list
    // entry that is no object, and "mul" as a string. Unlike the editable input of the period test
    // it also carries ids.
    const char* input = R"({"type":53,"id":"41","appid":7,"actionid":9,"title":"Trp","about":"old",)"
                        R"("list":[{"text":"a","count":3},"junk",{"text":"b"}],"mul":"1","endtime":12345})";
    CCommonEditParamInfo* record = RecordOf(input);
    Vote* screen = OpenVote(record);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(OpenMessage(), "This vote is published: only its texts can be corrected.");
    EXPECT_EQ(screen->GetModeSelector(), nullptr);
    EXPECT_EQ(screen->GetPeriodSelector(), nullptr);
    EXPECT_FALSE(AddButtonShown(screen));
    // Three list entries give two options, because "junk" gets no row; it must nevertheless keep
    // its place between the two when the vote is saved.
    ASSERT_EQ(screen->GetOptions()->count(), 2u);
    EXPECT_FALSE(Option(screen, 0)->editable);
    EXPECT_EQ(Option(screen, 0)->deleteIcon, nullptr);
    CloseMessages();
    screen->GetTitleEdit()->SetText("Trip");
    screen->GetAboutEdit()->SetText("");
    screen->GetHideEdit()->SetText("later");
    Tap(screen, Vote::kSave);
    ASSERT_TRUE(WaitDone(record));
    // The emptied "about" loses its key, the new "hide" is added at the end, and the end time
    // stays 12345 instead of being counted again from now.
    EXPECT_EQ(Text(record->resultJson),
              R"({"type":53,"id":"41","appid":7,"actionid":9,"title":"Trip","list":[{"text":"a","count":3},"junk",)"
              R"({"text":"b"}],"mul":"1","endtime":12345,"hide":"later"})");
}

}  // namespace
