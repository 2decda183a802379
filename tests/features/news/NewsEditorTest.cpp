/*
 * Drives the news editor and its pickers through their controls and checks the dialogs shown and
 * the requests sent, with the news service replaced by a fake. Most tests push the portal's home
 * screen first, wait until it has loaded columns and segments, and push the editor on top of it;
 * the editor closes itself when no home is there. Replies have to be set before the screen that
 * asks for them, and the harness has to be stepped before a pushed or closed screen counts. Dialog
 * boxes and recorded requests pile up during a test, so tests that loop clear the boxes or compare
 * counts. Two further tests check plain text conversions without opening a screen.
 */
#include "app/public/CResourceRef.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsCoverImages.h"
#include "features/news/public/vqNewsFormatIdentity.h"
#include "features/news/vqNewsDetailsScreens.h"
#include "features/news/vqNewsEditPicker.h"
#include "features/news/vqNewsRangeScene.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsSetSendToScene.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoAuditLabelScene.h"
#include "features/news/vqNewsVqzoCommentScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "features/news/vqNewsVqzoMyNewsScene.h"
#include "features/news/vqNewsVqzoScrollImageScene.h"
#include "runtime/vqReturnRecord.h"
#include "testing/ListRows.h"
#include "tests/engine/core/TestPictures.h"
#include "tests/features/news/NewsFixture.h"
#include "tests/features/news/NewsServiceFake.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

// A null edit, or an edit without text, reads as "", because building a std::string from a null
// pointer is undefined.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}
using Editor = vqNewsVqzoEditScene;
using Range = vqNewsVqzoEditScene::vqNewsRangeScene;
using SendTo = vqNewsVqzoEditScene::vqNewsSetSendToScene;

constexpr const char* kContent = R"({"list":[{"type":10,"text":"Hello"}]})";

class NewsEditorTexts : public NewsFixture {};

