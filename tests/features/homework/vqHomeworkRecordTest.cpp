/*
 * Exercises homework records from JSON text to record and back, for the six homework kinds and for
 * the sub-items of a flip class. A test parses text with Json, gets a record from
 * vqHomework::createFromJson or create, changes it through its items or an answer editor, and
 * compares the text the record writes. Two tests rebuild the expected text through a vqJson tree
 * from the same record, so the record's own writers must match it byte for byte. Time comes from
 * g_now by way of the pinned clock, and the fixture brings the engine up before the first record
 * is made.
 */
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/record/vqHomeworkJson.h"
#include "features/homework/record/vqHomeworkKinds.h"

#include "app/public/CNewRscInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/homework/topics/vqTopicObject.h"
#include "testing/EngineHarness.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingAnswerEditor.h"
#include "testing/RecordingRscServices.h"
#include "ui/common/vqDateObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tuesday 2023-03-28 00:00 in the servers' zone (UTC+8).
int64_t g_now = vqtest::PinnedLocalTime::kTodayStart;
// Handed to PinnedLocalTime as a function, so the clock reads g_now at each call and not a value
// captured when the fixture was built.
int64_t Now() {
    return g_now;
}
// Times travel as seconds moved forward by the zone's eight hours. A test adds this to a time it
// sends and expects it again in the text written back: 09:00 on the pinned day goes out as its own
// seconds plus 28800.
constexpr int64_t kZoneOffset = 8 * 3600;

// A text that does not parse marks the test as failed but does not stop it, and the document is
// returned all the same. The caller owns it; in a call such as Json(text).get() it lives until the
// end of that full expression.
std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Null gives an empty text, so a missing getExtra() can be compared like any other value.
std::string Text(vqJson* json) {
    std::string text;
    if (json)
        json->toString(&text);
    return text;
}

// An item of the homework service: a question of the type with a text.
std::string Item(int type, int id, const std::string& more = "") {
    // The item_context is itself JSON carried as a string, hence the escaped quotes inside the raw
    // literal. The extra members go in just before the closing brace, so they have to begin with a
    // comma. They may repeat a key set here: Item(5, 95) with a correct_answer of 013 holds that
    // key twice, and the test that uses it expects 013 and not the default 1.
    return R"({"item_type":)" + std::to_string(type) + R"(,"item_id":)" + std::to_string(id) +
           R"(,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q)" + std::to_string(id) + R"(\"}]}")" +
           (type >= 4 && type <= 5 ? R"(,"options_count":4,"correct_answer":"1")" : "") + more + "}";
}

