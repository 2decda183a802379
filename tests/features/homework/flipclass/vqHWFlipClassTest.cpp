/*
 * Drives the flip class editor, whose content is a list of mixed items: plain content, media
 * questions and exercises. Items are inserted through the gap menus between the rows, edited in
 * screens of their own and handed back to the editor, which builds the published item array from
 * them. Helpers walk this path on the scene stack, and a test then reads the controls in display
 * order, the message boxes or the recorded request. The steps after a click or a pop are needed,
 * because a change of scene takes effect in a later frame.
 */
#include "app/uploads/vqUploadBatchProvider.h"
#include "features/homework/authoring/vqTopicEditor.h"
#include "features/homework/editor/vqHWEditorExplanation.h"
#include "features/homework/editor/vqHWEditorTopics.h"
#include "features/homework/flipclass/vqHWFlipItems.h"
#include "features/homework/flipclass/vqHWMediaEditor.h"
#include "features/homework/flipclass/vqHWOnlineEditor.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqTextTables.h"
#include "tests/features/homework/editor/EditorFixture.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/CLCLayoutHolder.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCContentGapMenu.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hweditor {
namespace {

// A true/false question as the question editor hands it over.
vqTopicObject* Question(const std::string& text) {
    vqJson form;
    // The text is placed inside a JSON string within a JSON string and is not escaped, so it must
    // hold no quotes or backslashes.
    form.parse((R"({"item_type":3,"item_context":"{\"list\":[{\"type\":10,\"content\":\")" + text +
                R"(\"}]}","correct_answer":"1"})")
                   .c_str());
    return vqTopicObject::CreateFromJson(&form);
}

// Keeps what the item editors hand back.
class ItemNotifier : public vqEditorNotifier {
public:
    bool OnEditorChanged(int code, vqFlipClassItem* item) override {
        // A null item is recorded with an empty name, so the code is kept in either case.
        results.emplace_back(code, item ? item->getName() : "");
        return true;
    }
    // Code and item name.
    std::vector<std::pair<int, std::string>> results;
};

class FlipClass : public EditorFixture {
protected:
    vqUploadBatchProvider uploadBatches;
    // Declared after the provider it is built from, and so destroyed before it.
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};

