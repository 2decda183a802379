/*
 * Checks how the training records read the server's and the editor's JSON, copy themselves, format
 * prices, and build their labels and tag lists. Read() puts braces round a member list, parses it
 * and passes it to InitFromJson; the record tests then compare the fields that come out. Nested
 * lessons and teachers are built by SubRecord(), because the server form carries their fields as
 * text inside a string. The drawing tests add a fixture with an engine harness, since they create
 * real labels and nodes, while the record and price tests run without it.
 */
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingScoreInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCString.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::CCRetained;

// A sub-record element of the server form: the id outside, the fields as JSON text in "detail".
std::string SubRecord(int id, const std::string& detailFields) {
    // The caller passes the members without their braces. Because "detail" is set as a string,
    // toString() has to escape its quotes: Lesson(5, 1, "x") gives id 5 and a detail text of
    // {"order":1,"name":"x"}, not a nested object.
    vqJson element;
    element.setInt("id", id);
    element.setStdString("detail", "{" + detailFields + "}");
    std::string text;
    element.toString(&text);
    return text;
}

// The name is pasted between quotes without escaping, so it must not hold a quote or a backslash.
std::string Lesson(int id, int order, const char* name) {
    return SubRecord(id, "\"order\":" + std::to_string(order) + ",\"name\":\"" + name + "\"");
}

// With into given, the JSON is read over a record that already has values, which is how a second
// reply for the same record is played. The result of InitFromJson is not passed on, so a test that
// cares about it calls that method itself.
CCRetained<CTrainingInfo> Read(const std::string& members, CTrainingInfo* into = nullptr) {
    CCRetained<CTrainingInfo> info(into ? into : CTrainingInfo::create());
    vqJson json;
    const std::string text = "{" + members + "}";
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    info->InitFromJson(&json);
    return info;
}