class HomeworkRecord : public ::testing::Test {
protected:
    // g_now is a global and outlives a fixture, so it is set back for each test. In cocos2d a
    // scene handed to the director becomes the running one on the next frame, hence the step.
    void SetUp() override {
        g_now = vqtest::PinnedLocalTime::kTodayStart;
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // The parsed document is gone once this returns, so a record must not keep pointers into it.
    vqHomework* read(const std::string& text) { return vqHomework::createFromJson(Json(text).get()); }

    // Declared before the harness, so the clock is pinned before the engine comes up and let go
    // after it has been torn down.
    vqtest::PinnedLocalTime pinned{&Now};
    vqtest::EngineHarness harness;
};

TEST_F(HomeworkRecord, EachKindStartsWithItsFirstItemAndAnswerContent) {
    struct Case {
        int hwType;
        // The lambdas capture nothing and so convert to plain function pointers, which lets the
        // table hold one class check per row.
        bool (*isClass)(vqHomework*);
        int firstItemType;
        int submitType;
    };
    // Kind 3 is compared by typeid, which accepts exactly that class; a dynamic_cast would also
    // let a derived one pass. The last two columns are the type of the item a new record starts
    // with and its initial submitType, for example 2 and 4 for kind 3.
    const Case cases[] = {
        {1, [](vqHomework* h) { return dynamic_cast<vqHomeworkNotice*>(h) != nullptr; }, 1, 0},
        {2, [](vqHomework* h) { return dynamic_cast<vqHomeworkWeike*>(h) != nullptr; }, 1, 0},
        {3, [](vqHomework* h) { return typeid(*h) == typeid(vqHomeworkRecord); }, 2, 4},
        {4, [](vqHomework* h) { return dynamic_cast<vqHomeworkMultiMedia*>(h) != nullptr; }, 2, 2},
        {5, [](vqHomework* h) { return dynamic_cast<vqHomeworkOnline*>(h) != nullptr; }, 1, 0},
        {6, [](vqHomework* h) { return dynamic_cast<vqHomeworkFlipClass*>(h) != nullptr; }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hwType);
        vqHomework* record = vqHomework::create(c.hwType);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(c.isClass(record));
        EXPECT_EQ(record->getType(), c.hwType);
        ASSERT_NE(record->getFirstItem(), nullptr);
        EXPECT_EQ(record->getFirstItem()->GetItemType(), c.firstItemType);
        EXPECT_EQ(record->getItemAt(0), record->getFirstItem());
        EXPECT_EQ(record->submitType, c.submitType);
        EXPECT_EQ(record->isFlipClass(), c.hwType == 6);
    }
    // An unknown kind yields null and no fallback record. 500 is in this list although
    // vqFlipClassItem takes it: it is a kind of sub-item and not of homework.
    for (int unknown : {0, 7, -1, 500})
        EXPECT_EQ(vqHomework::create(unknown), nullptr) << unknown;

    // Among sub-items, kind 4 starts with an item of type 2; the three kinds in the loop below
    // start with type 1.
    EXPECT_EQ(vqFlipClassItem::create(4)->getFirstItem()->GetItemType(), 2);
    for (int kind : {2, 5, 500})
        EXPECT_EQ(vqFlipClassItem::create(kind)->getFirstItem()->GetItemType(), 1) << kind;
    // Made with new and not through create, so it shows the constructor's defaults, and the test
    // holds the reference that it releases at the end.
    vqFlipClassItem* fresh = new vqFlipClassItem();
    EXPECT_EQ(fresh->getType(), 500);
    EXPECT_EQ(Text(fresh->getExtra()), "");
    EXPECT_TRUE(fresh->isFlipClass());
    fresh->release();
}

TEST_F(HomeworkRecord, WritesItsKeysInOrderWithTheServersSpellingAndShiftedTimes) {
    const int64_t start = vqtest::PinnedLocalTime::kTodayStart + 9 * 3600;
    const int64_t expire = start + 86400;
    // The text read and the text written differ on purpose. The input spells hw_submit_type and
    // readestate, the output hw_sumbit_type and readstate. The approvestate of 2 comes back as 1,
    // because a state is kept as a bit that is either set or not.
    vqHomework* record = read(R"({"hw_type":5,"hw_name":"Sums","hw_id":"77","owner_user":1001,"start_time":)" +
                              std::to_string(start + kZoneOffset) + R"(,"expire_time":)" +
                              std::to_string(expire + kZoneOffset) +
                              R"(,"tag_comment":4,"tag_share":1,"recv_range":2,"tag_behf":41,"redflower_tag":1,)"
                              R"("hw_submit_type":3,"readestate":1,"submitstate":0,"approvestate":2,)"
                              R"("readtop5":[5,6],"submittop5":[7],"approvetop5":[],"cnt_read":2,"cnt_submit":1,)"
                              R"("cnt_approve":0,"item_array":[)" + Item(4, 31) + "," + Item(1, 32) + "]}");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->startDate->format("yyyy-MM-dd hh:mm:ss"), "2023-03-28 09:00:00");
    record->SetName("Sums, again");
    // Comparing the whole text fixes the order of the keys as well as their values. An item_md5
    // appears although none was sent, and options_count and correct_answer appear for the choice
    // but not for the notice.
    EXPECT_EQ(Text(record->toJson()),
              R"({"hw_name":"Sums, again","hw_id":"77","hw_type":5,"owner_user":1001,"start_time":)" +
                  std::to_string(start + kZoneOffset) + R"(,"expire_time":)" + std::to_string(expire + kZoneOffset) +
                  R"(,"tag_comment":4,"tag_share":1,"recv_range":2,"tag_behf":41,"redflower_tag":1,)"
                  R"("hw_sumbit_type":3,"readstate":1,"submitstate":0,"approvestate":1,"readtop5":[5,6],)"
                  R"("submittop5":[7],"approvetop5":[],"cnt_read":2,"cnt_submit":1,"cnt_approve":0,"item_array":[)"
                  R"({"item_type":4,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q31\"}]}",)"
                  R"("item_id":31,"item_md5":"","options_count":4,"correct_answer":"1"},)"
                  R"({"item_type":1,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q32\"}]}",)"
                  R"("item_id":32,"item_md5":""}]})");
    EXPECT_EQ(record->getFirstItem(), nullptr) << "a first element that is a choice carries no content";
    EXPECT_EQ(record->findItemById(32), record->getItemAt(1));
    EXPECT_EQ(record->findItemById(33), nullptr);

    // Read back as written, the server's other spellings are not read again.
    vqHomework* again = vqHomework::createFromJson(record->toJson());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->submitType, 0) << "\"hw_sumbit_type\" is not read";
    EXPECT_FALSE(again->hasState(vqHomework::kRead)) << "\"readstate\" is not read";
}

