/*
 * Drives the column management screen of a news channel with taps and drags, and checks the
 * requests it sends, the dialogs it raises and the rows it shows afterwards. Each test opens the
 * screen with OpenManagement, which sets the canned replies before the scene is pushed, and keeps
 * the result in `screen`, which the form helpers read. Those helpers look names up in the tree of
 * the pop-up form, so the form has to be open before Fill or TapInForm is called. Sent reads back
 * what the loopback server recorded, and WaitForReply ties a request count to an effect seen on
 * the screen.
 */
#include "features/news_channels/vqNewsColumnForm.h"
#include "features/news_channels/vqNewsColumnMangeScene.h"
#include "tests/features/news_channels/ChannelSettingsFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

using namespace vqtest;
using Manage = vqNewsColumnMangeScene;

namespace {

// The home-page column 73, column 71 and column 72, which readers do not see and which takes no articles.
constexpr const char* kColumns =
    R"({"result":0,"data":[{"channel_id":7,"column_id":71,"column_name":"Campus","column_type":0,"if_visible":1,)"
    R"("if_contribute":1,"range":7},{"channel_id":7,"column_id":72,"column_name":"Notices","column_type":0,)"
    R"("if_visible":0,"if_contribute":0,"range":6},{"channel_id":7,"column_id":73,"column_name":"Home",)"
    R"("column_type":1,"if_visible":1,"if_contribute":1,"range":7}]})";

// Ids count up from 100 and names from C0, so ManyColumns(2) gives the columns 100 "C0" and 101
// "C1". The comma goes before each entry but the first, which keeps the JSON valid for any count.
// With type 0 throughout, the list holds no home-page column.
std::string ManyColumns(int count) {
    std::string body = R"({"result":0,"data":[)";
    for (int i = 0; i < count; ++i)
        body += (i ? "," : "") + std::string(R"({"column_id":)") + std::to_string(100 + i) +
                R"(,"column_name":"C)" + std::to_string(i) + R"(","column_type":0,"if_visible":1,"range":7})";
    return body + "]}";
}

// The tests assign `screen` themselves from OpenManagement's result; `editors` gathers one text
// line for each home-page editor the screen asks for.
class ColumnManagement : public ChannelSettingsFixture {
protected:
    // The editor hook is shared by the whole program and captures this fixture, so it must not
    // stay set after the fixture is gone; TearDown clears it.
    void SetUp() override {
        ChannelSettingsFixture::SetUp();
        vqNewsChannelScreens::homePageEditor = [this](int channel, int column, const std::string& name,
                                                      vqJson* page) {
            // A null page is written as "none". For a real page the text is emptied before
            // toString gets it, so nothing of the placeholder can stay in front of the page.
            std::string text = "none";
            if (page)
                page->toString(&(text = ""));
            // Channel, column, name and page, parted by spaces, as in "7 73 Seven none".
            editors.push_back(std::to_string(channel) + " " + std::to_string(column) + " " + name + " " +
                              text);
            // An empty scene is enough: the test pops it again to come back to the list.
            return cocos2d::CCScene::create();
        };
    }
    // The hook goes first, so nothing that runs while the base fixture is taken down can call into
    // `editors`.
    void TearDown() override {
        vqNewsChannelScreens::homePageEditor = nullptr;
        ChannelSettingsFixture::TearDown();
    }
    // Returns null when the scene could not be opened or its rows did not arrive in the steps the
    // harness allows, so callers assert on the result before using it. The column reply must hold
    // at least one column, since an empty list does not count as loaded.
    Manage* OpenManagement(const std::string& columns = kColumns) {
        news.Reply("getColumnByChannel", columns);
        // The requests that change columns all succeed by default. A test that wants a refusal
        // sets its own reply after this call, or it would be overwritten here.
        for (const char* request :
             {"createColumnForChannel", "updColumnForChannel", "delColumnById", "setColumnOrderForChannel"})
            news.Reply(request, R"({"result":0})");
        Manage* opened = Push<Manage>(Manage::scene(7, "Seven"));
        // Both parts are needed: rows that are there while the waiting box still shows would let a
        // test act before the load is over.
        const bool loaded = opened && harness.stepUntil([&] {
            return !opened->Columns().empty() && !dialogs.IsWaitingBoxShown();
        });
        return loaded ? opened : nullptr;
    }
    // A null root, a missing node and a hidden node all give false, so a false result does not
    // tell them apart. The flag read is the node's own; a hidden parent is not noticed.
    bool Shown(cocos2d::CCNode* root, const char* name) {
        cocos2d::CCNode* node = root ? named(name, root) : nullptr;
        return node && node->isVisible();
    }
    // Null without an open form, and also when the node of that name is not a check button.
    CLCCheckButton* Box(const char* name) {
        vqNewsColumnForm* form = screen->GetForm();
        return form ? dynamic_cast<CLCCheckButton*>(named(name, form->Tree())) : nullptr;
    }
    // A box that is not found counts as unchecked.
    bool Checked(const char* name) {
        CLCCheckButton* box = Box(name);
        return box && box->checked;
    }
    // The assertion leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to end the test as well.
    void Fill(const std::string& name) {
        auto* edit = dynamic_cast<CLCEdit*>(named("TextField_103_1", screen->GetForm()->Tree()));
        ASSERT_NE(edit, nullptr);
        edit->SetPlainText(name);
    }
    // The clock moves on before the tap, so that two taps in a row, even on one box, do not fall
    // on the same moment.
    void TapInForm(const char* name) {
        clock.advance(1000);
        tap(named(name, screen->GetForm()->Tree()));
    }
    // The list covers the whole test. Callers compare its size with an earlier one or take back()
    // for the latest request.
    std::vector<RecordedRequest> Sent(const char* name) {
        return server.requestsTo(std::string("/edunews/") + name + ".ashx");
    }
    // Other replies of the session may hide the one waiting box meanwhile: a reply is waited for by what it
    // does on the screen (the order's reply does nothing to see).
    void WaitForReply(
        const char* name, size_t count, const std::function<bool()>& handled = [] { return true; }) {
        // The count has to match exactly, so one request too many fails the wait. `handled` is
        // asked only once the count fits and may be asked at several steps, so it should only look
        // and change nothing.
        ASSERT_TRUE(harness.stepUntil([&] { return Sent(name).size() == count && handled(); }));
    }

