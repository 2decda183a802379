/*
 * Checks what the question kinds share: making the right class from an item, loading and saving
 * its JSON, importing resource items, building views by mode, and working inside a list. Loading
 * takes the first text out of a content list and saving puts it back in front, so many tests save
 * twice or change the question between saves to catch a stale or doubled text. Views are read
 * through their tagged parts. List tests lay out the list and step the harness before tapping,
 * because a tap needs the final position of its target.
 */
#include "features/homework/topics/vqTopicObject.h"

#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "features/homework/topics/vqTopicChoice.h"
#include "features/homework/topics/vqTopicFill.h"
#include "features/homework/topics/vqTopicNotice.h"
#include "features/homework/topics/vqTopicSubject.h"
#include "features/homework/topics/vqTopicTruefalse.h"
#include "testing/ScopedService.h"
#include "tests/features/homework/TopicFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

using topictest::EventLog;
using topictest::TopicTest;

namespace {

// The files questions register for upload.
class RecordingUploads : public vqUploadBatchServices {
public:
    // Returning true lets the question carry on as if the file had been accepted. The path alone
    // is kept, as it is the one thing the tests compare.
    bool AddFile(cocos2d::CCObject*, const std::string& path, int, int, int, int) override {
        files.push_back(path);
        return true;
    }
    std::vector<std::string> files;
};

// A missing part reads as an empty string, so a match with a real text also proves that the part
// exists.
std::string TextOf(CLCBase* part) {
    auto* text = dynamic_cast<CLCText*>(part);
    return text ? text->text : std::string();
}

// The content list of a saved question's "item_context".
std::vector<std::string> SavedContent(vqJson* saved) {
    // "item_context" is JSON stored as a string inside the saved JSON, so it needs a parse of its
    // own. An empty result stands for a null record, a text that does not parse and an empty list
    // alike.
    vqJson context;
    std::vector<std::string> items;
    if (!saved || !context.parse(saved->getString("item_context", "")))
        return items;
    std::vector<vqJsonNode*>* list = context.getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i]->getObject();
        // An element becomes "type:content": a text Q gives "10:Q", a picture without content
        // gives "20:", and an element that is not an object gives "?".
        items.push_back(element ? std::to_string(element->getInt("type", 0)) + ":" + element->getString("content", "")
                                : "?");
    }
    return items;
}

class TopicObjects : public TopicTest {};

TEST_F(TopicObjects, CreateMakesTheClassOfEachItemType) {
    // Types 4 and 5 share one class, so the class alone cannot tell them apart and the item type
    // is compared as well. Types 0 and 7 have no class and give null.
    struct Case {
        int type;
        const std::type_info* kind;
    } const cases[] = {
        {1, &typeid(vqTopicNotice)}, {2, &typeid(vqTopicSubject)}, {3, &typeid(vqTopicTruefalse)},
        {4, &typeid(vqTopicChoice)}, {5, &typeid(vqTopicChoice)},  {6, &typeid(vqTopicFill)},
        {0, nullptr},                {7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        vqTopicObject* made = vqTopicObject::Create(c.type);
        if (!c.kind) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        // typeid on the object gives its actual class, where a dynamic_cast would also accept a
        // class derived from it. The null check has to come first, since typeid throws on a
        // dereferenced null pointer.
        EXPECT_EQ(typeid(*made), *c.kind);
        EXPECT_EQ(made->GetItemType(), c.type);
    }
    EXPECT_EQ(vqTopicObject::CreateFromJson(nullptr), nullptr);
    EXPECT_EQ(vqTopicObject::CreateFromJson(Json(R"({"item_context":"x"})").get()), nullptr) << "no item type";
}

TEST_F(TopicObjects, SavingGivesBackEveryKeyAsLoaded) {
    struct Case {
        int type;
        const char* answer;
    } const cases[] = {
        {1, R"("correct_answer":"")"},
        {2, R"("correct_answer":"")"},
        {3, R"("correct_answer":"1")"},
        {3, R"("correct_answer":"0")"},
        {4, R"("options_count":4,"correct_answer":"2")"},
        {5, R"("options_count":5,"correct_answer":"034")"},
        {6, R"("options_count":2,"correct_answer":"cat|dog")"},
    };
    // The context text ends in "]}". Cutting those two characters reopens the list so that a
    // picture can be added, and the added text closes it again.
    const std::string context = Context("Which?").substr(0, Context("Which?").size() - 2) +
                                R"(,{"type":20,"rsc":"hw/a.png","w":4,"h":3}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.answer);
        vqJson item;
        item.setInt("item_type", c.type);
        item.setStdString("item_context", context);
        item.setStdString("explain", Context("Because."));
        item.setInt("item_id", 77);
        item.setString("item_md5", "abc");
        item.setInt("refer_id", 9);
        item.setInt("refer_index", 3);
        std::string text;
        item.toString(&text);
        // The same trick on the whole item: its closing brace is cut, the members of the case are
        // added as raw JSON, and the brace is put back.
        std::unique_ptr<vqJson> original = Json(text.substr(0, text.size() - 1) + "," + c.answer + "}");
        vqTopicObject* question = Hold(vqTopicObject::CreateFromJson(original.get()));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetQuestionText(), "Which?");
        EXPECT_EQ(question->GetExplanationText(), "Because.");
        vqJson* saved = question->SaveToJson();
        ASSERT_NE(saved, nullptr);
        int written = 0;
        // The loop walks what was saved and looks each key up in the original, so an added or
        // altered key fails here. A key that was dropped goes unseen by it.
        for (int i = 0; vqJsonNode* node = saved->getNodeAt(i); ++i, ++written) {
            SCOPED_TRACE(node->key);
            vqJsonNode* before = original->findNode(node->key, false);
            ASSERT_NE(before, nullptr) << "a key the item did not have";
            // The kind is compared first because strings and numbers are read through different
            // members of the node.
            ASSERT_EQ(node->kind == vqJsonNode::kString, before->kind == vqJsonNode::kString);
            if (node->kind == vqJsonNode::kString)
                EXPECT_STREQ(node->text, before->text);
            else
                EXPECT_EQ(node->getNumberAsInt64(), before->getNumberAsInt64());
        }
        // The item sets seven keys in each case, beside those of its answer. Without this floor, a
        // save that wrote next to nothing would pass the loop above.
        EXPECT_GE(written, 7);
    }
}