TEST_F(HomeworkRecord, ReadsStateBitsDeadlineAndKeepsItemsARowLacks) {
    struct Case {
        const char* name;
        int64_t expireFromNow;
        const char* states;
        int expected;
    };
    // Bit 0x01 is the deadline and is set once the time is reached: offsets 0 and -1 set it, 60
    // does not. approvestate sets 0x20, and submitstate with readestate sets 0x10 and 0x40, a
    // submitstate of 2 counting like 1. So the first row adds up to 0x71. The last row uses the
    // spelling the record writes, readstate, which sets nothing.
    const Case cases[] = {
        {"deadline at this second", 0, R"("submitstate":1,"approvestate":1,"readestate":1)", 0x01 | 0x10 | 0x20 | 0x40},
        {"deadline passed", -1, R"("submitstate":0)", 0x01},
        {"open", 60, R"("submitstate":2,"readestate":1)", 0x10 | 0x40},
        {"open, nothing", 60, R"("readstate":1)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* record = read(std::string(R"({"hw_type":1,"expire_time":)") +
                                  std::to_string(g_now + c.expireFromNow + kZoneOffset) + "," + c.states + "}");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->state, c.expected);
    }

    // Here the flag arrives as isRedflower, where the earlier test sent redflower_tag. Of the four
    // elements in readtop5, the string and the fraction are dropped without losing the 1 and the 3
    // around them.
    vqHomework* record = read(R"({"hw_type":4,"hw_id":"5","isRedflower":1,"readtop5":[1,"x",2.5,3],)"
                              R"("item_array":[)" + Item(2, 41) + "," + Item(6, 42) + "]}");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isRedflower);
    EXPECT_EQ(record->readTop5, (std::vector<int>{1, 3})) << "elements that are no ids are skipped";
    ASSERT_NE(record->getFirstItem(), nullptr);
    EXPECT_EQ(record->getFirstItem()->itemId, 41);
    // The state passed in picks which of the lists is replaced; kSubmitted selects submitTop5.
    record->setTop5(vqHomework::kSubmitted, {8, 9});
    EXPECT_EQ(record->submitTop5, (std::vector<int>{8, 9}));

    // A list row: no "item_array", no "isRedflower".
    ASSERT_TRUE(record->fromJson(Json(R"({"hw_type":4,"hw_id":"5","cnt_submit":3,"item_array":[]})").get()));
    // fromJson merges into a record that already has content. The empty item_array leaves both
    // questions in place and the absent flag leaves isRedflower set, while cnt_submit is taken
    // over. Clearing the items here would lose loaded questions on a refresh from a list.
    EXPECT_EQ(record->getItemCount(), 2) << "the questions loaded earlier stay";
    EXPECT_TRUE(record->isRedflower);
    EXPECT_EQ(record->getCount(vqHomework::kSubmitted), 3);
    EXPECT_FALSE(record->fromJson(nullptr));
}

TEST_F(HomeworkRecord, FlipClassOrdersItsSubItemsAndReadsThemByTheirKind) {
    // Of these six elements four become sub-items. The bare 7 is skipped, and so is Broken, which
    // has no hwitem and a tag one past the largest 32-bit int. Read has an empty hwitem, which is
    // enough to count. Write has no order_tag and still sorts ahead of Read, whose tag is 0.
    const std::string subItems =
        R"({"item_type":2,"item_name":"Watch","subhwid":"s2","order_tag":2,"progress":{"p":40},)"
        R"("hwitem":[)" + Item(1, 51) + R"(]},)"
        R"({"item_type":5,"item_name":"Try","subhwid":88,"order_tag":1,"correct":{"c":3},"avg_correctrate":62.5,)"
        R"("submit_count":4,"hwitem":[)" + Item(4, 52) + "," + Item(5, 53) + R"(]},)"
        R"({"item_type":4,"item_name":"Write","subhwid":"s4","hwitem":[)" + Item(2, 54) + R"(]},)"
        R"({"item_type":4,"item_name":"Broken","order_tag":2147483648},7,)"
        R"({"item_type":500,"item_name":"Read","order_tag":0,"hwitem":[]})";
    vqHomework* record = read(R"({"hw_type":6,"hw_id":"900","tag_behf":41,"item_array":[)" + subItems + "]}");
    auto* flip = dynamic_cast<vqHomeworkFlipClass*>(record);
    ASSERT_NE(flip, nullptr);
    std::vector<std::string> names;
    for (vqFlipClassItem* item : flip->getSubItems())
        names.push_back(item->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"Write", "Read", "Try", "Watch"}))
        << "untagged ones first, then by tag; one without \"hwitem\" is no sub-item";
    // The sub-items are kept apart from the record's own items. None of the elements is an item of
    // the record itself, so it still holds just the notice it was created with.
    ASSERT_EQ(flip->getItemCount(), 1);
    EXPECT_EQ(flip->getFirstItem()->GetItemType(), 1);

    // Index 2 after sorting is Try. Its numeric subhwid of 88 becomes the text "88", and its extra
    // data comes from the member correct, while Watch, of kind 2, takes its own from progress.
    vqFlipClassItem* online = flip->getSubItems()[2];
    EXPECT_EQ(online->getId(), "88");
    EXPECT_EQ(online->getItemCount(), 2);
    EXPECT_EQ(Text(online->getExtra()), R"({"c":3})");
    EXPECT_EQ(online->cntSubmit, 4);
    EXPECT_TRUE(online->hasText);
    EXPECT_EQ(Text(flip->getSubItems()[3]->getExtra()), R"({"p":40})");
    // A find result of 0 means the text starts with this part, so the order of the leading keys is
    // fixed and the rest is left open.
    EXPECT_EQ(Text(online->toJson()).find(
                  R"({"item_name":"Try","item_type":5,"subhwid":"88","item_submit_type":0,"avg_correctrate":62.500000,)"
                  R"("hwitem":[{"item_type":4,)"),
              0u);
    // A whole number is written without decimals: 62.5 above gives 62.500000, 80 gives 80.
    online->avgCorrectRate = 80;
    EXPECT_NE(Text(online->toJson()).find(R"("avg_correctrate":80,)"), std::string::npos);
}

