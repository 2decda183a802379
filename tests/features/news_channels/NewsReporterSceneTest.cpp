/*
 * Drives the little reporters screen of channel 7: reading the list, adding by login name,
 * choosing columns and removing. Open sets the replies, pushes the screen and waits until the
 * reporters and then the columns are read; the other helpers work on the screen it stored.
 * Requests and boxes are recorded for the whole test, so checks either count from the start or
 * compare with a number taken before the action. The fake server answers with fixed texts and does
 * not apply changes, so a change is seen in the request sent and in the list being read again.
 */
#include "features/news_channels/vqNewsReporterColumnsForm.h"
#include "features/news_channels/vqNewsReporterScene.h"
#include "tests/features/news_channels/ChannelSettingsFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

using namespace vqtest;
using Reporters = vqNewsReporterScene;

namespace {

// pupil01 writes to every column, Pia only to column 72.
constexpr const char* kReporters =
    R"({"result":0,"data":[{"user_id":2001,"uname":"Pat Pupil","gender":1,"login_name":"pupil01",)"
    R"("channel_id":7,"column_ids":""},{"user_id":2016,"uname":"Pia Pupil","gender":0,)"
    R"("login_name":"pupil16","channel_id":7,"column_ids":"[72]"}]})";

// Builds a column reply with ids counting up from 71 and names to match, so Columns(2) gives C71
// and C72. With three columns, Pia's column 72 is the middle one.
std::string Columns(int count) {
    std::string body = R"({"result":0,"data":[)";
    for (int i = 0; i < count; ++i)
        body += (i ? "," : "") + std::string(R"({"channel_id":7,"column_id":)") + std::to_string(71 + i) +
                R"(,"column_name":"C)" + std::to_string(71 + i) + R"(","column_type":0})";
    return body + "]}";
}

// Keeps the opened screen and offers the waits and taps that the tests share.
class LittleReporters : public ChannelSettingsFixture {
protected:
    // Sets all replies before the push, since the screen reads on entry. It also resets them to
    // success, so a test that wants a failure has to set it after this call. Gives null if the
    // columns do not arrive.
    Reporters* Open(const std::string& reporters = kReporters, int columns = 3) {
        news.Reply("getLittleReporterList", reporters);
        news.Reply("getColumnListByUser", Columns(columns));
        for (const char* request : {"addLittleReporter", "updateLittleReporter", "delLittleReporter"})
            news.Reply(request, R"({"result":0})");
        // A test may open the screen more than once, so this opening is recognised by one request
        // more than before.
        const size_t before = Sent("getColumnListByUser").size();
        screen = Push<Reporters>(Reporters::scene(7));
        // The request is counted before its answer is taken in, so the number of columns is
        // awaited as well.
        const bool loaded = screen && harness.stepUntil([&] {
            return Sent("getColumnListByUser").size() == before + 1 &&
                   screen->Columns().size() == size_t(columns);
        });
        return loaded ? screen : nullptr;
    }
    // Gives every request of that name since the test began, oldest first, including those of
    // screens already popped.
    std::vector<RecordedRequest> Sent(const char* name) {
        return server.requestsTo(std::string("/edunews/") + name + ".ashx");
    }
    // Waits until the list was read that many times and its columns after it.
    void WaitForReading(size_t times) {
        // The count covers the whole test, each Open included, so after one Open the first new
        // reading is number 2. The waiting box is checked too, because a request is recorded
        // before its answer has been handled.
        ASSERT_TRUE(harness.stepUntil([&] {
            return Sent("getLittleReporterList").size() == times &&
                   Sent("getColumnListByUser").size() == times && !dialogs.IsWaitingBoxShown();
        }));
    }
    // The test clock is moved on first, so the tap comes well after the one before it.
    void TapIn(cocos2d::CCNode* popup, const char* name) {
        clock.advance(1000);
        tap(named(name, popup));
    }
    // Takes the reporter's place in the list without the header: 0 is Pat, 1 is Pia. Needs a
    // screen from Open, and gives null when no form came up.
    vqNewsReporterColumnsForm* OpenColumns(size_t reporter) {
        clock.advance(1000);
        tap(named("Button_19_0_0", screen->RowOf(reporter)));
        return screen->GetColumnsForm();
    }
    // What each box said: a refusal's server message is its title.
    std::vector<std::string> Told() const {
        std::vector<std::string> told;
        // Boxes with a text give that text; the title stands in only where the text is empty.
        for (const auto& box : dialogs.boxes)
            told.push_back(box.text.empty() ? box.title : box.text);
        return told;
    }
    // Writes each column box as one string in box order: the name, + or - for checked, and g when
    // the name is green. A chosen column 72 reads "C72+g", an unchosen one "C72-".
    static std::vector<std::string> Marks(vqNewsReporterColumnsForm* form) {
        std::vector<std::string> marks;
        for (CLCCheckButton* box : form->ColumnBoxes()) {
            auto* label = dynamic_cast<CLCText*>(box->FindByName("Label_99"));
            const bool green = label && label->textColor == vqNewsReporterColumnsForm::kGreen;
            marks.push_back(label->text + (box->checked ? "+" : "-") + (green ? "g" : ""));
        }
        return marks;
    }