    template <typename Screen>
    static Screen* top() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene();
        // The user data is an untyped pointer, so it is read as a CCObject first and then asked
        // for its real type. Null means that another kind of screen is on top.
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    static void pop() { cocos2d::CCDirector::sharedDirector()->popScene(); }
    // Looks through the whole stack, so a screen covered by others is found as well, unlike with
    // top.
    template <typename Screen>
    static bool inStack() {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        for (int level = 0; level < director->getSceneStackCount(); ++level) {
            cocos2d::CCScene* scene = director->getSceneStackLevelScene(level);
            if (scene && dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())))
                return true;
        }
        return false;
    }
    // Pops what was opened over the screen (the question editor and its menu).
    template <typename Screen>
    Screen* popTo() {
        // Stops as soon as the wanted screen is on top, which may be before the first pop. After
        // four pops it gives up, and the result is null if the screen is still not there.
        for (int i = 0; i < 4 && !top<Screen>(); ++i) {
            pop();
            harness.steps(2);
        }
        return top<Screen>();
    }
    // The gap menu standing before the control; the last one for null.
    static CLCContentGapMenu* gapMenuBefore(vqHWEditorScene* editor, CLCBase* control) {
        CLCListView* list = editor->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* menu = dynamic_cast<CLCContentGapMenu*>(list->GetItemAt(i));
            // A menu carries the control it stands before as its user data. The last menu has
            // nothing behind it and carries null, so asking for null finds the end of the content.
            if (menu && menu->getUserData() == control)
                return menu;
        }
        return nullptr;
    }
    static std::vector<int> menuTypes(CLCContentGapMenu* menu) {
        std::vector<int> types;
        // The type is stored in the item's data pointer as a number, hence the casts. A null menu
        // gives an empty list.
        for (int i = 0; menu && i < menu->GetItemCount(); ++i)
            types.push_back(static_cast<int>(reinterpret_cast<intptr_t>(menu->GetItemData(i))));
        return types;
    }
    // The row depends on the menu's current items, so it is looked up by type. A type that is not
    // offered gives -1.
    static int rowOf(CLCContentGapMenu* menu, int type) {
        const std::vector<int> types = menuTypes(menu);
        for (size_t i = 0; i < types.size(); ++i) {
            if (types[i] == type)
                return static_cast<int>(i);
        }
        return -1;
    }
    // The content editor's controls in their order.
    static std::vector<CLCBase*> controls(vqHWEditorScene* editor) {
        CMultiContentEdit* content =
            editor->GetHomework()->getFirstItem()->GetContentEditor(vqTopicObject::kQuestion, false);
        std::vector<CLCBase*> found;
        for (unsigned i = 0; content && i < content->items->count(); ++i)
            found.push_back(CLCBase::AsControl(content->items->objectAtIndex(i)));
        // Sorted by the display order the content editor reports, since an item may be inserted
        // before older ones and the array need not follow the screen.
        std::sort(found.begin(), found.end(), [content](CLCBase* a, CLCBase* b) {
            return content->OrderOfItem(a) < content->OrderOfItem(b);
        });
        return found;
    }
    // For a holder the type of the row inside counts. An empty holder falls back to its own type
    // code, and a null control gives 0.
    static int rowType(CLCBase* control) {
        auto* holder = dynamic_cast<CLCLayoutHolder*>(control);
        CLCBase* row = holder ? CLCBase::AsControl(holder->GetHeldNode()) : nullptr;
        return row ? row->typeCode : control ? control->typeCode : 0;
    }
    // An exercise with the questions, inserted at the gap menu.
    bool addExercise(vqHWEditorScene* editor, CLCContentGapMenu* menu,
                     const std::vector<std::string>& texts) {
        // False is returned at the first step that does not go as expected, so a test needs a
        // single assertion for the whole path.
        if (!menu || !menu->OnRowClicked(rowOf(menu, vqHWFlipItems::kExerciseType)))
            return false;
        harness.steps(2);
        // A new exercise goes straight into the question editor.
        if (!inStack<vqTopicEditor>())
            return false;
        // The question editor and the menu under it are left without writing anything; the
        // questions are handed over below through the event that the question editor would send.
        vqHWOnlineEditor* exercise = popTo<vqHWOnlineEditor>();
        if (!exercise)
            return false;
        cocos2d::CCArray* written = cocos2d::CCArray::create();
        for (const std::string& text : texts)
            written->addObject(Question(text));
        exercise->GetTopics()->OnQuestionEditorEvent(vqTopicEditor::kEventNewQuestions, written, nullptr,
                                                     nullptr);
        // This button saves the exercise and closes its screen. The helper succeeds only if the
        // homework editor is then on top.
        click(CLCBase::AsControl(exercise->FindControl("Button_82")));
        harness.steps(2);
        return isTopScene(editor);
    }
    bool addMedia(vqHWEditorScene* editor, CLCContentGapMenu* menu, const char* title) {
        if (!menu || !menu->OnRowClicked(rowOf(menu, vqHWFlipItems::kMediaType)))
            return false;
        harness.steps(2);
        vqHWMediaEditor* media = top<vqHWMediaEditor>();
        // A missing title field ends the helper before the field is used.
        if (!media || !media->GetTitleEdit())
            return false;
        media->GetTitleEdit()->SetText(title);
        click(media->GetOkButton());
        harness.steps(2);
        return isTopScene(editor);
    }
    // The publish request once the editor's publish went out.
    bool publish(vqHWEditorScene* editor, const char* path, vqtest::RecordedRequest* sent) {
        // Both counts are taken before publishing, so a request or box from an earlier step is not
        // mistaken for the outcome of this one.
        const size_t before = homework.requestsTo(path).size();
        const size_t boxes = dialogs.boxes.size();
        editor->RunAction(vqHWEditorScene::kPublish);
        // Two outcomes end the wait: a new message box, or a new request with the waiting box gone
        // again. If a box came and no request did, the result is false and sent is left untouched.
        if (!harness.stepUntil([&] {
                return dialogs.boxes.size() > boxes ||
                       (homework.requestsTo(path).size() > before && !dialogs.waitingShown);
            }) ||
            homework.requestsTo(path).size() == before)
            return false;
        *sent = homework.requestsTo(path).back();
        return true;
    }
    static std::vector<int> itemTypes(const vqtest::RecordedRequest& sent) {
        vqJson items;
        std::vector<int> types;
        // The form value is a bare array. It is wrapped as {"a":[...]} so that it can be fetched
        // by name; text that does not parse gives no types.
        if (!items.parse(("{\"a\":" + sent.formValue("jitem_array") + "}").c_str()) || !items.getArray("a"))
            return types;
        for (vqJsonNode* item : *items.getArray("a"))
            types.push_back(item->getObject()->getInt("item_type", 0));
        return types;
    }
};