TEST_F(HomeworkRecord, ItemsTextNumbersTheItemsAndAnswersTextHoldsTheAnsweredOnes) {
    vqHomework* fresh = vqHomework::create(5);
    EXPECT_EQ(fresh->getItemsJsonText(), "[]") << "a new notice without content writes nothing";
    // An id that reads as a number is written bare, so "123" becomes 123 below. The id with a
    // quote further down has to go out as an escaped string.
    fresh->id = "123";
    std::string answers;
    ASSERT_TRUE(fresh->getAnswersJsonText(&answers));
    EXPECT_EQ(answers, R"({"subid":123,"answer_items":[]})");

    vqHomework* record = read(R"({"hw_type":5,"hw_id":"a\"1","item_array":[)" + Item(1, 60) + "," + Item(4, 61) +
                              "," + Item(5, 62) + "," + Item(4, 63) + "]}");
    ASSERT_NE(record, nullptr);
    const std::string items = record->getItemsJsonText();
    // getArray looks a list up by key, so the bare list is wrapped in an object to parse it.
    auto parsed = Json("{\"a\":" + items + "}");
    std::vector<vqJsonNode*>* elements = parsed->getArray("a");
    ASSERT_NE(elements, nullptr);
    ASSERT_EQ(elements->size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*elements)[i]->getObject()->getInt("priority", -1), i);

    // Items 1 and 3 get answers and item 2 gets none. The choice without an answer still has its
    // entry, with empty answer_options; the notice at index 0 has no entry at all.
    record->getItemAt(1)->LoadAnswer("2");
    record->getItemAt(3)->LoadAnswer("0");
    ASSERT_TRUE(record->getAnswersJsonText(&answers));
    EXPECT_EQ(answers, R"({"subid":"a\"1","answer_items":[{"item_id":61,"answer_options":"2"},)"
                       R"({"item_id":62,"answer_options":""},{"item_id":63,"answer_options":"0"}]})")
        << "every question but the notice, in item order";
}

