/*
 * Checks the filter condition of a survey's results and the arithmetic of its statistics, without
 * a screen or server. The condition part covers how chosen options become JSON text and request
 * fields, and what a copy shares with its source. The statistics part feeds small question
 * documents to the static functions and compares formatted numbers. Functions that may have no
 * result return false for it, and the tests read their output only after a true.
 */
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshStatistics.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Lists the fields in the order they were added, so a comparison covers the order as well as the
// values.
std::vector<std::string> Fields(const vqHttpParams& form) {
    std::vector<std::string> fields;
    for (int i = 0; i < form.count(); ++i)
        fields.push_back(form.at(i).first + "=" + form.at(i).second);
    return fields;
}

TEST(FirstSurveyCondition, TheConditionTextAndTheRequestFields) {
    // Option 0 means that nothing is chosen for that question, and the entry is left out of the
    // text. With options 2, 0 and 1 at places 1 to 3, places 1 and 3 remain and keep their own
    // numbers.
    struct Case {
        std::vector<std::pair<int, int>> entries;  // question place, option
        std::string text;
    } cases[] = {
        {{}, "[]"},
        {{{1, 0}, {2, 0}}, "[]"},
        {{{1, 2}, {2, 0}, {3, 1}},
         R"([{"question_idx":1,"option_idx":2},{"question_idx":3,"option_idx":1}])"},
    };
    for (const Case& c : cases) {
        CRshCond cond;
        for (auto [place, option] : c.entries) {
            // The new entry already belongs to the condition and is filled in place.
            CSelectCond* entry = cond.AddCondition();
            entry->questionIdx = place;
            entry->option = option;
        }
        EXPECT_EQ(cond.BuildSelectCondJson(), c.text);
        vqHttpParams form;
        cond.AddRequestFields(&form, "field_cond");
        // By default an empty list adds no field at all, rather than sending "[]".
        EXPECT_EQ(form.get("field_cond") != nullptr, c.text != "[]") << c.text;
        vqHttpParams always;
        // The third argument asks for the field even when the list is empty, so "[]" is sent.
        cond.AddRequestFields(&always, "select_cond", true);
        EXPECT_STREQ(always.get("select_cond"), c.text.c_str());
    }

    // The fields are set here in a mixed order to show that the request has a fixed one. Fields
    // left at 0 are not sent, but a negative value such as county -1 is.
    CRshCond cond;
    cond.classId = 9;
    cond.county = -1;
    cond.zoneId = 601;
    cond.province = 11;
    vqHttpParams form;
    cond.AddRequestFields(&form, "field_cond");
    EXPECT_EQ(Fields(form),
              (std::vector<std::string>{"zone_id=601", "province=11", "county=-1", "class_id=9"}));
}

TEST(FirstSurveyCondition, ACopyHasItsOwnEntriesAndSharesTheQuestion) {
    CRshCond source;
    source.school = 5;
    source.seekUser = 2001;
    // Moves the parsed question from its unique owner into shared ownership, so that several
    // entries can hold it.
    auto question = std::shared_ptr<vqJson>(Parse(R"({"question_id":4})").release());
    for (int i = 1; i <= 3; ++i) {
        CSelectCond* entry = source.AddCondition();
        entry->questionIdx = i;
        entry->questionId = 10 + i;
        entry->option = i;
        entry->question = question;
    }
    CRshCond copy;
    // The copy starts with a city and an entry of its own, to show that copying replaces and does
    // not merge: the city returns to 0 and there are three entries, not four.
    copy.city = 3;
    copy.AddCondition();
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.city, 0);
    EXPECT_EQ(copy.school, 5);
    EXPECT_EQ(copy.seekUser, 2001);
    ASSERT_EQ(copy.GetConditions().size(), 3u);
    EXPECT_EQ(copy.BuildSelectCondJson(), source.BuildSelectCondJson());
    // The second entry has questionId 10 + 2 = 12, so the order of the entries is kept.
    EXPECT_EQ(copy.GetConditions()[1]->questionId, 12);
    EXPECT_EQ(copy.GetConditions()[1]->question.get(), question.get());
    // Changing the copy's entry must leave the source's at 1, which holds only if the entries
    // themselves are duplicated.
    copy.GetConditions()[0]->option = 0;
    EXPECT_EQ(source.GetConditions()[0]->option, 1);

    // Copying from null empties the condition.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.school, 0);
    EXPECT_TRUE(copy.GetConditions().empty());
}