TEST_F(FlipClass, TheInsertMenuOffersPicturesAudioVideoDocumentsExercisesAndMediaInThatOrder) {
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    // With no content yet, the menu asked for with null is the one at the end. Of the values, 30
    // is the element type of a video and 51 that of a document list, as in the elements added
    // further down.
    EXPECT_EQ(menuTypes(gapMenuBefore(editor, nullptr)), (std::vector<int>{23, 22, 30, 51, 10000, 10001}));
}

TEST_F(FlipClass, ItemsGoWhereAskedAndAnsweredItemsMakeAnswersRequired) {
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    editor->GetRequirementEdit()->SetText("Watch, then answer.");
    ASSERT_TRUE(addExercise(editor, gapMenuBefore(editor, nullptr), {"Is the sky blue?"}));
    std::vector<CLCBase*> shown = controls(editor);
    ASSERT_EQ(shown.size(), 1u);
    // Kept as a pointer: it tells below that the exercise moved back one place without being made
    // anew.
    CLCBase* exercise = shown[0];
    // The media item is asked for on the exercise's own insert row: it goes right there.
    ASSERT_TRUE(addMedia(editor, gapMenuBefore(editor, exercise), "Draw what you saw"));
    shown = controls(editor);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(rowType(shown[0]), vqHWFlipItems::kMediaType);
    EXPECT_EQ(shown[1], exercise);

    vqtest::RecordedRequest sent;
    ASSERT_TRUE(publish(editor, vqtest::FakeHomeworkService::kPublish, &sent))
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // The requirement leads as content (500), then comes the media item (4) and then the exercise
    // (5), although the exercise was added first. The array follows the screen and not the order
    // of adding.
    EXPECT_EQ(itemTypes(sent), (std::vector<int>{500, 4, 5}));
    // The teacher sets no such option in this test; the bit comes from the items that ask for an
    // answer.
    EXPECT_NE(std::stoi(sent.formValue("tag_behf")) & 0x08, 0) << "answers are required";
    EXPECT_NE(sent.formValue("jitem_array").find("Watch, then answer."), std::string::npos);
    EXPECT_NE(sent.formValue("jitem_array").find("Draw what you saw"), std::string::npos);
}

// What the teacher adds to a flip class becomes an item of its kind: a picked video (made to be shown) a
// micro-lesson, any other content a content item, a text one marked as text.
TEST_F(FlipClass, AddedContentBecomesAnItemOfItsKind) {
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    CMultiContentEdit* content =
        editor->GetHomework()->getFirstItem()->GetContentEditor(vqTopicObject::kQuestion, false);
    ASSERT_NE(content, nullptr);
    struct Case {
        const char* name;
        const char* element;
        int type;
        bool text;
    };
    // The two videos differ in showmode alone: with 1 the item becomes type 2, without it type
    // 500. Only the text element sets the text mark.
    const Case cases[] = {
        {"a picked video", R"({"type":30,"rsc":"video:a.mp4","w":640,"h":360,"d":60000,"showmode":1})", 2, false},
        {"a video as it was stored", R"({"type":30,"rsc":"video:b.mp4","w":640,"h":360,"d":60000})", 500, false},
        {"a document list", R"({"type":51,"doclist":[{"name":"a.pdf","rsc":"doc:a.pdf","size":10}]})", 500, false},
        {"a text", R"({"type":10,"content":"Read page four."})", 500, true},
    };
    for (const Case& c : cases) {
        vqJson element;
        ASSERT_TRUE(element.parse(c.element)) << c.name;
        ASSERT_TRUE(content->AddItemFromJson(nullptr, &element, true)) << c.name;
    }
    // Collect takes the added content over into the record's sub items, so it has to run before
    // they are read.
    ASSERT_TRUE(editor->GetFlipItems()->Collect());
    const std::vector<vqFlipClassItem*> items =
        static_cast<vqHomeworkFlipClass*>(editor->GetHomework())->getSubItems();
    // Four cases and the requirement make five items, which is why case i is compared with item i
    // + 1.
    ASSERT_EQ(items.size(), std::size(cases) + 1) << "the requirement leads";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(items[i + 1]->getType(), cases[i].type);
        EXPECT_EQ(items[i + 1]->hasText, cases[i].text);
    }
}

