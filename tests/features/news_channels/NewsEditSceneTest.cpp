/*
 * Drives the article editor through its controls, found by name, and checks the labels it shows,
 * the boxes it raises and the forms it sends to the test server. A test opens the news home,
 * pushes an editor on top of it and waits for the column list, which the server builds from a
 * member of the fixture that the test can change. Scene changes and replies only move on while the
 * harness steps, so checks on them follow a step or a bounded wait. Boxes and recorded requests
 * pile up, which is why the helpers clear the former and tests compare counts of the latter. A
 * second fixture adds picture files and cover slots, and tests with case tables pop their scenes
 * before the next case.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsEditCovers.h"
#include "features/news_channels/vqNewsEditScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsRangeScene.h"
#include "features/news_channels/vqNewsSetSendToScene.h"
#include "runtime/vqReturnRecord.h"
#include "testing/ListRows.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace vqtest;
using Editor = vqNewsEditScene;

// One column as the service would report it. The defaults describe an ordinary column: it takes
// contributions, all readers see it (mask 7) and its type is 0. So {7, 32, "News", 1, 5} differs
// from a plain column only in its reader mask.
struct Column {
    int channel;
    int id;
    const char* name;
    int contribute = 1;
    int range = 7;
    int type = 0;
};

// Writes the service's reply by hand, keeping the order of the columns, since the editor's choice
// of a first column depends on it. An empty list gives {"result":0,"data":[]}, a success without
// columns. Names go in unescaped, so a test's column name must hold no quote or backslash.
std::string ColumnsReply(const std::vector<Column>& columns) {
    std::string data = R"({"result":0,"data":[)";
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // The comma goes before each element but the first, so the array has no trailing one. The
        // explicit std::string makes the first + a string concatenation, as two character pointers
        // cannot be added.
        data += (i ? "," : "") + std::string(R"({"channel_id":)") + std::to_string(c.channel) +
                R"(,"column_id":)" + std::to_string(c.id) + R"(,"column_name":")" + c.name +
                R"(","column_type":)" + std::to_string(c.type) + R"(,"if_contribute":)" +
                std::to_string(c.contribute) + R"(,"range":)" + std::to_string(c.range) + "}";
    }
    return data + "]}";
}

// Fixture for the editor's tests. The server's handler captures this object and reads the columns
// when a request comes, so a test may replace them after the home has opened, and the next editor
// sees the new ones.
class NewsEditor : public NewsChannelFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~NewsEditor() override { server.stop(); }
    void SetUp() override {
        NewsChannelFixture::SetUp();
        // The columns of the channel asked for.
        server.on("POST", "/edunews/getColumnListByUser.ashx", [this](const RecordedRequest& request) {
            // A missing or non-numeric channel becomes 0 through atoi, which matches none of the
            // columns used here and so gives an empty list.
            const int channel = std::atoi(request.formValue("chaid").c_str());
            std::vector<Column> kept;
            for (const Column& column : columns)
                if (column.channel == channel || answerAnyChannel)
                    kept.push_back(column);
            return jsonReply(ColumnsReply(kept));
        });
    }
    // Writes straight into the user settings that the editor reads its defaults from. It must run
    // before the editor is opened to have an effect on its first choice.
    void Store(const char* key, int value) {
        GetSettingsDocumentServices().GetUserSettingsDocument()->setInt(key, value);
    }
    // An absent key reads as 0, so a test should store and expect values other than 0 to tell the
    // two apart.
    int Stored(const char* key) {
        return GetSettingsDocumentServices().GetUserSettingsDocument()->getInt(key, 0);
    }
    // The editor pushed for the article in that mode, once its columns came.
    Editor* OpenEditor(const vqNewsItemInfo& article = vqNewsItemInfo(), int mode = Editor::kNew) {
        Editor* editor = Editor::create();
        if (!editor)
            return nullptr;
        // The article and mode are handed over before the scene is pushed, so the editor already
        // knows them when it enters and asks for its columns.
        editor->setEditedNews(article, mode, 0);
        harness.director().pushScene(CEasyScene::SceneHolding(editor));
        harness.step();
        // The labels and the chosen column depend on the reply to the column request. Without this
        // wait a test could read the screen before a column was taken.
        EXPECT_TRUE(harness.stepUntil([&] { return !editor->IsAwaitingColumns(); }));
        // Boxes raised while opening are dropped, so a test that compares the whole list of box
        // texts sees only what its own actions caused.
        dialogs.boxes.clear();
        return editor;
    }
    // True once a box is up and the waiting display has gone. A box left from an earlier action
    // would satisfy this at once, so the list has to be cleared before the press whose answer is
    // awaited.
    bool Answered() { return !dialogs.boxes.empty() && !dialogs.waitingShown; }
    std::string Label(const char* name, const char* row) {
        CLCBase* panel = FindInListRows(dynamic_cast<CLCListView*>(named("ListView_12")), row);
        auto* label = dynamic_cast<CLCText*>(panel ? panel->FindByName(name) : nullptr);
        return label ? label->text : "<none>";
    }
    std::string ChannelLabel() { return Label("Label_16_0_0", "Panel_85_0"); }
    std::string RangeLabel() { return Label("Label_16_0_0", "Panel_85"); }
    // Gives null when the list has no such row control or it is not an edit field. Callers use the
    // result directly, so the name must be one the open editor shows.
    CLCEdit* Field(const char* name) {
        return dynamic_cast<CLCEdit*>(FindInListRows(dynamic_cast<CLCListView*>(named("ListView_12")), name));
    }
    void Press(const char* button) { click(CLCBase::AsControl(named(button))); }
    // Collects both kinds of save, additions first and updates after them, whatever order they
    // arrived in. Index 1 is the later update only because the test that reads it has made exactly
    // one addition before.
    std::vector<RecordedRequest> Saves() {
        std::vector<RecordedRequest> saves = server.requestsTo("/edunews/addNewInfo.ashx");
        for (const RecordedRequest& update : server.requestsTo("/edunews/updateNewsInfo.ashx"))
            saves.push_back(update);
        return saves;
    }
    // Keeps the order in which the fields were sent, so a comparison also catches a field that
    // moved, not just one that is missing.
    static std::vector<std::string> Names(const RecordedRequest& request) {
        std::vector<std::string> names;
        for (const auto& field : request.form)
            names.push_back(field.first);
        return names;
    }

    // Channel 7 has two columns and channel 12 has one, which lets tests tell a changed column
    // from a changed channel. "News" has reader mask 5, the others the default 7.
    std::vector<Column> columns{{7, 31, "Life"}, {7, 32, "News", 1, 5}, {12, 41, "City"}};
    // When set, the server ignores the channel asked for and returns the whole list, which lets a
    // test feed the editor columns that belong elsewhere.
    bool answerAnyChannel = false;
};

// A new editor takes the home's first channel and its first usable column; the range row shows the
// column's readers, then every level of the mask.
TEST_F(NewsEditor, ANewArticleTakesTheFirstChannelAndColumn) {
    struct Case {
        // A bit mask of reader groups. Mask 2 reads "Parent" and mask 5, which is 4 + 1, reads
        // "Teacher Student"; 7 sets all three bits and is shown as one word, and 0 has a word of
        // its own.
        int range;
        const char* readers;
    } cases[] = {{7, "All"}, {5, "Teacher Student"}, {0, "None"}, {2, "Parent"}};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readers);
        columns = {{7, 31, "Life", 1, c.range}};
        ASSERT_NE(OpenEditor(), nullptr);
        EXPECT_EQ(ChannelLabel(), "Seven-Life");
        // The part before the semicolon comes from the column's mask. The part after it is the
        // article's own level mask, which stays full here while the column's mask changes.
        EXPECT_EQ(RangeLabel(), std::string(c.readers) + "; Pre Pri Jun Voc Sen Col");
        harness.director().popScene();
        harness.step();
    }
}

// The stored defaults choose channel and column; an article being edited keeps its own channel, and in
// the manager's mode its own column too.
TEST_F(NewsEditor, StoredDefaultsAndTheArticleChooseChannelAndColumn) {
    // In the stored fields 0 stands for no default. An article channel of -1 marks a new article,
    // which the loop also gives an empty id.
    struct Case {
        const char* name;
        int storedChannel, storedColumn;
        int articleChannel, articleColumn, mode;
        const char* label;
    } cases[] = {
        {"nothing stored", 0, 0, -1, -1, Editor::kNew, "Seven-Life"},
        {"a stored channel", 12, 0, -1, -1, Editor::kNew, "Twelve-City"},
        {"a stored column", 0, 32, -1, -1, Editor::kNew, "Seven-News"},
        {"a stored channel no longer followed", 99, 0, -1, -1, Editor::kNew, ""},
        {"the manager edits in the article's column", 0, 31, 7, 32, Editor::kManager, "Seven-News"},
        {"an own draft in another channel", 7, 0, 12, 41, Editor::kOwnDraft, "Twelve-City"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are written in each pass, zeros included, so a default from the case before
        // cannot carry over into this one.
        Store("news_def_channel", c.storedChannel);
        Store("news_def_column", c.storedColumn);
        vqNewsItemInfo article;
        article.newsId = c.articleChannel == -1 ? "" : "n-1";
        article.channelId = c.articleChannel;
        article.columnId = c.articleColumn;
        article.title = "Old";
        ASSERT_NE(OpenEditor(article, c.mode), nullptr);
        // Stored and article values disagree on purpose in the last two cases. The manager has 31
        // stored but the article's 32 wins, giving "Seven-News"; the draft has channel 7 stored
        // but its own 12 wins, giving "Twelve-City". A stored channel 99 leaves the label empty
        // rather than falling back to the first channel.
        EXPECT_EQ(ChannelLabel(), c.label);
        harness.director().popScene();
        harness.step();
    }
}

// Only the manager of a channel may write to its columns that take no contributions.
TEST_F(NewsEditor, ColumnsWithoutContributionsAreTheManagers) {
    // The order matters. A reader must pass over "Closed", which takes no contributions, and also
    // "Home page", which takes them but is of type 1, before reaching "Open". The manager stops at
    // the first entry, so this list says nothing on how type 1 is treated for a manager.
    columns = {{7, 31, "Closed", 0}, {7, 33, "Home page", 1, 7, 1}, {7, 32, "Open"}};
    for (bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "manager" : "reader");
        ASSERT_NO_FATAL_FAILURE(OpenHome(manager));
        ASSERT_NE(OpenEditor(), nullptr);
        EXPECT_EQ(ChannelLabel(), manager ? "Seven-Closed" : "Seven-Open");
        // Goes below the home as well, because the next pass opens a home of its own with the
        // other role.
        harness.director().popToRootScene();
        harness.step();
    }
}

// Save checks the column and the title, sends the form in its order with the abstract on one line, adds
// a new article and updates it once the service named it.
TEST_F(NewsEditor, SaveAddsThenUpdatesTheArticle) {
    news.Reply("addNewInfo", R"({"result":0,"msg":"n-77"})");
    news.Reply("updateNewsInfo", R"({"result":0,"msg":"done"})");
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    ASSERT_NE(OpenEditor(), nullptr);
    // A title of blanks counts as no title: the press is refused with a box and no request leaves
    // the editor.
    Field("TextField_103")->SetText("   ");
    Press("Button_19_0_0");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_enter_news_title"});
    EXPECT_TRUE(Saves().empty());

    // The refusal's box goes, so that only the save's answer counts.
    dialogs.boxes.clear();
    Field("TextField_103")->SetText(" Sports day ");
    Field("TextField_103_0")->SetText("Office");
    // Line breaks and tabs are taken out, not turned into spaces, so this text is expected as
    // "Onetwothree".
    Field("TextField_103_0_1")->SetText("One\r\ntwo\tthree");
    Press("Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return Saves().size() == 1 && Answered(); }))
        << ::testing::PrintToString(dialogs.boxTexts()) << Saves().size() << dialogs.waitingShown;
    // A copy, because Saves() returns a temporary list and a reference into it would dangle after
    // this line.
    const RecordedRequest added = Saves()[0];
    EXPECT_EQ(added.path, "/edunews/addNewInfo.ashx");
    EXPECT_EQ(Names(added), (std::vector<std::string>{"chaid", "colid", "range", "title", "nsour", "nimg",
                                                      "nabst", "nvote", "ngood", "ndet"}));
    EXPECT_EQ(added.formValue("chaid"), "7");
    EXPECT_EQ(added.formValue("colid"), "31");
    // This is the article's level mask with all six levels, 1 + 2 + 4 + 8 + 16 + 32 = 63, and not
    // the column's reader mask, which is 7.
    EXPECT_EQ(added.formValue("range"), "63");
    // The title was typed with a blank at each end, and both are gone in the form.
    EXPECT_EQ(added.formValue("title"), "Sports day");
    EXPECT_EQ(added.formValue("nabst"), "Onetwothree");
    EXPECT_EQ(added.formValue("nimg"), "");
    EXPECT_EQ(added.formValue("nvote"), "1");
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_save_news_success");
    // A scene carries its controller as its user object. Finding the editor there also shows that
    // it is still the running screen after the save was answered.
    auto* editor = dynamic_cast<Editor*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetEditedNews().newsId, "n-77");

    // The success box of the first save would otherwise make Answered() true before the second
    // save has been answered.
    dialogs.boxes.clear();
    Press("Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return Saves().size() == 2 && Answered(); }));
    EXPECT_EQ(Saves()[1].path, "/edunews/updateNewsInfo.ashx");
    EXPECT_EQ(Saves()[1].formValue("newsid"), "n-77");
    // The update's reply has the message "done". It must not replace the id, which is taken from
    // the reply to an addition only.
    EXPECT_EQ(editor->GetEditedNews().newsId, "n-77");
    // Confirming the success box is what closes the editor. The pointer is only compared
    // afterwards, never followed, since the editor may be gone by then.
    dialogs.press(DialogAnswer::Ok);
    EXPECT_TRUE(
        harness.stepUntil([&] { return harness.director().getRunningScene()->getUserObject() != editor; }));
}

// A save reply that names no usable id keeps the article new; a failed reply keeps the editor open.
TEST_F(NewsEditor, ASaveReplyWithoutAUsableIdKeepsTheArticleNew) {
    struct Case {
        const char* reply;
        // Whether the success box is expected. An odd id does not make the save a failure: the
        // first two replies have result 0 and count as saved, although the id stays empty in all
        // three cases. The \n in the raw string is a JSON escape, so the parsed id contains a real
        // line break.
        bool saved;
    } cases[] = {{R"({"result":0,"msg":"bad\nid"})", true},
                 {R"({"result":0,"msg":""})", true},
                 {R"({"result":3,"msg":"no"})", false}};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        news.Reply("addNewInfo", c.reply);
        Editor* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        Field("TextField_103")->SetText("Title");
        // Requests recorded in earlier cases stay in the list, so the wait looks for one more than
        // there were.
        const size_t before = Saves().size();
        Press("Button_19_0_0");
        ASSERT_TRUE(harness.stepUntil([&] { return Saves().size() == before + 1 && Answered(); }));
        harness.step();
        EXPECT_EQ(editor->GetEditedNews().newsId, "");
        const std::vector<std::string> texts = dialogs.boxTexts();
        EXPECT_EQ(!texts.empty() && texts.back() == "@msg_news_save_news_success", c.saved);
        // Returns to a fixed depth instead of popping once, so the next case starts from the same
        // stack however many scenes this one left above it.
        harness.director().popToSceneStackLevel(2);
        harness.step();
    }
}

// Back leaves at once or asks, by mode and by what was typed.
TEST_F(NewsEditor, BackAsksWhenSomethingWouldBeLost) {
    struct Case {
        int mode;
        const char* typed;  // into the title, or none
        const char* asks;   // or none
    } cases[] = {{Editor::kNew, nullptr, nullptr},
                 {Editor::kNew, "T", "@msg_news_change_sure_leave"},
                 {Editor::kOwnDraft, "T", "@msg_news_change_sure_leave"},
                 {Editor::kManager, nullptr, "@msg_news_sure_leave"},
                 {Editor::kAuditor, nullptr, "@msg_news_sure_leave"},
                 {Editor::kForAuthor, "T", nullptr}};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.typed ? " typed" : ""));
        vqNewsItemInfo article;
        // Every mode but the new one edits an existing article, which needs a channel of its own;
        // -1 leaves the choice to the editor.
        article.channelId = c.mode == Editor::kNew ? -1 : 7;
        Editor* editor = OpenEditor(article, c.mode);
        ASSERT_NE(editor, nullptr);
        // The save button shows for modes numbered below kManager, so the expectation depends on
        // the order of the mode constants. A mode added or moved there changes what this line
        // demands.
        EXPECT_EQ(CLCBase::AsControl(named("Button_19_0_0"))->isVisible(), c.mode < Editor::kManager);
        if (c.typed)
            Field("TextField_103")->SetText(c.typed);
        Press("Button_back");
        harness.step();
        // The complete list is compared, so a case that should leave silently fails if any box
        // appears, and a case that should ask fails if it asks twice.
        EXPECT_EQ(dialogs.boxTexts(), c.asks ? std::vector<std::string>{c.asks} : std::vector<std::string>{});
        // For the modes that ask, leaving happens after the confirmation. Those that do not ask
        // must already have left after the step above.
        if (c.asks) {
            dialogs.press(DialogAnswer::Ok);
            harness.step();
        }
        EXPECT_NE(harness.director().getRunningScene()->getUserObject(), editor);
    }
}

// Adds what the cover tests need: picture files on disk, and a way to play the part of the picture
// chooser by handing its result to the editor.
class NewsEditorCovers : public NewsEditor {
protected:
    // Writes into the directory that QUILLAN_HOME names, so that variable must be set when the
    // test runs. The stream is a temporary, closed at the end of its statement, so the file is
    // complete before its path is returned. The same name overwrites the earlier file.
    std::string WritePicture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = std::filesystem::path(std::getenv("QUILLAN_HOME")) / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // A one-frame PNG in a single colour. The tests care about its size and that it does not move,
    // not about its content.
    static std::vector<std::uint8_t> Still(int width, int height) {
        return enginetest::makePng(width, height, [](int, int) {
            return enginetest::Rgba{200, 80, 40, 255};
        });
    }
    // A tap on the slot's picture, then the pop-up's local picture.
    void PickInto(Editor* editor, int slot) {
        tap(editor->GetCovers()->SlotImage(slot));
        // A fatal assertion leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(editor->GetCovers()->IsPicking());
        if (cocos2d::CCNode* pick = named("Button_4"))
            tap(pick);
    }
    // Delivers a chosen path as if the chooser had closed with it. A slot must have been tapped
    // first, since the record itself does not say which slot it is for.
    void Return(Editor* editor, const std::string& path) {
        vqReturnRecord picked;
        picked.type = 2;
        picked.hasData = true;
        picked.data = path;
        static_cast<CEasyScene*>(editor)->OnReturnBuf(picked);
        harness.steps(2);
    }
};

// The add button gives three slots; a picked picture must be still and at least 300 x 200, is taken as it
// is when exactly 3:2 and clipped otherwise; a refused one leaves the slot as it was.
TEST_F(NewsEditorCovers, PicturesAreCheckedAndARefusalKeepsTheSlot) {
    // 600 x 400 is exactly 3:2, as 600 * 2 = 400 * 3 = 1200. With 601 the products are 1200 and
    // 1203, so one extra row is enough to need clipping. 299 x 1000 fails on width alone, and the
    // two-frame GIF has a good size, so only its movement can be the cause of its refusal.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* refusal;
        bool clipped;
    } cases[] = {
        {"wide.png", Still(600, 400), nullptr, false},
        {"tall.png", Still(600, 401), nullptr, true},
        {"narrow.png", Still(299, 1000), "@msg_news_pic_pix_too_low", false},
        {"moving.gif", enginetest::makeGif(600, 400, {{0, 0, 600, 400, 1, 10}, {0, 0, 600, 400, 2, 10}}),
         "@msg_no_dynamic_img", false},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        // The row with the add button gives way to the row of cover slots, so the button must no
        // longer be found after this click.
        click(CLCBase::AsControl(
            FindInListRows(dynamic_cast<CLCListView*>(named("ListView_12")), "Button_19_0_0_0")));
        ASSERT_NE(editor->GetCovers()->CoverRow(), nullptr);
        EXPECT_EQ(FindInListRows(dynamic_cast<CLCListView*>(named("ListView_12")), "Button_19_0_0_0"),
                  nullptr);
        // The slot holds a picture from before.
        ASSERT_NO_FATAL_FAILURE(PickInto(editor, 0));
        // 900 x 600 is also exactly 3:2, so this picture goes into the slot without the crop
        // screen. Its cover text is the state that a refusal has to preserve.
        Return(editor, WritePicture("before.png", Still(900, 600)));
        ASSERT_TRUE(harness.stepUntil([&] { return editor->GetCovers()->IsFilled(0); }));
        const std::string before = editor->GetCovers()->BuildCoverJson();

        ASSERT_NO_FATAL_FAILURE(PickInto(editor, 0));
        // Remembered to recognise the crop screen, which shows as a different running scene.
        cocos2d::CCScene* shown = harness.director().getRunningScene();
        editor->clipRequired = true;
        dialogs.boxes.clear();
        Return(editor, WritePicture(c.name, c.bytes));
        // Waits for whichever outcome comes first: a refusal box, the crop screen or a new cover
        // text. The checks below then decide whether it was the right one for the case.
        EXPECT_TRUE(harness.stepUntil([&] {
            return !dialogs.boxes.empty() || harness.director().getRunningScene() != shown ||
                   editor->GetCovers()->BuildCoverJson() != before;
        }));
        EXPECT_EQ(dialogs.boxTexts(),
                  c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
        EXPECT_EQ(harness.director().getRunningScene() != shown, c.clipped) << "the crop screen";
        // Holds in all four cases. When the crop screen opens, the slot still has the picture from
        // before, as nothing has been clipped yet.
        EXPECT_TRUE(editor->GetCovers()->IsFilled(0));
        if (c.refusal) {
            EXPECT_EQ(editor->GetCovers()->BuildCoverJson(), before);
        } else if (!c.clipped) {
            EXPECT_NE(editor->GetCovers()->BuildCoverJson(), before);
        }
        // The clipped case has the crop screen on top of the editor while the others have only the
        // editor, so a single pop would not fit them all.
        harness.director().popToSceneStackLevel(2);
        harness.step();
    }
}

// The cover text numbers the filled slots; a stored plain address fills the first slot only.
TEST_F(NewsEditorCovers, TheCoverTextNumbersTheFilledSlots) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<int> deleted;  // slots emptied by their delete mark
        // Null means that the text cannot be compared as a whole and is read back and checked by
        // its parts instead.
        const char* text;
    } cases[] = {
        {"first and third",
         R"({"name1":"a.png","w1":600,"h1":400,"name3":"c.png","w3":300,"h3":200})",
         {},
         R"({"name1":"a.png","w1":600,"h1":400,"name2":"c.png","w2":300,"h2":200})"},
        {"all deleted", R"({"name1":"a.png","w1":600,"h1":400})", {0}, ""},
        {"the middle deleted",
         R"({"name1":"a.png","w1":1,"h1":2,"name2":"b.png","w2":3,"h2":4,"name3":"c.png","w3":5,"h3":6})",
         {1},
         R"({"name1":"a.png","w1":1,"h1":2,"name2":"c.png","w2":5,"h2":6})"},
        // Its size is the shown picture's, which this test does not fix.
        {"a plain address", "http://127.0.0.1:1/p.png", {}, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqNewsItemInfo article;
        article.newsId = "n-1";
        article.channelId = 7;
        article.titleImage = c.stored;
        Editor* editor = OpenEditor(article, Editor::kOwnDraft);
        ASSERT_NE(editor, nullptr);
        for (int slot : c.deleted) {
            // The delete mark sits inside the slot's own picture control and must be visible on a
            // filled slot before it can be tapped.
            CLCBase* mark = editor->GetCovers()->SlotImage(slot)->FindByName("Image_44");
            ASSERT_TRUE(mark->isVisible());
            tap(mark);
        }
        if (c.text) {
            // Numbers follow the filled slots without gaps, each keeping its own size: with the
            // second of three deleted, name3 with 5 x 6 is written as name2 with w2 5 and h2 6.
            // With no slot filled the text is empty, not an empty object.
            EXPECT_EQ(editor->GetCovers()->BuildCoverJson(), c.text);
        } else {
            const vqNewsTitleImages written = vqNewsTitleImages::Read(editor->GetCovers()->BuildCoverJson());
            ASSERT_EQ(written.pictures.size(), 1u);
            EXPECT_TRUE(written.isSet);
            EXPECT_EQ(written.pictures[0].address, c.stored);
            EXPECT_FALSE(editor->GetCovers()->IsFilled(1) || editor->GetCovers()->IsFilled(2));
        }
        harness.director().popScene();
        harness.step();
    }
}

// Covers that came with the article are sent back as they are and never read from disk: only a picture
// picked in this editor is uploaded.
TEST_F(NewsEditorCovers, OnlyPicturesPickedHereAreUploaded) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    vqNewsItemInfo article;
    article.newsId = "n-1";
    article.channelId = 7;
    article.title = "Old";
    // The file really exists and has an accepted size, so a missing upload cannot be explained by
    // a picture that could not be read.
    const std::string local = WritePicture("secret.png", Still(600, 400));
    article.titleImage = R"({"name1":")" + local + R"(","w1":600,"h1":400})";
    news.Reply("updateNewsInfo", R"({"result":0,"msg":"ok"})");
    Editor* editor = OpenEditor(article, Editor::kOwnDraft);
    ASSERT_NE(editor, nullptr);
    Press("Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return Saves().size() == 1 && Answered(); }));
    // The stored text must come back character for character, with the local path still in it.
    EXPECT_EQ(Saves()[0].formValue("nimg"), article.titleImage);
    EXPECT_TRUE(server.requestsTo("/ssp/oss/getsts.ashx").empty());
}

// The level chooser shows the mask and refuses no level at all; OK hands the levels to the editor.
TEST_F(NewsEditor, TheLevelChooserNeedsOneLevel) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    tap(FindInListRows(dynamic_cast<CLCListView*>(named("ListView_12")), "Panel_85"));
    harness.step();
    auto* chooser =
        dynamic_cast<Editor::vqNewsRangeScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(chooser, nullptr);
    // The chooser starts from the editor's mask, which is full for a new article.
    EXPECT_EQ(chooser->checkedMask(), 63);
    auto* list = dynamic_cast<CLCListView*>(named("ListView_45"));
    std::vector<CLCBase*> levels;
    for (CLCBase* row : ListRowControls(list))
        if (row->layoutOrder == Editor::vqNewsRangeScene::kLevelRow)
            levels.push_back(row);
    ASSERT_EQ(levels.size(), 6u);
    // Every row starts checked, so one tap on each clears them all and brings the mask from 63
    // down to 0.
    for (CLCBase* row : levels)
        tap(row);
    EXPECT_EQ(chooser->checkedMask(), 0);
    Press("Button_22");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_select_column_range_erro"});
    // The refusal must leave the chooser open with its rows intact, as the same row pointers are
    // tapped again below.
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), chooser);
    tap(levels[1]);
    tap(levels[3]);
    Press("Button_22");
    harness.step();
    // Row i stands for bit i, so rows 1 and 3 give 2 + 8 = 10, shown as "Pri Voc". The readers'
    // part stays "All" because it belongs to the column.
    EXPECT_EQ(editor->levelMask, 10);
    EXPECT_EQ(RangeLabel(), "All; Pri Voc");
}

// The channel chooser: the checked channel asks for nothing, columns closed to contributions get no row,
// OK stores the column and the editor takes the channel's columns.
TEST_F(NewsEditor, TheChannelChooserStoresTheColumnAndHandsTheChannelBack) {
    columns = {{7, 31, "Life"}, {7, 34, "Closed", 0}, {12, 41, "City"}, {12, 42, "Town"}};
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    tap(FindInListRows(dynamic_cast<CLCListView*>(named("ListView_12")), "Panel_85_0"));
    harness.step();
    auto* chooser =
        dynamic_cast<Editor::vqNewsSetSendToScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(chooser, nullptr);
    // Collects the rows afresh on each call, since choosing another channel changes the list and
    // pointers kept from before might no longer be valid.
    auto rowsOf = [&](int order) {
        std::vector<CLCBase*> rows;
        for (CLCBase* row : ListRowControls(dynamic_cast<CLCListView*>(named("ListView_45"))))
            if (row->layoutOrder == order)
                rows.push_back(row);
        return rows;
    };
    ASSERT_TRUE(harness.stepUntil([&] { return !chooser->IsAwaitingColumns(); }));
    // The home was opened as a manager, yet "Closed" has no row here. This differs from the
    // editor's own first choice, which does let a manager take such a column.
    EXPECT_EQ(rowsOf(Editor::vqNewsSetSendToScene::kColumnRow).size(), 1u);
    // Counts the requests made so far by the editor and the chooser, so that the tap on the
    // channel already checked can be shown to add none.
    const size_t asked = server.requestsTo("/edunews/getColumnListByUser.ashx").size();
    ASSERT_EQ(rowsOf(Editor::vqNewsSetSendToScene::kChannelRow).size(), 2u);
    tap(rowsOf(Editor::vqNewsSetSendToScene::kChannelRow)[0]);
    harness.step();
    EXPECT_EQ(server.requestsTo("/edunews/getColumnListByUser.ashx").size(), asked);

    tap(rowsOf(Editor::vqNewsSetSendToScene::kChannelRow)[1]);
    ASSERT_TRUE(harness.stepUntil([&] { return !chooser->IsAwaitingColumns(); }));
    ASSERT_EQ(rowsOf(Editor::vqNewsSetSendToScene::kColumnRow).size(), 2u);
    tap(rowsOf(Editor::vqNewsSetSendToScene::kColumnRow)[1]);
    Press("Button_22");
    // Row 1 of channel 12 is "Town" with id 42. The second column is picked on purpose: the first
    // would also be the editor's choice without any stored default.
    EXPECT_EQ(Stored("news_def_column"), 42);
    ASSERT_TRUE(
        harness.stepUntil([&] { return harness.director().getRunningScene()->getUserObject() == editor; }));
    // Coming back with another channel makes the editor load columns again, so the label is read
    // only after that second wait.
    ASSERT_TRUE(harness.stepUntil([&] { return !editor->IsAwaitingColumns(); }));
    EXPECT_EQ(ChannelLabel(), "Twelve-Town");
}

// A kept column always belongs to the editor's channel: columns of another channel in the reply are not
// taken, so the article cannot go to a channel the label does not show.
TEST_F(NewsEditor, ColumnsOfAnotherChannelAreNotTaken) {
    answerAnyChannel = true;
    columns = {{7, 31, "Life"}};
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    // The editor asks for channel 12 but the reply holds a column of channel 7. The label then
    // shows the channel's name alone, with no dash and column.
    Store("news_def_channel", 12);
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_EQ(ChannelLabel(), "Twelve");
    // A title is filled in so that the refusal below can come only from the missing column.
    Field("TextField_103")->SetText("Title");
    Press("Button_19_0_0");
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_choose_column"});
    EXPECT_TRUE(Saves().empty());
}

// The content editor's page title fills the title field; its other events leave the field alone.
TEST_F(NewsEditor, OnlyTheContentsPageTitleFillsTheTitle) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetContentEditor(), nullptr);
    Field("TextField_103")->SetText("Mine");
    char other[] = "not a title";
    // The event carries text just as the title event does, so the field staying as it was shows
    // that the kind of event decides, not the presence of text.
    editor->GetContentEditor()->Fire(CMultiContentEdit::kEventItemMade, other, nullptr);
    EXPECT_STREQ(Field("TextField_103")->GetText(), "Mine");
    char title[] = "Spring fair";
    // The page title replaces a title already typed, not only an empty one.
    editor->GetContentEditor()->Fire(CMultiContentEdit::kEventPageTitle, title, nullptr);
    EXPECT_STREQ(Field("TextField_103")->GetText(), "Spring fair");
}

}  // namespace