    // Set by each Open and not owned here; after a pop it must not be used until the next Open.
    Reporters* screen = nullptr;
};

TEST_F(LittleReporters, EachReporterShowsNameGenderAndLoginUnderTheHeader) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Sent("getLittleReporterList")[0].form, (NameValues{{"chaid", "7"}}));
    // The first entry is the header row, which has no such label text, so Pat is at index 1 here
    // but at 0 for RowOf.
    EXPECT_EQ(RowTitles("ListView_43", "_UserNickName"),
              (std::vector<std::string>{"", "Pat Pupil", "Pia Pupil"}));
    // Gender 1 reads as Boy, and 0 counts as not given rather than as a second gender.
    EXPECT_EQ(RowTitles("ListView_43", "Label_34_1"),
              (std::vector<std::string>{"", "Gender: Boy", "Gender: Not given"}));
    EXPECT_EQ(RowTitles("ListView_43", "Label_34_0"),
              (std::vector<std::string>{"", "Login name: pupil01", "Login name: pupil16"}));
    EXPECT_FALSE(named("Panel_57")->isVisible());
}

TEST_F(LittleReporters, AListWithoutDataShowsTheEmptyNoticeAndAFailedOneKeepsTheRows) {
    // A reply without a data field is still a success: the columns are read after it, which Open
    // waits for.
    ASSERT_NE(Open(R"({"result":0})"), nullptr);
    EXPECT_TRUE(named("Panel_57")->isVisible());
    // Without reporters the header row is gone as well, so the result has no entries at all.
    EXPECT_EQ(RowTitles("ListView_43", "_UserNickName"), std::vector<std::string>{});

    harness.director().popScene();
    harness.step();
    ASSERT_NE(Open(), nullptr);
    // Set after Open, which would otherwise put the good replies back.
    news.Reply("getLittleReporterList", R"({"result":9,"msg":"Busy"})");
    news.Reply("getColumnListByUser", R"({"result":1})");
    clock.advance(1000);
    // Removing a reporter is used here just to make the screen read its list again.
    tap(named("Button_19_0", screen->RowOf(0)));
    dialogs.press(DialogAnswer::Ok);
    // Readings one and two come from the two Opens and the third follows the removal. The columns
    // are asked for even though the list itself failed.
    WaitForReading(3);
    // Pat stays although his removal was accepted, because rows change only with a list that was
    // read successfully.
    EXPECT_EQ(RowTitles("ListView_43", "_UserNickName"),
              (std::vector<std::string>{"", "Pat Pupil", "Pia Pupil"}));
    // The columns known before stay.
    EXPECT_EQ(screen->Columns().size(), 3u);
}