// Each case gives the members of one reply and the fields expected from it. A lone user_id of 7
// also fills the owner and the seller, while a reply with none of the three ids leaves both at 0.
TEST(TrainingRecord, ServerFormReadsItsDefaultsAndSubRecords) {
    const std::string teachers = "[" + SubRecord(31, R"("order":1,"name":"Ms Zhou","key":"Piano")") + "," +
                                 SubRecord(32, R"("order":4,"name":"Mr Qian")") + "]";
    // Quoting the whole array turns it into a JSON string, so the same two teachers can be sent
    // both as an array and as text and must read alike.
    std::string quotedTeachers;
    vqJsonNode::appendQuotedText(&quotedTeachers, teachers.c_str());
    struct Case {
        const char* name;
        std::string members;
        std::vector<int> types;
        int owner;
        int seller;
        // One more than the highest order among the lessons, wherever it stands in the list:
        // orders 2, 7 and 4 give 7 + 1 = 8, and no lessons give 1.
        int nextLesson;
        int teacherCount;
    } cases[] = {
        {"an empty type list takes the type", R"("id":1,"name":"A","user_id":7,"types":[],"type":3)", {3}, 7, 7, 1,
         0},
        {"type 0 leaves it empty", R"("id":1,"name":"A","types":[],"type":0)", {}, 0, 0, 1, 0},
        {"the list wins over the type", R"("id":1,"name":"A","types":[5,6],"type":3,"owner_id":8,"seller_id":9)",
         {5, 6}, 8, 9, 1, 0},
        {"lessons 2, 7 and 4 leave the next number at 8",
         R"("id":1,"name":"A","lessons_list":[)" + Lesson(1, 2, "a") + "," + Lesson(2, 7, "b") + "," +
             Lesson(3, 4, "c") + "]",
         {}, 0, 0, 8, 0},
        {"an empty lesson list leaves it at 1", R"("id":1,"name":"A","lessons_list":[])", {}, 0, 0, 1, 0},
        {"teachers as an array", R"("id":1,"name":"A","teachers":)" + teachers, {}, 0, 0, 1, 2},
        {"teachers as the array's text", R"("id":1,"name":"A","teachers":)" + quotedTeachers, {}, 0, 0, 1, 2},
        {"teachers under the editor's key", R"("id":1,"name":"A","teachers_list":)" + teachers, {}, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCRetained<CTrainingInfo> info = Read(c.members);
        EXPECT_EQ(info->types, c.types);
        EXPECT_EQ(info->ownerId, c.owner);
        EXPECT_EQ(info->sellerId, c.seller);
        EXPECT_EQ(info->nextLessonNumber, c.nextLesson);
        // Fatal on a mismatch, because the checks below index into the list.
        ASSERT_EQ(static_cast<int>(info->teachers.size()), c.teacherCount);
        if (c.teacherCount) {
            EXPECT_EQ(info->teachers[0]->id, 31);
            EXPECT_EQ(info->teachers[0]->keyWords, "Piano");
            // The teachers have orders 1 and 4, so the next number is 4 + 1 = 5; their count of 2
            // plays no part.
            EXPECT_EQ(info->nextTeacherNumber, 5);
        }
    }
}

// One bad element must not cost the rest of the record: the four unusable lessons before "kept"
// are a number, a string, a detail that does not parse and an empty detail. Only a missing id or
// name may fail the whole read, and the end of the test covers the name.
TEST(TrainingRecord, BadElementsAreSkippedAndTheRecordNeedsIdAndName) {
    CCRetained<CTrainingInfo> info = Read(
        R"("id":4,"name":"B","lessons_list":[1,"x",{"id":9,"detail":"not json"},{"id":8,"detail":""},)" +
        Lesson(5, 1, "kept") + R"(],"posters":"{broken","distance":1e30,"types":[1,"2",3])");
    ASSERT_EQ(info->lessons.size(), 1u);
    EXPECT_EQ(info->lessons[0]->name, "kept");
    EXPECT_EQ(info->posters, nullptr);
    // 1e30 does not fit an int, so the distance stays at -1, the value for unknown.
    EXPECT_EQ(info->distance, -1);
    // The string "2" is dropped, not converted, and the numbers on both sides of it keep their
    // order.
    EXPECT_EQ(info->types, (std::vector<int>{1, 3}));
    vqJson noName;
    noName.setInt("id", 4);
    EXPECT_FALSE(CCRetained<CTrainingInfo>(CTrainingInfo::create())->InitFromJson(&noName));
}

// The distance loses its fraction, 1500.7 becoming 1500. After that, neither a reply without the
// member nor one with text in its place may reset it to -1.
TEST(TrainingRecord, ALaterReplyWithoutDistanceKeepsTheOneReadBefore) {
    CCRetained<CTrainingInfo> info = Read(R"("id":1,"name":"A","distance":1500.7)");
    EXPECT_EQ(info->distance, 1500);
    Read(R"("id":1,"name":"A")", info.get());
    EXPECT_EQ(info->distance, 1500);
    Read(R"("id":1,"name":"A","distance":"NaN")", info.get());
    EXPECT_EQ(info->distance, 1500);
}

// The source is filled with both kinds of field, those the editor form carries and those it leaves
// out. The second record starts fresh, so whatever it holds at the end came through the editor
// JSON alone.
TEST(TrainingRecord, EditorFormRoundTripKeepsTheEditorsFieldsOnly) {
    CCRetained<CTrainingInfo> info = Read(
        R"("id":12,"name":"Little Notes","abs":"Piano","user_id":3,"owner_id":4,"seller_id":5,"types":[2],)"
        R"("tag":1,"city":410300,"lon":112.5,"lat":34.6,"addr":"1 Luo Road","block":"Old town","distance":800,)"
        R"("comment_cnt":9,"score_sum_star":40,"score_cnt_star":9,"intro":{"list":[]},)"
        R"("posters":"{\"list\":[{\"img\":\"a.png\"}]}","lessons_list":[)" +
        Lesson(51, 2, "Scales") + R"(],"teachers":[)" + SubRecord(61, R"("order":3,"name":"Ms Zhou")") + "]");
    vqJson editor;
    ASSERT_TRUE(info->SaveToEditorJson(&editor));
    EXPECT_STREQ(editor.getString("title", ""), "Little Notes");
    CCRetained<CTrainingInfo> back(CTrainingInfo::create());
    ASSERT_TRUE(back->InitFromEditorJson(&editor));
    EXPECT_EQ(back->id, 12);
    EXPECT_EQ(back->name, "Little Notes");
    EXPECT_EQ(back->abstract, "Piano");
    EXPECT_EQ(back->types, std::vector<int>{2});
    EXPECT_EQ(back->city, 410300);
    EXPECT_FLOAT_EQ(back->position.lon, 112.5f);
    EXPECT_EQ(back->address, "1 Luo Road");
    EXPECT_EQ(back->block, "Old town");
    EXPECT_EQ(back->intro, info->intro);
    ASSERT_NE(back->posters, nullptr);
    ASSERT_EQ(back->lessons.size(), 1u);
    EXPECT_EQ(back->lessons[0]->name, "Scales");
    // The next number is worked out again from the lesson's order of 2, which shows that the order
    // survives the trip as well as the name.
    EXPECT_EQ(back->nextLessonNumber, 3);
    ASSERT_EQ(back->teachers.size(), 1u);
    EXPECT_EQ(back->teachers[0]->name, "Ms Zhou");
    // Not part of the editor's form.
    EXPECT_EQ(back->userId, 0);
    EXPECT_EQ(back->ownerId, 0);
    EXPECT_EQ(back->sellerId, 0);
    // The source had 800 here; a fresh record's -1 shows that the distance was not written.
    EXPECT_EQ(back->distance, -1);
    EXPECT_EQ(back->commentCount, 0);
    EXPECT_EQ(back->starScore.count, 0);
}

// The two counters start at different values, 7 and 2, so a copied counter would show at once.
TEST(TrainingRecord, CopySharesTheSubRecordsAndKeepsItsOwnChangeCounter) {
    CCRetained<CTrainingInfo> source = Read(R"("id":1,"name":"A","lessons_list":[)" + Lesson(5, 1, "x") + "]");
    source->changeCounter = 7;
    CCRetained<CTrainingInfo> copy(CTrainingInfo::create());
    copy->changeCounter = 2;
    copy->Copy(*source.get());
    EXPECT_EQ(copy->name, "A");
    EXPECT_EQ(copy->changeCounter, 2);
    ASSERT_EQ(copy->lessons.size(), 1u);
    // Compares pointers, not contents: both records hold the same lesson object, so a change made
    // to it through one is seen through the other.
    EXPECT_EQ(copy->lessons[0], source->lessons[0]);
}

// The limit of five counts what the array already holds: "Block" leaves room for four words, so
// "harp" and "oboe" are dropped. Leading and repeated spaces make no empty entries, which is why
// "piano" stands at index 1.
TEST(TrainingRecord, SplitTagWordsStopsAtFiveEntries) {
    cocos2d::CCArray* words = cocos2d::CCArray::create();
    words->addObject(cocos2d::CCString::create("Block"));
    SplitTagWords("  piano   violin drums flute harp oboe", words);
    ASSERT_EQ(words->count(), 5u);
    EXPECT_STREQ(static_cast<cocos2d::CCString*>(words->objectAtIndex(1))->getCString(), "piano");
    EXPECT_STREQ(static_cast<cocos2d::CCString*>(words->objectAtIndex(4))->getCString(), "flute");
}

// Prices are whole numbers of hundredths. The decimals go only when they are zero: 1200 gives
// "12", but 1250 gives "12.50" and not "12.5".
TEST(TrainingPrice, HundredthsShowAsWholeOrTwoDecimals) {
    struct Case {
        int price;
        std::string text;
    } cases[] = {{1200, "12"}, {1250, "12.50"}, {5, "0.05"}, {-300, "-3"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatTrainingPrice(c.price), c.text) << c.price;
    // A price of zero gets a text of its own; this pins only that it is not the plain number.
    EXPECT_NE(FormatTrainingPrice(0), "0");
}

class TrainingDrawing : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
};

// The score is twice the amount by which the average exceeds one: a sum of 7 over 2 ratings
// averages 3.5, and (3.5 - 1) * 2 = 5.0. An average of exactly 1 gives no label, and neither does
// a count of 0, which has no average.
TEST_F(TrainingDrawing, ScoreLabelShowsTheDoubledAverageAboveOne) {
    CTrainingScoreInfo rated{7, 2};
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(rated.CreateScoreLabel("Effect"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->getString()), "Effect 5.0");
    EXPECT_EQ((CTrainingScoreInfo{3, 3}).CreateScoreLabel("Effect"), nullptr);
    EXPECT_EQ((CTrainingScoreInfo{5, 0}).CreateScoreLabel("Effect"), nullptr);
}

TEST_F(TrainingDrawing, APriceLineCrossesOutTheListPriceOnlyWhenItDiffers) {
    CCRetained<CTrainingLessonInfo> lesson(CTrainingLessonInfo::create());
    lesson->price = 12000;
    lesson->discountPrice = 9950;
    CCRetained<cocos2d::CCNode> both(CTrainingLessonInfo::CreatePriceNode(lesson.get(), 30));
    ASSERT_TRUE(both);
    ASSERT_EQ(both->getChildrenCount(), 3u);
    // Child 0 carries the discounted price and child 1 the list price. Only the number is searched
    // for, so the text around it may change freely.
    EXPECT_NE(std::string(static_cast<cocos2d::CCLabelTTF*>(both->getChildren()->objectAtIndex(0))->getString())
                  .find("99.50"),
              std::string::npos);
    EXPECT_NE(std::string(static_cast<cocos2d::CCLabelTTF*>(both->getChildren()->objectAtIndex(1))->getString())
                  .find("120"),
              std::string::npos);
    // With both prices equal there is nothing to cross out, and a single label remains.
    lesson->discountPrice = 12000;
    CCRetained<cocos2d::CCNode> one(CTrainingLessonInfo::CreatePriceNode(lesson.get(), 30));
    EXPECT_EQ(one->getChildrenCount(), 1u);
}

// The same four tags are laid out at two widths: 5000 has room for all of them, 500 does not. Tags
// that do not fit are left out instead of wrapping to a second row.
TEST_F(TrainingDrawing, LessonTagsKeepOnlyTheLeadingOnesThatFitOnOneRow) {
    CCRetained<CTrainingLessonInfo> lesson(CTrainingLessonInfo::create());
    lesson->type = "Group lessons";
    lesson->base = "Beginners";
    lesson->duration = "Forty-five minutes";
    lesson->classSize = "Eight pupils";
    CCRetained<CLCClickList> wide(CTrainingLessonInfo::CreateTagList(lesson.get(), 5000, 30));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetItemCount(), 4);
    CCRetained<CLCClickList> narrow(CTrainingLessonInfo::CreateTagList(lesson.get(), 500, 30));
    ASSERT_TRUE(narrow);
    // The exact number depends on the measured text widths, so only "fewer than four" is required.
    EXPECT_LT(narrow->GetItemCount(), 4);
    EXPECT_EQ(narrow->lineCount, 1);
    EXPECT_STREQ(narrow->GetItemText(0), "Group lessons");
    // A lesson with no tag texts gives no list at all, so callers must expect null here.
    CCRetained<CTrainingLessonInfo> bare(CTrainingLessonInfo::create());
    EXPECT_EQ(CTrainingLessonInfo::CreateTagList(bare.get(), 500, 30), nullptr);
}

}  // namespace