TEST_F(HomeworkRecord, AnAnswerThatCannotBeWrittenWholeStopsTheAnswers) {
    vqHomework* record = vqHomework::create(4);
    record->id = "9001";
    auto* editor = vqtest::RecordingAnswerEditor::create();
    // The editor stands in for the user's input: what it holds as items is the list that ends up
    // inside answer_body. That body is JSON inside a JSON string, so its quotes come out escaped.
    editor->items = R"([{"type":23,"image":"image:a.jpg","w":10,"h":10}])";
    record->getFirstItem()->SetAnswerEditor(editor);
    std::string answers;
    ASSERT_TRUE(record->getAnswersJsonText(&answers));
    EXPECT_NE(answers.find(R"("answer_body":"{\"list\":[{\"type\":23,\"image\":\"image:a.jpg\")"), std::string::npos)
        << answers;
    editor->items = "[not json";
    // A marker value shows that a failed call leaves the caller's string alone. One broken answer
    // fails the whole text, so no partial list of answers is handed over.
    answers = "kept";
    EXPECT_FALSE(record->getAnswersJsonText(&answers));
    EXPECT_EQ(answers, "kept");
}

// The answers as they were built before they were written straight out: every answer written, read back
// into a tree and the tree written once.
std::string AnswersThroughTheTree(vqHomework* record) {
    vqJson answers;
    // The id goes in before the list because key order shows in the text. The empty array is set
    // up front so that answer_items is present even when no question adds an entry.
    vqHomeworkJson::SetId(&answers, "subid", record->getId());
    answers.setEmptyArray("answer_items");
    for (int i = 0; i < record->getItemCount(); ++i) {
        vqTopicObject* item = record->getItemAt(i);
        std::string text;
        // Type 1 is the notice and takes no answer. Its text stays empty, as does that of a
        // question that writes nothing, and both are skipped below.
        if (item->GetItemType() > 1)
            item->WriteAnswerJson(&text);
        if (text.empty())
            continue;
        auto* answer = new vqJson();
        EXPECT_TRUE(answer->parse(text.c_str())) << text;
        answers.appendObjectToArray("answer_items", answer, true);
    }
    return Text(&answers);
}

TEST_F(HomeworkRecord, AnswersTextIsTheSameAsThroughTheTreeForEveryKindOfAnswer) {
    struct Case {
        const char* name;
        std::string id;
        int type;
        std::string answer;
        std::string editorItems;
    };
    // The space after \x01 matters: a hex escape takes in each hex digit that follows, and the b
    // of byte is one. The two sequences at the end are a two-byte and a three-byte UTF-8
    // character.
    const std::string awkward =
        "a \"quote\", a \\ back\\slash, a\nline, a\ttab, a \x01 byte, \xc3\xa9 and \xe2\x82\xac";
    // The ids lie on both sides of what a number can hold: 9223372036854775807 is the largest
    // signed 64-bit value, and 92233720368547758080 is beyond it. The floats use several
    // notations, such as 1e-7 and 3.0E+2, because both ways of writing must turn them into the
    // same digits.
    const Case cases[] = {
        {"a single choice", "123", 4, "2", ""},
        {"a multiple choice", "123", 5, "013", ""},
        {"true", "123", 3, "1", ""},
        {"a true-false question left unanswered", "123", 3, "", ""},
        {"fill-in blanks with quotes, control characters and UTF-8", "123", 6, "five|" + awkward, ""},
        {"a subjective answer of content with floats", "9223372036854775807", 2,
         R"({"list":[{"type":23,"image":"image:a.jpg","w":10.25,"h":1e-7,"x":-0.5,"y":3.0E+2}]})", ""},
        {"a subjective answer in plain words", "-5", 2, awkward, ""},
        {"a subjective question left unanswered", "123", 2, "", ""},
        {"a subjective answer from the editor with floats", "a\"1", 2, "",
         R"([{"type":23,"image":"image:b.jpg","w":0.1,"h":12345.678},{"type":10,"content":"x\ny"}])"},
        {"an id too long for a number", "92233720368547758080", 4, "3", ""},
        {"an empty id", "", 6, "|", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The question under test stands between a notice and an answered choice, so a comma that
        // is missing or doubled when it writes nothing would show up in the comparison.
        vqHomework* record = read(R"({"hw_type":5,"item_array":[)" + Item(1, 80) + "," + Item(c.type, 81) +
                                  "," + Item(4, 82) + "]}");
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->getItemCount(), 3);
        // Set on the record and not sent as hw_id, so the text under test reaches the writer as it
        // stands.
        record->id = c.id;
        // Without an answer the question stays as it was read, which is a different case from
        // loading an empty one.
        if (!c.answer.empty())
            record->getItemAt(1)->LoadAnswer(c.answer.c_str());
        if (!c.editorItems.empty()) {
            auto* editor = vqtest::RecordingAnswerEditor::create();
            editor->items = c.editorItems;
            record->getItemAt(1)->SetAnswerEditor(editor);
        }
        record->getItemAt(2)->LoadAnswer("1");
        std::string answers;
        ASSERT_TRUE(record->getAnswersJsonText(&answers));
        // The reference is built from the same record after the call, so getAnswersJsonText must
        // also leave the answers as they were.
        EXPECT_EQ(answers, AnswersThroughTheTree(record));
    }
}

// The question list as it was written before the questions wrote their members straight out: each
// question's record, numbered, written as a tree.
std::string ItemsThroughTheRecords(vqHomework* record) {
    std::vector<vqJson*> saved;
    for (int i = 0; i < record->getItemCount(); ++i) {
        // Null means the question is left out. The priority counts the questions kept so far and
        // not the position in the record: with the second of three left out, the third would get
        // 1.
        if (vqJson* json = record->getItemAt(i)->SaveToJson()) {
            json->setInt("priority", static_cast<int>(saved.size()));
            saved.push_back(json);
        }
    }
    return vqHomeworkJson::ArrayText(saved);
}

// The "item_array" of toJson as it was made before: each record's members moved into a new element.
std::string ItemArrayThroughTheRecords(vqHomework* record) {
    vqJson list;
    list.setEmptyArray("item_array");
    for (int i = 0; i < record->getItemCount(); ++i) {
        vqTopicObject* item = record->getItemAt(i);
        if (vqJson* json = item->SaveToJson()) {
            auto* element = new vqJson();
            // The members move over first and item_id is set afterwards, so the item's current id
            // decides the value in the element.
            element->moveNodesFrom(nullptr, json);
            element->setInt("item_id", item->itemId);
            list.appendObjectToArray("item_array", element, true);
        }
    }
    return Text(&list);
}

TEST_F(HomeworkRecord, QuestionListsAreTheSameAsThroughTheRecordsForEveryKindOfQuestion) {
    struct Case {
        const char* name;
        std::string item;
        const char* savedAnswer;  // the "correct_answer" written, null when the question is left out
    };
    // A raw string, so these escapes reach the JSON parser unread and are decoded there, unlike
    // those in the C++ literal below.
    const std::string awkward =
        R"(a \"quote\", a \\ slash, a\nline, a\ttab, a \u0001 byte, \u00e9 and \u20ac)";
    const std::string awkwardBlanks =
        "five|a \"quote\", a \\ slash, a\nline, a tab, a \x01 byte, \xc3\xa9 and \xe2\x82\xac";
    // A question text holding the same characters: {"list":[{"type":10,"content":…}]} as a member's text.
    vqJson content;
    auto* words = new vqJson();
    words->setInt("type", 10);
    words->setStdString("content", awkwardBlanks);
    content.appendObjectToArray("list", words, true);
    vqJson holder;
    // Writing the text through vqJson leaves its escaping to the writer. Cutting off the outer
    // braces turns {"item_context":"..."} into a bare member that can be pasted into an item.
    holder.setStdString("item_context", Text(&content));
    std::string context = Text(&holder);
    context = context.substr(1, context.size() - 2);
    // The last column also fixes what becomes of odd values. A true-false answer of x is saved as
    // 0, and an option count of -3 does not cost the question its place. A choice with an empty
    // correct_answer is left out, and so is a fill-in with no blanks. The question from statistics
    // has its id inside stat and not beside item_type.
    const Case cases[] = {
        {"a notice", Item(1, 90), ""},
        {"a subjective question with an explanation",
         Item(2, 91,
              R"(,"explain":"{\"list\":[{\"type\":10,)"
              R"(\"content\":\"Why\"},{\"type\":23,\"w\":1.5}]}")"),
         ""},
        {"true", Item(3, 92, R"(,"correct_answer":"1")"), "1"},
        {"false", Item(3, 93, R"(,"correct_answer":"x")"), "0"},
        {"a single choice", Item(4, 94), "1"},
        {"a multiple choice", Item(5, 95, R"(,"correct_answer":"013")"), "013"},
        {"a choice with no correct option", Item(4, 96, R"(,"correct_answer":"")"), nullptr},
        {"a choice with a negative option count", Item(5, 97, R"(,"options_count":-3)"), "1"},
        {"fill-in blanks with quotes, control characters and UTF-8",
         Item(6, 98, R"(,"options_count":2,"correct_answer":"five|)" + awkward + R"(")"),
         awkwardBlanks.c_str()},
        {"fill-in blanks", Item(6, 99, R"(,"options_count":2,"correct_answer":"five|5")"), "five|5"},
        {"fill-in without blanks", Item(6, 100, R"(,"options_count":0,"correct_answer":"five")"), nullptr},
        {"a question read from statistics",
         R"({"item_type":2,"stat":{"item_id":-2147483647,"cnt_stu":3},)" + context + R"(,"item_md5":"m"})",
         ""},
        {"a question of a resource, its digest awkward",
         R"({"item_type":3,"item_id":101,"refer_id":7,"refer_index":2,"correct_answer":"1","item_md5":")" +
             awkward + R"(",)" + context + "}",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* record = read(R"({"hw_type":5,"item_array":[)" + Item(1, 80) + "," + c.item + "]}");
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->getItemCount(), 2);
        // Changed on the record after reading, so the writer meets the raw tab and the 0x1c byte
        // without the parser having handled them first.
        record->getItemAt(1)->itemMd5 += "\ta\x1c";  // bytes the tree stores blanked
        const std::string items = record->getItemsJsonText();
        EXPECT_EQ(items, ItemsThroughTheRecords(record));
        const std::string tree = Text(record->toJson());
        const std::string expected = ItemArrayThroughTheRecords(record);
        // Without its outer braces the expected text is a single item_array member, which can be
        // looked for inside the full record.
        EXPECT_NE(tree.find(expected.substr(1, expected.size() - 2)), std::string::npos) << tree;

        auto parsed = Json(R"({"a":)" + items + "}");
        std::vector<vqJsonNode*>* saved = parsed->getArray("a");
        ASSERT_NE(saved, nullptr);
        // The notice is saved in each case, so a question left out makes the list one long. The
        // assertion also guards the access to index 1 below.
        ASSERT_EQ(saved->size(), c.savedAnswer ? 2u : 1u);
        if (c.savedAnswer) {
            EXPECT_EQ(std::string((*saved)[1]->getObject()->getString("correct_answer", "")), c.savedAnswer);
        }
    }
}

