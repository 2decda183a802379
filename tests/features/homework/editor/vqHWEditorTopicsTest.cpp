/*
 * Drives the online exercise editor from the choice in the resource library to the finished
 * question list, then checks rows, count label, message boxes and the posted report. Resources are
 * written as JSON text and picked in a recording library that the fixture registers before a test
 * body runs. The editor has to be opened first and the resource picked second, because the pick
 * answers the opening the editor made. Results of the question editor and of the report pop-up are
 * fed in by calling the event handlers directly.
 */
#include "features/homework/editor/vqHWEditorTopics.h"

#include "features/homework/authoring/vqTopicEditor.h"
#include "app/public/CNewRscInfo.h"
#include "features/homework/editor/vqHWQuestionReport.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"
#include "testing/RecordingRscLibrary.h"
#include "tests/features/homework/editor/EditorFixture.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CPopEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hweditor {
namespace {

// A question of the resource as the library files it: the item type, its text and correct answer.
std::string Question(int type, const std::string& text, const std::string& answer) {
    // The item context is JSON carried inside a JSON string, hence the escaped quotes. Text and
    // answer go in unescaped, so neither may hold a quote or a backslash.
    return R"({"item_type":)" + std::to_string(type) +
           R"(,"item_context":"{\"list\":[{\"type\":10,\"content\":\")" + text +
           R"(\"}]}","correct_answer":")" + answer + "\"}";
}

// One "a" for each blank, joined by bars: 3 gives "a|a|a". The first is written before the loop,
// so a count of 0 still gives one blank.
std::string Blanks(int count) {
    std::string answer = "a";
    for (int i = 1; i < count; ++i)
        answer += "|a";
    return answer;
}

constexpr const char* kDetails =
    R"({"title":"Unit 3 exercise","template_id":77,"subject":2,"bv":3,"vol":1,"unit":4,"section":5})";

class EditorTopics : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        server.on("POST", vqHWQuestionReport::kPath,
                  [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})"); });
    }
    // A new online exercise with the resource of those questions chosen in the library it opened.
    vqHWEditorScene* openWith(const std::vector<std::string>& questions) {
        // Null means that the editor did not open or that it did not open the library exactly
        // once, so callers assert on the result before they use it.
        vqHWEditorScene* editor = open(vqHomework::kOnline);
        if (!editor || library.openings.size() != 1)
            return nullptr;
        std::string items;
        // The comma goes before every question but the first, as items is empty only then. Without
        // questions the array is left empty.
        for (const std::string& question : questions)
            items += (items.empty() ? "" : ",") + question;
        library.Pick(R"({"zuoye":{"item_array":[)" + items + "]}}", kDetails);
        harness.steps(2);
        return editor;
    }
    static std::vector<int> topicOrders(vqHWEditorScene* editor) {
        std::vector<int> orders;
        for (const auto& [name, order] : rows(editor)) {
            // Both bounds are exclusive, so a row standing at kFirstOrder itself is not taken for
            // a question. Three questions give 1001, 1002 and 1003.
            if (order > vqHWEditorTopics::kFirstOrder && order < vqHWEditorScene::kContentFirstOrder)
                orders.push_back(order);
        }
        return orders;
    }
    static vqTopicObject* topic(vqHWEditorScene* editor, int index) {
        // Item 0 of the record is its content record, so question 0 is item 1.
        return editor->GetHomework()->getItemAt(index + 1);
    }
    std::string countText(vqHWEditorScene* editor) const {
        return editor->GetTopicCountLabel()->GetDisplayText();
    }

    vqtest::RecordingRscLibrary library;
    // Built from the library, so it has to be declared after it. Members are destroyed in reverse
    // order, which ends the registration while the library still exists.
    vqtest::ScopedService<vqRscServices> libraryRegistered{library};
};

