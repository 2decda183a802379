/*
 * Drives the question editor from its kind menu to the events its owner receives, and checks what
 * is saved, refused or dropped on the way. The fixture opens an editor, with a question for edit
 * mode or with null for new mode, and fires clicks straight at its controls. Dialogs and the
 * resource library are replaced by recorders, so a test can read the messages shown and supply the
 * user's reply. The owner log keeps the reported events and questions, which must stay readable
 * after the editor has closed. Closing takes effect over later frames, so the tests step the
 * harness before they look at the running scene or open the next editor.
 */
#include "features/homework/authoring/vqTopicEditor.h"

#include "TopicFixture.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "features/homework/topics/vqTopicChoice.h"
#include "features/homework/topics/vqTopicFill.h"
#include "features/homework/topics/vqTopicTruefalse.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingRscLibrary.h"
#include "testing/ScopedService.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::CCArray;
using cocos2d::CCDirector;

constexpr const char* kTitleMessage = "@hw_topic_msg_title_key";
constexpr const char* kDropMessage = "@hw_topic_msg_drop";
// The values are indexes into the panel names in Choose, so the two lists must keep the same
// order.
enum KindRow { kLibraryRow = 0, kSingleRow = 1, kMultiRow = 2, kTrueFalseRow = 3, kFillRow = 4 };

// What the owner of the editor receives: the event ids, the picked title and the questions reported.
class OwnerLog : public cocos2d::CCObject {
public:
    explicit OwnerLog(std::vector<vqTopicObject*>* keep) : kept(keep) {}
    // The meaning of p1 depends on the id: a C string for a picked resource, an array for new
    // questions and a single question for an edit. A cast under the wrong id would read the wrong
    // type.
    bool OnEvent(int id, void* p1, void*, void*) {
        ids.push_back(id);
        if (id == vqTopicEditor::kEventResourcePicked)
            title = static_cast<const char*>(p1);
        // Cleared on each event, so questions describes the latest event alone, while ids grows
        // until a test clears it. An event with an empty array therefore leaves the list empty.
        questions.clear();
        if (id == vqTopicEditor::kEventNewQuestions) {
            auto* array = static_cast<CCArray*>(p1);
            for (unsigned i = 0; i < array->count(); ++i)
                Keep(static_cast<vqTopicObject*>(array->objectAtIndex(i)));
        } else if (id == vqTopicEditor::kEventEdited) {
            Keep(static_cast<vqTopicObject*>(p1));
        }
        return true;
    }
    std::vector<int> ids;
    std::string title;
    std::vector<vqTopicObject*> questions;

private:
    // Takes a reference of its own and notes the question in the fixture's held list. The pointers
    // in questions then stay valid when the editor lets go of its array, and clearing questions
    // loses no reference.
    void Keep(vqTopicObject* question) {
        question->retain();
        kept->push_back(question);
        questions.push_back(question);
    }
    // Points at the fixture's list and is not owned here, so that list has to outlive the log.
    std::vector<vqTopicObject*>* kept;
};