// A row the content editor made that is no content line its caption up with the content header's label.
TEST_F(FlipClass, ARowThatIsNoContentLinesItsCaptionUpWithTheContentHeader) {
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    CLCBase* note = nullptr;
    CLCListView* list = editor->GetList();
    for (int i = 0; i < list->GetCellCount() && !note; ++i) {
        CLCBase* shown = CLCBase::AsControl(list->GetItemAt(i));
        // The content header is found by its panel name. Its label gives the position that the
        // caption has to take.
        if (shown && shown->name == "Panel_65")
            note = FindChildAs<CLCBase>(shown, "Label_66");
    }
    ASSERT_NE(note, nullptr);
    // The caption is set to 0 below, so a label standing at 0 would let the last check pass
    // without any move.
    ASSERT_GT(note->getPositionX(), 1);
    CLCLayoutHolder* row = CLCLayoutHolder::create();
    ASSERT_TRUE(row->SetCaption("Step one", false, 0, cocos2d::ccc3(0, 0, 0)));
    row->Build();
    ASSERT_NE(row->captionNode, nullptr);
    row->captionNode->setPositionX(0);
    // The event is sent by hand with a finished row, as the handler needs a caption node to move.
    editor->GetFlipItems()->OnContentEvent(CMultiContentEdit::kEventItemMade, row, nullptr, nullptr);
    EXPECT_FLOAT_EQ(row->captionNode->getPositionX(), note->getPositionX());
}

TEST_F(FlipClass, ARequirementAloneLeavesAnswersOptional) {
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    // Set beforehand, so the check at the end shows that publishing clears the bit and not merely
    // that nobody set it.
    editor->GetHomework()->tagBehf |= 0x08;
    editor->GetRequirementEdit()->SetText("Read chapter two.");
    vqtest::RecordedRequest sent;
    ASSERT_TRUE(publish(editor, vqtest::FakeHomeworkService::kPublish, &sent));
    EXPECT_EQ(itemTypes(sent), std::vector<int>{500});
    EXPECT_EQ(std::stoi(sent.formValue("tag_behf")) & 0x08, 0);
}

TEST_F(FlipClass, AnExerciseLeftWithoutQuestionsStopsThePublish) {
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(addExercise(editor, gapMenuBefore(editor, nullptr), {"Two plus two is four?"}));
    CLCBase* exercise = controls(editor).at(0);
    // Opened again, its only question deleted, saved.
    editor->GetFlipItems()->OnContentEvent(CMultiContentEdit::kEventBeforeEdit, exercise, nullptr, nullptr);
    harness.steps(2);
    vqHWOnlineEditor* reopened = top<vqHWOnlineEditor>();
    ASSERT_NE(reopened, nullptr);
    // The item's list does not start with the questions, so the only question is the last entry.
    vqTopicObject* question = reopened->GetItem()->items.back();
    question->event.Fire(vqTopicObject::kEventDelete, question, nullptr);
    EXPECT_EQ(reopened->GetCountLabel()->text, "0 items");
    // Saving an emptied exercise is allowed and returns to the homework editor. Only the publish
    // refuses it.
    click(CLCBase::AsControl(reopened->FindControl("Button_82")));
    harness.steps(2);
    ASSERT_TRUE(isTopScene(editor));

    const size_t boxes = dialogs.boxes.size();
    editor->RunAction(vqHWEditorScene::kPublish);
    harness.steps(2);
    // Exactly two boxes: the first names the reason and the second says that the publish failed.
    ASSERT_EQ(dialogs.boxes.size(), boxes + 2) << dialogs.boxes.back().text;
    EXPECT_EQ(dialogs.boxes[boxes].text, "hw_msg_topics_empty");
    EXPECT_EQ(dialogs.boxes.back().text, "hw_msg_publish_fail");
    EXPECT_TRUE(homework.requestsTo(vqtest::FakeHomeworkService::kPublish).empty());
}