TEST_F(HomeworkRecord, HasAnswerByKind) {
    auto answered = [](const char* items) {
        auto* editor = vqtest::RecordingAnswerEditor::create();
        editor->items = items;
        return editor;
    };
    struct Case {
        const char* name;
        int hwType;
        int tagBehf;
        bool editorHolds;
        bool expected;
    };
    // With a tagBehf of 33 the result is false even if the editor holds something. With 41 a
    // notice counts as answered without any content, while kinds 3 and 4 depend on what their
    // first item's editor holds.
    const Case cases[] = {
        {"notice handed in on paper", 1, 33, true, false},
        {"notice handed in online", 1, 41, false, true},
        {"audio answered", 3, 41, true, true},
        {"audio not answered", 3, 41, false, false},
        {"pictures answered, handed in on paper", 4, 33, true, false},
        {"pictures answered", 4, 41, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* record = vqHomework::create(c.hwType);
        record->tagBehf = c.tagBehf;
        record->getFirstItem()->SetAnswerEditor(answered(c.editorHolds ? R"([{"type":10,"text":"x"}])" : ""));
        EXPECT_EQ(record->hasAnswer(), c.expected);
    }

    vqHomework* online = read(R"({"hw_type":5,"tag_behf":41,"item_array":[)" + Item(4, 71) + "]}");
    EXPECT_FALSE(online->hasAnswer());
    // For an online homework it is the question's answerState that counts, and no editor is
    // involved.
    online->getItemAt(0)->answerState = 1;
    EXPECT_TRUE(online->hasAnswer());

    // No sub-item carries an order_tag, so they stay in the order sent and the indices below hold:
    // 0 is the choice, 1 the subjective one, 2 the one of kind 2. The last has no content and does
    // not keep hasAnswer from turning true.
    vqHomework* flip = read(R"({"hw_type":6,"tag_behf":41,"item_array":[{"item_type":5,"hwitem":[)" + Item(4, 72) +
                            R"(]},{"item_type":4,"hwitem":[)" + Item(2, 73) + R"(]},{"item_type":2,"hwitem":[]}]})");
    auto* flipClass = dynamic_cast<vqHomeworkFlipClass*>(flip);
    ASSERT_NE(flipClass, nullptr);
    EXPECT_FALSE(flip->hasAnswer()) << "nothing answered";
    flipClass->getSubItems()[0]->getItemAt(0)->answerState = 1;
    EXPECT_FALSE(flip->hasAnswer()) << "the subjective sub-item has no answer";
    flipClass->getSubItems()[1]->getFirstItem()->SetAnswerEditor(answered(R"([{"type":10,"text":"x"}])"));
    EXPECT_TRUE(flip->hasAnswer());
    flip->tagBehf = 33;
    EXPECT_FALSE(flip->hasAnswer()) << "handed in on paper";

    flip->id = "900";
    flipClass->getSubItems()[0]->id = "s5";
    flipClass->getSubItems()[1]->id = "s4";
    std::string answers;
    ASSERT_TRUE(flip->getAnswersJsonText(&answers));
    // The 30 characters are exactly the length of the expected opening. The text starts with the
    // first sub-item's object, with no list around the objects, and carries the sub-items' ids
    // where another kind would carry the record's own.
    EXPECT_EQ(answers.substr(0, 30), R"({"subid":"s5","answer_items":[)") << "one object per answerable sub-item";
    EXPECT_NE(answers.find(R"(},{"subid":"s4","answer_items":[)"), std::string::npos) << answers;
}

TEST_F(HomeworkRecord, EmptyWithoutTextContentOrQuestions) {
    vqHomework* notice = vqHomework::create(1);
    EXPECT_TRUE(notice->isEmpty());
    notice->getFirstItem()->SetQuestionText("Bring your atlas.");
    EXPECT_FALSE(notice->isEmpty());

    vqHomework* online = read(R"({"hw_type":5,"item_array":[)" + Item(1, 80) + "]}");
    // With nothing but a notice, a blank text makes the homework empty. The second record below
    // has the same blank notice and is not empty, because a question follows it.
    online->getFirstItem()->SetQuestionText("");
    EXPECT_TRUE(online->isEmpty());
    vqHomework* twoQuestions = read(R"({"hw_type":5,"item_array":[)" + Item(1, 81) + "," + Item(4, 82) + "]}");
    twoQuestions->getFirstItem()->SetQuestionText("");
    EXPECT_FALSE(twoQuestions->isEmpty()) << "an online homework with its questions";
}

// What a faulty service sends loses its bad parts only: the record keeps what it can read, a deadline the
// date object cannot hold is dropped, and every text it writes back parses.
TEST_F(HomeworkRecord, BadServerJsonLosesOnlyItsBadParts) {
    std::string nonObjects;
    // Lists and numbers take turns, each with its comma, so an item has to follow directly for the
    // array to be valid.
    for (int i = 0; i < 10000; ++i)
        nonObjects += (i % 2 ? "7," : "[1],");
    // A megabyte of quotes in which each third byte becomes a control character from 1 to 31:
    // index 0 gives 1, index 30 gives 31. Zero is left out, as it would end a C string.
    std::string oddId(1 << 20, '"');
    for (size_t i = 0; i < oddId.size(); i += 3)
        oddId[i] = static_cast<char>(1 + i % 31);
    vqJson idHolder;
    idHolder.setStdString("hw_id", oddId);
    const std::string idObject = Text(&idHolder);
    const std::string oddIdMember = idObject.substr(1, idObject.size() - 2);
    struct Case {
        const char* name;
        std::string members;
        int items;
        bool expired;
        // Cases that send no hw_id leave this at 0, since their record has an empty id.
        size_t idSize = 0;
    };
    // The expired flag and the written deadline are separate results. The largest 64-bit value
    // leaves the homework open and the other four count as expired, yet each of the five writes an
    // expire_time of 0. Item kinds 99 and -1 are dropped while the valid question beside them
    // stays.
    const Case cases[] = {
        {"texts where numbers belong",
         R"("expire_time":"soon","tag_behf":"41","cnt_read":"2","item_array":[)" + Item(4, 71) + "]", 1,
         true},
        {"an object where the items belong: the first item made stays",
         R"("expire_time":0,"item_array":{"a":)" + Item(4, 72) + "}", 1, true},
        {"ten thousand non-objects around one question",
         R"("expire_time":-1,"item_array":[)" + nonObjects + Item(4, 73) + "]", 1, true},
        {"unknown item kinds",
         R"("expire_time":9223372036854775807,"item_array":[)" + Item(99, 74) + "," + Item(-1, 75) + "," +
             Item(4, 76) + "]",
         1, false},
        {"an id of a megabyte with quotes and control characters",
         oddIdMember + R"(,"expire_time":-9223372036854775808,"item_array":[)" + Item(4, 77) + "]", 1, true,
         oddId.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* record = read(R"({"hw_type":5,)" + c.members + "}");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getItemCount(), c.items);
        EXPECT_EQ(record->hasState(vqHomework::kExpired), c.expired);
        // The default of -5 tells a missing key from one written as 0.
        EXPECT_EQ(Json(Text(record->toJson()))->getInt64("expire_time", -5), 0)
            << "no deadline it cannot hold";
        // The result is not needed: the expectation inside Json is what shows that the text
        // parses.
        Json("{\"a\":" + record->getItemsJsonText() + "}");
        std::string answers;
        ASSERT_TRUE(record->getAnswersJsonText(&answers));
        // Copied into a string because the parsed document is destroyed at the end of this
        // statement.
        const std::string subid = Json(answers)->getString("subid", "");
        EXPECT_EQ(subid.size(), record->getId().size());
        EXPECT_TRUE(subid == record->getId()) << "the id keeps its bytes";
        // The length is compared with the id that was sent, whereas the bytes above are compared
        // with the id the record holds.
        EXPECT_EQ(record->getId().size(), c.idSize);
    }
}

TEST_F(HomeworkRecord, FindsAnItemByItsDigestByteForByte) {
    vqHomework* record =
        read(R"({"hw_type":5,"item_array":[)" + Item(4, 81, R"(,"item_md5":"ab12")") + "," +
             Item(4, 82, R"(,"item_md5":"AB12")") + "," + Item(4, 83, R"(,"item_md5":"ab12 ")") + "]}");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->getItemCount(), 3);
    // The three digests differ just in case or in a trailing space, so a lookup that folded case
    // or trimmed would return the wrong item. A mere prefix finds nothing.
    EXPECT_EQ(record->findItemByMd5("ab12"), record->getItemAt(0));
    EXPECT_EQ(record->findItemByMd5("AB12"), record->getItemAt(1));
    EXPECT_EQ(record->findItemByMd5("ab12 "), record->getItemAt(2));
    EXPECT_EQ(record->findItemByMd5("ab1"), nullptr);
    // Both ends of the range give null: -1 and, with three items, index 3.
    EXPECT_EQ(record->getItemAt(-1), nullptr);
    EXPECT_EQ(record->getItemAt(3), nullptr);
}

}  // namespace