class TopicEditor : public topictest::TopicTest {
protected:
    // A new-mode editor on screen, showing its kind menu.
    vqTopicEditor* OpenNew() { return Open(nullptr); }
    vqTopicEditor* Open(vqTopicObject* question) {
        vqTopicEditor* screen = vqTopicEditor::create(question);
        // EXPECT with an explicit return is needed because ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        // The handler is attached before Show, so an event fired while the screen opens is
        // recorded too.
        screen->event.SetHandler(&owner, event_selector(OwnerLog::OnEvent), nullptr);
        screen->Show();
        harness.steps(2);
        return screen;
    }
    // A new-mode editor writing questions of the kind menu's row.
    vqTopicEditor* OpenWriting(int row) {
        vqTopicEditor* screen = OpenNew();
        Choose(screen, row);
        return screen;
    }
    void Choose(vqTopicEditor* screen, int row) {
        const char* names[] = {"Panel_11", "Panel_12", "Panel_13", "Panel_14", "Panel_15"};
        auto* panel = screen->GetMenuPanel()->FindByName(names[row]);
        ASSERT_NE(panel, nullptr);
        // Calls the menu's handler directly with a tapped state. No screen position is involved,
        // so the menu's layout has no effect on the tests.
        screen->OnKindPicked(panel, kTouchNodeTapped);
        harness.steps(2);
    }
    // Fires the click event without a hit test, so it reaches hidden controls as well. Several
    // tests depend on this to show that a handler itself refuses an action whose button is hidden.
    static void Tap(CLCBase* control) {
        ASSERT_NE(control, nullptr);
        control->event.Fire(vqEvents::kClicked, control, nullptr);
    }
    static void TapButton(vqTopicEditor* screen, const char* name) {
        Tap(screen->GetQuestionLayout()->FindByName(name));
    }
    static CLCEdit* BlankEdit(vqTopicEditor* screen, int row) {
        return dynamic_cast<CLCEdit*>(screen->GetBlankRows().at(row)->FindByName("TextField_162"));
    }
    static std::string BlankNumber(vqTopicEditor* screen, int row) {
        auto* label = dynamic_cast<CLCText*>(screen->GetBlankRows().at(row)->FindByName("Label_161"));
        return label ? label->text : "";
    }
    // A stored question of the kind whose text is the edit's markup, as this client writes it.
    template <class Kind>
    Kind* LoadStored(int type, const std::string& members) {
        auto item = Item(type, members);
        item->setStdString("item_context", R"({"list":[{"type":10,"content":"<type=\"text\",size=3>Question?"}]})");
        return dynamic_cast<Kind*>(Hold(vqTopicObject::CreateFromJson(item.get())));
    }
    static bool Shown(CLCBase* control) { return control && control->isVisible(); }
    bool OnScreen(vqTopicEditor* screen) {
        // The screen is recognised by the running scene's user data, which points at the editor
        // while it is shown.
        return CCDirector::sharedDirector()->getRunningScene()->getUserData() == screen;
    }
    // Writes a title and the first answer the kind offers.
    static void WriteValidQuestion(vqTopicEditor* screen, const std::string& title) {
        screen->GetTitleEdit()->SetPlainText(title);
        if (!screen->GetOptionBoxes().empty())
            Tap(screen->GetOptionBoxes()[0]);
        if (!screen->GetTrueFalseBoxes().empty())
            Tap(screen->GetTrueFalseBoxes()[0]);
        if (!screen->GetBlankRows().empty())
            BlankEdit(screen, 0)->SetPlainText("x");
    }

    vqtest::RecordingDialogs dialogs;
    // Declared after its recorder, and likewise for the library below. Members are destroyed in
    // reverse order, so each registration goes before the object it refers to.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::RecordingRscLibrary library;
    vqtest::ScopedService<vqRscServices> libraryRegistered{library};
    // The held list belongs to the base class, so it exists before the log is built and is
    // destroyed after it.
    OwnerLog owner{&held};
};

