/*
 * Checks how a single homework item reads, shows and writes its data, without a signed-in user or
 * a server. The item type decides how the key and the answer strings are encoded, and most tests
 * run a table of types and strings through the getters that decode them. The rest parse an item,
 * its per-class statistics or an answer from JSON and check the defaults, limits and fallbacks
 * that apply when members are missing, of the wrong type or too many.
 */
#include "features/homework_v1/public/CHWItemInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWClassItemStatInfo.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "tests/features/homework_v1/HWTestTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets just the type and the key and leaves the other fields at their defaults, so a test has to
// fill in anything else it relies on, such as options_count.
CHWItemInfo* Item(int type, const std::string& key) {
    CHWItemInfo* item = CHWItemInfo::create();
    item->item_type = type;
    item->correct_answer = key;
    return item;
}

class HWItemInfo : public ::testing::Test {
protected:
    HWTestTexts texts;
};

// Type 3 treats any text but "0" as true, so "x" reads as True. Type 4 holds one option index,
// where "2" is C. Types 5 and 9 hold one digit per option and commas are skipped, so "013" and
// "0,2" both work. Type 6 separates its parts with bars, and type 2 is shown as it is.
TEST_F(HWItemInfo, ShowsKeysAndAnswersInTheirKindsEncoding) {
    struct Case {
        int type;
        const char* encoded;
        const char* key;     // GetCorrectAnswerText
        const char* answer;  // the same text as the pupil's answer
    } cases[] = {
        {3, "1", "True", "True"},
        {3, "0", "False", "False"},
        {3, "x", "True", "True"},
        {3, "", "No key", "Not answered"},
        {4, "2", "C", "C"},
        {4, "0", "A", "A"},
        {4, "", "No key", "Not answered"},
        {4, "z", "No key", "Not answered"},
        {5, "013", "A, B, D", "A, B, D"},
        {5, "0,2", "A, C", "A, C"},
        {9, "02", "No key", "A, C"},
        {6, "red|blue|green", "red blue green", "red blue green"},
        {6, "||", "No key", "  "},
        {2, R"({"list":[]})", "No key", R"({"list":[]})"},
        {1, "", "No key", ""},
    };
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(c.type, c.encoded);
        // The same string serves as key and as answer, which brings out where the two differ: a
        // vote has no key but can show an answer, and "||" is no key yet an answer of two spaces.
        item->answerText = c.encoded;
        EXPECT_EQ(item->GetCorrectAnswerText(), c.key) << c.type << " " << c.encoded;
        EXPECT_EQ(item->GetMyAnswerText(), c.answer) << c.type << " " << c.encoded;
    }
}

// The key, the kept text and the attached answer decode to three different letters, B, A and D, so
// the result tells which of them was used.
TEST_F(HWItemInfo, TheShownPupilsAnswerWinsOverTheKeptOne) {
    CHWItemInfo* item = Item(4, "1");
    item->answerText = "0";
    CHWItemAnswer* answer = CHWItemAnswer::create();
    answer->answer_body = "3";
    item->myAnswer = answer;
    EXPECT_EQ(item->GetMyAnswerText(), "D");
}

// Being answerable depends on the type alone, being keyed on type and text. Types 2 and 9 take
// answers but never count as keyed here, whatever their key holds, and a fill-in key of nothing
// but separators is no key.
TEST_F(HWItemInfo, KnowsWhichKindsAreAnsweredAndKeyed) {
    struct Case {
        int type;
        const char* key;
        bool answerable;
        bool keyed;
    } cases[] = {
        {0, "1", false, false}, {1, "1", false, false}, {2, "x", true, false}, {3, "1", true, true},
        {3, "", true, false},   {4, "0", true, true},   {5, "01", true, true}, {6, "a|b", true, true},
        {6, "|||", true, false}, {7, "1", false, false}, {9, "01", true, false},
    };
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(c.type, c.key);
        EXPECT_EQ(item->IsAnswerable(), c.answerable) << c.type;
        EXPECT_EQ(item->HasCorrectAnswer(), c.keyed) << c.type << " " << c.key;
    }
}

