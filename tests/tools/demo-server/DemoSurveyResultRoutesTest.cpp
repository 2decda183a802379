/*
 * Posts survey requests to the demo server and compares the replies with the seeded answers, for
 * the survey's publisher and for a receiver. The same count route is asked in two ways: by zone
 * with an answer filter, and by area level from province down to class. Other tests cover
 * deletion, read back from the database, and the routes that list respondents and their answers.
 * Across the tables, 0 means a reply with content, 101 goes with requests that match nothing, and
 * 10301 with callers who are refused.
 */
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
    // One filter is sent to two routes, and they may answer differently. For an option nobody
    // chose, the detail succeeds with a count of 0, while the count route has no row to give and
    // returns 101. The receiver may read the detail but gets 10301 for the counts.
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
        // Both requests of a case share this session, so a difference between their results comes
        // from the routes and not from the sign-in.
        const httplib::Headers session = signIn(c.who, c.password);
        vqJson detail;
        // An assertion that fails here ends the whole test, so the cases after it do not run.
        ASSERT_EQ(
            postForm(kDetail,
                     {{"survey_id", kLunch}, {"zone_id", "601"}, {"state", "1"}, {"field_cond", c.filter}},
                     session, &detail),
            c.detailResult);
        if (c.detailResult == 0) {
            EXPECT_EQ(detail.getInt("cnt_submit", -1), c.submitted);
            vqJson* first = detail.getArray("detail")->front()->getObject();
            // The default of -1 keeps a missing count from passing as 0. With option 2 of question
            // 1 in the filter, one respondent remains and the first option's count drops from 1 to
            // 0.
            EXPECT_EQ(first->getArray("options_body")->front()->getObject()->getInt("cnt_submit", -1),
                      c.firstOption);
        }
        vqJson counts;
        // Zone -1 asks for every zone instead of one, where the detail request above names zone
        // 601.
        ASSERT_EQ(postForm(kCount, {{"survey_id", kLunch}, {"zone_id", "-1"}, {"field_cond", c.filter}},
                           session, &counts),
                  c.countResult);
        if (c.countResult == 0) {
            vqJson* row = counts.getArray("detail")->front()->getObject();
            EXPECT_EQ(row->getInt("area_id", 0), 601);
            EXPECT_STREQ(row->getString("area_name", ""), "Primary 3, Class 1");
            // The filter narrows only the submitted count: 3 recipients stay 3 whether 2 or 1 of
            // the answers match.
            EXPECT_EQ(row->getInt("send_cnt", 0), 3);
            EXPECT_EQ(row->getInt("submit_cnt", -1), c.zoneSubmitted);
        }
    }
}

TEST_F(DemoSurveyResultRoutes, OnlyThePublisherDeletesASurvey) {
    const std::string path = std::string("/rest/survey/del.ashx?survey_id=") + kLunch;
    vqJson reply;
    // The refusal comes first, while the survey still exists, and the flag must still be 0 after
    // it. The publisher's request then sets the flag to 1; the row itself stays in the table,
    // which is why the same query can read it again.
    EXPECT_EQ(get(path, signIn("pupil01", "pupil123"), &reply), 10301);
    EXPECT_EQ(platform.db().selectOne("SELECT deleted FROM older_surveys WHERE id = ?", {kLunch}, ""), "0");
    EXPECT_EQ(get(path, signIn("teacher.wang", "teach123"), &reply), 0);
    EXPECT_EQ(platform.db().selectOne("SELECT deleted FROM older_surveys WHERE id = ?", {kLunch}, ""), "1");
}