TEST_F(FlipClass, SavingAReopenedMediaItemRenewsOnlyItsOwnRow) {
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(addMedia(editor, gapMenuBefore(editor, nullptr), "First title"));
    ASSERT_TRUE(addExercise(editor, gapMenuBefore(editor, nullptr), {"Is ice cold?"}));
    // Both were added at the last menu, so the media item comes first and the exercise second.
    std::vector<CLCBase*> before = controls(editor);
    ASSERT_EQ(before.size(), 2u);
    auto* row = CLCBase::AsControl(static_cast<CLCLayoutHolder*>(before[0])->GetHeldNode());
    cocos2d::CCNode* oldView = row->getChildByTag(vqHWFlipItems::kQuestionViewTag);
    ASSERT_NE(oldView, nullptr);
    // Keeps the old view's memory in use. If it were freed, the new view could be given the same
    // address, and the comparison of the two pointers would fail for no reason. The release at the
    // end pairs with this.
    oldView->retain();

    editor->GetFlipItems()->OnContentEvent(CMultiContentEdit::kEventBeforeEdit, before[0], nullptr, nullptr);
    harness.steps(2);
    vqHWMediaEditor* media = top<vqHWMediaEditor>();
    ASSERT_NE(media, nullptr);
    media->GetTitleEdit()->SetText("Second title");
    click(media->GetAnswerFormButtons().at(2));  // voice as well
    click(media->GetOkButton());
    harness.steps(2);
    ASSERT_TRUE(isTopScene(editor));
    // The same pointers in the same order: the row stays and only the view inside it is exchanged.
    EXPECT_EQ(controls(editor), before) << "no control added or replaced";
    cocos2d::CCNode* newView = row->getChildByTag(vqHWFlipItems::kQuestionViewTag);
    EXPECT_NE(newView, nullptr);
    EXPECT_NE(newView, oldView);
    // A new media item starts with pictures, so ticking the voice form gives both names.
    EXPECT_EQ(FindChildAs<CLCText>(row, "Label_260_0")->text, "Picture, Voice");
    oldView->release();
}