TEST_F(TopicEditor, ANewChoiceQuestionOffersTwoOptionsAndSavesOnlyTheShownOnes) {
    vqTopicEditor* screen = OpenNew();
    ASSERT_NE(screen->GetKindMenu(), nullptr) << "the kind menu comes first";
    Choose(screen, kSingleRow);
    EXPECT_TRUE(OnScreen(screen));
    // The five boxes stand for two to six options, so the box at index i means i + 2. All six
    // option boxes exist from the start, and the count decides how many are visible.
    ASSERT_EQ(screen->GetCountBoxes().size(), 5u);
    ASSERT_EQ(screen->GetOptionBoxes().size(), 6u);
    EXPECT_TRUE(screen->GetCountBoxes()[0]->checked);
    EXPECT_TRUE(Shown(screen->GetOptionBoxes()[1]));
    EXPECT_FALSE(Shown(screen->GetOptionBoxes()[2]));

    Tap(screen->GetCountBoxes()[2]);  // four options
    EXPECT_TRUE(Shown(screen->GetOptionBoxes()[3]));
    Tap(screen->GetOptionBoxes()[3]);  // D
    Tap(screen->GetCountBoxes()[0]);  // back to two
    EXPECT_TRUE(screen->GetOptionBoxes()[3]->checked) << "kept while hidden";
    EXPECT_FALSE(Shown(screen->GetOptionBoxes()[3]));

    screen->GetTitleEdit()->SetPlainText("Pick one");
    TapButton(screen, "Button_163_0");
    // D is still checked but lies beyond the two shown options, so the save finds no correct
    // answer. The message is the same one that a missing title gives.
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{kTitleMessage}) << "a hidden D is no answer";
    EXPECT_TRUE(owner.ids.empty());

    Tap(screen->GetOptionBoxes()[1]);  // B
    TapButton(screen, "Button_163_0");
    ASSERT_EQ(owner.ids, std::vector<int>{vqTopicEditor::kEventNewQuestions});
    ASSERT_EQ(owner.questions.size(), 1u);
    auto* saved = dynamic_cast<vqTopicChoice*>(owner.questions[0]);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetItemType(), vqTopicObject::kSingleChoice);
    // Option 3 is still checked in its hidden box, yet the saved question has B alone and a count
    // of two. Saving must read the shown boxes and not every checked one.
    EXPECT_EQ(saved->correctOptions, std::vector<int>{1});
    EXPECT_EQ(saved->optionCount, 2);
    EXPECT_EQ(saved->GetQuestionText().find("Pick one") != std::string::npos, true) << saved->GetQuestionText();
    harness.steps(2);
    EXPECT_FALSE(OnScreen(screen));
}

TEST_F(TopicEditor, SingleChoiceKeepsOneCorrectOptionAndMultipleChoiceKeepsEvery) {
    struct Case {
        // Both kinds get the same taps, on A, on B and on B again. In single choice the tap on B
        // clears A; in multiple choice A stays checked beside it.
        int row;
        bool firstStaysChecked;
    } cases[] = {{kSingleRow, false}, {kMultiRow, true}};
    for (const Case& c : cases) {
        vqTopicEditor* screen = OpenWriting(c.row);
        Tap(screen->GetOptionBoxes()[0]);
        Tap(screen->GetOptionBoxes()[1]);
        EXPECT_EQ(screen->GetOptionBoxes()[0]->checked, c.firstStaysChecked) << c.row;
        EXPECT_TRUE(screen->GetOptionBoxes()[1]->checked) << c.row;
        Tap(screen->GetOptionBoxes()[1]);
        EXPECT_FALSE(screen->GetOptionBoxes()[1]->checked) << "a second tap clears it";
        // Confirms the drop by a direct call, with no dialog opened, so that the next case starts
        // with an editor of its own.
        screen->OnDropConfirmed(2001, 1000, nullptr, nullptr);
        harness.steps(2);
    }
}

TEST_F(TopicEditor, FillInBlanksAreAddedUpToTwentyRenumberedOnDeleteAndNeverAllRemoved) {
    vqTopicEditor* screen = OpenWriting(kFillRow);
    ASSERT_EQ(screen->GetBlankRows().size(), 1u);
    CLCBase* remove = screen->GetBlankRows()[0]->FindByName("Button_59");
    EXPECT_FALSE(Shown(remove)) << "the last blank cannot be deleted";
    // The button is hidden, but the click still arrives, so the handler has to keep the last row
    // itself.
    Tap(remove);
    EXPECT_EQ(screen->GetBlankRows().size(), 1u);

    CLCBase* add = screen->GetAddBlankRow()->FindByName("Button_91");
    Tap(add);
    Tap(add);
    ASSERT_EQ(screen->GetBlankRows().size(), 3u);
    // Marks the third row, so that the checks below can tell which row was deleted. After the
    // middle one goes, "third" must sit at index 1 and its label must read 2 instead of 3.
    BlankEdit(screen, 2)->SetPlainText("third");
    Tap(screen->GetBlankRows()[1]->FindByName("Button_59"));
    ASSERT_EQ(screen->GetBlankRows().size(), 2u);
    EXPECT_EQ(BlankNumber(screen, 1), "2");
    EXPECT_STREQ(BlankEdit(screen, 1)->GetText(), "third");
    // The question's own count follows the rows at once, without a save.
    EXPECT_EQ(static_cast<vqTopicFill*>(screen->GetQuestion())->blankCount, 2);

    // Goes from 2 rows to 20. The loop ends only if the taps keep adding rows, so a lower limit in
    // the editor would make this test hang and not fail.
    while (screen->GetBlankRows().size() < 20)
        Tap(add);
    EXPECT_FALSE(Shown(screen->GetAddBlankRow())) << "the 20th blank hides the add row";
    // As with the delete button, the limit must hold in the handler and not just through the
    // hidden row.
    Tap(add);
    EXPECT_EQ(screen->GetBlankRows().size(), 20u);
}

