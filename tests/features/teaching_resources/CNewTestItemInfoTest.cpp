/*
 * Checks how a question item read from JSON presents itself: the text of its answer, the rows it
 * builds for content, answer and explanation, and whether writing and reading again keeps its
 * members. Items are made by one helper that goes through ReadJson, so stored answers arrive in
 * the same form as in a reply. The item type decides how an answer is decoded and which rows
 * appear.
 */
#include "features/teaching_resources/show/CNewTestItemInfo.h"

#include "base/vqJson.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTexts = R"({"RscStrings":{"hw_edit_judge_right":"True","hw_edit_judge_wrong":"False",
  "hw_info_answer":"Answer: ","hw_info_answer_none":"None","hw_info_explain":"Why"}})";
// One entry in the list makes one content row, which keeps the row counts below easy to follow.
constexpr const char* kOneLine = R"({"list":[{"type":10,"content":"Question"}]})";

CNewTestItemInfo* Item(int type, const std::string& answer, const std::string& context = kOneLine,
                       const std::string& explain = "") {
    vqJson json;
    json.setInt("item_type", type);
    json.setStdString("correct_answer", answer);
    json.setStdString("item_context", context);
    json.setStdString("explain", explain);
    CNewTestItemInfo* item = CNewTestItemInfo::create();
    item->ReadJson(json);
    return item;
}

class TestItem : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), kTexts));
    }
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(TestItem, AnswersReadAsTheirItemKindShowsThem) {
    // Choice answers are digits counted from A, so "2" is C and "013" is A, B, D. Type 6 splits at
    // the bars and reads as none when all pieces are empty. HasAnswer and the text can differ: "x"
    // counts as an answer yet names no option. The last literal is cut in two because a 9 straight
    // after \x80 would be taken as part of the hex escape.
    struct Case {
        int type;
        const char* answer;
        const char* shown;
        bool answered;
    } cases[] = {
        {3, "0", "False", true},
        {3, "1", "True", true},
        {3, "", "None", false},
        {4, "2", "C", true},
        {5, "013", "A, B, D", true},
        {6, "4006|2010", "4006 2010", true},
        {6, "|", "None", false},
        {6, "||", "None", false},
        {2, "1", "None", false},
        // Only digits name options: a server's stray characters never become bytes of no character.
        {4, "x", "None", true},
        {5, "-1x3", "B, D", true},
        {5,
         "\xE4\xB8\x80"
         "9",
         "J", true},
    };
    for (const Case& c : cases) {
        CNewTestItemInfo* item = Item(c.type, c.answer);
        EXPECT_EQ(item->GetAnswerText(), c.shown) << c.type << " " << c.answer;
        EXPECT_EQ(item->HasAnswer(), c.answered) << c.type << " " << c.answer;
    }
}

TEST_F(TestItem, RowsShowTheContentTheAnswerForAnswerableKindsAndTheExplanation) {
    // The same explanation goes to each item, so the row counts show which kinds use it: a choice
    // has content, answer and explanation, type 2 lacks the answer row, and type 1 builds a single
    // row.
    const std::string why = R"({"list":[{"type":10,"content":"Because"}]})";
    struct Case {
        const char* what;
        int type;
        std::string context;
        bool built;
        size_t rows;
        bool answerLine;
    } cases[] = {
        {"a choice", 4, kOneLine, true, 3, true},
        {"a subjective item", 2, kOneLine, true, 2, false},
        {"a notice", 1, kOneLine, true, 1, false},
        {"an empty list", 4, R"({"list":[]})", false, 0, false},
        {"content that is no JSON", 4, "{\"list\":", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Answer "1" is the second option, which is why the answer row is looked for as "Answer:
        // B".
        CNewTestItemInfo* item = Item(c.type, "1", c.context, why);
        std::vector<CLCBase*> rows;
        int counter = 0;
        EXPECT_EQ(item->BuildControls(&rows, 7, &counter), c.built);
        ASSERT_EQ(rows.size(), c.rows);
        bool answer = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Suborders run from 0 without gaps and the counter ends at the number of rows, so a
            // caller can pass the same counter on. A failed build leaves both the list and the
            // counter untouched.
            EXPECT_EQ(rows[i]->layoutSubOrder, static_cast<int>(i));
            auto* text = dynamic_cast<CLCText*>(rows[i]);
            answer = answer || (text && text->text == "Answer: B");
        }
        EXPECT_EQ(answer, c.answerLine);
        EXPECT_EQ(counter, static_cast<int>(c.rows));
    }
}

TEST_F(TestItem, WritingIntoAKeyKeepsEveryMember) {
    CNewTestItemInfo* item = Item(6, "a|b");
    vqJson out;
    // With a key the members go into an object of that name, from which the second item is read.
    // Without a target the write returns false.
    ASSERT_TRUE(item->WriteJson(&out, "q"));
    CNewTestItemInfo* again = CNewTestItemInfo::create();
    again->ReadJson(*out.getObject("q", false));
    EXPECT_EQ(again->item_type, 6);
    EXPECT_EQ(again->correct_answer, "a|b");
    EXPECT_EQ(again->item_context, kOneLine);
    EXPECT_FALSE(item->WriteJson(nullptr, nullptr));
}

}  // namespace