TEST_F(LittleReporters, AddingTakesATrimmedLoginAndAnsweredRefusalsKeepThePopup) {
    ASSERT_NE(Open(), nullptr);
    // The cases build on each other in this order: the first two leave the pop-up open for the
    // next one, and the third closes it.
    struct Case {
        const char* typed;
        const char* reply;
        std::vector<std::string> told;
        NameValues sent;  // empty: nothing is sent
        bool stays;
    } cases[] = {
        {" \t ", nullptr, {"@msg_news_enter_reporter_id"}, {}, true},
        {" pupil16 ",
         R"({"result":2,"msg":"No user has this login name."})",
         {"No user has this login name."},
         {{"ulogin", "pupil16"}, {"chaid", "7"}},
         true},
        {"pupil16",
         R"({"result":0})",
         {"@msg_news_add_reporter_success"},
         {{"ulogin", "pupil16"}, {"chaid", "7"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.boxes.clear();
        // Opens the pop-up in the first case; the later ones go on with the one that stayed.
        if (!screen->GetAddPopup())
            TapLater("Button_19");
        vqNewsPopupForm* popup = screen->GetAddPopup();
        ASSERT_NE(popup, nullptr);
        auto* edit = dynamic_cast<CLCEdit*>(named("TextField_103_1", popup->Tree()));
        ASSERT_NE(edit, nullptr);
        edit->SetPlainText(c.typed);
        const size_t before = Sent("addLittleReporter").size();
        if (c.reply)
            news.Reply("addLittleReporter", c.reply);
        TapIn(popup->Tree(), "Button_19_0");
        // Blank input is refused on the spot and needs no wait, while a sent login gets its box
        // only when the answer comes.
        if (!c.sent.empty()) {
            ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        }
        // Uses Told because a server refusal arrives as the title of its box, with no text.
        EXPECT_EQ(Told(), c.told);
        EXPECT_EQ(Sent("addLittleReporter").size(), before + (c.sent.empty() ? 0 : 1));
        if (!c.sent.empty()) {
            EXPECT_EQ(Sent("addLittleReporter").back().form, c.sent);
        }
        EXPECT_EQ(screen->GetAddPopup() != nullptr, c.stays);
        // The field is read only while its pop-up is still there. It keeps what was typed, so "
        // pupil16 " keeps its spaces although "pupil16" was sent.
        if (c.stays) {
            EXPECT_EQ(std::string(edit->GetText()), c.typed);
        }
    }
    // The success box's OK reads the list again.
    dialogs.press(DialogAnswer::Ok);
    WaitForReading(2);
}

TEST_F(LittleReporters, TheColumnsPopupTurnsAFullChoiceIntoAllColumns) {
    ASSERT_NE(Open(), nullptr);
    // No chosen column and every column chosen both mean all, sent as "[]" with each box
    // unchecked. Pia starts with 72, so adding 71 and 73 makes three of three and clears the
    // boxes. The fourth case expects her to start from 72 again, although the third sent "[]" for
    // her.
    struct Case {
        const char* name;
        size_t reporter;
        std::vector<const char*> taps;  // column boxes by their label
        std::vector<std::string> marks;
        bool all;
        const char* sent;
    } cases[] = {
        {"no ids: all columns, grey", 0, {}, {"C71-", "C72-", "C73-"}, true, "[]"},
        {"its own column green", 1, {}, {"C71-", "C72+g", "C73-"}, false, "[72]"},
        {"two more check every column", 1, {"C71", "C73"}, {"C71-", "C72-", "C73-"}, true, "[]"},
        {"unchecking the last chosen", 1, {"C72"}, {"C71-", "C72-", "C73-"}, true, "[]"},
        {"two of three in box order", 0, {"C73", "C71"}, {"C71+g", "C72-", "C73+g"}, false, "[71,73]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqNewsReporterColumnsForm* form = OpenColumns(c.reporter);
        ASSERT_NE(form, nullptr);
        // Taps follow the order of the case and not that of the boxes. In the last case C73 is
        // tapped before C71, yet "[71,73]" is sent.
        for (const char* label : c.taps)
            for (CLCCheckButton* box : form->ColumnBoxes())
                if (dynamic_cast<CLCText*>(box->FindByName("Label_99"))->text == label) {
                    clock.advance(1000);
                    tap(box);
                }
        EXPECT_EQ(Marks(form), c.marks);
        // The two boxes exclude each other: exactly one is checked whatever was tapped.
        EXPECT_EQ(form->AllColumnsBox()->checked, c.all);
        EXPECT_EQ(form->ChosenColumnsBox()->checked, !c.all);
        const size_t before = Sent("updateLittleReporter").size();
        TapIn(form->Tree(), "Button_19_0");
        // The form goes away once the update is through, so its pointer is not used after this
        // wait.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetColumnsForm() == nullptr; }));
        EXPECT_EQ(Sent("updateLittleReporter").size(), before + 1);
        EXPECT_EQ(Sent("updateLittleReporter").back().form,
                  (NameValues{{"uid", c.reporter ? "2016" : "2001"}, {"chaid", "7"}, {"colids", c.sent}}));
        // Boxes of earlier cases are not cleared, so only the last one tells about this update.
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_update_reporter_success");
    }
}

TEST_F(LittleReporters, TheAllColumnsBoxClearsTheChosenOnes) {
    ASSERT_NE(Open(), nullptr);
    // Pia is taken because she starts with column 72 chosen, which gives the box something to
    // clear.
    vqNewsReporterColumnsForm* form = OpenColumns(1);
    ASSERT_NE(form, nullptr);
    TapIn(form->Tree(), "Panel_86");
    tap(form->AllColumnsBox());
    EXPECT_EQ(Marks(form), (std::vector<std::string>{"C71-", "C72-", "C73-"}));
    EXPECT_FALSE(form->ChosenColumnsBox()->checked);
    // Cancel sends nothing.
    TapIn(form->Tree(), "Button_19_0_1");
    // Cancel closes the form at once, so there is no wait for an answer.
    EXPECT_EQ(screen->GetColumnsForm(), nullptr);
    EXPECT_TRUE(Sent("updateLittleReporter").empty());
}

TEST_F(LittleReporters, ColumnsThatDoNotFitWrapAndThePopupGrowsByTheirRows) {
    // Three boxes fit in a row, so 4 columns need a second row and 9 fill three.
    struct Case {
        int columns;
        int rows;
    } cases[] = {{3, 1}, {4, 2}, {9, 3}};
    // The height with a single row is the measure for the others, so the case with one row has to
    // come first.
    float oneRow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        ASSERT_NE(Open(kReporters, c.columns), nullptr);
        vqNewsReporterColumnsForm* form = OpenColumns(0);
        ASSERT_NE(form, nullptr);
        const auto& boxes = form->ColumnBoxes();
        ASSERT_EQ(boxes.size(), size_t(c.columns));
        const float height = named("Image_25", form->Tree())->getContentSize().height;
        if (c.rows == 1)
            oneRow = height;
        // One row takes the height of a box plus a gap of 20.
        const float step = boxes[0]->getContentSize().height + 20;
        // With 9 columns the pop-up is two steps higher than with 3, and with 4 columns one step.
        EXPECT_FLOAT_EQ(height, oneRow + (c.rows - 1) * step);
        // The first row lies highest, the last at the template's place; boxes never overlap.
        EXPECT_FLOAT_EQ(boxes.back()->getPositionY(), 20);
        // The y axis points up: with three rows the first box lies at 20 plus two steps and the
        // last at 20.
        EXPECT_FLOAT_EQ(boxes.front()->getPositionY(), 20 + (c.rows - 1) * step);
        // Each box either starts a lower row than its predecessor or stands at least a full width
        // to its right.
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_TRUE(boxes[i]->getPositionY() < boxes[i - 1]->getPositionY() ||
                        boxes[i]->getPositionX() >=
                            boxes[i - 1]->getPositionX() + boxes[i]->getContentSize().width);
        // Removes this screen so that the next case opens one with its own number of columns.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(LittleReporters, DeletingAsksWithTheNameAndOnlyOkRemoves) {
    ASSERT_NE(Open(), nullptr);
    // Both answers are given on the same open screen, Cancel first, and one removal request is
    // expected for the two.
    for (DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::Ok}) {
        dialogs.boxes.clear();
        clock.advance(1000);
        tap(named("Button_19_0", screen->RowOf(1)));
        ASSERT_EQ(dialogs.boxTexts(),
                  (std::vector<std::string>{"Remove Pia Pupil from the little reporters?"}));
        dialogs.press(answer);
    }
    ASSERT_TRUE(harness.stepUntil([&] { return Sent("delLittleReporter").size() == 1; }));
    EXPECT_EQ(Sent("delLittleReporter")[0].form, (NameValues{{"uid", "2016"}, {"chaid", "7"}}));
    // The accepted removal makes the screen read its list a second time, after the reading in
    // Open.
    WaitForReading(2);
}

// The pop-up's field takes a tap and what is typed: the pop-up's holder bounds no touch.
TEST_F(LittleReporters, TheLoginFieldTakesWhatIsTyped) {
    ASSERT_NE(Open(), nullptr);
    TapLater("Button_19");
    ASSERT_NE(screen->GetAddPopup(), nullptr);
    auto* edit = dynamic_cast<CLCEdit*>(named("TextField_103_1", screen->GetAddPopup()->Tree()));
    ASSERT_NE(edit, nullptr);
    // The text goes in by a tap and key input rather than SetPlainText, so the test fails if the
    // tap does not reach the field through the pop-up.
    TapIn(screen->GetAddPopup()->Tree(), "TextField_103_1");
    harness.typeText("pupil16");
    harness.step();
    EXPECT_EQ(std::string(edit->GetText()), "pupil16");
}

}  // namespace