    Manage* screen = nullptr;
    std::vector<std::string> editors;
};

// The marks follow the flags in kColumns: 71 is visible and takes articles, 72 does neither. The
// home page 73 has the template button instead of the trash button, and shows no open mark
// although its if_contribute is 1.
TEST_F(ColumnManagement, RowsShowTheirMarksAndOnlyOrdinaryColumnsCanBeDeleted) {
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(RowTitles(), (std::vector<std::string>{"Campus", "Notices", "Home"}));
    struct Case {
        int column;
        bool shown, open, trash, templateButton;
    } cases[] = {
        {71, true, true, true, false},
        {72, false, false, true, false},
        {73, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        CLCBase* row = screen->RowOf(c.column);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row, "Image_18"), c.shown);
        EXPECT_EQ(Shown(row, "Image_17"), c.open);
        // The space at the end belongs to the node's name; a lookup without it would ask for
        // another name.
        EXPECT_EQ(Shown(row, "trash "), c.trash);
        EXPECT_EQ(Shown(row, "Button_19_0"), c.templateButton);
        EXPECT_FALSE(Shown(row, "Panel_80"));
    }
}

// Both sides of the limit: with 44 columns the new-column button only raises the message, with 43
// it still opens the form for the last one.
TEST_F(ColumnManagement, AChannelTakesAtMostFortyFourColumns) {
    struct Case {
        int columns;
        bool opens;
    } cases[] = {{44, false}, {43, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        // The first case leaves its message in the recorder, while the second expects no message
        // at all.
        dialogs.boxes.clear();
        screen = OpenManagement(ManyColumns(c.columns));
        ASSERT_NE(screen, nullptr);
        TapLater("Button_19_0_0");
        EXPECT_EQ(screen->GetForm() != nullptr, c.opens);
        EXPECT_EQ(dialogs.boxTexts(), c.opens ? std::vector<std::string>{}
                                              : std::vector<std::string>{"@msg_news_max_column_count"});
        if (c.opens) {
            // A new column starts visible, open to articles and readable by all; the single reader
            // groups start unchecked. The cases of the saving test count their taps from this
            // state.
            EXPECT_TRUE(Checked("CheckBox_149") && Checked("CheckBox_149_0") && Checked("CheckBox_149_1"));
            EXPECT_FALSE(Checked("CheckBox_149_1_2") || Checked("CheckBox_149_1_2_3") ||
                         Checked("CheckBox_149_1_2_4"));
        }
        // The scene of this round goes away, and the step lets the change take effect, before the
        // next round pushes its own.
        harness.director().popScene();
        harness.step();
    }
}

// "All" and the single reader groups exclude each other; unchecking changes nothing else.
TEST_F(ColumnManagement, TheReaderBoxesExcludeEachOther) {
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    TapLater("Button_19_0_0");
    ASSERT_NE(screen->GetForm(), nullptr);
    // A new column starts with "all" checked, so this one tap has to set the group and clear
    // "all".
    TapInForm("CheckBox_149_1_2");
    EXPECT_TRUE(Checked("CheckBox_149_1_2"));
    EXPECT_FALSE(Checked("CheckBox_149_1"));
    // On and off again: the group checked earlier keeps its mark while this one comes and goes.
    TapInForm("CheckBox_149_1_2_4");
    TapInForm("CheckBox_149_1_2_4");
    EXPECT_FALSE(Checked("CheckBox_149_1_2_4"));
    EXPECT_TRUE(Checked("CheckBox_149_1_2"));
    // The other direction: "all" clears the group that was still checked.
    TapInForm("CheckBox_149_1");
    EXPECT_TRUE(Checked("CheckBox_149_1"));
    EXPECT_FALSE(Checked("CheckBox_149_1_2"));
    // A tap on a switch's label turns the switch.
    TapInForm("Label_34_0_0");
    EXPECT_FALSE(Checked("CheckBox_149"));
}

// The cases share one screen and run in order, yet do not build on each other: each reload answers
// with kColumns again, so column 72 is back to hidden and "Notices" after any save.
TEST_F(ColumnManagement, SavingChecksTheNameAndTheReadersFirst) {
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* name;
        int row;  // 0 a new column
        // The name typed over whatever the form holds. A new name is trimmed before it is checked
        // and sent, so two blanks count as empty and " Run " goes out as "Run"; an edited name
        // keeps its leading blank.
        std::string typed;
        // Taps toggle from the form's first state. For " Run " the first tap swaps "all" for one
        // group, the second adds another and the third closes the column to articles: colv 1, colc
        // 0, range 5. Column 72 needs one tap to become visible, and its range 6 goes back as it
        // was read.
        std::vector<const char*> taps;
        // The complete list of messages in the case. It is empty for the new column that is saved:
        // only an edit reports its success.
        std::vector<std::string> told;
        // Compared as a sequence, so the order of the fields counts as well as their values.
        NameValues sent;  // empty: nothing is sent
    } cases[] = {
        {"an empty name", 0, "  ", {}, {"@msg_news_enter_column_name"}, {}},
        {"one character", 0, "A", {}, {"@msg_news_column_name_length"}, {}},
        {"no readers", 0, "Sports", {"CheckBox_149_1"}, {"@msg_news_choose_column_range"}, {}},
        {"a new name trimmed, teachers and pupils",
         0,
         " Run ",
         {"CheckBox_149_1_2", "CheckBox_149_1_2_4", "CheckBox_149_0"},
         {},
         {{"chaid", "7"}, {"coln", "Run"}, {"colv", "1"}, {"colc", "0"}, {"range", "5"}}},
        {"an edited name as typed",
         72,
         " Notes",
         {"CheckBox_149"},
         {"@msg_news_mdf_column_success"},
         {{"chaid", "7"}, {"colid", "72"}, {"coln", " Notes"}, {"colv", "1"}, {"colc", "0"}, {"range", "6"}}},
        // Its hidden switch sends the layout's state: the home page takes no articles.
        {"the home page",
         73,
         "Front",
         {},
         {"@msg_news_mdf_column_success"},
         {{"chaid", "7"}, {"colid", "73"}, {"coln", "Front"}, {"colv", "1"}, {"colc", "0"}, {"range", "7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        if (c.row) {
            clock.advance(1000);
            tap(screen->RowOf(c.row));
        } else {
            TapLater("Button_19_0_0");
        }
        ASSERT_NE(screen->GetForm(), nullptr);
        // The switch for taking articles is hidden in the form of the home-page column and shown
        // for the others.
        EXPECT_EQ(Shown(screen->GetForm()->Tree(), "CheckBox_149_0"), c.row != 73);
        ASSERT_NO_FATAL_FAILURE(Fill(c.typed));
        for (const char* box : c.taps)
            TapInForm(box);
        const char* request = c.row ? "updColumnForChannel" : "createColumnForChannel";
        // Several cases use the same request, so only the growth of the count belongs to this one.
        const size_t before = Sent(request).size();
        // Reloading makes new row objects, so another address for row 71 shows that the list was
        // read again. The old pointer is only compared; the row behind it may no longer exist.
        const CLCBase* rowBefore = screen->RowOf(71);
        TapInForm("Button_19_0");
        if (c.sent.empty()) {
            // A request sent in spite of the message gets two steps to turn up before its absence
            // is checked.
            harness.steps(2);
            EXPECT_EQ(Sent(request).size(), before);
            EXPECT_NE(screen->GetForm(), nullptr);
            // A refused save leaves the form open, so it is closed by its own button; the check
            // after the branches then holds for both.
            TapInForm("Button_19_0_1");
        } else {
            // A saved column closes the pop-up and reads the columns again, which makes the rows anew.
            ASSERT_NO_FATAL_FAILURE(WaitForReply(request, before + 1, [&] {
                return screen->GetForm() == nullptr && screen->RowOf(71) != rowBefore;
            }));
            EXPECT_EQ(Sent(request).back().form, c.sent);
        }
        EXPECT_EQ(dialogs.boxTexts(), c.told);
        EXPECT_EQ(screen->GetForm(), nullptr);
    }
}

// The form is the user's only copy of the typed text, so a refusal by the service has to leave it
// open and filled.
TEST_F(ColumnManagement, ARefusedSaveKeepsThePopUpWithTheTypedName) {
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    // Replaces the success that OpenManagement set for this request, so it has to come after that
    // call.
    news.Reply("createColumnForChannel", R"({"result":1,"msg":"No"})");
    TapLater("Button_19_0_0");
    ASSERT_NO_FATAL_FAILURE(Fill("Sports"));
    TapInForm("Button_19_0");
    // With the form staying open, the message box is the visible sign that the refusal was
    // handled.
    ASSERT_NO_FATAL_FAILURE(
        WaitForReply("createColumnForChannel", 1, [&] { return !dialogs.boxes.empty(); }));
    ASSERT_NE(screen->GetForm(), nullptr);
    EXPECT_EQ(
        std::string(dynamic_cast<CLCEdit*>(named("TextField_103_1", screen->GetForm()->Tree()))->GetText()),
        "Sports");
}

// Dragging sends the order after every drag, also one that moved nothing; a deleted column leaves it.
TEST_F(ColumnManagement, DragsSendTheOrderAndADeletedColumnLeavesIt) {
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    // The last row is lifted and carried up over 72 and 71, which turns 71, 72, 73 into 73, 71,
    // 72.
    longPressDrag({centreOf(screen->RowOf(73)), centreOf(screen->RowOf(72)), centreOf(screen->RowOf(71))});
    ASSERT_NO_FATAL_FAILURE(WaitForReply("setColumnOrderForChannel", 1));
    EXPECT_EQ(Sent("setColumnOrderForChannel").back().form,
              (NameValues{{"chaid", "7"}, {"colid", "[73,71,72]"}}));
    // One point only: the row is lifted and put down where it was, and the unchanged order is
    // still posted as a second request.
    longPressDrag({centreOf(screen->RowOf(71))});
    ASSERT_NO_FATAL_FAILURE(WaitForReply("setColumnOrderForChannel", 2));
    EXPECT_EQ(Sent("setColumnOrderForChannel").back().form.back().second, "[73,71,72]");

    clock.advance(1000);
    tap(named("trash ", screen->RowOf(72)));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_is_delete_column"});
    dialogs.press(DialogAnswer::Ok);
    // The row goes once the reply is handled, not when the question is answered, so the wait looks
    // for both the request and the missing row.
    ASSERT_NO_FATAL_FAILURE(WaitForReply("delColumnById", 1, [&] { return screen->RowOf(72) == nullptr; }));
    EXPECT_EQ(Sent("delColumnById").back().form, (NameValues{{"colid", "72"}}));
    EXPECT_EQ(screen->RowOf(72), nullptr);
    // 72 is taken out of [73,71,72] and the dragged order of the others stays.
    EXPECT_EQ(screen->buildColumnOrderText(), "[73,71]");
    EXPECT_EQ(Sent("getColumnByChannel").size(), 1u) << "a delete reloads nothing";
}

// A list asked for before a delete was answered still holds the deleted column: it is asked for again, never
// shown.
TEST_F(ColumnManagement, AListReadBeforeADeleteNeverBringsTheColumnBack) {
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    // This reply is held back by the server. It carries the three columns as they were before the
    // delete.
    CannedReply stale = jsonReply(kColumns);
    stale.holdUntilReleased = true;
    server.on("POST", "/edunews/getColumnByChannel.ashx", stale);
    clock.advance(1000);
    // Saving column 71 unchanged is a way to make the screen ask for its list again; that second
    // request is the one that hangs.
    tap(screen->RowOf(71));
    TapInForm("Button_19_0");
    ASSERT_NO_FATAL_FAILURE(WaitForReply("getColumnByChannel", 2, [&] { return !screen->GetForm(); }));

    // Set while the held reply is still pending, so it answers only requests that come later. It
    // lacks column 72, as the service would after the delete.
    server.on("POST", "/edunews/getColumnByChannel.ashx",
              jsonReply(R"({"result":0,"data":[{"column_id":71,"column_name":"Campus","column_type":0},)"
                        R"({"column_id":73,"column_name":"Home","column_type":1}]})"));
    clock.advance(1000);
    tap(named("trash ", screen->RowOf(72)));
    dialogs.press(DialogAnswer::Ok);
    ASSERT_NO_FATAL_FAILURE(WaitForReply("delColumnById", 1, [&] { return screen->RowOf(72) == nullptr; }));
    // The old list arrives only now, after the delete has been answered.
    server.release();
    // The wait also ends when row 72 comes back, so that failure is reported by the check below
    // with its own text and not as a timeout. Otherwise it ends with the third list request
    // answered.
    ASSERT_TRUE(harness.stepUntil([&] {
        return screen->RowOf(72) || (Sent("getColumnByChannel").size() == 3 && !dialogs.IsWaitingBoxShown());
    }));
    // Two more steps give a late list the chance to bring the row back.
    harness.steps(2);
    EXPECT_EQ(screen->RowOf(72), nullptr) << "the stale list was shown";
    EXPECT_EQ(screen->buildColumnOrderText(), "[71,73]");
}

// The home-page button reads the stored page and opens the editor on it; a value that is not a page keeps
// the one read before.
TEST_F(ColumnManagement, TheHomePageButtonOpensTheEditorOnTheStoredPage) {
    std::string value;
    std::mutex valueMutex;
    // The handler reads `value` while the test body writes it between cases, so both sides take
    // the lock.
    server.on("GET", "/ssp/kv/pget.ashx", [&](const RecordedRequest&) {
        std::lock_guard<std::mutex> lock(valueMutex);
        CannedReply reply;
        // The stored page is JSON inside a JSON string, so its quotes have to be escaped or the
        // reply would not parse.
        reply.body = R"({"result":0,"value":")" + Escaped(value) + "\"}";
        return reply;
    });
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    // The order matters. Nothing stored opens the editor without a page, the second case gives it
    // a page, and the third expects that same page because "not a page" is dropped.
    struct Case {
        std::string stored;
        std::string opened;
    } cases[] = {
        {"", "7 73 Seven none"},
        {R"({"modeltype":1024})", R"(7 73 Seven {"modeltype":1024})"},
        {"not a page", R"(7 73 Seven {"modeltype":1024})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            std::lock_guard<std::mutex> lock(valueMutex);
            value = c.stored;
        }
        // The editor opens only after the stored value was read, so the wait looks for one more
        // line in `editors`.
        const size_t opened = editors.size();
        clock.advance(1000);
        tap(named("Button_19_0", screen->RowOf(73)));
        ASSERT_TRUE(
            harness.stepUntil([&] { return editors.size() == opened + 1 && !dialogs.IsWaitingBoxShown(); }));
        EXPECT_EQ(editors.back(), c.opened);
        // The key ends in the channel's id, 7, not in the column's.
        EXPECT_EQ(server.requestsTo("/ssp/kv/pget.ashx").back().queryValue("key"), "newshomepage_7");
        // Back on the list, the columns are read again and their rows made anew.
        const CLCBase* rowBefore = screen->RowOf(73);
        harness.director().popScene();
        ASSERT_TRUE(harness.stepUntil([&] { return screen->RowOf(73) && screen->RowOf(73) != rowBefore; }));
    }
}

}  // namespace