// The blanks are the separators plus one, at most 100, so an empty key still gives one blank and
// "||" gives three. The number of options is held between 0 and 26: -3 becomes 0 and a million
// becomes 26. These limits keep a bad value from the server from building endless inputs.
TEST_F(HWItemInfo, CountsBlanksAndOptionsWithinBounds) {
    struct Case {
        std::string key;
        int options;
        int blanks;
        int shownOptions;
    } cases[] = {
        {"a|b|c", 4, 3, 4},
        {"", 0, 1, 0},
        {"||", -3, 3, 0},
        {std::string(10000, '|'), 1000000, 100, 26},
    };
    for (const Case& c : cases) {
        CHWItemInfo* item = Item(6, c.key);
        item->options_count = c.options;
        EXPECT_EQ(item->GetBlankCount(), c.blanks) << c.key.size();
        EXPECT_EQ(item->GetOptionCount(), c.shownOptions) << c.options;
    }
}

// The short form cuts the title at its first bracket and keeps the space before it, so "Upload
// (any)" becomes "Upload ". A title that begins with a bracket stays whole, since cutting it would
// leave nothing. A type or subtype without a title gives an empty string.
TEST_F(HWItemInfo, GivesKindTitlesAndTheirShortForm) {
    struct Case {
        int type;
        int sub;
        bool shortForm;
        const char* title;
    } cases[] = {
        {1, 0, false, "Notice"},      {1, 7, false, "Reflection"}, {1, 8, false, ""},
        {1, -1, false, ""},           {2, 0, false, "Upload (any)"}, {2, 0, true, "Upload "},
        {2, 1, true, "Recording"},    {3, 0, true, "True or false"}, {6, 0, true, "(Fill) in"},
        {9, 0, false, "Vote"},        {0, 0, false, ""},             {7, 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHWItemInfo::GetKindTitle(c.type, c.sub, c.shortForm), c.title) << c.type << "/" << c.sub;
}

// A vote carries two settings in its explanation: the first character is "1" for several choices,
// and the second gives the mode as its distance from '0'. Both need two characters, so "1" alone
// falls back to a single choice and mode 2.
TEST_F(HWItemInfo, ReadsAVotesSettingsFromItsExplanation) {
    struct Case {
        const char* explain;
        bool multi;
        int mode;
    } cases[] = {{"12", true, 2}, {"01", false, 1}, {"", false, 2}, {"1", false, 2}, {"x~", false, '~' - '0'}};
    for (const Case& c : cases) {
        vqJson json;
        json.setInt("item_type", 9);
        json.setString("explain", c.explain);
        CHWItemInfo* item = CHWItemInfo::create();
        EXPECT_TRUE(item->ParseJson(&json));
        EXPECT_EQ(item->voteMulti, c.multi) << c.explain;
        EXPECT_EQ(item->voteResultMode, c.mode) << c.explain;
        // The settings are not text to be shown, so parsing takes them out of the explanation.
        EXPECT_TRUE(item->explain.empty());
    }
}

TEST_F(HWItemInfo, ParsesTheServersItemAndWritesBackOnlyWhatANewHomeworkSends) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"hw_id":"H1","item_md5":"m5","item_id":7,"item_type":4,"sub_type":0,)"
                           R"("item_score":10,"priority":3,"item_context":"{\"list\":[]}","options_count":4,)"
                           R"("correct_answer":"2","explain":"{\"list\":[]}"})"));
    CHWItemInfo* item = CHWItemInfo::create();
    ASSERT_TRUE(item->ParseJson(&json));
    EXPECT_EQ(item->hw_id, "H1");
    EXPECT_EQ(item->item_md5, "m5");
    EXPECT_EQ(item->item_id, 7);
    EXPECT_EQ(item->priority, 3);
    // No answer has been attached or judged yet, and 3 is one of the two states that show the
    // unknown text.
    EXPECT_EQ(item->answerState, 3);

    vqJson out;
    ASSERT_TRUE(item->SaveJson(&out));
    std::string text;
    out.toString(&text);
    // Compares the whole output, so the order of the members counts too. The ids, the checksum,
    // the score and the priority were in the input and must not come back out.
    EXPECT_EQ(text, R"({"item_type":4,"sub_type":0,"item_context":"{\"list\":[]}","options_count":4,)"
                    R"("explain":"{\"list\":[]}","correct_answer":"2"})");
}