TEST_F(TopicObjects, LoadingTakesTheFirstTextOutOfTheContent) {
    // The first text becomes the question text and the rest stays content in its old order. So a
    // second text stays in the list, a text behind a picture moves in front of it, and elements
    // that are not objects are kept.
    struct Case {
        const char* name;
        std::string item;
        bool loads;
        const char* questionText;
        std::vector<std::string> savedContent;
    } const cases[] = {
        {"an empty list", R"({"item_type":2,"item_context":"{\"list\":[]}"})", false, "", {}},
        {"no list", R"({"item_type":2,"item_context":"{\"items\":[1]}"})", false, "", {}},
        {"content that is not JSON", R"({"item_type":2,"item_context":"<p>"})", false, "", {}},
        {"an explanation that is not JSON",
         R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"}]}","explain":"{"})", false,
         "Q", {"10:Q"}},
        {"two texts: the second stays content",
         R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"},{\"type\":10,\"content\":\"more\"}]}"})",
         true, "Q", {"10:Q", "10:more"}},
        {"the text after media",
         R"({"item_type":2,"item_context":"{\"list\":[{\"type\":20,\"rsc\":\"a.png\"},{\"type\":10,\"content\":\"Q\"}]}"})",
         true, "Q", {"10:Q", "20:"}},
        {"elements that are not objects",
         R"({"item_type":2,"item_context":"{\"list\":[3,\"x\",{\"type\":10,\"content\":\"Q\"}]}"})", true, "Q",
         {"10:Q", "?", "?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vqJson> item = Json(c.item);
        // Made and loaded in two steps, because CreateFromJson returns the object even when
        // loading fails and so would hide the result tested here.
        vqTopicObject* question = Hold(vqTopicObject::Create(item->getInt("item_type", 0)));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->LoadFromJson(item.get()), c.loads);
        // Checked for failed loads too. With a broken explanation the text is already Q, which
        // shows that the content is read before the explanation.
        EXPECT_EQ(question->GetQuestionText(), c.questionText);
        if (!c.loads)
            continue;
        EXPECT_EQ(SavedContent(question->SaveToJson()), c.savedContent);
        // A save must leave the question as it was. If the text were put back into the kept
        // content, the second save would hold it twice.
        EXPECT_EQ(SavedContent(question->SaveToJson()), c.savedContent) << "saved twice";
    }
}