// The identities add up from bits: 1 is pupils, and from 5 and 6 it follows that 4 is teachers and
// 2 parents. All three together, 7, read as one word instead of a list, and 0 gives an empty text.
TEST_F(NewsEditorTexts, ColumnIdentitiesReadAsTheirUserKinds) {
    struct Case {
        int identity;
        const char* text;
    } cases[] = {{7, "Everyone"}, {6, "Teachers Parents"}, {1, "Pupils"}, {5, "Teachers Pupils"}, {0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsFormatIdentity(c.identity), c.text) << c.identity;
}

TEST(NewsCoverTexts, NumberTheFilledSlotsWithoutGaps) {
    EXPECT_EQ(vqNewsCoverImagesJson({}), "");
    // The writer numbers by position in its input, so pictures from slots 1 and 3 become name1 and
    // name2. No pictures at all give "" and not an empty object.
    EXPECT_EQ(vqNewsCoverImagesJson({{"a", 600, 400}, {"c", 30, 20}}),
              R"({"name1":"a","w1":600,"h1":400,"name2":"c","w2":30,"h2":20})");
    // Reading, unlike writing, keeps the gaps: name1 and name3 fill the first and third slot and
    // leave the second empty. Text that is not valid JSON is taken whole as the first slot's name.
    // A size that is absent, negative or as large as 999999 reads as 0, while the picture itself
    // is kept.
    struct Case {
        const char* text;
        std::vector<std::string> slots;  // "" for an empty slot
    } cases[] = {
        {R"({"name1":"a","w1":6,"h1":4,"name3":"c"})", {"a 6x4", "", "c 0x0"}},
        {"plain.png", {"plain.png 0x0", "", ""}},
        {"{broken", {"{broken 0x0", "", ""}},
        {R"({"name2":"b","w2":999999,"h2":-3})", {"", "b 0x0", ""}},
    };
    for (const Case& c : cases) {
        const vqNewsCoverSlotPictures read = vqNewsReadCoverSlots(c.text);
        std::vector<std::string> slots;
        for (size_t i = 0; i < 3; ++i)
            slots.push_back(read.filled[i] ? read.slots[i].name + " " + std::to_string(read.slots[i].width) +
                                                 "x" + std::to_string(read.slots[i].height)
                                           : "");
        EXPECT_EQ(slots, c.slots) << c.text;
    }
}

// The values fit the replies set in SetUp: column 31 is "Life" and segment 5 is "Junior". Vote is
// off while good is on, so an editor that showed the default instead of the stored vote would be
// noticed.
vqNewsArticle Stored(int auditstate) {
    vqNewsArticle article;
    article.informationid = "a9";
    article.columnid = 31;
    article.title = "Old title";
    article.source = "Office";
    article.summary = "Short";
    article.auditstate = auditstate;
    article.context = "ctx9";
    article.segment = {5};
    article.text = kContent;
    article.vote = false;
    article.good = true;
    return article;
}

// Tests call OpenHome first and Open after it. Both work on the harness's scene stack, where the
// home lies under the editor and shows again when the editor closes.
class NewsEditor : public NewsFixture {
protected:
    // The replies must be in place before OpenHome, since the home screen loads them on its own.
    // The three columns differ on purpose: "Life" has the kinds of identity 6, "Staff" is a
    // contribution column for everyone, and "Quiet" has no user kind.
    void SetUp() override {
        NewsFixture::SetUp();
        news.Reply("GetColumnList", R"({"result":0,"data":[{"columnid":31,"name":"Life","identity":6},)"
                                    R"({"columnid":32,"name":"Staff","identity":7,"contribute":{"value":1}},)"
                                    R"({"columnid":33,"name":"Quiet","identity":0}]})");
        news.Reply("GetRecomInformationList", R"({"total":0,"data":[]})");
        news.Reply("GetSegmentDefine", R"({"result":0,"data":{"segments":[{"id":2,"name":"Primary"},)"
                                       R"({"id":5,"name":"Junior"},{"id":7,"name":"Senior"}]}})");
    }
    // Popping the scenes does not have to destroy the home at once, so this steps until it is no
    // longer registered. A home left over would be found by the next test, and the one that needs
    // no portal would then fail.
    void TearDown() override {
        harness.director().popToRootScene();
        EXPECT_TRUE(harness.stepUntil([] { return vqNewsVqzoHomeScene::Registered() == nullptr; }));
    }
    // The audit power is set before the home is created and is not taken back when auditor is
    // false. Within one test a call with false therefore has to come before one with true.
    void OpenHome(bool auditor) {
        if (auditor)
            session.powers[vqNewsVqzoHomeScene::kAuditApp] = {};
        vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::create(vqNewsVqzoHomeScene::kRecommendView);
        harness.director().pushScene(vqNewsScreens::InScene(home));
        harness.step();
        // Waits for the columns, the segments, the audit right and the end of the waiting box
        // together, because the editor takes its lists from the home. A failed ASSERT leaves just
        // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(harness.stepUntil([&] {
            return home->GetColumns().size() == 3 && home->GetSegments().size() == 3 &&
                   home->HoldsAuditRight() == auditor && !dialogs.IsWaitingBoxShown();
        }));
    }
    // A null article opens a new one. The screen is the scene's user object; the result is null
    // when no scene was made or when the screen is not an editor, so callers assert on it before
    // use.
    Editor* Open(const vqNewsArticle* article = nullptr, int mode = Editor::kOwn) {
        cocos2d::CCScene* scene = details.CreateEditor(article, mode);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<Editor*>(scene->getUserObject());
    }
    // Null when nothing runs or when the screen on top is of another type. Tests use it both ways:
    // to find a screen that opened and to see that one has closed.
    template <typename T>
    T* Top() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        return running ? dynamic_cast<T*>(running->getUserObject()) : nullptr;
    }
    static std::vector<CLCBase*> Rows(CEasyScene* screen, const char* list) {
        return ListRowControls(dynamic_cast<CLCListView*>(screen->FindControl(list)));
    }
    // The row of that name, or the control of that name in a row.
    CLCBase* Row(Editor* editor, const char* name) {
        // Two passes, so that a row of that name wins over a control of the same name inside an
        // earlier row. "Panel_85_0", for one, is no row itself and is found inside "Panel_39" by
        // the second pass.
        for (CLCBase* row : Rows(editor, "ListView_12"))
            if (row->name == name)
                return row;
        for (CLCBase* row : Rows(editor, "ListView_12"))
            if (CLCBase* found = row->FindByName(name))
                return found;
        return nullptr;
    }
    CLCEdit* Edit(Editor* editor, const char* name) { return dynamic_cast<CLCEdit*>(Row(editor, name)); }
    // "?" stands for a row or label that was not found, which keeps it apart from a label that is
    // there but empty.
    std::string Label(Editor* editor, const char* area) {
        CLCBase* row = Row(editor, area);
        auto* label = row ? FindChildAs<CLCText>(row, "Label_16_0_0") : nullptr;
        return label ? label->text : "?";
    }
    void AddText(Editor* editor) {
        vqJson item;
        // The same item type as in kContent. Its text "Body" is what later checks look for in the
        // preview and in the sent form.
        item.parse(R"({"type":10,"text":"Body"})");
        ASSERT_TRUE(editor->GetContentEditor()->AddItemFromJson(nullptr, &item, true));
    }
    // The new article's inputs: the column, a title and a text item.
    void FillIn(Editor* editor) {
        editor->SetColumn(31);
        Edit(editor, "TextField_103")->SetPlainText("A title");
        AddText(editor);
    }
    // Picks the creating and changing requests out of everything the fake recorded, in the order
    // they came, so the list requests of the home do not count. The result is a copy: a later save
    // shows up only in a new call.
    std::vector<RecordedRequest> Saves() {
        std::vector<RecordedRequest> saves;
        for (const RecordedRequest& request : news.Requests())
            if (request.formValue("m") == "CreateInformation" ||
                request.formValue("m") == "ModifyInformation")
                saves.push_back(request);
        return saves;
    }
    void Click(cocos2d::CCNode* root, const char* name) { click(CLCBase::AsControl(named(name, root))); }
    // Opens the cover row and the menu of the first slot, and picks a stored picture there.
    void PickCover(Editor* editor, int slot) {
        // The row "Panel_81_0" is there while the covers are folded; the click replaces it with
        // "Panel_81", which holds the three slots. With the covers already open the click is left
        // out.
        if (Row(editor, "Panel_81_0"))
            Click(editor, "Button_19_0_0_0");
        // The slot counts from 0 and must be at most 2, as it indexes this array unchecked.
        const char* names[] = {"Image_114", "Image_114_0", "Image_114_1"};
        tap(named(names[slot], Row(editor, "Panel_81")));
        Click(editor, "Button_4");
    }
    // Hands the editor a picture's path the way a closing picker returns its result. Whether it
    // becomes a cover or content depends on the editor's state: it is a cover while a pick begun
    // in the cover menu is open. The two steps let the editor act on it.
    void ReturnPicture(Editor* editor, const std::string& path) {
        vqReturnRecord picked;
        picked.type = 2;
        picked.hasData = true;
        picked.data = path;
        static_cast<CEasyScene*>(editor)->OnReturnBuf(picked);
        harness.steps(2);
    }

    // The order matters: members are destroyed from the last to the first, so the registration
    // ends before the upload provider it refers to.
    NewsServiceFake news{server};
    vqNewsDetailsScreens details;
    vqUploadBatchProvider uploads;
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