TEST_F(EditorTopics, TheChosenResourceFillsTheExerciseAndDeletingEveryTopicStopsThePublish) {
    vqHWEditorScene* editor = openWith(
        {Question(3, "Sky?", "1"), Question(4, "Colour?", "02"), Question(6, "Two and ___", Blanks(1))});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(library.openings[0].select, 1);
    EXPECT_EQ(library.openings[0].specialType, 256);
    EXPECT_EQ(library.openings[0].limitType, 256);
    EXPECT_TRUE(isTopScene(editor));
    EXPECT_EQ(topicOrders(editor), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(countText(editor), "3 questions");
    EXPECT_EQ(std::string(editor->GetTitleEdit()->GetText()), "Unit 3 exercise");
    vqHomework* record = editor->GetHomework();
    EXPECT_EQ((std::vector<int>{record->subject, record->bv, record->vol, record->unit, record->section}),
              (std::vector<int>{2, 3, 1, 4, 5}));
    EXPECT_EQ(topic(editor, 2)->referId, 77);
    // The index within the resource counts from 0: the third question has 2, while its row order
    // is 1003.
    EXPECT_EQ(topic(editor, 2)->referIndex, 2);

    for (int left = 2; left >= 0; --left) {
        // Fetched anew in every round, since the question deleted before is gone from the list and
        // the next one has moved up to index 0. The count runs 2, 1, 0.
        vqTopicObject* first = topic(editor, 0);
        first->event.Fire(vqTopicObject::kEventDelete, first, nullptr);
        EXPECT_EQ(editor->GetTopics()->GetCount(), left);
    }
    EXPECT_EQ(countText(editor), "0 questions");
    EXPECT_EQ(record->getItemCount(), 1) << "only the content record is left";
    EXPECT_TRUE(topicOrders(editor).empty());
    editor->RunAction(vqHWEditorScene::kPublish);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_msg_topics_empty");
}

TEST_F(EditorTopics, AResourceWithoutQuestionsOnlyNamesTheExercise) {
    vqHWEditorScene* editor = open(vqHomework::kOnline);
    ASSERT_NE(editor, nullptr);
    // The content has no item_array, so no question comes in. The title is still filled, and from
    // the details: "no list" inside the content is not used.
    library.Pick(R"({"zuoye":{"title":"no list"}})", kDetails);
    harness.steps(2);
    EXPECT_EQ(editor->GetTopics()->GetCount(), 0);
    EXPECT_EQ(std::string(editor->GetTitleEdit()->GetText()), "Unit 3 exercise");
    EXPECT_TRUE(isTopScene(editor));
}

TEST_F(EditorTopics, BackingOutOfTheLibraryWithoutAChoiceClosesANewExercise) {
    ASSERT_NE(open(vqHomework::kOnline), nullptr);
    ASSERT_EQ(library.openings.size(), 1u);
    library.Close();
    harness.steps(3);
    // One scene left means that the editor went together with the library, not just the library.
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneStackCount(), 1u);
}

TEST_F(EditorTopics, AFillInOfMoreThanTwentyBlanksCannotBeOpenedForEditing) {
    // The two questions stand on either side of the limit. Both are taken into the list, as the
    // limit concerns editing and not choosing: 21 blanks bring up a message, 20 open the question
    // editor.
    vqHWEditorScene* editor = openWith({Question(6, "Many", Blanks(21)), Question(6, "Enough", Blanks(20))});
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetTopics()->GetCount(), 2);
    vqTopicObject* many = topic(editor, 0);
    many->event.Fire(vqTopicObject::kEventEdit, many, nullptr);
    harness.steps(2);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_topic_msg_edit");
    EXPECT_TRUE(isTopScene(editor));
    vqTopicObject* enough = topic(editor, 1);
    enough->event.Fire(vqTopicObject::kEventEdit, enough, nullptr);
    harness.steps(2);
    EXPECT_FALSE(isTopScene(editor)) << "the question editor is open";
}