// The text element read goes back as the element the save would make: in front, "type" and "content" alone.
TEST_F(TopicObjects, TheSavedTextLeadsItsListAsAPlainElementWhateverWasRead) {
    // Whole strings are compared, so member order counts. An extra "size" in the text element is
    // lost, "Type" is read despite its capital and written in lower case, and a member beside the
    // list, such as "v", survives.
    struct Case {
        const char* name;
        const char* context;
        const char* newText;  // set after loading, or null
        const char* saved;
    } const cases[] = {
        {"a plain text first", R"({"list":[{"type":10,"content":"Q"},{"type":20,"rsc":"a.png"}]})", nullptr,
         R"({"list":[{"type":10,"content":"Q"},{"type":20,"rsc":"a.png"}]})"},
        {"a text with more members", R"({"list":[{"type":10,"content":"Q","size":3}]})", nullptr,
         R"({"list":[{"type":10,"content":"Q"}]})"},
        {"a text with its keys the other way round", R"({"list":[{"content":"Q","type":10}]})", nullptr,
         R"({"list":[{"type":10,"content":"Q"}]})"},
        {"a text whose key is capitalised", R"({"list":[{"Type":10,"content":"Q"}]})", nullptr,
         R"({"list":[{"type":10,"content":"Q"}]})"},
        {"a text after media", R"({"list":[{"type":20,"rsc":"a.png"},{"type":10,"content":"Q"}],"v":1})",
         nullptr, R"({"list":[{"type":10,"content":"Q"},{"type":20,"rsc":"a.png"}],"v":1})"},
        {"a plain text changed after loading",
         R"({"list":[{"type":10,"content":"Q"},{"type":20,"rsc":"a.png"}]})", "New",
         R"({"list":[{"type":10,"content":"New"},{"type":20,"rsc":"a.png"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson item;
        item.setInt("item_type", 2);
        item.setString("item_context", c.context);
        // The explanation gets the same content, so one table checks the rule for both texts.
        item.setString("explain", c.context);
        vqTopicObject* question = Hold(vqTopicObject::CreateFromJson(&item));
        ASSERT_NE(question, nullptr);
        if (c.newText)
            question->SetQuestionText(c.newText);
        for (const char* round : {"saved once", "saved twice"}) {
            SCOPED_TRACE(round);
            vqJson* saved = question->SaveToJson();
            ASSERT_NE(saved, nullptr);
            EXPECT_STREQ(saved->getString("item_context", ""), c.saved);
            // The new text is set on the question alone, so in that case the explanation must
            // still lead with Q.
            EXPECT_STREQ(
                saved->getString("explain", ""),
                c.newText ? R"({"list":[{"type":10,"content":"Q"},{"type":20,"rsc":"a.png"}]})" : c.saved);
        }
    }
}

// The editor's texts wait for the next save, then lead their lists; a question without an explanation
// explains nothing.
TEST_F(TopicObjects, TextsSetByTheEditorLeadTheirListsFromTheNextSave) {
    // The explanation has its text behind the picture, so the saves below also show it moving to
    // the front.
    std::unique_ptr<vqJson> item = Json(
        R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"},{\"type\":20,\"rsc\":\"a.png\"}]}",)"
        R"("explain":"{\"list\":[{\"type\":20,\"rsc\":\"b.png\"},{\"type\":10,\"content\":\"Old\"}]}"})");
    vqTopicObject* question = Hold(vqTopicObject::CreateFromJson(item.get()));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetExplanationText(), "Old");
    vqJson* saved = question->SaveToJson();
    ASSERT_NE(saved, nullptr);
    question->SetQuestionText("New");
    question->SetExplanationText("Because");
    EXPECT_EQ(SavedContent(saved), (std::vector<std::string>{"10:Q", "20:"}))
        << "nothing is rebuilt by a setter";

    saved = question->SaveToJson();
    EXPECT_EQ(SavedContent(saved), (std::vector<std::string>{"10:New", "20:"}));
    // SavedContent reads the key "item_context", so the explanation is copied under that key into
    // a scratch object.
    vqJson asContent;
    asContent.setStdString("item_context", saved->getString("explain", ""));
    EXPECT_EQ(SavedContent(&asContent), (std::vector<std::string>{"10:Because", "20:"}));

    // The temporary item lives until the end of this statement, so the question must not go on
    // pointing into it; the explanation is asked for afterwards.
    vqTopicObject* plain = Hold(vqTopicObject::CreateFromJson(
        Json(R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"}]}"})").get()));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetExplanationText(), "");
}

namespace {

// A picture element of a content list.
vqJson* Picture() {
    // The content "P" makes this picture read as "20:P", apart from the loaded one, which reads as
    // "20:". The object is new, and both uses below hand it on to appendObjectToArray.
    auto* element = new vqJson();
    element->setInt("type", 20);
    element->setStdString("content", "P");
    return element;
}

}  // namespace