// A new article starts as a draft with every segment and no column; leaving asks only once something was
// typed, and an article opened from the details always asks and can only be previewed.
TEST_F(NewsEditor, LeavingAsksByModeAndWhatWasTyped) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    struct Case {
        const char* name;
        std::unique_ptr<vqNewsArticle> article;
        int mode;
        bool typeTitle;
        const char* question;  // or none
    };
    // A null question means that leaving closes the editor without a box. The article is held by
    // pointer because a new one is opened with null.
    Case cases[] = {
        {"new and untouched", nullptr, Editor::kOwn, false, nullptr},
        {"new with a title", nullptr, Editor::kOwn, true, "@msg_news_change_sure_leave"},
        {"under audit", std::make_unique<vqNewsArticle>(Stored(2)), Editor::kOwn, false, nullptr},
        {"from the details", std::make_unique<vqNewsArticle>(Stored(4)), Editor::kFromDetails, false,
         "@msg_news_sure_leave"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor* editor = Open(c.article.get(), c.mode);
        ASSERT_NE(editor, nullptr);
        if (c.typeTitle)
            Edit(editor, "TextField_103")->SetPlainText("T");
        // Boxes of earlier cases stay in the list, so it is emptied right before the click that is
        // checked.
        dialogs.boxes.clear();
        Click(editor, "Button_back");
        if (c.question) {
            ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.question});
            // Cancel has to keep the same editor on top, and the back button has to ask again
            // afterwards; only then does OK let it close.
            dialogs.press(DialogAnswer::Cancel);
            harness.step();
            EXPECT_EQ(Top<Editor>(), editor);
            Click(editor, "Button_back");
            dialogs.press(DialogAnswer::Ok);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        harness.step();
        EXPECT_EQ(Top<Editor>(), nullptr);
    }
}

// A stored article can be sent from the states 1 and 8, with a caption that depends on the state.
// Under audit, and when opened from the details, the publish button is hidden and the preview
// button moves to the middle of the screen.
TEST_F(NewsEditor, TheButtonsFollowTheModeAndTheAuditState) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    struct Case {
        int auditstate;
        int mode;
        bool publishShown;
        const char* caption;
    } cases[] = {{1, Editor::kOwn, true, "Publish"},
                 {2, Editor::kOwn, false, nullptr},
                 {8, Editor::kOwn, true, "Save"},
                 {4, Editor::kFromDetails, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auditstate);
        const vqNewsArticle article = Stored(c.auditstate);
        Editor* editor = Open(&article, c.mode);
        ASSERT_NE(editor, nullptr);
        auto* publish = dynamic_cast<CLCButton*>(named("Button_19_0_0", named("Panel_27")));
        EXPECT_EQ(publish->isVisible(), c.publishShown);
        if (c.caption)
            EXPECT_EQ(publish->title, c.caption);
        else
            EXPECT_FLOAT_EQ(named("Button_20")->getPositionX(), editor->getContentSize().width / 2);
        // Popped directly instead of through the back button, which would ask first for the
        // article opened from the details.
        harness.director().popScene();
        harness.step();
    }
}