TEST_F(TopicEditor, ABlankOfSpacesFailsTheSaveAndSpacesAroundAnAnswerAreKept) {
    // Blanks that are empty, made of spaces or contain a bar are refused with a message. "  two  "
    // passes and must come back with its four outer spaces, so the check for emptiness may not
    // trim the stored answer.
    struct Case {
        const char* blank;
        bool saves;
    } cases[] = {{"   ", false}, {"", false}, {"a|b", false}, {"  two  ", true}};
    for (const Case& c : cases) {
        vqTopicEditor* screen = OpenWriting(kFillRow);
        screen->GetTitleEdit()->SetPlainText("Fill it");
        BlankEdit(screen, 0)->SetPlainText(c.blank);
        vqTopicObject* question = screen->GetQuestion();
        // The question is read again after a save that may have closed the editor, so the test
        // keeps its own reference and hands it to the held list.
        question->retain();
        held.push_back(question);
        // The recorder lives for the whole test, so the messages of the previous case are removed
        // before this save is judged.
        dialogs.boxes.clear();
        EXPECT_EQ(screen->ValidateAndSave(), c.saves) << c.blank;
        EXPECT_EQ(dialogs.boxTexts().empty(), c.saves) << c.blank;
        if (c.saves) {
            EXPECT_EQ(static_cast<vqTopicFill*>(question)->correctBlanks, std::vector<std::string>{c.blank});
        }
        screen->OnDropConfirmed(2001, 1000, nullptr, nullptr);
        harness.steps(2);
    }
}