// A saved question keeps what it wrote only until it changes: every way of changing it shows in the next
// save.
TEST_F(TopicObjects, EveryChangeAfterASaveShowsInTheNextSave) {
    // Each change runs between two saves of a fresh question. The lambdas capture nothing, which
    // is what lets them convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*change)(vqTopicObject*);
        std::vector<std::string> question;
        std::vector<std::string> explanation;
    };
    const Case cases[] = {
        {"nothing", [](vqTopicObject*) {}, {"10:Q", "20:"}, {"10:Old"}},
        {"the question text",
         [](vqTopicObject* q) { q->SetQuestionText("New"); },
         {"10:New", "20:"},
         {"10:Old"}},
        {"the explanation text",
         [](vqTopicObject* q) { q->SetExplanationText("Why"); },
         {"10:Q", "20:"},
         {"10:Why"}},
        {"content handed out and changed",
         [](vqTopicObject* q) {
             // The content is changed through the returned pointer with no setter involved. A
             // question that went by its setters alone would give back the old record, without
             // this picture.
             q->GetContentJson(vqTopicObject::kQuestion)->appendObjectToArray("list", Picture(), true);
         },
         {"10:Q", "20:", "20:P"},
         {"10:Old"}},
        {"content set",
         [](vqTopicObject* q) {
             // This object is gone when the lambda returns, before the next save, so the question
             // has to take what it needs during the call. The text is held apart from the content,
             // so Old stays and leads the new list.
             vqJson content;
             content.appendObjectToArray("list", Picture(), true);
             q->SetContentJson(vqTopicObject::kExplanation, &content);
         },
         {"10:Q", "20:"},
         {"10:Old", "20:P"}},
        {"loaded again",
         [](vqTopicObject* q) {
             // Loading replaces everything: the new item has no explanation, so the old one must
             // not live on in the next save.
             vqJson item;
             item.parse(R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"R\"}]}"})");
             q->LoadFromJson(&item);
         },
         {"10:R"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqTopicObject* question = Hold(vqTopicObject::CreateFromJson(
            Json(
                R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"},{\"type\":20}]}",)"
                R"("explain":"{\"list\":[{\"type\":10,\"content\":\"Old\"}]}"})")
                .get()));
        ASSERT_NE(question, nullptr);
        // This first save creates the record that the change must outdate; without it, the save
        // below would be the first one and could not be stale.
        ASSERT_NE(question->SaveToJson(), nullptr);
        c.change(question);
        vqJson* saved = question->SaveToJson();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(SavedContent(saved), c.question);
        vqJson explanation;
        explanation.setStdString("item_context", saved->getString("explain", ""));
        EXPECT_EQ(SavedContent(&explanation), c.explanation);
    }
}