// A wrong type does not make parsing fail; the member gets its default instead. hw_id is the
// exception, because the number 12 is taken over as the text "12".
TEST_F(HWItemInfo, ReadsMembersOfTheWrongTypeAsTheirDefaults) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"hw_id":12,"item_id":"7","item_type":"4","correct_answer":5,"explain":[1]})"));
    CHWItemInfo* item = CHWItemInfo::create();
    ASSERT_TRUE(item->ParseJson(&json));
    EXPECT_EQ(item->hw_id, "12");
    EXPECT_EQ(item->item_id, 0);
    EXPECT_EQ(item->item_type, 0);
    EXPECT_EQ(item->correct_answer, "");
    EXPECT_EQ(item->explain, "");
}

// Setting statistics for a class that already has an entry refills that entry instead of adding
// one. cnt_correct drops from 3 to 0 because the second JSON lacks it, so old values are reset and
// not merged. A lookup for a class without an entry gets the entry of class 0.
TEST_F(HWItemInfo, KeepsOneStatisticsEntryPerClassAndFallsBackToAllClasses) {
    CHWItemInfo* item = Item(4, "1");
    vqJson first;
    ASSERT_TRUE(first.parse(R"({"cnt_stu":4,"cnt_correct":3,"sum_score":30,"options_stat":[1,3]})"));
    vqJson again;
    ASSERT_TRUE(again.parse(R"({"cnt_stu":5,"options_stat":[2]})"));
    item->SetClassItemStat(0, &first);
    item->SetClassItemStat(0, &again);
    EXPECT_EQ(item->classItemStats->count(), 1u);
    CHWClassItemStatInfo* all = item->FindClassItemStat(0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->cnt_stu, 5);
    EXPECT_EQ(all->cnt_correct, 0);
    EXPECT_EQ(all->options_stat, std::vector<int>{2});
    EXPECT_EQ(item->FindClassItemStat(42), all);

    vqJson huge;
    std::string many = R"({"cnt_stu":1,"options_stat":[)";
    for (int i = 0; i < 1000; ++i)
        many += (i ? ",1" : "1");
    ASSERT_TRUE(huge.parse((many + "]}").c_str()));
    item->SetClassItemStat(42, &huge);
    auto* own = static_cast<CHWClassItemStatInfo*>(item->classItemStats->lastObject());
    EXPECT_EQ(own->classId, 42);
    // The thousand counts sent are cut to 26, the same limit that applies to the number of
    // options.
    EXPECT_EQ(own->options_stat.size(), 26u);
    // A class's own entry wins over the one of all classes read before it.
    EXPECT_EQ(item->FindClassItemStat(42), own);
    EXPECT_EQ(item->FindClassItemStat(7), all);
}

// States 0 and 3 share the unknown text, while 1 and 2 are the two judged results.
TEST_F(HWItemInfo, TellsTheAnswerStateByItsTextKey) {
    CHWItemInfo* item = Item(6, "");
    const char* expected[] = {"@hw_item_answerstatus_unknown", "@hw_item_answerstatus_yes",
                              "@hw_item_answerstatus_no", "@hw_item_answerstatus_unknown"};
    for (int state = 0; state < 4; ++state) {
        item->answerState = state;
        EXPECT_STREQ(item->GetAnswerStateText(), expected[state]);
    }
}

// The body wins when it has text; an empty or absent one gives way to answer_options. An absent
// check_result becomes -1, which keeps "not judged" apart from an explicit 0.
TEST_F(HWItemInfo, ReadsAnswersFromTheirBodyOrTheirOptions) {
    struct Case {
        const char* json;
        const char* body;
        int result;
    } cases[] = {
        {R"({"item_id":1,"answer_body":"a|b","check_result":1})", "a|b", 1},
        {R"({"item_id":1,"answer_body":"","answer_options":"02"})", "02", -1},
        {R"({"item_id":1,"answer_options":"1","check_result":0})", "1", 0},
        {R"({"item_id":"x","answer_body":7})", "", -1},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json));
        CHWItemAnswer* answer = CHWItemAnswer::create();
        EXPECT_TRUE(answer->ParseJson(&json));
        EXPECT_EQ(answer->answer_body, c.body) << c.json;
        EXPECT_EQ(answer->check_result, c.result) << c.json;
        // The second answer class reads the same JSON and has to settle on the same body, so the
        // fallback to the options must stay alike in both.
        CHWStuAnswer* stu = CHWStuAnswer::create();
        EXPECT_TRUE(stu->ParseJson(&json));
        EXPECT_EQ(stu->answer_body, c.body) << c.json;
    }
}

}  // namespace