// The checks run in order, and a preview after a refused publish shows the article and sends nothing.
TEST_F(NewsEditor, ValidationNamesTheFirstMissingInputAndAPreviewNeverSends) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetArticle().auditstate, Editor::kDraft);
    EXPECT_EQ(editor->GetSegmentIds(), (std::vector<int>{2, 5, 7}));
    // "Choose" is what the row shows as long as no column is set.
    EXPECT_EQ(Label(editor, "Panel_85_0"), "Choose");
    // Publishes three times and adds one input between the tries: nothing, then a column, then a
    // title. The boxes are not cleared, so the single comparison below proves both the texts and
    // the order of the checks.
    Click(editor, "Button_19_0_0");
    editor->SetColumn(31);
    Click(editor, "Button_19_0_0");
    Edit(editor, "TextField_103")->SetPlainText("A title");
    Click(editor, "Button_19_0_0");
    EXPECT_EQ(dialogs.boxTexts(),
              (std::vector<std::string>{"@msg_news_choose_column", "@msg_news_enter_news_title",
                                        "@news_edit_emptycontent"}));
    AddText(editor);
    Click(editor, "Button_20");
    ASSERT_TRUE(harness.stepUntil([&] { return Top<vqNewsVqzoDetailsScene>() != nullptr; }));
    auto* preview = Top<vqNewsVqzoDetailsScene>();
    EXPECT_EQ(preview->GetMode(), vqNewsVqzoDetailsScene::kPreviewNew);
    EXPECT_EQ(preview->GetArticle().title, "A title");
    EXPECT_NE(preview->GetArticle().text.find("Body"), std::string::npos);
    // One more step, so that a save started late would still be recorded before the count.
    harness.step();
    EXPECT_TRUE(Saves().empty());
}

// The form in its order, "m" after the text; every segment chosen is "[]", the summary one line; the
// reply's id and context go to the article and the editor closes on OK.
TEST_F(NewsEditor, PublishingANewArticleSendsTheFormOnceAndKeepsTheReplysId) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    news.Reply("CreateInformation", R"({"result":0,"data":{"informationid":"n1","context":"c1"}})");
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    FillIn(editor);
    Edit(editor, "TextField_103_0")->SetPlainText("Office");
    // Line breaks and tabs are dropped and no space takes their place, so the form carries
    // "onetwothree".
    Edit(editor, "TextField_103_0_1")->SetPlainText("one\r\ntwo\tthree");
    Click(editor, "Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // Asserted, not just expected, because the next lines read the first element.
    ASSERT_EQ(Saves().size(), 1u);
    std::vector<std::string> names;
    const RecordedRequest sent = Saves()[0];
    for (const auto& [name, value] : sent.form)
        names.push_back(name);
    // Each field is sent even when it is empty: "image" is in the list although no cover was
    // picked, and its value is "".
    EXPECT_EQ(names, (std::vector<std::string>{"title", "image", "source", "summary", "vote", "good",
                                               "segment", "columnid", "text", "m"}));
    EXPECT_EQ(sent.formValue("m"), "CreateInformation");
    EXPECT_EQ(sent.formValue("summary"), "onetwothree");
    EXPECT_EQ(sent.formValue("segment"), "[]");
    EXPECT_EQ(sent.formValue("columnid"), "31");
    EXPECT_EQ(sent.formValue("image"), "");
    EXPECT_NE(sent.formValue("text").find("Body"), std::string::npos);
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_save_2_draft");
    EXPECT_EQ(editor->GetArticle().informationid, "n1");
    EXPECT_EQ(editor->GetArticle().context, "c1");
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(Top<Editor>(), nullptr);
}

