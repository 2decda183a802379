/*
 * Opens the sections of a flip class from its homework page and checks the detail scene that shows
 * one of them. A test builds the homework from JSON, opens the page, opens a section by index and
 * then works with the rows, buttons and editor found there. The editor belongs to the homework's
 * item and not to the scene, so an answer outlives the detail scene within a session. Across
 * sessions it comes back from a draft stored on disk, until the homework is handed in.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWAnswerDraft.h"
#include "features/homework/answering/vqHWFlipClassItems.h"
#include "features/homework/answering/vqHWHomeworkPage.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/detail/vqHomeworkDetailScene.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "testing/PictureFiles.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

// The tests compare labels with these words, so a changed value here needs the same change there.
// The accepted kinds of an answer are joined with the caesura text, which is how Picture/Text
// comes about.
constexpr const char* kDetailTexts =
    R"({"RscStrings":{"hw_txt_weike":"Micro-lesson","hw_txt_detail":"Details","hw_txt_makeup":"Make up",)"
    R"("hw_txt_answer":"Answer","common_type_image":"Picture","common_type_text":"Text",)"
    R"("btntxt_common_caesura":"/","hw_txt_check":"Look at it","hw_txt_answertype":"How?"},"MsgStrings":{}})";

// A flip class of an introduction, a micro-lesson, a run of two documents and a subjective item; its
// open buttons lead to sections 1, 2 and 3.
class DetailScene : public AnsweringFixture {
protected:
    // Indexes into the page's entries, not into the sub-items. The introduction has no entry, and
    // the two documents share one, so the subjective item is sub-item 4 but section 2.
    enum Section { kWeike = 0, kRun = 1, kAnswer = 2 };

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, User(), kDetailTexts)); }

    // Builds the JSON text of a sub-item that holds exactly one question; the context is itself
    // JSON, stored as a string.
    static std::string SubItem(int kind, const std::string& id, int questionType, const std::string& context,
                               int submitType = 0) {
        // The counter is static and goes on for the whole process, starting at 701. A homework
        // built a second time therefore has the same homework and section ids but new question
        // ids, and a draft that is found again cannot have been found by question id.
        static int nextQuestion = 700;
        vqJson item;
        item.setInt("item_type", kind);
        item.setStdString("subhwid", id);
        item.setStdString("item_name", "Part " + id);
        item.setInt("item_submit_type", submitType);
        auto* question = new vqJson();
        question->setInt("item_type", questionType);
        question->setInt("item_id", ++nextQuestion);
        question->setStdString("item_context", context);
        item.appendObjectToArray("hwitem", question, true);
        std::string text;
        item.toString(&text);
        return text;
    }
    // The flip class with the subjective item taking the kinds of the mask; more: members of the homework.
    vqHomeworkFlipClass* FlipClass(int submitType, const std::string& more = "",
                                   const std::string& id = "hw-f") {
        // The order matters: sections are formed from neighbouring items, and AnswerItem takes the
        // last one by its index. Adding or moving an entry shifts both.
        const std::vector<std::string> items = {
            SubItem(500, "s-i", 1,
                    R"({"list":[{"type":10,"content":"<type=\"text\",textcolor=\"0,0,0\">Hi"}]})"),
            SubItem(2, "s-w", 1,
                    R"({"list":[{"type":30,"rsc":"video:lesson.mp4","w":640,"h":360,"d":100000}]})"),
            SubItem(500, "s-d1", 1, R"({"list":[{"type":51,"doclist":[{"name":"Map.pdf"}]}]})"),
            SubItem(500, "s-d2", 1, R"({"list":[{"type":51,"doclist":[{"name":"Key.pdf"}]}]})"),
            SubItem(4, "s-a", 2, R"({"list":[{"type":10,"content":"Draw your street"}]})", submitType),
        };
        // The extra members are glued on right after an existing one, so a text passed in must
        // begin with a comma. The result is null if the homework made is not a flip class.
        return dynamic_cast<vqHomeworkFlipClass*>(
            MakeHomework(HomeworkJson(6, id, R"("hw_submit_type":1)" + more, items)));
    }
    vqHWFlipClassItems* Items(vqHWTopicScene* page) { return page->GetHomeworkPage()->GetFlipClassItems(); }
    // Index 4 is the subjective item s-a, the one item here that takes an answer.
    static vqFlipClassItem* AnswerItem(vqHomeworkFlipClass* flip) { return flip->getSubItems()[4]; }
    // A pushed scene wraps the feature's own node as its first child, so that child is what gets
    // cast. The result is null when nothing runs, when the scene is empty or when another page is
    // showing.
    static vqHomeworkDetailScene* RunningDetail() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        return children && children->count()
                   ? dynamic_cast<vqHomeworkDetailScene*>(children->objectAtIndex(0))
                   : nullptr;
    }
    // Opens a section from the homework page as its button does.
    vqHomeworkDetailScene* OpenSection(vqHWTopicScene* page, int section, bool answerable = true) {
        // The flag is set on the entry before opening, because the detail scene builds its answer
        // part according to it. A failed opening is noted but does not stop the helper, so callers
        // check the pointer that comes back.
        Items(page)->GetEntries()[section]->answerable = answerable;
        EXPECT_TRUE(Items(page)->OpenSection(section));
        harness.steps(2);
        return RunningDetail();
    }
    // The detail list's rows: their template's name, "saved" for the saved answer, "view" for the rest.
    static std::vector<std::string> Rows(vqHomeworkDetailScene* detail) {
        std::vector<std::string> rows;
        CListView* list = detail->GetList()->listView;
        for (int i = 0; i < detail->GetList()->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
            // The tag is tested before the name, so the saved answer is recognised whatever its
            // row is called. A cell without a control gives a question mark and so never matches
            // an expected list.
            rows.push_back(!row                                                      ? "?"
                           : row->getTag() == vqHomeworkDetailScene::kSavedAnswerTag ? "saved"
                           : row->name.empty()                                       ? "view"
                                                                                     : row->name);
        }
        return rows;
    }
    // Two panels contain a button with the same name, Button_119, so the panel has to be found
    // first and the button within it.
    CLCButton* Button(vqHomeworkDetailScene* detail, const char* panel, const char* name) {
        return dynamic_cast<CLCButton*>(named(name, named(panel, detail)));
    }
    // Which of answer, edit and done show.
    std::string Buttons(vqHomeworkDetailScene* detail) {
        // The result has three characters in the order answer, edit, done. A dash means that the
        // button is not on the page at all, which is different from 0, a button that is there but
        // hidden.
        std::string shown;
        const std::pair<const char*, const char*> buttons[] = {
            {"Panel_117", "Button_119"}, {"Panel_117_0", "Button_119_0"}, {"Panel_117_0", "Button_119"}};
        for (const auto& [panel, name] : buttons) {
            CLCButton* button = Button(detail, panel, name);
            shown += !button ? "-" : button->isVisible() ? "1" : "0";
        }
        return shown;
    }
    static void AddText(vqContentEditor* editor, const char* words) {
        vqJson text;
        text.setInt("type", 10);
        text.setString("content", words);
        editor->AddContent(&text);
    }
    // Null as long as the item has no editor, that is, before answering was started and when no
    // draft was restored. Several tests use this to tell an untouched section from one that was
    // offered its answer again.
    static vqContentEditor* EditorOf(vqFlipClassItem* item) {
        return dynamic_cast<vqContentEditor*>(item->getFirstItem()->GetAnswerEditor());
    }
    // The detail list ends with the editor's last control.
    static bool ShowsLast(vqHomeworkDetailScene* detail, vqContentEditor* editor) {
        // Compares the controls themselves and not their text, so a read-only copy with the same
        // words in the last row does not pass for the editor's own control. With no rows or no
        // controls the result is false.
        CListView* list = detail->GetList()->listView;
        const int rows = detail->GetList()->GetCellCount();
        return rows > 0 && !editor->GetControls().empty() &&
               CLCBase::AsControl(list->GetNodeAt(rows - 1)) == editor->GetControls().back();
    }
    // Goes back to the root scene however deep the test went, so the next homework opens on a
    // clean stack.
    void Leave() {
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
};

TEST_F(DetailScene, EachSectionShowsItsRowsAndTheAnswerButtonsItsStateAllows) {
    struct Case {
        const char* name;
        int section;
        std::string more;
        bool saved;
        bool answerable;
        std::string title;
        std::vector<std::string> rows;
        std::string buttons;  // answer, edit, done: 1 shown, 0 hidden, - not on the page
    };
    const std::vector<std::string> answerRows = {"Panel_18", "Panel_14_0_0_0", "view", "Panel_117",
                                                 "Panel_117_0"};
    std::vector<std::string> withSaved = answerRows;
    withSaved.push_back("saved");
    // A submitted homework shows neither the saved copy nor a button, although an answer was
    // loaded. A passed deadline still leaves the answer button, with another title checked further
    // down. Where the item is not answerable, both button panels are gone, which gives dashes and
    // not zeros.
    const Case cases[] = {
        {"a micro-lesson", kWeike, "", false, true, "Micro-lesson", {"Panel_18", "view"}, "---"},
        {"a run of documents", kRun, "", false, true, "Details", {"view", "view"}, "---"},
        {"an item not answered yet", kAnswer, "", false, true, "", answerRows, "100"},
        {"an item answered before", kAnswer, "", true, true, "", withSaved, "011"},
        {"a submitted homework", kAnswer, R"(,"submitstate":1)", true, true, "", answerRows, "000"},
        {"past the deadline", kAnswer, R"(,"expire_time":1000)", false, true, "", answerRows, "100"},
        {"not to be answered here",
         kAnswer,
         "",
         true,
         false,
         "",
         {"Panel_18", "Panel_14_0_0_0", "view"},
         "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomeworkFlipClass* flip = FlipClass(3, c.more);
        // Loaded before the page is opened, because the detail scene decides on the saved row and
        // the buttons while it is being built.
        if (c.saved)
            AnswerItem(flip)->getFirstItem()->LoadAnswer(R"({"list":[{"type":10,"content":"My street"}]})");
        vqHWTopicScene* page = Open(vqHWTopicScene::kModeHomework, flip);
        vqHomeworkDetailScene* detail = OpenSection(page, c.section, c.answerable);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->GetEntry()->GetStudent()->uid, kPupil);
        EXPECT_EQ(Rows(detail), c.rows);
        EXPECT_EQ(Buttons(detail), c.buttons);
        // An empty title in the table means that the title is not checked in that case.
        if (!c.title.empty()) {
            EXPECT_EQ(LabelText("Label_4", detail), c.title);
        }
        // The label holds the section's number counted from one, so section index 2 reads 3. A run
        // of documents is left out of this check.
        if (c.section != kRun) {
            EXPECT_EQ(LabelText("Label_30", detail), c.section == kWeike ? "1" : "3");
        }
        // The homework was built with the mask 3, both text and pictures, so both names must be
        // listed.
        if (c.section == kAnswer && c.answerable) {
            EXPECT_EQ(LabelText("Label_260", detail), "Picture/Text");
        }
        if (c.more.find("expire_time") != std::string::npos) {
            EXPECT_EQ(Button(detail, "Panel_117", "Button_119")->title, "Make up");
        }
        Leave();
    }
}

// Five sub-items must come out as three entries: the introduction gives none and the neighbouring
// documents are merged into one.
TEST_F(DetailScene, TheOpenButtonsOfThePageLeadToTheirSections) {
    vqHWTopicScene* page = Open(vqHWTopicScene::kModeHomework, FlipClass(3));
    const std::vector<vqHWDetailEntry*>& entries = Items(page)->GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[kWeike]->GetKind(), vqHWDetailEntry::kWeike);
    EXPECT_EQ(entries[kRun]->GetKind(), vqHWDetailEntry::kContentRun);
    EXPECT_EQ(entries[kRun]->GetItems().size(), 2u) << "both documents in one section";
    EXPECT_EQ(entries[kAnswer]->GetKind(), vqHWDetailEntry::kAnswerItem);
    tap("Button_119");
    ASSERT_NE(RunningDetail(), nullptr);
    // The very entry object of the page is expected, not an equal copy, so a change made on one
    // side is seen on the other.
    EXPECT_EQ(RunningDetail()->GetEntry(), entries[kWeike]);
}

TEST_F(DetailScene, OneAcceptedKindStartsItsInsertAndSeveralOpenTheChooser) {
    // The mask 2 accepts pictures alone, so there is nothing to choose and the tap goes straight
    // to the picture menu. It stands for three ways of inserting one: taking a photo, picking one
    // and capturing the screen.
    vqHomeworkFlipClass* pictures = FlipClass(2);
    vqHomeworkDetailScene* detail = OpenSection(Open(vqHWTopicScene::kModeHomework, pictures), kAnswer);
    tap(Button(detail, "Panel_117", "Button_119"));
    vqContentEditor* editor = EditorOf(AnswerItem(pictures));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->kinds,
              vqContentEditor::kTakePhoto | vqContentEditor::kPickPhoto | vqContentEditor::kCapture);
    EXPECT_NE(editor->GetSideMenu(), nullptr) << "the picture menu, without the chooser";
    EXPECT_EQ(detail->GetKindPicker(), nullptr);
    Leave();

    // The mask 3 adds text, so the user has to choose first and the picker must exist after the
    // tap.
    vqHomeworkFlipClass* two = FlipClass(3);
    detail = OpenSection(Open(vqHWTopicScene::kModeHomework, two), kAnswer);
    tap(Button(detail, "Panel_117", "Button_119"));
    ASSERT_NE(detail->GetKindPicker(), nullptr);
    harness.steps(2);
    // The picked kind travels in the event's pointer argument as a plain number, here 2 for
    // pictures; nothing may treat it as an address.
    detail->GetKindPicker()->OnPick(vqEvents::kClicked, nullptr, reinterpret_cast<void*>(intptr_t{2}),
                                    nullptr);
    EXPECT_EQ(detail->GetPendingAnswerType(), 2) << "started when the page shows again";
    // The choice is held as pending until the detail scene is showing again, and -1 marks that it
    // has been used. Reading the editor before that would find it without its kinds.
    ASSERT_TRUE(harness.stepUntil([&] { return detail->GetPendingAnswerType() == -1; }));
    EXPECT_EQ(EditorOf(AnswerItem(two))->kinds,
              vqContentEditor::kTakePhoto | vqContentEditor::kPickPhoto | vqContentEditor::kCapture);
}

// Tapping edit does not yet replace the saved copy; the first change does. Until then the user
// still sees the old answer, and afterwards it must not stand beside the new text.
TEST_F(DetailScene, EditingTheAnswerRemovesTheSavedCopy) {
    vqHomeworkFlipClass* flip = FlipClass(0);
    AnswerItem(flip)->getFirstItem()->LoadAnswer(R"({"list":[{"type":10,"content":"My street"}]})");
    vqHomeworkDetailScene* detail = OpenSection(Open(vqHWTopicScene::kModeHomework, flip), kAnswer);
    ASSERT_NE(detail->GetSavedAnswerRow(), nullptr);
    tap(Button(detail, "Panel_117_0", "Button_119_0"));
    vqContentEditor* editor = EditorOf(AnswerItem(flip));
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(detail->GetSavedAnswerRow(), nullptr) << "shown until the answer changes";
    AddText(editor, "My street, with trees");
    EXPECT_EQ(detail->GetSavedAnswerRow(), nullptr);
    // The removed row leaves the editor's control at the end of the list. Checking this as well
    // rules out that both were removed.
    EXPECT_TRUE(ShowsLast(detail, editor)) << "the editor's text, not the saved copy";
}

// Covers coming back within one session, where the item still has its editor. The answer is first
// shown as a read-only copy, and tapping edit moves the editor's controls into the new scene's
// list.
TEST_F(DetailScene, AnAnswerComposedBeforeComesBackReadOnlyAndItsControlsFollowTheEdit) {
    vqHomeworkFlipClass* flip = FlipClass(0);
    vqHWTopicScene* page = Open(vqHWTopicScene::kModeHomework, flip);
    vqHomeworkDetailScene* detail = OpenSection(page, kAnswer);
    tap(Button(detail, "Panel_117", "Button_119"));
    vqContentEditor* editor = EditorOf(AnswerItem(flip));
    ASSERT_NE(editor, nullptr);
    AddText(editor, "My street");
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return Running() == page; }));

    detail = OpenSection(page, kAnswer);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Rows(detail).back(), "saved");
    // An answer exists now, so edit and done replace the answer button that was there on the first
    // visit.
    EXPECT_EQ(Buttons(detail), "011");
    tap(Button(detail, "Panel_117_0", "Button_119_0"));
    EXPECT_EQ(detail->GetSavedAnswerRow(), nullptr) << "shown once, by the editor";
    // The detail scene was closed and a new one opened in between. The editor must have let go of
    // the first list, which went with its scene, and point to the present one.
    EXPECT_EQ(editor->GetListView(), detail->GetList()->listView);
    EXPECT_TRUE(ShowsLast(detail, editor));
}

// The pupil types the flip class's answer, adds a picture, and the client is closed before it is handed in:
// opened again in a new session, the section offers it again, for that section only; once handed in, nothing
// is kept.
TEST_F(DetailScene, AnAnswerComposedBeforeTheClientClosedComesBackUntilHandedIn) {
    vqHomeworkFlipClass* flip = FlipClass(0);
    vqHomeworkDetailScene* detail = OpenSection(Open(vqHWTopicScene::kModeHomework, flip), kAnswer);
    tap(Button(detail, "Panel_117", "Button_119"));
    ASSERT_NE(EditorOf(AnswerItem(flip)), nullptr);
    AddText(EditorOf(AnswerItem(flip)), "My street");
    // The picture is a real file under the session's data root, since the draft has to bring it
    // back after a new sign-in.
    const std::string picture = (harness.home().dataRoot() / "picked" / "street.jpg").string();
    vqtest::WriteJpegPicture(picture, 64, 48);
    vqJson photo;
    ASSERT_TRUE(photo.parse((R"({"type":23,"image":")" + picture + R"(","w":64,"h":48})").c_str()));
    {
        // What the pick screen hands the editor: the pupil's own picture.
        CLCContentOriginScope own(vqContentOrigin::Own);
        EditorOf(AnswerItem(flip))->AddContent(&photo);
    }
    ASSERT_EQ(EditorOf(AnswerItem(flip))->GetControls().size(), 2u);
    // Kept as the exact text of the answer, to be compared after the new session with what the
    // draft gives back.
    const std::string composed = AnswerItem(flip)->getFirstItem()->GetAnswerText(false);
    ASSERT_NE(composed.find("My street"), std::string::npos);
    vqJson kept;
    // A draft's key is the homework id, a colon and the sub-item id. The draft must already be
    // written at this point, because the session ends next without any step that saves.
    EXPECT_TRUE(vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Read("hw-f:s-a", &kept));

    QuitAndSignInAgain();
    // The homework is built anew after signing in, so its item has no editor of its own. One that
    // is there once the section opens can only come from the draft.
    vqHomeworkFlipClass* again = FlipClass(0);
    vqHWTopicScene* page = Open(vqHWTopicScene::kModeHomework, again);
    detail = OpenSection(page, kAnswer);
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(EditorOf(AnswerItem(again)), nullptr) << "the answer is offered again";
    EXPECT_EQ(AnswerItem(again)->getFirstItem()->GetAnswerText(false), composed);
    ASSERT_EQ(EditorOf(AnswerItem(again))->GetControls().size(), 2u);
    EXPECT_EQ(EditorOf(AnswerItem(again))->GetControls()[1]->typeCode, 23) << "the picture came back";
    EXPECT_EQ(Buttons(detail), "011");
    EXPECT_TRUE(ShowsLast(detail, EditorOf(AnswerItem(again))));
    Leave();

    QuitAndSignInAgain();
    // The section has the same sub-item id, s-a, in another homework. An editor here would mean
    // that the draft was looked up by the section alone.
    vqHomeworkFlipClass* other = FlipClass(0, "", "hw-g");
    ASSERT_EQ(other->getId(), "hw-g");
    OpenSection(Open(vqHWTopicScene::kModeHomework, other), kAnswer);
    EXPECT_EQ(EditorOf(AnswerItem(other)), nullptr) << "another homework's section keeps its own";

    QuitAndSignInAgain();
    vqHomeworkFlipClass* third = FlipClass(0);
    page = Open(vqHWTopicScene::kModeHomework, third);
    OpenSection(page, kAnswer);
    ASSERT_NE(EditorOf(AnswerItem(third)), nullptr);
    // Handed in as text only, so that no upload is needed.
    EditorOf(AnswerItem(third))->RemoveAll();
    AddText(EditorOf(AnswerItem(third)), "My street");
    // Submitting is done from the homework page, so the detail scene is left first and the test
    // waits until the page is running.
    cocos2d::CCDirector::sharedDirector()->popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return Running() == page; }));
    ASSERT_TRUE(page->Submit(third));
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kSubmit, 1));
    // The request reaching the server is not enough: the state changes once the reply has been
    // handled, and the draft is checked only after that.
    ASSERT_TRUE(harness.stepUntil([&] { return third->hasState(vqHomework::kSubmitted); }));
    EXPECT_FALSE(vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Read("hw-f:s-a", &kept));
}

// A parent composing a section for one child: the answer comes back for that child, never for another.
TEST_F(DetailScene, ASectionComposedForOneChildIsOfferedForThatChildOnly) {
    // The child's id is passed when the page is opened. The homework and section ids stay the same
    // in all three rounds, so the id is the one thing that can keep the drafts apart.
    constexpr int kChild = 7002;
    vqHomeworkFlipClass* flip = FlipClass(0);
    vqHomeworkDetailScene* detail = OpenSection(Open(vqHWTopicScene::kModeHomework, flip, kChild), kAnswer);
    ASSERT_NE(detail, nullptr);
    tap(Button(detail, "Panel_117", "Button_119"));
    ASSERT_NE(EditorOf(AnswerItem(flip)), nullptr);
    AddText(EditorOf(AnswerItem(flip)), "The child's street");
    Leave();

    // The first child's draft still exists while the other child's section is opened. The last
    // round shows that this visit did not delete or replace it.
    vqHomeworkFlipClass* other = FlipClass(0);
    OpenSection(Open(vqHWTopicScene::kModeHomework, other, vqtest::AnsweringFixture::kPupil), kAnswer);
    EXPECT_EQ(EditorOf(AnswerItem(other)), nullptr) << "another child's section starts empty";
    Leave();
    vqHomeworkFlipClass* same = FlipClass(0);
    OpenSection(Open(vqHWTopicScene::kModeHomework, same, kChild), kAnswer);
    ASSERT_NE(EditorOf(AnswerItem(same)), nullptr);
    EXPECT_NE(AnswerItem(same)->getFirstItem()->GetAnswerText(false).find("The child's street"),
              std::string::npos);
}

TEST_F(DetailScene, BackOnTheHomeworkPageTheAnsweredItemReadsCheckAndTheClassMaySubmit) {
    vqHomeworkFlipClass* flip = FlipClass(0);
    vqHWTopicScene* page = Open(vqHWTopicScene::kModeHomework, flip);
    auto* submit = dynamic_cast<CLCButton*>(named("Button_37", page));
    ASSERT_NE(submit, nullptr);
    // Nothing is answered yet, so the class cannot be handed in. This is the state that the end of
    // the test must see changed.
    EXPECT_TRUE(submit->IsDisabled());
    vqHomeworkDetailScene* detail = OpenSection(page, kAnswer);
    tap(Button(detail, "Panel_117", "Button_119"));
    ASSERT_NE(EditorOf(AnswerItem(flip)), nullptr);
    AddText(EditorOf(AnswerItem(flip)), "My street");
    // Leaves through the scene's own button and not by popping it, so whatever closing does to
    // refresh the homework page is part of the test.
    tap(named("Button_3", detail));
    ASSERT_TRUE(harness.stepUntil([&] { return Running() == page; }));
    CLCButton* answer = nullptr;
    CListView* list = page->GetList()->listView;
    // The answer button is searched inside the row named Panel_933, and this happens after the
    // return, because a pointer taken earlier might belong to a row that has been rebuilt.
    for (int i = 0; i < page->GetList()->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
        if (row && row->name == "Panel_933")
            answer = dynamic_cast<CLCButton*>(row->FindByName("Button_94"));
    }
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->title, "Look at it");
    EXPECT_FALSE(submit->IsDisabled());
    EXPECT_TRUE(page->IsFlipClassReady());
}

// Opens the same lesson twice. The first visit marks nothing and fires no event, so leaving it
// must send no report; the second must send two, one for the video event and one for leaving.
TEST_F(DetailScene, LeavingAMicroLessonReportsWhatWasWatched) {
    vqHomeworkFlipClass* flip = FlipClass(0);
    vqFlipClassItem* lesson = flip->getSubItems()[1];
    vqHWTopicScene* page = Open(vqHWTopicScene::kModeHomework, flip);
    for (int watched : {0, 25}) {
        SCOPED_TRACE(watched);
        ASSERT_NE(OpenSection(page, kWeike), nullptr);
        ASSERT_NE(lesson->GetProgressVideo(), nullptr);
        // Marks the seconds 0 to 24 one by one. The lesson's duration is given as 100000, and 25
        // seconds are expected to be reported as 25.00 percent.
        for (int second = 0; second < watched; ++second)
            lesson->GetProgressVideo()->MarkWatched(static_cast<float>(second));
        // The player's events report as it goes.
        if (watched > 0)
            lesson->GetProgressVideo()->event.Fire(1, nullptr, nullptr);
        cocos2d::CCDirector::sharedDirector()->popScene();
        ASSERT_TRUE(harness.stepUntil([&] { return Running() == page; }));
    }
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kReadingProgress, 2));
    // Two reports have arrived by now; the extra frames give a surplus third one time to show up
    // before the exact count is checked.
    harness.steps(3);
    const std::vector<vqtest::RecordedRequest> reports =
        RequestsTo(vqtest::FakeHomeworkService::kReadingProgress);
    ASSERT_EQ(reports.size(), 2u) << "nothing for a video never started; a video event and leaving report";
    // The id sent is that of the sub-item, s-w, not of the homework, and both reports must carry
    // the same progress, as nothing was watched between them.
    for (const vqtest::RecordedRequest& report : reports)
        EXPECT_EQ(report.query, "hwid=s-w&classid=501&uid=7001&process=25.00");
}

}  // namespace