namespace {

class HomeworkFromResource : public HomeworkRecord {
protected:
    // The word for a resource kind is the key under which its content is looked up, so 16 goes
    // with {"jiaoan":...}. Kind 2 has a word as well, to show that a word alone does not make the
    // kind usable.
    HomeworkFromResource() {
        resources.words = {{16, "jiaoan"}, {4, "weike"}, {128, "zuoye"}, {2, "unknown"}};
    }
    // The outcome goes through made, so the record can be returned and inspected whether or not
    // the resource was accepted.
    vqHomeworkFlipClass* flipFrom(int kind, const std::string& content, bool* made) {
        auto* flip = dynamic_cast<vqHomeworkFlipClass*>(vqHomework::create(vqHomework::kFlipClass));
        CNewRscInfo* resource = CNewRscInfo::create();
        resource->template_id = 31;
        resource->template_type = kind;
        resource->content = content;
        *made = flip->initFromResource(resource);
        return flip;
    }
    std::vector<int> kinds(vqHomeworkFlipClass* flip) {
        std::vector<int> found;
        for (vqFlipClassItem* item : flip->getSubItems())
            found.push_back(item->getType());
        return found;
    }

    vqtest::RecordingRscServices resources;
};

TEST_F(HomeworkFromResource, ContentOrQuestionsOfTheResourceBecomeSubItems) {
    bool made = false;
    vqHomeworkFlipClass* lesson = flipFrom(16, R"({"jiaoan":{"type":51,"list":[]}})", &made);
    EXPECT_TRUE(made);
    EXPECT_EQ(kinds(lesson), std::vector<int>{500});

    vqHomeworkFlipClass* video = flipFrom(4, R"({"weike":{"type":30,"rsc":"v","w":4,"h":3}})", &made);
    EXPECT_TRUE(made);
    ASSERT_EQ(kinds(video), std::vector<int>{2});
    // The marker sits in JSON carried as a string, so the search text below includes the
    // backslashes before its quotes.
    const std::string written = Text(video->getSubItems()[0]->toJson());
    EXPECT_NE(written.find(R"(\"fromrsc\":1)"), std::string::npos) << written;

    // The middle element is a notice holding a picture. It is not a question, so it leaves the
    // list and becomes a sub-item of kind 500.
    const std::string questions =
        R"({"zuoye":{"item_array":[)" + Item(4, 0) + "," +
        R"({"item_type":1,"item_context":"{\"list\":[{\"type\":10,\"content\":\"x\"},{\"type\":23,\"image\":\"p\",\"w\":1,\"h\":1}]}"},)" +
        Item(6, 0, R"(,"correct_answer":"a|b")") + "]}}";
    vqHomeworkFlipClass* exercise = flipFrom(128, questions, &made);
    EXPECT_TRUE(made);
    ASSERT_EQ(kinds(exercise), (std::vector<int>{5, 500})) << "the questions in one sub-item, a picture in its own";
    vqFlipClassItem* online = exercise->getSubItems()[0];
    ASSERT_EQ(online->getItemCount(), 3) << "its notice, then the two questions";
    // referId is the resource's template_id. referIndex is the position in the resource's own
    // array, so the fill-in keeps 2 although the notice at 1 went elsewhere and it is only the
    // second question here.
    EXPECT_EQ(online->getItemAt(1)->referId, 31);
    EXPECT_EQ(online->getItemAt(1)->referIndex, 0);
    EXPECT_EQ(online->getItemAt(2)->referIndex, 2);

    // Five ways to be refused: a kind with a word but no use for it, text that is no JSON, a key
    // that does not match the kind's word, an empty question list, and a kind without a word.
    for (const auto& [kind, content] : std::vector<std::pair<int, std::string>>{
             {2, R"({"unknown":{}})"}, {16, "not json"}, {16, R"({"kejian":{}})"}, {128, R"({"zuoye":{"item_array":[]}})"},
             {64, R"({"jiaoan":{}})"}}) {
        SCOPED_TRACE(content);
        flipFrom(kind, content, &made);
        EXPECT_FALSE(made);
    }
}

}  // namespace