TEST_F(TopicObjects, AQuestionThatFailsToLoadShowsNoView) {
    // A pointer that is not null does not prove that the content was read. The refused view and
    // the refused listing are how such a question shows itself.
    vqTopicObject* question =
        Hold(vqTopicObject::CreateFromJson(Json(R"({"item_type":2,"item_context":"{\"list\":[]}"})").get()));
    ASSERT_NE(question, nullptr) << "returned even though loading failed";
    EXPECT_EQ(question->CreateView(1000, vqTopicObject::kModeFull), nullptr);
    EXPECT_FALSE(question->AddToListView(List(), 1, vqTopicObject::kModeFull));
}

TEST_F(TopicObjects, ResourceReferenceIsWrittenOnlyWhenSet) {
    // An id of 0 means no reference, and then the index is left out too, although the item gave it
    // as 4.
    vqTopicObject* unreferenced = Load(2, R"("refer_id":0,"refer_index":4)");
    vqJson* saved = unreferenced->SaveToJson();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->findNode("refer_id", false), nullptr);
    EXPECT_EQ(saved->findNode("refer_index", false), nullptr);

    vqTopicObject* referenced = Load(2, R"("refer_id":12)");
    EXPECT_EQ(referenced->referIndex, 0) << "an absent index reads as 0";
    saved = referenced->SaveToJson();
    // The default of -1 tells a missing key from a stored 0, which matters for the index: it is
    // written as 0 even though the item had none.
    EXPECT_EQ(saved->getInt("refer_id", -1), 12);
    EXPECT_EQ(saved->getInt("refer_index", -1), 0);
}

TEST_F(TopicObjects, StatisticsAndChecksComeFromTheItem) {
    // The item carries two ids, 5 in the statistics and 9 of its own, to show which one wins. Its
    // hash goes to itemMd5Read and leaves itemMd5 empty.
    vqTopicObject* question = Load(
        3, R"("correct_answer":"1","stat":{"item_id":5,"cnt_stu":40,"cnt_correct":30},"item_id":9,"item_md5":"m",)"
           R"("hw_id":"h1","result_state":-1,"master_state":2,"answer_options":"1")");
    EXPECT_EQ(question->itemId, 5) << "the statistics block names the question";
    EXPECT_EQ(question->itemMd5, "") << "the hash of an item with statistics is not written back";
    EXPECT_EQ(question->itemMd5Read, "m");
    EXPECT_EQ(question->hwId, "h1");
    EXPECT_EQ(question->studentCount, 40);
    EXPECT_EQ(question->correctCount, 30);
    EXPECT_EQ(question->GetResult(), -1);
    EXPECT_EQ(question->masterState, 2);
    // This true/false answer came in under "answer_options".
    EXPECT_EQ(question->GetAnswerText(false), "1");
}

TEST_F(TopicObjects, TheDraftLeavesOnlyThroughTheDraftSave) {
    std::unique_ptr<vqJson> item =
        Item(2, R"("draft":{"question":{"list":[{"type":10,"content":"unsaved"}]},"resolve":{}})");
    vqTopicObject* question = Hold(vqTopicObject::CreateFromJson(item.get()));
    // Loading changes the caller's item: the draft is taken out of it, so a second question loaded
    // from the same item would get none.
    EXPECT_EQ(item->findNode("draft", false), nullptr) << "moved out of the item";
    ASSERT_NE(question->GetDraft(), nullptr);
    EXPECT_EQ(question->SaveToJson()->findNode("draft", false), nullptr);
    vqJson* withDraft = question->SaveToJsonWithDraft();
    ASSERT_NE(withDraft, nullptr);
    // The draft is held as nested objects, unlike "item_context", which is a string that has to be
    // parsed first.
    EXPECT_STREQ(withDraft->getObjectPath("draft", "question", false)->getArray("list")->front()->getObject()->getString(
                     "content", ""),
                 "unsaved");
    // The save with the draft must not leave it in the record that plain saves return, so the
    // plain save is tried once more afterwards.
    EXPECT_EQ(question->SaveToJson()->findNode("draft", false), nullptr) << "not kept in the record";
}

TEST_F(TopicObjects, ResourceQuestionsAreCheckedBeforeImport) {
    // A choice takes its option count from the resource, while a fill-in counts its pieces: " ａｂ
    // |c" gives 2 and keeps its spaces. A piece that is empty or made of spaces, full-width ones
    // included, has the whole item refused, so "a|" fails on its last piece.
    struct Case {
        const char* name;
        const char* resource;
        bool accepted;
        const char* answerWritten;
        int optionsCount;  // -1: not written
    } const cases[] = {
        {"subjective without an answer", R"({"item_type":2,"correct_answer":""})", true, "", -1},
        {"true/false without an answer", R"({"item_type":3,"correct_answer":""})", false, "", -1},
        {"true/false", R"({"item_type":3,"correct_answer":"1"})", true, "1", -1},
        {"choice keeps its option count", R"({"item_type":4,"correct_answer":"2","options_count":5})", true, "2", 5},
        {"multiple choice", R"({"item_type":5,"correct_answer":"01","options_count":3})", true, "01", 3},
        {"fill-in counts its pieces", R"({"item_type":6,"correct_answer":" ａｂ |c"})", true, " ａｂ |c", 2},
        {"fill-in with a piece of spaces", R"({"item_type":6,"correct_answer":"a|　 |c"})", false, "", -1},
        {"fill-in of full-width spaces only", R"({"item_type":6,"correct_answer":"　"})", false, "", -1},
        {"fill-in ending in a bar", R"({"item_type":6,"correct_answer":"a|"})", false, "", -1},
        {"a notice", R"({"item_type":1,"correct_answer":"x"})", false, "", -1},
        {"an unknown kind", R"({"item_type":9,"correct_answer":"x"})", false, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<vqJson> resource = Json(c.resource);
        resource->setString("item_context", R"({"list":[{"type":10,"content":"Q"}]})");
        // "E" is not JSON and still arrives unchanged, so the conversion copies the explanation
        // without parsing it.
        resource->setString("explain", "E");
        vqJson out;
        EXPECT_EQ(vqTopicObject::ConvertResourceItem(resource.get(), &out), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(out.getInt("item_type", 0), resource->getInt("item_type", 0));
        // The default "?" tells an answer that was not written from one written as an empty
        // string, which is what the subjective case expects.
        EXPECT_STREQ(out.getString("correct_answer", "?"), c.answerWritten);
        EXPECT_STREQ(out.getString("item_context", ""), R"({"list":[{"type":10,"content":"Q"}]})");
        EXPECT_STREQ(out.getString("explain", ""), "E");
        EXPECT_EQ(out.getInt("options_count", -1), c.optionsCount);
    }
    vqJson out;
    EXPECT_FALSE(vqTopicObject::ConvertResourceItem(nullptr, &out));
}

TEST_F(TopicObjects, EachDisplayModeShowsItsParts) {
    // Mode 9 shows the bare content, without even the spacer. The unknown mode 42 gives the same
    // parts as 10: title, content and spacer. Statistics appear in mode 8 alone.
    struct Case {
        int mode;
        bool title, answerLine, controls, explanation, statistics, spacer;
    } const cases[] = {
        {0, true, true, false, true, false, true},   {1, true, false, true, false, false, true},
        {2, true, true, true, true, false, true},    {3, true, true, false, false, false, true},
        {4, true, true, true, true, false, true},    {5, true, true, true, false, false, true},
        {6, true, true, false, false, false, true},  {7, true, true, true, true, false, true},
        {8, true, true, false, false, true, true},   {9, false, false, false, false, false, false},
        {10, true, false, false, false, false, true}, {42, true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The question has options, an answer, an explanation, statistics and a result, so a part
        // that is missing from the view is missing because of the mode.
        vqTopicObject* question = Load(4, R"("options_count":3,"correct_answer":"1",)"
                                          R"("explain":"{\"list\":[{\"type\":10,\"content\":\"E\"}]}",)"
                                          R"("stat":{"cnt_stu":4,"cnt_correct":1},"result_state":1)");
        CLCLayout* view = question->CreateView(1000, c.mode);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Part(view, vqTopicObject::kTitleRow) != nullptr, c.title);
        EXPECT_EQ(Part(view, vqTopicObject::kAnswerLine) != nullptr, c.answerLine);
        EXPECT_EQ(Part(view, vqTopicObject::kAnswerRow) != nullptr, c.controls);
        EXPECT_EQ(Part(view, vqTopicObject::kExplanationTitle) != nullptr, c.explanation);
        EXPECT_EQ(Part(view, vqTopicObject::kExplanationContent) != nullptr, c.explanation);
        EXPECT_EQ(Part(view, vqTopicObject::kStatisticsLine) != nullptr, c.statistics);
        EXPECT_NE(Part(view, vqTopicObject::kQuestionContent), nullptr);
        bool spacer = false;
        for (unsigned i = 0; i < view->getChildren()->count(); ++i) {
            auto* child = dynamic_cast<CLCBase*>(view->getChildren()->objectAtIndex(i));
            // The spacer is recognised by its layout order: INT_MAX is the largest int, so no
            // other part can be ordered after it.
            spacer = spacer || (child && child->layoutOrder == INT_MAX);
        }
        EXPECT_EQ(spacer, c.spacer);

        // The flag overrides the table, even in mode 9, where the explanation is otherwise absent.
        question->showExplanation = true;
        EXPECT_NE(Part(question->CreateView(1000, c.mode), vqTopicObject::kExplanationContent), nullptr)
            << "shown wherever it is asked for";
    }
}

TEST_F(TopicObjects, TheTitleRowNamesTheKindAndItsNumber) {
    // No number has been set yet, so the title is the bare name of the kind. A number of 3 puts
    // "3. " in front, and it shows in a view built after the change.
    vqTopicObject* question = Load(6, R"("options_count":1,"correct_answer":"a")");
    EXPECT_EQ(TextOf(Part(question->CreateView(1000, 4), vqTopicObject::kTitleRow)), "Fill in the blanks");
    question->number = 3;
    EXPECT_EQ(TextOf(Part(question->CreateView(1000, 4), vqTopicObject::kTitleRow)), "3. Fill in the blanks");

    // A number does not bring a title row to a notice, in the editor's list or in the other modes
    // tried here.
    vqTopicObject* notice = Load(1);
    notice->number = 2;
    for (int mode : {0, 2, 4, 8}) {
        CLCLayout* view = notice->CreateView(1000, mode);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Part(view, vqTopicObject::kTitleRow), nullptr) << mode;
    }
}

TEST_F(TopicObjects, TheEditorsListShowsDeleteAndReportIcons) {
    vqTopicObject* own = Load(2);
    // A reference to a resource is what makes a question count as imported, and it brings the
    // report icon along.
    vqTopicObject* imported = Load(2, R"("refer_id":4)");
    CLCBase* plainTitle = Part(own->CreateView(1000, 0), vqTopicObject::kTitleRow);
    CLCBase* importedTitle = Part(imported->CreateView(1000, 0), vqTopicObject::kTitleRow);
    ASSERT_NE(plainTitle, nullptr);
    ASSERT_NE(importedTitle, nullptr);
    EXPECT_NE(plainTitle->getChildByTag(vqTopicObject::kDeleteIcon), nullptr);
    EXPECT_EQ(plainTitle->getChildByTag(vqTopicObject::kReportIcon), nullptr);
    EXPECT_NE(importedTitle->getChildByTag(vqTopicObject::kDeleteIcon), nullptr);
    EXPECT_NE(importedTitle->getChildByTag(vqTopicObject::kReportIcon), nullptr);
    EXPECT_EQ(Part(imported->CreateView(1000, 4), vqTopicObject::kTitleRow)->getChildByTag(vqTopicObject::kDeleteIcon),
              nullptr)
        << "only the editor's list";
}

TEST_F(TopicObjects, TheCheckedResultShowsItsMark) {
    // A missing result_state gets the wrong-answer mark, just like 0. Values other than 0 and 1
    // give no mark, and an open question has none even with a result of 1.
    struct Case {
        int type;
        const char* members;
        const char* mark;  // null: none
    } const cases[] = {
        {3, R"("correct_answer":"1","result_state":1)", "ui/NewHomeWork/dui.png"},
        {3, R"("correct_answer":"1","result_state":0)", "ui/NewHomeWork/cuo.png"},
        {3, R"("correct_answer":"1")", "ui/NewHomeWork/cuo.png"},
        {3, R"("correct_answer":"1","result_state":-1)", nullptr},
        {3, R"("correct_answer":"1","result_state":7)", nullptr},
        {2, R"("result_state":1)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        CLCBase* title = Part(Load(c.type, c.members)->CreateView(1000, 2), vqTopicObject::kTitleRow);
        ASSERT_NE(title, nullptr);
        auto* mark = dynamic_cast<cocos2d::CCSprite*>(title->getChildByTag(vqTopicObject::kResultMark));
        if (!c.mark) {
            EXPECT_EQ(mark, nullptr);
            continue;
        }
        ASSERT_NE(mark, nullptr);
        // The cache hands out one texture per path, so comparing pointers compares the picture
        // files.
        EXPECT_EQ(mark->getTexture(), cocos2d::CCTextureCache::sharedTextureCache()->addImage(c.mark));
    }
}

TEST_F(TopicObjects, TheStatisticsLineShowsTheShareOfRightAnswers) {
    // 30 of 40 gives 75%. No students gives 0% instead of a division by zero. 9 of 2 would be 450%
    // and is held at 100%, and -5 of 5 would be -100% and is held at 0%. The counts themselves are
    // printed as they came.
    struct Case {
        int students, correct;
        const char* line;
    } const cases[] = {
        {40, 30, "Right: 30 of 40 (75%)"},
        {0, 0, "Right: 0 of 0 (0%)"},
        {2, 9, "Right: 9 of 2 (100%)"},
        {5, -5, "Right: -5 of 5 (0%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        vqTopicObject* question = Load(3, R"("correct_answer":"0","stat":{"cnt_stu":)" + std::to_string(c.students) +
                                              R"(,"cnt_correct":)" + std::to_string(c.correct) + "}");
        EXPECT_EQ(TextOf(Part(question->CreateView(1000, 8), vqTopicObject::kStatisticsLine)), c.line);
    }
    EXPECT_EQ(Part(Load(2)->CreateView(1000, 8), vqTopicObject::kStatisticsLine), nullptr)
        << "no statistics for open questions";
}

TEST_F(TopicObjects, AListedViewCarriesItsQuestionAndReportsItsTaps) {
    CLCListView* list = List();
    EventLog log;
    vqTopicObject* editing = Load(2);
    vqTopicObject* answering = Load(2);
    // Both questions report to the same log, so the recorded senders are what tells their events
    // apart.
    for (vqTopicObject* question : {editing, answering})
        question->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    ASSERT_TRUE(editing->AddToListView(list, 1, vqTopicObject::kModeEditList));
    ASSERT_TRUE(answering->AddToListView(list, 2, vqTopicObject::kModeFull));
    // The rows get their places here; before that, the centre of a title would not be where the
    // tap has to land.
    list->Relayout(0);
    harness.step();
    ASSERT_EQ(list->GetCellCount(), 2);
    std::vector<CLCLayout*> views;
    for (int row = 0; row < 2; ++row)
        views.push_back(static_cast<CLCLayout*>(list->GetCellAt(row)->GetNode()));
    // The user data of a view points to its question, and that link is how the removal tests below
    // tell rows apart.
    EXPECT_EQ(views[0]->getUserData(), editing);
    EXPECT_EQ(views[1]->getUserData(), answering);
    for (CLCLayout* view : views) {
        // The same spot is tapped in both rows. The mode in which a question was listed decides
        // the event: kEventEdit in the editor's list, kEventTapped in the full view.
        harness.tap(Centre(Part(view, vqTopicObject::kTitleRow)));
        harness.steps(3);
    }
    EXPECT_EQ(log.ids, (std::vector<int>{vqTopicObject::kEventEdit, vqTopicObject::kEventTapped}));
    EXPECT_EQ(log.senders, (std::vector<void*>{editing, answering}));
}

TEST_F(TopicObjects, TheDeleteIconReportsItsOwnEvent) {
    CLCListView* list = List();
    EventLog log;
    // The reference is needed for the report icon to exist, since that is the second icon tapped.
    vqTopicObject* question = Load(2, R"("refer_id":3)");
    question->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    ASSERT_TRUE(question->AddToListView(list, 1, vqTopicObject::kModeEditList));
    list->Relayout(0);
    harness.step();
    CLCBase* title = Part(static_cast<CLCLayout*>(list->GetCellAt(0)->GetNode()), vqTopicObject::kTitleRow);
    ASSERT_NE(title, nullptr);
    for (int tag : {vqTopicObject::kDeleteIcon, vqTopicObject::kReportIcon}) {
        harness.tap(Centre(title->getChildByTag(tag)));
        harness.steps(3);
    }
    // The icons sit inside the title row, which reports an edit when tapped. The exact list proves
    // that a tap on an icon does not also reach the row.
    EXPECT_EQ(log.ids, (std::vector<int>{vqTopicObject::kEventDelete, vqTopicObject::kEventReport}));
}

TEST_F(TopicObjects, RemovingTakesOutExactlyThatView) {
    CLCListView* list = List();
    // The three questions have the same content, so the right row can be found only by the
    // question it points to.
    std::vector<vqTopicObject*> questions = {Load(2), Load(2), Load(2)};
    for (size_t i = 0; i < questions.size(); ++i)
        ASSERT_TRUE(questions[i]->AddToListView(list, static_cast<int>(i), vqTopicObject::kModeFull));
    EXPECT_FALSE(vqTopicObject::RemoveFromListView(questions[1], nullptr));
    EXPECT_TRUE(vqTopicObject::RemoveFromListView(questions[1], list));
    ASSERT_EQ(list->GetCellCount(), 2);
    EXPECT_EQ(list->GetCellAt(0)->GetNode()->getUserData(), questions[0]);
    EXPECT_EQ(list->GetCellAt(1)->GetNode()->getUserData(), questions[2]);
    // Removing a question that has no row is a success that changes nothing, while a null list is
    // a failure.
    EXPECT_TRUE(vqTopicObject::RemoveFromListView(questions[1], list)) << "not listed any more";
    EXPECT_EQ(list->GetCellCount(), 2);
}

TEST_F(TopicObjects, TheListReLaysOutItsQuestionViewsWhateverWasReleased) {
    CLCListView* list = List();
    EventLog screen;
    list->event.SetHandler(&screen, event_selector(EventLog::OnEvent), nullptr);
    vqTopicObject* kept = Load(2);
    ASSERT_TRUE(kept->AddToListView(list, 1, vqTopicObject::kModeFull));
    {
        // Not passed to Hold, which would keep it alive. The retain and release balance, so the
        // test leaves no reference of its own and the question is gone once the harness has
        // stepped.
        vqTopicObject* dropped = vqTopicObject::CreateFromJson(Item(2).get());
        dropped->retain();
        ASSERT_TRUE(dropped->AddToListView(list, 2, vqTopicObject::kModeFull));
        dropped->release();
    }
    harness.step();
    ASSERT_EQ(list->GetCellCount(), 2);
    // The row outlives its question, so its pointer has to be cleared, or it would point to freed
    // memory.
    EXPECT_EQ(list->GetCellAt(1)->GetNode()->getUserData(), nullptr) << "the released question is forgotten";
    auto* view = static_cast<CLCLayout*>(list->GetCellAt(0)->GetNode());
    CLCBase* inner = static_cast<CLCBase*>(view->getChildByTag(vqTopicObject::kInnerArea));
    const float laidOut = inner->getPositionY();
    // The inner area is pushed 500 out of place first; otherwise the position would match even if
    // the event did nothing.
    inner->setPositionY(laidOut + 500);
    // True means that the event was handled. It is fired with the released question's row still in
    // the list, so the layout pass has to cope with a view without a question.
    EXPECT_TRUE(list->event.Fire(CListView::kBeforeReload, list->listView, nullptr));
    EXPECT_FLOAT_EQ(inner->getPositionY(), laidOut);
    EXPECT_FALSE(list->event.Fire(CListView::kRowTapped, nullptr, nullptr)) << "other events pass by";
    // Listing a question sets a handler on the list's event, so one set before that no longer
    // hears anything.
    EXPECT_TRUE(screen.ids.empty()) << "the questions' handler replaced the screen's";
}

TEST_F(TopicObjects, UploadsComeFromTheDraftElseTheContent) {
    RecordingUploads uploads;
    // Declared after the recorder, so it is destroyed first and the service never outlives the
    // object behind it.
    vqtest::ScopedService<vqUploadBatchServices> registration(&uploads);
    cocos2d::CCObject batch;
    const std::string picture = R"({"type":20,"rsc":"/home/t/own.png","w":2,"h":2})";
    std::unique_ptr<vqJson> draftItem =
        Item(2, R"("draft":{"question":{"list":[)" + picture + R"(]}})");
    std::unique_ptr<vqJson> contentItem = Json(
        R"({"item_type":2,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q\"},{\"type\":20,\"rsc\":\"/home/t/theirs.png\"}]}"})");

    {
        // Content loaded inside this scope counts as the client's own, which is what lets its
        // local file be uploaded. The scope ends before the second question is loaded.
        CLCContentOriginScope own(vqContentOrigin::Own);
        vqTopicObject* drafted = Hold(vqTopicObject::CreateFromJson(draftItem.get()));
        ASSERT_TRUE(drafted->AddUploads(&batch));
    }
    EXPECT_EQ(uploads.files, (std::vector<std::string>{"/home/t/own.png"}));

    // The recorder gathers paths across calls, so it is emptied before the next question is tried.
    uploads.files.clear();
    vqTopicObject* outside = Hold(vqTopicObject::CreateFromJson(contentItem.get()));
    // The call still succeeds when a path is passed over, so the recorded files, not the result,
    // show what was left out.
    ASSERT_TRUE(outside->AddUploads(&batch));
    EXPECT_TRUE(uploads.files.empty()) << "a local path named by outside content is never uploaded";

    // Set outside the scope above and still uploaded: content given through this setter counts as
    // own, whatever the origin of the loaded item.
    outside->SetContentJson(vqTopicObject::kQuestion, Json(R"({"list":[)" + picture + "]}").get());
    ASSERT_TRUE(outside->AddUploads(&batch));
    EXPECT_EQ(uploads.files, (std::vector<std::string>{"/home/t/own.png"})) << "content the client set is own";
    EXPECT_FALSE(outside->AddUploads(nullptr));
}

}  // namespace