// Respondent pages, the answers to a fill-in question and where a user's school lies: for whom and how much.
TEST_F(DemoSurveyResultRoutes, RespondentAndAnswerRoutesAnswerThePublisherOnlyAndWithinBounds) {
    struct Case {
        const char* name;
        const char* who;
        const char* path;
        // Cases may leave out fields such as zone_id or the paging, so the table also covers
        // requests that rely on the server's own defaults.
        httplib::Params form;
        int result;
        const char* holds;  // in the reply's JSON text
    } cases[] = {
        {"submitted respondents after sn_no 0",
         "teacher.wang",
         "/rest/survey/detail_userack_list2.ashx",
         {{"survey_id", kLunch},
          {"zone_id", "601"},
          {"sn_no", "0"},
          {"page_size", "20"},
          {"submit_tag", "1"}},
         0,
         "\"user_id\":2002"},
        {"everyone in a page of one",
         "teacher.wang",
         "/rest/survey/detail_userack_list2.ashx",
         {{"survey_id", kLunch},
          {"zone_id", "601"},
          {"sn_no", "0"},
          {"page_size", "1"},
          {"submit_tag", "-1"}},
         0,
         "\"user_id\":2001"},
        {"a filter leaves out who did not answer",
         "teacher.wang",
         "/rest/survey/detail_userack_list2.ashx",
         {{"survey_id", kLunch},
          {"submit_tag", "-1"},
          {"page_size", "2000"},
          {"select_cond", R"([{"question_idx":1,"option_idx":2}])"}},
         0,
         "\"user_id\":2003"},
        {"past the last respondent",
         "teacher.wang",
         "/rest/survey/detail_userack_list2.ashx",
         {{"survey_id", kLunch}, {"sn_no", "100000"}, {"page_size", "20"}, {"submit_tag", "1"}},
         101,
         ""},
        {"respondents for a receiver",
         "pupil01",
         "/rest/survey/detail_userack_list2.ashx",
         {{"survey_id", kLunch}, {"page_size", "20"}},
         10301,
         ""},
        {"who wrote for the fill-in",
         "teacher.wang",
         "/rest/survey/blanks_list.ashx",
         {{"survey_id", kLunch}, {"question_id", "3"}, {"page", "1"}, {"page_size", "200"}},
         0,
         "\"submit_user\":[2002,2003]"},
        {"a page past the end",
         "teacher.wang",
         "/rest/survey/blanks_list.ashx",
         {{"survey_id", kLunch}, {"question_id", "3"}, {"page", "2"}, {"page_size", "200"}},
         101,
         ""},
        {"fill-ins for a receiver",
         "pupil01",
         "/rest/survey/blanks_list.ashx",
         {{"survey_id", kLunch}, {"question_id", "3"}},
         10301,
         ""},
        {"the answers of the users asked for",
         "teacher.wang",
         "/rest/survey/detail_userack_mul_view.ashx",
         {{"survey_id", kLunch}, {"users", "[2003]"}, {"question_id", "3"}},
         0,
         "Warmer soup"},
        {"a user list that does not parse",
         "teacher.wang",
         "/rest/survey/detail_userack_mul_view.ashx",
         {{"survey_id", kLunch}, {"users", "[2003"}, {"question_id", "3"}},
         1,
         ""},
        {"answers for a receiver",
         "pupil01",
         "/rest/survey/detail_userack_mul_view.ashx",
         {{"survey_id", kLunch}, {"users", "[2003]"}, {"question_id", "3"}},
         10301,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        const char* password = std::string(c.who) == "pupil01" ? "pupil123" : "teach123";
        // The result must match exactly here, so a list that does not parse (1), an empty page
        // (101) and a refused caller (10301) are told apart.
        ASSERT_EQ(postForm(c.path, c.form, signIn(c.who, password), &reply), c.result);
        // The reply is turned back into text and searched, so one expected fragment serves routes
        // whose replies have different shapes. The fragments depend on the writer putting no space
        // after a colon, as in "user_id":2002.
        std::string text;
        reply.toString(&text);
        EXPECT_NE(text.find(c.holds), std::string::npos) << text;
    }
}

// The county survey reached class 601 of school 501 (province 440000, city 440100, county 440106).
TEST_F(DemoSurveyResultRoutes, AreaCountsHaveOneRowPerAreaOfTheLevelBelowTheScope) {
    struct Case {
        const char* name;
        // The levels given set the scope, and the rows are one level below the deepest of them:
        // province and city give counties, and a school gives its classes. Province -1 leaves the
        // scope open and gives provinces. A class has no level below it, so that case ends in 101.
        httplib::Params levels;
        int result;
        int area;
        const char* areaName;
    } cases[] = {
        {"each province", {{"province", "-1"}}, 0, 440000, ""},
        {"the counties of a city", {{"province", "440000"}, {"city", "440100"}}, 0, 440106, ""},
        {"the schools of a county",
         {{"province", "440000"}, {"city", "440100"}, {"county", "440106"}},
         0,
         501,
         "Quillan Demo School"},
        {"the classes of a school", {{"school", "501"}}, 0, 601, "Primary 3, Class 1"},
        {"another county", {{"county", "440103"}}, 101, 0, ""},
        {"below a class", {{"school", "501"}, {"class_id", "601"}}, 101, 0, ""},
    };
    const httplib::Headers session = signIn("teacher.zhao", "teach123");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, so the survey id is added to a copy of its levels.
        httplib::Params form = c.levels;
        form.emplace("survey_id", "s-440106-reading");
        vqJson counts;
        ASSERT_EQ(postForm(kCount, form, session, &counts), c.result);
        if (c.result != 0)
            continue;
        // Exactly one row is required before front() is used; calling it on an empty vector would
        // be undefined.
        ASSERT_EQ(counts.getArray("detail")->size(), 1u);
        vqJson* row = counts.getArray("detail")->front()->getObject();
        EXPECT_EQ(row->getInt("area_id", 0), c.area);
        EXPECT_STREQ(row->getString("area_name", ""), c.areaName);
        // The counts are the same at every level, 2 sent and 1 submitted, because one class
        // received the survey and each wider area only contains that class.
        EXPECT_EQ(row->getInt("send_cnt", 0), 2);
        EXPECT_EQ(row->getInt("submit_cnt", 0), 1);
    }
}

}  // namespace