TEST_F(FlipClass, AStoredHomeworkOpensWithItsItemsAndKeepsWhatItCannotShow) {
    // Seven items: a leading text, a media item, a later text, an unknown type 77, content whose
    // context is not JSON, an exercise without a question and one with a question. The last two
    // differ only in the second hwitem entry, as the first entry is not a question.
    const char* stored =
        R"({"hw_id":"88","hw_type":6,"hw_name":"Stored","owner_user":1001,"item_array":[)"
        R"({"item_type":500,"item_name":"","hwitem":[{"item_type":1,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Look closely.\"}]}"}]},)"
        R"({"item_type":4,"item_name":"","item_submit_type":3,"hwitem":[{"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Describe it.\"}]}"}]},)"
        R"({"item_type":500,"item_name":"","hwitem":[{"item_type":1,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Then draw it.\"}]}"}]},)"
        R"({"item_type":77,"item_name":"future","hwitem":[{"item_type":1,"item_context":"{\"list\":[]}"}]},)"
        R"({"item_type":500,"item_name":"broken","hwitem":[{"item_type":1,"item_context":"not json"}]},)"
        R"({"item_type":5,"item_name":"","hwitem":[{"item_type":1}]},)"
        R"({"item_type":5,"item_name":"","hwitem":[{"item_type":1},{"item_type":3,"item_context":"{\"list\":[{\"type\":10,\"content\":\"True?\"}]}","correct_answer":"1"}]}]})";
    vqJson json;
    ASSERT_TRUE(json.parse(stored));
    vqHomework* record = vqHomework::create(vqHomework::kFlipClass);
    ASSERT_TRUE(record->fromJson(&json));
    // Makes the publish below go out as an edit of a stored homework, which is why the request is
    // awaited on the edit path.
    record->editing = true;
    // The stored text names no receivers, so they are set by hand.
    record->recvRange = 2;
    record->receivers = {601};
    vqHWEditorScene* editor = open(vqHomework::kFlipClass, record);
    ASSERT_NE(editor, nullptr);
    // The leading text moves into the requirement field, so it is missing from the rows read
    // below.
    EXPECT_STREQ(editor->GetRequirementEdit()->GetText(), "Look closely.");
    std::vector<int> types;
    for (CLCBase* control : controls(editor)) {
        // An empty exercise is only kept by the content editor, unseen.
        if (rowType(control) != 0)
            types.push_back(rowType(control));
    }
    // Only a leading text is the requirement: a later one stays an item of its own.
    EXPECT_EQ(types, (std::vector<int>{vqHWFlipItems::kMediaType, 10, CLCLayoutHolder::kTypeCode,
                                       CLCLayoutHolder::kTypeCode, vqHWFlipItems::kExerciseType}))
        << "the empty exercise has no row";
    const std::string name = GetRscString("@hw_txt_online", "");

    vqtest::RecordedRequest sent;
    ASSERT_TRUE(publish(editor, vqtest::FakeHomeworkService::kEdit, &sent))
        << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
    // Six of the seven items are written back. The empty exercise is dropped, while type 77 and
    // the broken content keep their places between the others.
    EXPECT_EQ(itemTypes(sent), (std::vector<int>{500, 4, 500, 77, 500, 5}));
    const std::string items = sent.formValue("jitem_array");
    EXPECT_NE(items.find("Then draw it."), std::string::npos);
    EXPECT_NE(items.find("future"), std::string::npos);
    EXPECT_NE(items.find("broken"), std::string::npos)
        << "what could not be shown is written back in its place";
    // Searched for together with its quotes, so a longer text that merely contains the name does
    // not match.
    EXPECT_NE(items.find("\"" + name + "\""), std::string::npos) << "an unnamed exercise is named";
}

TEST_F(FlipClass, ANewMediaItemStartsWithPicturesAndItsRowsInOrder) {
    ItemNotifier notifier;
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    CLCContentGapMenu* menu = gapMenuBefore(editor, nullptr);
    // Opened by hand because addMedia would fill in a title and save, and this test needs the
    // untouched screen.
    ASSERT_TRUE(menu->OnRowClicked(rowOf(menu, vqHWFlipItems::kMediaType)));
    harness.steps(2);
    vqHWMediaEditor* media = top<vqHWMediaEditor>();
    ASSERT_NE(media, nullptr);
    // Takes the place of the editor as receiver, so an empty result list proves that a refused
    // save hands nothing over.
    media->SetNotifier(&notifier);
    std::vector<bool> checked;
    for (CLCCheckButton* button : media->GetAnswerFormButtons())
        checked.push_back(button->checked);
    EXPECT_EQ(checked, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(dynamic_cast<CLCText*>(media->FindControl("title"))->text, "New Pictures");
    std::vector<int> orders;
    CLCListView* list = media->GetList();
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        // Rows from 1000 to 100000 and from 300003 on are left out: 1001 would be skipped, 6 and
        // 100001 are kept. What remains is the fixed frame of the screen.
        if (row && (row->layoutOrder < 1000 || row->layoutOrder > 100000) && row->layoutOrder < 300003)
            orders.push_back(row->layoutOrder);
    }
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 4, 5, 6, 100001, 300001, 300002}));
    EXPECT_FALSE(media->GetExplanation()->IsOpen()) << "no explanation: collapsed";

    click(media->GetOkButton());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_msg_homework_empty");
    media->GetTitleEdit()->SetText("Name three birds");
    // Pictures is the only form ticked at the start, so this click leaves none. The title is
    // filled by now, so the message changes from the missing text to the missing answer form.
    click(media->GetAnswerFormButtons().at(0));
    click(media->GetOkButton());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_msg_answertype");
    EXPECT_TRUE(notifier.results.empty());
    EXPECT_EQ(top<vqHWMediaEditor>(), media) << "the screen stays";
}