namespace {

// A lifted row keeps its place while the finger moves a little: the rows below stay where they are, so the
// finger is still over the lifted row and nothing changes places.
TEST_F(ColumnManagement, ALiftedRowKeepsItsPlaceUnderTheFinger) {
    screen = OpenManagement();
    ASSERT_NE(screen, nullptr);
    // World positions show a shift of a row within the list as well as a scroll of the whole list.
    const auto heights = [&] {
        std::vector<float> ys;
        for (int id : {71, 72, 73})
            ys.push_back(screen->RowOf(id)->convertToWorldSpace(cocos2d::CCPointZero).y);
        return ys;
    };
    const std::vector<float> before = heights();
    const cocos2d::CCPoint finger = centreOf(screen->RowOf(71));
    // Press, let the clock run on and step: this makes a long press, which lifts the row before
    // the finger moves.
    harness.touchBegin(finger);
    harness.step();
    clock.advance(1000);
    harness.step();
    // Small moves of 9 units in all. The heights are compared exactly, since the other rows are
    // not to move even slightly.
    for (float down : {3.0f, 6.0f, 9.0f}) {
        harness.touchMove(cocos2d::CCPoint(finger.x, finger.y - down));
        harness.step();
        EXPECT_EQ(heights(), before) << down;
    }
    harness.touchEnd(cocos2d::CCPoint(finger.x, finger.y - 9));
    harness.step();
    EXPECT_EQ(screen->buildColumnOrderText(), "[71,72,73]");
    // Putting the row down has to leave it visible in the list.
    EXPECT_TRUE(screen->RowOf(71)->isVisible());
}

}  // namespace