TEST_F(TopicEditor, ATitleOfSpacesPassesOnlyWithContent) {
    struct Case {
        bool withPicture;
        bool saves;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        vqTopicEditor* screen = OpenWriting(kTrueFalseRow);
        screen->GetTitleEdit()->SetPlainText("   ");
        // An answer is chosen in both cases, so the title is the one thing left that can stop the
        // save.
        Tap(screen->GetTrueFalseBoxes()[1]);
        if (c.withPicture) {
            auto picture = Json(R"({"type":21,"imagelist":[{"rsc":"http://127.0.0.1/p.png","w":4,"h":4}]})");
            // The picture goes straight into the question's content editor, past the screen's own
            // controls. With it the title of three spaces is accepted; without it the title
            // message appears.
            ASSERT_TRUE(screen->GetQuestion()->GetContentEditor(vqTopicObject::kQuestion, false)
                            ->AddItemFromJson(nullptr, picture.get(), true));
        }
        dialogs.boxes.clear();
        EXPECT_EQ(screen->ValidateAndSave(), c.saves) << c.withPicture;
        EXPECT_EQ(dialogs.boxTexts(), c.saves ? std::vector<std::string>{} : std::vector<std::string>{kTitleMessage});
        screen->OnDropConfirmed(2001, 1000, nullptr, nullptr);
        harness.steps(2);
    }
}

// The round count and option boxes and the true/false pills keep the shape of their pictures and hold
// their letter or word inside them.
TEST_F(TopicEditor, ChoiceBoxesKeepTheShapeOfTheirPicturesAndHoldTheirText) {
    // Gives a node's rectangle in world coordinates, so that a box and its label can be compared
    // although their parents differ. The width and height are the node's own content size, with no
    // scale applied.
    auto worldRect = [](cocos2d::CCNode* node) {
        const cocos2d::CCPoint origin = node->convertToWorldSpace(cocos2d::CCPointZero);
        return cocos2d::CCRect(origin.x, origin.y, node->getContentSize().width,
                               node->getContentSize().height);
    };
    for (KindRow kind : {kSingleRow, kTrueFalseRow}) {
        vqTopicEditor* screen = OpenWriting(kind);
        std::vector<CLCCheckButton*> boxes = screen->GetCountBoxes();
        // Each kind fills some of these lists and leaves the others empty, so joining them covers
        // both kinds with one loop. The assertion after it keeps an empty result from passing
        // unnoticed.
        for (const auto* more : {&screen->GetOptionBoxes(), &screen->GetTrueFalseBoxes()})
            boxes.insert(boxes.end(), more->begin(), more->end());
        ASSERT_FALSE(boxes.empty()) << kind;
        for (CLCCheckButton* box : boxes) {
            SCOPED_TRACE(testing::Message() << "row " << kind << " " << box->name);
            cocos2d::CCNode* picture = box->GetShownPicture();
            ASSERT_NE(picture, nullptr);
            // Equal scales on both axes mean that the picture may be resized but not stretched, so
            // a round box stays round.
            EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY());
            CLCBase* text = box->FindByName("Label_19_0");
            ASSERT_NE(text, nullptr);
            const cocos2d::CCRect frame = worldRect(box);
            const cocos2d::CCRect label = worldRect(text);
            EXPECT_TRUE(frame.containsPoint({label.getMidX(), label.getMidY()}))
                << "the text sits in its box";
            EXPECT_FLOAT_EQ(label.getMidY(), frame.getMidY());
        }
        screen->OnDropConfirmed(2001, 1000, nullptr, nullptr);
        harness.steps(2);
    }
}

TEST_F(TopicEditor, BackAndOkReportsTheSavedQuestionsAndDropsTheOneBeingWritten) {
    vqTopicEditor* screen = OpenWriting(kTrueFalseRow);
    WriteValidQuestion(screen, "One");
    TapButton(screen, "Button_163");
    WriteValidQuestion(screen, "Two");
    TapButton(screen, "Button_163");
    // Two saved questions and the blank one opened by the second save make three. This button
    // saves and stays in the editor, so the owner has heard nothing yet.
    EXPECT_EQ(screen->GetQuestions()->count(), 3u);
    EXPECT_TRUE(owner.ids.empty());

    TapButton(screen, "Button_3");
    ASSERT_EQ(dialogs.boxTexts().back(), kDropMessage);
    dialogs.press(vqtest::DialogAnswer::Cancel);
    // Cancel must leave the saved questions unreported. The OK that follows reports them.
    EXPECT_TRUE(owner.ids.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_EQ(owner.ids, std::vector<int>{vqTopicEditor::kEventNewQuestions});
    // The unfinished third question is left out, and the order of writing is kept, with "Two" at
    // index 1.
    ASSERT_EQ(owner.questions.size(), 2u);
    EXPECT_NE(owner.questions[1]->GetQuestionText().find("Two"), std::string::npos);
    harness.steps(2);
    EXPECT_FALSE(OnScreen(screen));

    owner.ids.clear();
    vqTopicEditor* second = OpenWriting(kTrueFalseRow);
    TapButton(second, "Button_3");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // With nothing saved, leaving sends no event at all. This differs from the library, where
    // closing without a pick still sends an empty list.
    EXPECT_TRUE(owner.ids.empty()) << "nothing was saved";
}

TEST_F(TopicEditor, TheLibraryImportsThePickedResourcesQuestionsAndAnEmptyReturnStillReports) {
    vqTopicEditor* screen = OpenWriting(kLibraryRow);
    ASSERT_EQ(library.openings.size(), 1u);
    EXPECT_EQ(library.openings[0].select, 1);
    EXPECT_EQ(library.openings[0].specialType, 256);
    EXPECT_EQ(library.openings[0].limitType, 256);
    // The first argument holds the questions and the second describes the resource. Of the three
    // items the second is a single choice with an empty answer and is skipped. The third has an
    // empty answer as well, but its kind needs none, so it is imported.
    library.Pick(R"({"zuoye":{"item_array":[)"
                 R"({"item_type":3,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Sky?\"}]}","correct_answer":"1"},)"
                 R"({"item_type":4,"item_context":"{\"list\":[{\"type\":10,\"content\":\"No answer\"}]}","correct_answer":""},)"
                 R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Why?\"}]}","correct_answer":""}]}})",
                 R"({"title":"Unit 3","template_id":77})");
    harness.steps(3);
    // The picked title has to arrive before the questions, and both come from one pick.
    EXPECT_EQ(owner.ids, (std::vector<int>{vqTopicEditor::kEventResourcePicked, vqTopicEditor::kEventNewQuestions}));
    EXPECT_EQ(owner.title, "Unit 3");
    ASSERT_EQ(owner.questions.size(), 2u) << "the question without an answer is skipped";
    EXPECT_EQ(owner.questions[0]->GetItemType(), vqTopicObject::kTruefalse);
    EXPECT_EQ(owner.questions[1]->GetItemType(), vqTopicObject::kSubject);
    EXPECT_EQ(owner.questions[1]->referId, 77);
    // The index is the item's place in the resource, not in the reported list. This question is
    // reported at index 1 but stood at index 2, since the skipped item still counts.
    EXPECT_EQ(owner.questions[1]->referIndex, 2);
    EXPECT_FALSE(OnScreen(screen));

    owner.ids.clear();
    OpenWriting(kLibraryRow);
    library.Close();
    harness.steps(3);
    // The library row opens no writing screen to return to, so closing the library ends the
    // editor. The owner gets the event with an empty array.
    EXPECT_EQ(owner.ids, std::vector<int>{vqTopicEditor::kEventNewQuestions});
    EXPECT_TRUE(owner.questions.empty());
}