// A stored article comes back with its inputs; its changes go as "ModifyInformation" with id and context,
// and the success text follows its state.
TEST_F(NewsEditor, ChangingAStoredArticleSendsItsIdAndContext) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    struct Case {
        int auditstate;
        const char* success;
    } cases[] = {{1, "@msg_news_save_2_draft"}, {8, "@msg_news_save_2_unpass"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auditstate);
        // Unlike the reply to a new article, the data here is the new context itself and not an
        // object.
        news.Reply("ModifyInformation", R"({"result":0,"data":"ctx-new"})");
        const vqNewsArticle article = Stored(c.auditstate);
        Editor* editor = Open(&article);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(TextOf(Edit(editor, "TextField_103")), "Old title");
        EXPECT_EQ(Label(editor, "Panel_85_0"), "News-Life");
        // The range label puts the column's user kinds before the semicolon and the segments'
        // names after it: identity 6 gives "Teachers Parents" and segment 5 gives "Junior".
        EXPECT_EQ(Label(editor, "Panel_85"), "Teachers Parents;Junior");
        EXPECT_FALSE(dynamic_cast<CLCCheckButton*>(Row(editor, "CheckBox_15_0"))->checked);
        // The saves of both cases add up, so each round compares with the count taken before its
        // own click.
        const size_t before = Saves().size();
        dialogs.boxes.clear();
        Click(editor, "Button_19_0_0");
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        ASSERT_EQ(Saves().size(), before + 1);
        const RecordedRequest sent = Saves().back();
        EXPECT_EQ(sent.formValue("m"), "ModifyInformation");
        EXPECT_EQ(sent.formValue("informationid"), "a9");
        // The request carries the context the article was opened with. The one from the reply
        // replaces it in the editor afterwards, ready for a further save.
        EXPECT_EQ(sent.formValue("context"), "ctx9");
        EXPECT_EQ(sent.formValue("segment"), "[5]");
        EXPECT_EQ(sent.formValue("vote"), "0");
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.success});
        EXPECT_EQ(editor->GetArticle().context, "ctx-new");
        dialogs.press(DialogAnswer::Ok);
        harness.step();
    }
}

// A refusal with a message keeps the editor for another try; a news error code closes it after OK.
TEST_F(NewsEditor, RefusedSavesShowTheReasonAndOnlyErrorCodesClose) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    FillIn(editor);
    news.Reply("CreateInformation", R"({"result":3,"msg":"Too long"})");
    Click(editor, "Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Too long"});
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(Top<Editor>(), editor);
    // This reply has no message of its own, so the text shown comes from the code 5003.
    news.Reply("CreateInformation", R"({"result":5003})");
    Click(editor, "Button_19_0_0");
    // A box that was answered stays in the list, so the second refusal is there once the count
    // reaches 2.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    EXPECT_EQ(dialogs.boxTexts().back(), "Not yours");
    dialogs.press(DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(Top<Editor>(), nullptr);
    // One request for each try: the first refusal neither blocks the button nor sends the form
    // again by itself.
    EXPECT_EQ(Saves().size(), 2u);
}

// Without the audit right the range row is gone and comments and thumbs stay open.
TEST_F(NewsEditor, WithoutTheAuditRightTheRangeRowIsGoneAndVotesStayOpen) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(false));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Row(editor, "Panel_40"), nullptr);
    FillIn(editor);
    Click(editor, "Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !Saves().empty(); }));
    EXPECT_EQ(Saves()[0].formValue("vote"), "1");
    EXPECT_EQ(Saves()[0].formValue("good"), "1");
}