TEST_F(FlipClass, LeavingAChangedMediaItemAsksAndPutsItBack) {
    vqFlipClassItem* item = vqFlipClassItem::create(vqFlipClassItem::kSubjectiveItem);
    // The test keeps a reference of its own, since frames run before the item's last use.
    item->retain();
    item->submitType = 0x02;
    item->getFirstItem()->SetQuestionText("Kept title");
    item->getFirstItem()->SetExplanationText("Because.");
    vqHWEditorScene* editor = open(vqHomework::kFlipClass);
    ASSERT_NE(editor, nullptr);
    // A media item with an explanation, handed in as the media editor hands a new one over.
    ASSERT_TRUE(addMedia(editor, gapMenuBefore(editor, nullptr), "First"));
    ASSERT_TRUE(editor->OnEditorChanged(1, item));
    harness.steps(2);
    std::vector<CLCBase*> shown = controls(editor);
    ASSERT_EQ(shown.size(), 2u);
    // The item with the explanation was handed in after "First", so it is the second control.
    editor->GetFlipItems()->OnContentEvent(CMultiContentEdit::kEventBeforeEdit, shown[1], nullptr, nullptr);
    harness.steps(2);
    vqHWMediaEditor* media = top<vqHWMediaEditor>();
    ASSERT_NE(media, nullptr);
    EXPECT_TRUE(media->GetExplanation()->IsOpen()) << "an explanation opens expanded";
    EXPECT_STREQ(media->GetExplanation()->GetEdit()->GetText(), "Because.");
    // Held past the closing of the screen, because the item is read again after the changes are
    // dropped.
    vqFlipClassItem* edited = media->GetItem();
    media->OnBackClicked(nullptr, 0);
    harness.steps(2);
    EXPECT_EQ(top<vqHWMediaEditor>(), nullptr) << "unchanged: it leaves at once";

    // The controls are read again after the first visit, not taken from the earlier list.
    editor->GetFlipItems()->OnContentEvent(CMultiContentEdit::kEventBeforeEdit, controls(editor)[1], nullptr,
                                           nullptr);
    harness.steps(2);
    media = top<vqHWMediaEditor>();
    ASSERT_NE(media, nullptr);
    media->GetTitleEdit()->SetText("Changed");
    // An answer form is changed along with the title, so the put-back has to cover more than the
    // text fields.
    click(media->GetAnswerFormButtons().at(1));
    const size_t boxes = dialogs.boxes.size();
    media->OnBackClicked(nullptr, 0);
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    EXPECT_EQ(dialogs.boxes.back().text, "hw_topic_msg_drop");
    // OK confirms dropping the changes: the screen closes, and the item has its old submit type,
    // title and explanation again.
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(top<vqHWMediaEditor>(), nullptr);
    EXPECT_EQ(edited->submitType, 0x02);
    ASSERT_NE(edited->getFirstItem(), nullptr);
    EXPECT_EQ(edited->getFirstItem()->GetQuestionText(), "Kept title");
    EXPECT_EQ(edited->getFirstItem()->GetExplanationText(), "Because.");
    item->release();
}