TEST_F(TopicEditor, EditModeHandsBackTheQuestionAndBackWithoutChangesAsksNothing) {
    auto* question = LoadStored<vqTopicChoice>(5, R"("correct_answer":"03","options_count":4)");
    ASSERT_NE(question, nullptr);
    vqTopicEditor* screen = Open(question);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(OnScreen(screen));
    // The button that saves and starts another question has no use when a single given question is
    // edited, so it is hidden.
    EXPECT_FALSE(Shown(screen->GetQuestionLayout()->FindByName("Button_163")));
    ASSERT_EQ(screen->GetOptionBoxes().size(), 6u);
    // Four options select the count box at index 2, and the answer "03" checks A and D.
    EXPECT_TRUE(screen->GetCountBoxes()[2]->checked);
    EXPECT_TRUE(screen->GetOptionBoxes()[0]->checked);
    EXPECT_TRUE(screen->GetOptionBoxes()[3]->checked);

    Tap(screen->GetOptionBoxes()[1]);
    TapButton(screen, "Button_163_0");
    ASSERT_EQ(owner.ids, std::vector<int>{vqTopicEditor::kEventEdited}) << testing::PrintToString(dialogs.boxTexts());
    // The event carries the very object that was passed in, not a copy, so an owner holding it
    // sees the new answer.
    ASSERT_EQ(owner.questions, std::vector<vqTopicObject*>{question});
    // B was tapped last but is stored between A and D, because the options are collected in
    // ascending order.
    EXPECT_EQ(question->correctOptions, (std::vector<int>{0, 1, 3}));

    owner.ids.clear();
    vqTopicEditor* again = Open(question);
    TapButton(again, "Button_3");
    // The dialog list has not been cleared in this test, so this also shows that the earlier save
    // raised no message.
    EXPECT_TRUE(dialogs.boxes.empty()) << "nothing changed";
    harness.steps(2);
    EXPECT_FALSE(OnScreen(again));
}