// The send-to list shows contribution columns to auditors only, each with its user kinds, checks the
// chosen one when reopened and needs a choice.
// The back key leaves each screen reached from the portal or the editor as its back button does.
TEST_F(NewsEditor, TheBackKeyLeavesEachScreenAsItsBackButton) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    FillIn(editor);
    // Each screen is made by a function and not in advance, so it is created in its own round,
    // when the editor is on top again.
    struct Case {
        const char* name;
        std::function<cocos2d::CCScene*()> open;
    };
    const Case cases[] = {
        {"article list", [] { return vqNewsVqzoMyNewsScene::scene(0); }},
        {"audit labels",
         [] { return vqNewsVqzoAuditLabelScene::scene(vqNewsVqzoAuditLabelScene::kManage, nullptr); }},
        {"carousels", [] { return vqNewsVqzoScrollImageScene::scene(); }},
        {"comments", [] { return vqNewsVqzoCommentScene::scene(); }},
        {"send-to picker", [&] { return SendTo::scene(editor); }},
        {"range picker", [&] { return Range::scene(editor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cocos2d::CCScene* scene = c.open();
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        // Makes sure the key reaches the screen under test. Pressed on the filled editor it would
        // be about leaving the editor instead.
        ASSERT_EQ(harness.director().getRunningScene(), scene);
        harness.backKey();
        EXPECT_TRUE(harness.stepUntil([&] { return Top<Editor>() == editor; }));
    }
}

TEST_F(NewsEditor, TheSendToListChoosesTheColumn) {
    // The round without the right comes first, because OpenHome grants the audit power for the
    // rest of the test.
    for (bool auditor : {false, true}) {
        SCOPED_TRACE(auditor);
        ASSERT_NO_FATAL_FAILURE(OpenHome(auditor));
        Editor* editor = Open();
        ASSERT_NE(editor, nullptr);
        tap(named("Panel_85_0", Row(editor, "Panel_39")));
        SendTo* picker = Top<SendTo>();
        ASSERT_NE(picker, nullptr);
        std::vector<std::string> rows;
        // The list also holds rows that are no choices; the name picks out the columns. Each
        // becomes "name/kinds", so "Quiet" with identity 0 reads "Quiet/".
        for (CLCBase* row : Rows(picker, "ListView_45"))
            if (row->name == "Panel_11_1_0")
                rows.push_back(FindChildAs<CLCText>(row, "Label_16")->text + "/" +
                               FindChildAs<CLCText>(row, "Label_21_0")->text);
        const std::vector<std::string> expected =
            auditor ? std::vector<std::string>{"Life/Teachers Parents", "Staff/Everyone", "Quiet/"}
                    : std::vector<std::string>{"Life/Teachers Parents", "Quiet/"};
        EXPECT_EQ(rows, expected);
        // Confirming without a choice shows the message and leaves the picker open, so the tap
        // below works on the same picker.
        Click(picker, "Button_22");
        EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_choose_channel");
        EXPECT_EQ(Top<SendTo>(), picker);
        // The last row is "Quiet", column 33, in both rounds, whether "Staff" is listed or not.
        tap(Rows(picker, "ListView_45").back());
        Click(picker, "Button_22");
        harness.step();
        ASSERT_EQ(Top<Editor>(), editor);
        EXPECT_EQ(editor->GetColumn()->columnid, 33);
        EXPECT_EQ(Label(editor, "Panel_85_0"), "News-Quiet");
        // Without the audit right there is no range row to read. For an identity of 0 the label
        // says "Nobody", where the list above leaves the kinds empty.
        if (auditor) {
            EXPECT_EQ(Label(editor, "Panel_85"), "Nobody;Primary,Junior,Senior");
        }
        tap(named("Panel_85_0", Row(editor, "Panel_39")));
        ASSERT_NE(Top<SendTo>(), nullptr);
        const std::vector<CLCCheckButton*>& boxes = Top<SendTo>()->GetChoiceBoxes();
        EXPECT_TRUE(boxes.back()->checked);
        EXPECT_FALSE(boxes.front()->checked);
        harness.director().popToRootScene();
        harness.step();
    }
}

// Every segment starts checked; select-all flips them all, none checked is refused, and the checked ones
// go to the editor in list order and on to the form.
TEST_F(NewsEditor, TheRangeListChoosesTheSegments) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    // Without a column the range row answers with the message and opens no picker, which is why
    // the form is filled in before the second tap.
    tap(named("Panel_85", Row(editor, "Panel_40")));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_choose_column");
    FillIn(editor);
    tap(named("Panel_85", Row(editor, "Panel_40")));
    Range* range = Top<Range>();
    ASSERT_NE(range, nullptr);
    auto checked = [&] {
        std::vector<bool> states;
        for (CLCCheckButton* box : range->GetChoiceBoxes())
            states.push_back(box->checked);
        return states;
    };
    EXPECT_EQ(checked(), (std::vector<bool>{true, true, true}));
    // The label names what a tap would do next and not the present state: "None" while all are
    // checked, "All" while none is.
    EXPECT_EQ(range->GetSelectAllLabel()->text, "None");
    tap(range->GetSelectAllLabel());
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(range->GetSelectAllLabel()->text, "All");
    Click(range, "Button_22");
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_news_select_column_range_erro");
    // Checks all three again, so that a single tap on the middle row leaves the first and the
    // last.
    tap(range->GetSelectAllLabel());
    std::vector<CLCBase*> rows;
    // The name alone is not enough to tell the segments' rows, so the layout order is compared as
    // well.
    for (CLCBase* row : Rows(range, "ListView_45"))
        if (row->name == "Panel_11_1" && row->layoutOrder == vqNewsEditPicker::kChoiceRow)
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    // The middle row is segment 5, "Junior". Without it the editor holds 2 and 7, and the form
    // carries "[2,7]" instead of the "[]" that stands for all segments.
    tap(rows[1]);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, true}));
    Click(range, "Button_22");
    harness.step();
    ASSERT_EQ(Top<Editor>(), editor);
    EXPECT_EQ(editor->GetSegmentIds(), (std::vector<int>{2, 7}));
    EXPECT_EQ(Label(editor, "Panel_85"), "Teachers Parents;Primary,Senior");
    Click(editor, "Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !Saves().empty(); }));
    EXPECT_EQ(Saves()[0].formValue("segment"), "[2,7]");
}