TEST_F(FlipClass, TheExerciseEditorNumbersItsQuestionsAndTakesATitleOnlyWhileEmpty) {
    ItemNotifier notifier;
    // A null item asks for a new exercise. The notifier stands where the homework editor would be.
    cocos2d::CCScene* scene = vqHWOnlineEditor::scene(nullptr, &notifier);
    ASSERT_NE(scene, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(2);
    ASSERT_TRUE(inStack<vqTopicEditor>()) << "a new exercise starts in the question editor";
    auto* exercise = popTo<vqHWOnlineEditor>();
    ASSERT_NE(exercise, nullptr);
    vqHWEditorTopics* topics = exercise->GetTopics();
    // An array and not a literal, since the event takes an untyped pointer that is not const.
    char title[] = "Fractions";
    topics->OnQuestionEditorEvent(vqTopicEditor::kEventResourcePicked, title, nullptr, nullptr);
    EXPECT_STREQ(exercise->GetTitleEdit()->GetText(), "Fractions");
    cocos2d::CCArray* written = cocos2d::CCArray::create();
    written->addObject(Question("One?"));
    written->addObject(Question("Two?"));
    topics->OnQuestionEditorEvent(vqTopicEditor::kEventNewQuestions, written, nullptr, nullptr);
    char later[] = "Later";
    // By now there are two questions, so the second picked title must leave the first in place.
    topics->OnQuestionEditorEvent(vqTopicEditor::kEventResourcePicked, later, nullptr, nullptr);
    EXPECT_STREQ(exercise->GetTitleEdit()->GetText(), "Fractions") << "taken only while there is no question";
    std::vector<int> orders;
    // The item's list also holds an entry of the notice type, which is no question and is not
    // numbered. The two questions get 11 and 12.
    for (vqTopicObject* question : exercise->GetItem()->items)
        if (question->GetItemType() != vqTopicObject::kNotice)
            orders.push_back(question->order);
    EXPECT_EQ(orders, (std::vector<int>{11, 12}));
    EXPECT_EQ(exercise->GetCountLabel()->text, "2 items");

    click(CLCBase::AsControl(exercise->FindControl("Button_82")));
    harness.steps(2);
    // One save gives one result, carrying the exercise's title as the item's name.
    ASSERT_EQ(notifier.results.size(), 1u);
    EXPECT_EQ(notifier.results[0].first, 0);
    EXPECT_EQ(notifier.results[0].second, "Fractions");
}

TEST_F(FlipClass, LeavingTheExerciseEditor) {
    // A new exercise without questions leaves at once.
    cocos2d::CCScene* scene = vqHWOnlineEditor::scene(nullptr, nullptr);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(2);
    auto* fresh = popTo<vqHWOnlineEditor>();
    ASSERT_NE(fresh, nullptr);
    const size_t boxes = dialogs.boxes.size();
    // Nothing was written, so there is nothing to lose and no box appears.
    fresh->OnBackClicked(nullptr, 0);
    harness.steps(2);
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    EXPECT_EQ(top<vqHWOnlineEditor>(), nullptr);

    // A re-edited one always asks, and OK puts it back as it was.
    vqFlipClassItem* item = vqFlipClassItem::create(vqFlipClassItem::kOnlineItem);
    // The item has to outlive its editor, as it is compared after the screen has closed.
    item->retain();
    item->SetName("Kept");
    item->addItem(Question("Stays?"));
    cocos2d::CCDirector::sharedDirector()->pushScene(vqHWOnlineEditor::scene(item, nullptr));
    harness.steps(2);
    // An exercise that already exists opens on its own list, without the question editor on top,
    // so no popping is needed here.
    auto* reopened = top<vqHWOnlineEditor>();
    ASSERT_NE(reopened, nullptr);
    vqTopicObject* question = item->items.back();
    // The deletion acts on the item itself and not on a copy of its list, so leaving without
    // saving has to bring the question back.
    question->event.Fire(vqTopicObject::kEventDelete, question, nullptr);
    reopened->GetTitleEdit()->SetText("Renamed");
    reopened->OnBackClicked(nullptr, 0);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_topic_msg_drop");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(top<vqHWOnlineEditor>(), nullptr);
    EXPECT_EQ(item->getName(), "Kept");
    // The notice entry and the restored question. The question is checked by its type and not
    // against the pointer from before the deletion.
    ASSERT_EQ(item->items.size(), 2u);
    EXPECT_EQ(item->items.back()->GetItemType(), vqTopicObject::kTruefalse);
    item->release();
}

}  // namespace
}  // namespace hweditor