TEST_F(EditorTopics, QuestionsFromTheQuestionEditorAreAppendedOrReplacedInPlace) {
    vqHWEditorScene* editor = openWith({Question(3, "Sky?", "1")});
    ASSERT_NE(editor, nullptr);
    vqHWEditorTopics* topics = editor->GetTopics();
    cocos2d::CCArray* written = cocos2d::CCArray::create();
    vqJson form;
    ASSERT_TRUE(form.parse(Question(3, "Rain?", "0").c_str()));
    written->addObject(vqTopicObject::CreateFromJson(&form));
    topics->OnQuestionEditorEvent(vqTopicEditor::kEventNewQuestions, written, nullptr, nullptr);
    EXPECT_EQ(topicOrders(editor), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(countText(editor), "2 questions");
    vqTopicObject* first = topic(editor, 0);
    // The edited question comes back as the object that is already in the list. It has to be
    // recognised there: appending it would give a count of 3 and an order of 1003.
    topics->OnQuestionEditorEvent(vqTopicEditor::kEventEdited, first, nullptr, nullptr);
    EXPECT_EQ(topicOrders(editor), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(topics->GetCount(), 2);
}

TEST_F(EditorTopics, AReportNeedsTenCharactersCountedAsCharacters) {
    vqHWEditorScene* editor = openWith({Question(3, "Sky?", "1")});
    ASSERT_NE(editor, nullptr);
    vqHWEditorTopics* topics = editor->GetTopics();
    vqTopicObject* question = topic(editor, 0);
    question->event.Fire(vqTopicObject::kEventReport, question, nullptr);
    CPopEdit* box = topics->GetReportBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->edit, nullptr);
    // The button code travels in the pointer argument as a number, not as an address, hence the
    // two casts.
    auto ok = reinterpret_cast<void*>(static_cast<intptr_t>(CPopNode::kButtonOk));
    box->edit->SetText("123456789");
    topics->OnReportEvent(CPopNode::kButtonEvent, ok, box, question);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_msg_report_limit");
    EXPECT_EQ(topics->GetReportBox(), box) << "the pop-up stays for a longer text";
    // Ten characters of three bytes each.
    const std::string remark =
        "\xE9\x94\x99\xE9\x94\x99\xE9\x94\x99\xE9\x94\x99\xE9\x94\x99"
        "\xE9\x94\x99\xE9\x94\x99\xE9\x94\x99\xE9\x94\x99\xE9\x94\x99";
    // These are 30 bytes but ten characters. A limit counted in bytes would already let four of
    // them pass, as they take 12 bytes.
    box->edit->SetText(remark.c_str());
    topics->OnReportEvent(CPopNode::kButtonEvent, ok, box, question);
    EXPECT_EQ(topics->GetReportBox(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(vqHWQuestionReport::kPath).empty(); }));
    const vqtest::RecordedRequest sent = server.requestsTo(vqHWQuestionReport::kPath).front();
    EXPECT_EQ(sent.queryValue("resid"), "77");
    EXPECT_EQ(sent.queryValue("resindex"), "0");
    EXPECT_EQ(sent.queryValue("remark"), remark);
    EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }))
        << "the reply takes the waiting box away";
}

TEST_F(EditorTopics, AResourceOfQuestionsOpensAsANewFlipClassHomework) {
    EXPECT_EQ(vqHWEditorScene::sceneFromResource(nullptr), nullptr);
    auto* resource = new CNewRscInfo();
    // The pool takes over the reference that new created, so the test has no release to pair with
    // it.
    resource->autorelease();
    resource->template_type = 256;
    resource->content = R"({"zuoye":{"item_array":[)" + Question(3, "Sky?", "1") + "]}}";
    cocos2d::CCScene* scene = vqHWEditorScene::sceneFromResource(resource);
    ASSERT_NE(scene, nullptr);
    // The scene is never pushed. Its user data leads to the editor, and through it to the record
    // made from the resource.
    auto* editor = static_cast<vqHWEditorScene*>(scene->getUserData());
    auto* record = dynamic_cast<vqHomeworkFlipClass*>(editor->GetHomework());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getSubItems().size(), 1u);
    EXPECT_EQ(record->tagShare, 2) << "a new record's defaults";

    // The same resource without the "zuoye" object yields no scene, so a caller has to check for
    // null before pushing.
    resource->content = R"({"other":{}})";
    EXPECT_EQ(vqHWEditorScene::sceneFromResource(resource), nullptr) << "a resource the record cannot take";
}

}  // namespace
}  // namespace hweditor