// A cover is still and at least 300 x 200; exactly 3:2 goes in as it is, another proportion is cropped.
TEST_F(NewsEditor, CoversAreTakenCroppedOrRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    auto still = [](int width, int height) {
        return enginetest::makePng(width, height, [](int, int) {
            return enginetest::Rgba{20, 90, 160, 255};
        });
    };
    // 600 x 400 is exactly 3:2, as 600 * 2 equals 400 * 3, and is taken as it is; 600 x 500 opens
    // the crop screen. 299 is one pixel too narrow. A GIF is refused for having two frames and not
    // for its format, since the one with a single frame is taken.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* refusal;
        bool cropped;
    } cases[] = {
        {"wide.png", still(600, 400), nullptr, false},
        {"square.png", still(600, 500), nullptr, true},
        {"narrow.png", still(299, 400), "@msg_news_pic_pix_too_low", false},
        {"moving.gif", enginetest::makeGif(600, 400, {{0, 0, 600, 400, 1, 10}, {0, 0, 600, 400, 2, 10}}),
         "@msg_no_dynamic_img", false},
        {"still.gif", enginetest::makeGif(600, 400, {{0, 0, 600, 400, 1, 10}}), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor* editor = Open();
        ASSERT_NE(editor, nullptr);
        PickCover(editor, 0);
        // Noted after the cover menu was used, so that a different running scene below can only
        // come from the returned picture.
        cocos2d::CCScene* shown = harness.director().getRunningScene();
        dialogs.boxes.clear();
        ReturnPicture(editor, WritePicture(c.name, c.bytes));
        const bool taken = !c.refusal && !c.cropped;
        // A cover taken as it is arrives some steps later, so its JSON is awaited. In the other
        // cases it has to stay empty.
        if (taken) {
            EXPECT_TRUE(harness.stepUntil([&] { return !editor->getCoverImagesJson().empty(); }));
        }
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        EXPECT_EQ(dialogs.boxTexts(),
                  c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
        EXPECT_EQ(harness.director().getRunningScene() != shown, c.cropped) << "the crop screen";
        EXPECT_EQ(!editor->getCoverImagesJson().empty(), taken);
        // Level 2 leaves the root and the home. This removes the editor and, where it was opened,
        // the crop screen, without any question about leaving.
        harness.director().popToSceneStackLevel(2);
        harness.step();
    }
}

// Covers in slots 1 and 3 are numbered 1 and 2; a stored cover that names a file of this computer is the
// service's reference and is sent as it is, never read from the disk, while a cover picked here is
// uploaded first.
TEST_F(NewsEditor, OnlyCoversPickedHereAreUploaded) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    // The file really exists, so an editor that took the stored name for a local picture would be
    // able to upload it and would send another name.
    const std::string local = WritePicture("stored.png", enginetest::makePng(600, 400, [](int, int) {
                                               return enginetest::Rgba{1, 2, 3, 255};
                                           }));
    vqNewsArticle article = Stored(1);
    article.image =
        R"({"name1":")" + local + R"(","w1":600,"h1":400,"name3":"http://x/c.png","w3":30,"h3":20})";
    Editor* editor = Open(&article);
    ASSERT_NE(editor, nullptr);
    // The stored article has name1 and name3; the editor already gives them as name1 and name2,
    // each with its own size.
    const std::string covers = editor->getCoverImagesJson();
    EXPECT_EQ(covers,
              R"({"name1":")" + local + R"(","w1":600,"h1":400,"name2":"http://x/c.png","w2":30,"h2":20})");
    Click(editor, "Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return !Saves().empty(); }));
    EXPECT_EQ(Saves()[0].formValue("image"), covers);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(DialogAnswer::Ok);
    harness.step();

    // A picked cover whose copy is gone cannot go up: the writer is told and nothing is sent.
    Editor* fresh = Open();
    ASSERT_NE(fresh, nullptr);
    FillIn(fresh);
    // The second slot is used, yet the cover is read as "name1" below, because it is the only one
    // filled.
    PickCover(fresh, 1);
    ReturnPicture(fresh, WritePicture("picked.png", enginetest::makePng(600, 400, [](int, int) {
                                          return enginetest::Rgba{4, 5, 6, 255};
                                      })));
    ASSERT_TRUE(harness.stepUntil([&] { return !fresh->getCoverImagesJson().empty(); }));
    vqJson picked;
    ASSERT_TRUE(picked.parse(fresh->getCoverImagesJson().c_str()));
    const std::string name = picked.getString("name1", "");
    // A picked cover is named by a local reference, which is how it differs from a stored one.
    // Deleting the file behind it makes the upload fail.
    EXPECT_EQ(name.rfind("imfile:", 0), 0u) << name;
    std::filesystem::remove(CResourceRef(name.c_str()).GetLocalPath());
    dialogs.boxes.clear();
    Click(fresh, "Button_19_0_0");
    ASSERT_TRUE(harness.stepUntil([&] {
        const std::vector<std::string> shown = dialogs.boxTexts();
        return !shown.empty() && shown.back() == "@msg_uploadingrscfail";
    }));
    // Still the one save of the stored article: the failed upload stops the form from being sent.
    EXPECT_EQ(Saves().size(), 1u);
}

// Closing the cover menu ends the cover pick: the next picture belongs to the content.
TEST_F(NewsEditor, ClosingTheCoverMenuEndsTheCoverPick) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    // The same steps as in PickCover up to the slot's menu, which is then closed by its own button
    // instead of choosing a source.
    Click(editor, "Button_19_0_0_0");
    tap(named("Image_114", Row(editor, "Panel_81")));
    Click(editor, "Button_2");
    ReturnPicture(editor, WritePicture("later.png", enginetest::makePng(600, 400, [](int, int) {
                                           return enginetest::Rgba{7, 8, 9, 255};
                                       })));
    EXPECT_EQ(editor->getCoverImagesJson(), "");
}

// The portal's write button, my news and the details' edit open this editor.
TEST_F(NewsEditor, ThePortalOpensTheEditorForANewArticle) {
    // The home reaches the editor through the registered screens, so they are registered for this
    // test; the others create the editor from the details object directly.
    ScopedService<vqNewsScreenServices> screens{details};
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Click(nullptr, "Button_9");
    Editor* editor = Top<Editor>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->GetArticle().informationid.empty());
}