// Question texts written by other tools are plain text rather than the edit's markup: the editor shows them
// as they are, and the question can be saved unchanged.
TEST_F(TopicEditor, AQuestionWhosePlainTextTitleIsShownAndSavedAsItIs) {
    // The second title starts with "<" like the edit's markup does, but it is plain text. Reading
    // it as a tag would lose part of the title.
    const char* const titles[] = {"How many windows?", "<3 windows or more?"};
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        owner.ids.clear();
        auto item = Item(3, R"("correct_answer":"1")");
        vqJson context;
        auto* text = new vqJson();
        text->setInt("type", 10);
        text->setString("content", title);
        context.appendObjectToArray("list", text, true);
        // The content is a JSON document stored as a string inside the item, so it is built and
        // serialised separately. The serialiser then takes care of escaping the title.
        std::string written;
        context.toString(&written);
        item->setStdString("item_context", written);
        vqTopicObject* question = Hold(vqTopicObject::CreateFromJson(item.get()));
        ASSERT_NE(question, nullptr);
        vqTopicEditor* screen = Open(question);
        ASSERT_NE(screen, nullptr);
        // Compares the whole text, so a title that lost its "<3" or gained markup on the way in
        // would fail here.
        EXPECT_STREQ(screen->GetTitleEdit()->GetText(), title);
        TapButton(screen, "Button_163_0");
        EXPECT_EQ(owner.ids, std::vector<int>{vqTopicEditor::kEventEdited})
            << testing::PrintToString(dialogs.boxTexts());
        harness.steps(2);
    }
}

TEST_F(TopicEditor, AStoredQuestionAlwaysAsksAndOkRestoresIt) {
    // The item_id sets this question apart from the one in the edit test above, which has none.
    auto* question = LoadStored<vqTopicTruefalse>(3, R"("correct_answer":"1","item_id":12)");
    ASSERT_NE(question, nullptr);
    vqTopicEditor* screen = Open(question);
    Tap(screen->GetTrueFalseBoxes()[1]);
    screen->GetTitleEdit()->SetPlainText("Changed");
    TapButton(screen, "Button_3");
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{kDropMessage});
    dialogs.press(vqtest::DialogAnswer::Ok);
    // OK drops both edits: the answer is true again as loaded, and the text is the original markup
    // instead of "Changed". The check is made on the caller's own object, which must not keep half
    // of the edit.
    EXPECT_TRUE(question->correctIsTrue);
    EXPECT_EQ(question->GetQuestionText(), R"(<type="text",size=3>Question?)");
    EXPECT_TRUE(owner.ids.empty());
    harness.steps(2);
    EXPECT_FALSE(OnScreen(screen));
}

TEST_F(TopicEditor, TheExplanationStartsCollapsedAndItsToggleShowsIt) {
    vqTopicEditor* screen = OpenWriting(kTrueFalseRow);
    // The toggle hides the row around the edit, so visibility is asked of the parent and not of
    // the edit itself.
    auto* explanationRow = dynamic_cast<CLCBase*>(screen->GetExplanationEdit()->getParent());
    EXPECT_FALSE(screen->IsExplanationExpanded());
    EXPECT_FALSE(Shown(explanationRow));
    Tap(screen->GetExplanationToggle());
    EXPECT_TRUE(screen->IsExplanationExpanded());
    EXPECT_TRUE(Shown(explanationRow));
}

TEST_F(TopicEditor, ClosingTheKindMenuClosesTheScreenWithoutAReport) {
    vqTopicEditor* screen = OpenNew();
    Tap(screen->GetMenuPanel()->FindByName("Button_249"));
    // Waits for the condition instead of a fixed number of frames. Besides the editor leaving the
    // scene, the scene's user object must be gone too before the screen counts as closed.
    EXPECT_TRUE(harness.stepUntil([&] {
        return !OnScreen(screen) && CCDirector::sharedDirector()->getRunningScene()->getUserObject() == nullptr;
    }));
    // Checked after the closing has finished, so an event sent late would be caught as well.
    EXPECT_TRUE(owner.ids.empty());
}

}  // namespace
