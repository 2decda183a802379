#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kDetail = "/rest/survey/detail.ashx";
constexpr const char* kCount = "/rest/survey/survey_count.ashx";
constexpr const char* kLunch = "s-601-lunch";

class DemoSurveyResultRoutes : public vqtest::DemoHttpFixture {};

// The seeded lunch survey: pupils 2002 and 2003 of zone 601 answered question 1 with options 1 and 2.
TEST_F(DemoSurveyResultRoutes, TheCountsFollowTheAnswerFilterForThePublisherOnly) {
    struct Case {
        const char* name;
        const char* who;
        const char* password;
        const char* filter;
        int detailResult;
        int submitted;      // "cnt_submit" of the detail
        int firstOption;    // "cnt_submit" of question 1's first option
        int countResult;    // of the count request for one row per zone
        int zoneSubmitted;  // its zone 601 row
    } cases[] = {
        {"no filter", "teacher.wang", "teach123", "[]", 0, 2, 1, 0, 2},
        {"first option", "teacher.wang", "teach123", R"([{"question_idx":1,"option_idx":1}])", 0, 1, 1, 0, 1},
        {"an option nobody chose", "teacher.wang", "teach123", R"([{"question_idx":1,"option_idx":3}])", 0, 0,
         0, 101, 0},
        {"both single choices", "teacher.wang", "teach123",
         R"([{"question_idx":1,"option_idx":2},{"question_idx":2,"option_idx":1}])", 0, 1, 0, 0, 1},
        {"a question that is not there", "teacher.wang", "teach123", R"([{"question_idx":9,"option_idx":1}])",
         0, 0, 0, 101, 0},
        {"not an array", "teacher.wang", "teach123", "{", 1, 0, 0, 1, 0},
        {"a receiver who is not the publisher", "pupil01", "pupil123", "[]", 0, 2, 1, 10301, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const httplib::Headers session = signIn(c.who, c.password);
        vqJson detail;
        ASSERT_EQ(
            postForm(kDetail,
                     {{"survey_id", kLunch}, {"zone_id", "601"}, {"state", "1"}, {"field_cond", c.filter}},
                     session, &detail),
            c.detailResult);
        if (c.detailResult == 0) {
            EXPECT_EQ(detail.getInt("cnt_submit", -1), c.submitted);
            vqJson* first = detail.getArray("detail")->front()->getObject();
            EXPECT_EQ(first->getArray("options_body")->front()->getObject()->getInt("cnt_submit", -1),
                      c.firstOption);
        }
        vqJson counts;
        ASSERT_EQ(postForm(kCount, {{"survey_id", kLunch}, {"zone_id", "-1"}, {"field_cond", c.filter}},
                           session, &counts),
                  c.countResult);
        if (c.countResult == 0) {
            vqJson* row = counts.getArray("detail")->front()->getObject();
            EXPECT_EQ(row->getInt("area_id", 0), 601);
            EXPECT_STREQ(row->getString("area_name", ""), "Primary 3, Class 1");
            EXPECT_EQ(row->getInt("send_cnt", 0), 3);
            EXPECT_EQ(row->getInt("submit_cnt", -1), c.zoneSubmitted);
        }
    }
}

TEST_F(DemoSurveyResultRoutes, OnlyThePublisherDeletesASurvey) {
    const std::string path = std::string("/rest/survey/del.ashx?survey_id=") + kLunch;
    vqJson reply;
    EXPECT_EQ(get(path, signIn("pupil01", "pupil123"), &reply), 10301);
    EXPECT_EQ(platform.db().selectOne("SELECT deleted FROM older_surveys WHERE id = ?", {kLunch}, ""), "0");
    EXPECT_EQ(get(path, signIn("teacher.wang", "teach123"), &reply), 0);
    EXPECT_EQ(platform.db().selectOne("SELECT deleted FROM older_surveys WHERE id = ?", {kLunch}, ""), "1");
}

}  // namespace