// OpenHome is left out on purpose. The editor is still created and shown, and then gives its
// message and closes by itself, so the test waits for it to go.
TEST_F(NewsEditor, WithoutThePortalTheEditorTellsAndCloses) {
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Top<Editor>() == nullptr; }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_news_bad_operation"});
}

}  // namespace

// A summary of its longest, in wide characters, goes on in a second line that the box shows whole.
TEST_F(NewsEditor, ALongSummaryWrapsInsideItsBox) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    CLCEdit* summary = Edit(editor, "TextField_103_0_1");
    ASSERT_NE(summary, nullptr);
    // One character gives the height of a single line, the measure for the long text below. The
    // steps let the edit lay out its text before it is measured.
    summary->SetPlainText("一");
    harness.steps(2);
    ASSERT_NE(summary->GetEditor(), nullptr);
    const float oneLine = summary->GetEditor()->GetTextHeight();
    const std::string longest = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八";
    summary->SetPlainText(longest);
    harness.steps(2);
    CRichEdit* lines = summary->GetEditor();
    // More than one and a half lines means that the text wrapped. It must also fit the visible
    // height, and the text read back must be unchanged, with nothing cut off and no line break put
    // in.
    EXPECT_GT(lines->GetTextHeight(), 1.5f * oneLine);
    EXPECT_LE(lines->GetTextHeight(), lines->getViewSize().height);
    EXPECT_EQ(summary->GetText(), longest);
}

namespace {

// The summary's copy, clear and paste menu lies over the column row: its buttons take the tap.
TEST_F(NewsEditor, TheSummarysMenuTakesItsOwnTaps) {
    ASSERT_NO_FATAL_FAILURE(OpenHome(true));
    Editor* editor = Open();
    ASSERT_NE(editor, nullptr);
    CLCEdit* summary = Edit(editor, "TextField_103_0_1");
    ASSERT_NE(summary, nullptr);
    summary->SetPlainText("To be cleared");
    harness.steps(2);
    ASSERT_NE(summary->GetEditor(), nullptr);
    // The menu is opened by a direct call; only the tap on its button is under test.
    summary->GetEditor()->ShowContextMenu();
    cocos2d::CCNode* menu = summary->GetEditor()->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->getChildrenCount(), 2u);
    // The second entry is the one that clears. The count checked above keeps index 1 inside the
    // array.
    auto* clear = static_cast<cocos2d::CCNode*>(menu->getChildren()->objectAtIndex(1));
    const cocos2d::CCSize size = clear->getContentSize();
    // The tap goes to a point on the screen and not to the button itself, so whatever takes
    // touches first at that place gets it. Were it the column row below, the picker would open and
    // the text would stay.
    harness.tap(clear->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    harness.steps(2);
    EXPECT_EQ(Top<Editor>(), editor) << "no screen opened under the menu";
    EXPECT_EQ(std::string(summary->GetText()), "");
}

}  // namespace