TEST(FirstSurveyStatistics, DenominatorsAndShares) {
    // The first case has 1 and 3 answers, a sum of 4, hence 25.00 and 75.00; the 9 at the question
    // is ignored. No share comes out when the denominator is zero or negative, nor for a fill-in
    // question.
    struct Case {
        std::string question;
        std::vector<std::string> shares;  // of each option; "" for none
    } cases[] = {
        // A single choice divides by the sum of its options.
        {R"({"question_type":1,"cnt_submit":9,"options_body":[{"cnt_submit":1},{"cnt_submit":3}]})",
         {"25.00", "75.00"}},
        {R"({"question_type":1,"options_body":[{"cnt_submit":0},{"cnt_submit":0}]})", {"", ""}},
        // A multiple choice by the question's own count: shares need not add up, above it is 100.
        {R"({"question_type":2,"cnt_submit":4,"options_body":[{"cnt_submit":3},{"cnt_submit":2},{"cnt_submit":4}]})",
         {"75.00", "50.00", "100.00"}},
        {R"({"question_type":2,"cnt_submit":2,"options_body":[{"cnt_submit":3}]})", {"100.00"}},
        {R"({"question_type":2,"cnt_submit":-3,"options_body":[{"cnt_submit":1}]})", {""}},
        {R"({"question_type":3,"cnt_submit":5,"options_body":[{"cnt_submit":1}]})", {""}},
        {R"({"question_type":1,"options_body":[{"cnt_submit":1},{"cnt_submit":2}]})", {"33.33", "66.67"}},
    };
    for (const Case& c : cases) {
        auto question = Parse(c.question);
        const int denominator = CRshStatistics::Denominator(question.get());
        std::vector<std::string> shares;
        for (vqJson* option : CRshStatistics::Objects(question.get(), "options_body")) {
            // Read only when Share() returns true; otherwise the option is listed as an empty
            // string.
            float share = 0;
            shares.push_back(
                CRshStatistics::Share(CRshStatistics::Count(option, "cnt_submit"), denominator, &share)
                    ? CRshStatistics::Format("%.2f", share)
                    : "");
        }
        EXPECT_EQ(shares, c.shares) << c.question;
    }
}

TEST(FirstSurveyStatistics, RatesAndScores) {
    float value = 0;
    // No answers at all give no rate either, even though 10 were sent.
    EXPECT_FALSE(CRshStatistics::SubmitRate(0, 10, &value));
    EXPECT_FALSE(CRshStatistics::SubmitRate(3, 0, &value)) << "nothing sent gives no rate";
    ASSERT_TRUE(CRshStatistics::SubmitRate(1, 3, &value));
    EXPECT_EQ(CRshStatistics::Format("%.2f", value), "33.33");

    // Six options score and five do not: the five have the same counts at the first and fifth
    // place, yet total 0.00.
    const std::string six = R"("options_body":[{"cnt_submit":1},{"cnt_submit":0},{"cnt_submit":0},
        {"cnt_submit":0},{"cnt_submit":1},{"cnt_submit":0}])";
    const std::string five = R"("options_body":[{"cnt_submit":1},{"cnt_submit":0},{"cnt_submit":0},
        {"cnt_submit":0},{"cnt_submit":1}])";
    // The sum over the options is divided by the question's own count. The six options give 6.00
    // with a count of 2 and 12.00 with a count of 1, so the two questions together give 18.00. A
    // count of 0 adds nothing. hasScores depends on the question's two types, not on the total.
    struct Case {
        std::string questions;
        bool hasScores;
        std::string total;
    } cases[] = {
        {R"({"question_type":1,"content_type":1,"cnt_submit":2,)" + six + "}", true, "6.00"},
        {R"({"question_type":1,"content_type":1,"cnt_submit":2,)" + five + "}", true, "0.00"},
        {R"({"question_type":1,"content_type":1,"cnt_submit":0,)" + six + "}", true, "0.00"},
        {R"({"question_type":1,"content_type":1,"cnt_submit":2,)" + six +
             R"(},{"question_type":1,"content_type":1,"cnt_submit":1,)" + six + "}",
         true, "18.00"},
        {R"({"question_type":2,"content_type":1,"cnt_submit":2,)" + six + "}", false, "0.00"},
        {R"({"question_type":1,"content_type":2,"cnt_submit":2,)" + six + "}", false, "0.00"},
    };
    for (const Case& c : cases) {
        auto detail = Parse(R"({"detail":[)" + c.questions + "]}");
        EXPECT_EQ(CRshStatistics::HasScores(detail.get()), c.hasScores) << c.questions;
        EXPECT_EQ(CRshStatistics::Format("%.2f", CRshStatistics::TotalScore(detail.get())), c.total)
            << c.questions;
    }

    auto rows = Parse(R"({"detail":[{"total_score":7,"submit_cnt":4},{"total_score":7,"submit_cnt":0}]})");
    // These are raw pointers into the parsed document, so rows has to stay alive while they are
    // used.
    std::vector<vqJson*> areas = CRshStatistics::Objects(rows.get(), "detail");
    // A total of 7 from 4 answers gives 3.50, twice the plain quotient of 1.75.
    ASSERT_TRUE(CRshStatistics::AreaScore(areas[0], &value));
    EXPECT_EQ(CRshStatistics::Format("%.2f", value), "3.50");
    // Without answers there is nothing to divide by, and the area has no score.
    EXPECT_FALSE(CRshStatistics::AreaScore(areas[1], &value));
}

TEST(FirstSurveyStatistics, OptionLabelsAreLetteredByPlace) {
    auto option = Parse(R"({"option_text":"Rice"})");
    EXPECT_EQ(CRshStatistics::OptionLabel(0, option.get()), "A.Rice");
    // Without an option object only the letter and the dot remain.
    EXPECT_EQ(CRshStatistics::OptionLabel(2, nullptr), "C.");
    EXPECT_EQ(CRshStatistics::Letter(25), "Z");
    // After Z the letters go on with two: place 26 is "AA".
    EXPECT_EQ(CRshStatistics::Letter(26), "AA");
}

}  // namespace
