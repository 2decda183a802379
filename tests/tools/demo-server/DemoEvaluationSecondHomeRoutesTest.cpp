/*
 * Reads a pupil's class, titles, group shares and exam records over HTTP, as callers who may see
 * that pupil and as others who may not. Requests sign in through as, which picks the password from
 * the login, and elements turns an array of the reply into objects to loop over. Title totals are
 * compared before and after an answer is written to the database, so that check needs no seeded
 * points. Missing rights and malformed paging requests have different result codes.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kRefused = 10301;
constexpr int kBad = 1;

// A pupil's evaluation home as the platform serves it: Ada (pupil01, 2001, class 601 of school 501, grade 3)
// with her November answers and three exam records.
class DemoEvaluationSecondHomeRoutesTest : public vqtest::DemoHttpFixture {
protected:
    httplib::Headers as(const std::string& login) {
        const char* password = login.rfind("teacher", 0) == 0  ? "teach123"
                               : login.rfind("parent", 0) == 0 ? "parent123"
                                                               : "pupil123";
        return signIn(login, password);
    }
    // A missing array gives an empty list, so a caller's size check fails instead of the loop
    // reading a null pointer. The key is looked up in the object in, or at the top of the reply
    // when that is null. Callers keep the parsed reply in scope while they use the pointers.
    std::vector<vqJson*> elements(vqJson& reply, const char* key, vqJson* in = nullptr) {
        std::vector<vqJson*> found;
        std::vector<vqJsonNode*>* array = (in ? in : &reply)->getArray(key);
        for (vqJsonNode* node : array ? *array : std::vector<vqJsonNode*>{})
            found.push_back(node->getObject());
        return found;
    }
    int exams(const std::string& body, const std::string& login, vqJson* reply) {
        return postJson("/StudentExamRecord/GetList", body, as(login), reply);
    }
};

TEST_F(DemoEvaluationSecondHomeRoutesTest, APupilsHomeIsReadOnlyByHimHisParentsAndTeachers) {
    struct Case {
        const char* login;
        const char* path;
        int result;
    } const cases[] = {
        {"pupil01", "/evaluation2/SysInfo/GetStuBelongInfo?studentid=2001", 0},
        {"parent01", "/evaluation2/Title/GetTitles?schoolid=501&studentid=2001", 0},
        {"teacher.wang", "/evaluation2/Title/GetTitlesByType?studentid=2001&schoolid=501", 0},
        {"pupil02", "/evaluation2/SysInfo/GetStuBelongInfo?studentid=2001", kRefused},
        {"parent02", "/evaluation2/Title/GetTitles?schoolid=501&studentid=2001", kRefused},
        {"teacher.sun", "/evaluation2/Title/GetTitlesByType?studentid=2001&schoolid=501", kRefused},
        {"pupil01", "/evaluation2/Title/GetTitles?schoolid=502&studentid=2001", kRefused},
        {"pupil01", "/evaluation2/Title/GetTitlesByType?studentid=2001", kRefused},
        {"pupil01", "/evaluation2/SysInfo/GetStuBelongInfo?studentid=2001%20OR%201=1", kRefused},
        {"pupil01", "/evaluation2/SysInfo/GetStuBelongInfo?studentid=-3", kRefused},
    };
    // An id must be a number as a whole: the one with text after 2001 must not be read as 2001,
    // which pupil01 may see. A missing school and a negative id get the same code as another
    // pupil's id.
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, get(c.path, as(c.login), &reply)) << c.login << " " << c.path;
    }
}

TEST_F(DemoEvaluationSecondHomeRoutesTest, TheHomeCarriesTheClassTheTitlesPointsAndTheGroupsShares) {
    vqJson belong;
    ASSERT_EQ(0, get("/evaluation2/SysInfo/GetStuBelongInfo?studentid=2001", as("pupil01"), &belong));
    vqJson* data = belong.getObject("data", false);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(501, data->getInt("schoolid", 0));
    EXPECT_EQ(3, data->getInt("grade", 0));
    EXPECT_EQ(601, data->getInt("classid", 0));
    EXPECT_STRNE("", data->getString("schoolName", ""));

    // A new answer of 5 points on a question of title 11 adds to that title and its group alone.
    const auto titleTotals = [&] {
        vqJson titles;
        EXPECT_EQ(0, get("/evaluation2/Title/GetTitles?schoolid=501&studentid=2001", as("parent01"), &titles));
        std::vector<int> totals;
        for (vqJson* title : elements(titles, "data"))
            totals.push_back(title->getInt("total", -1));
        return totals;
    };
    const std::vector<int> before = titleTotals();
    ASSERT_EQ(4u, before.size());
    // Written behind the service's back, so the new total shows only if GetTitles takes account of
    // answers stored since the last request.
    ASSERT_TRUE(platform.db().run("INSERT INTO eval2_answers VALUES (2001, 2001, 2, 202612, 111, 1001, 5)"));
    std::vector<int> expected = before;
    // Title 11 comes first in the list. Comparing the whole vectors also shows that the other
    // three titles kept their totals.
    expected[0] += 5;
    EXPECT_EQ(expected, titleTotals());

    vqJson shares;
    ASSERT_EQ(0, get("/evaluation2/Title/GetTitlesByType?studentid=2001&schoolid=501", as("pupil01"), &shares));
    const std::vector<vqJson*> groups = elements(shares, "data");
    ASSERT_EQ(6u, groups.size());
    int sum = 0;
    for (vqJson* group : groups) {
        EXPECT_STRNE("", group->getString("name", ""));
        sum += group->getInt("percent", -1);
    }
    EXPECT_GT(groups[0]->getInt("percent", 0), 0);
    // Shares are whole numbers, so dropped fractions may leave the sum below 100, but it must not
    // go above: three equal groups would give 33 + 33 + 33 = 99. A group without a percent counts
    // as -1 and lowers the sum.
    EXPECT_LE(sum, 100);
    EXPECT_GT(sum, 95);
}

TEST_F(DemoEvaluationSecondHomeRoutesTest, ExamRecordsComeInBoundedPagesToThoseWhoMaySeeThePupil) {
    vqJson all;
    // 4096 is the largest page size taken; 4097 is refused below.
    ASSERT_EQ(0, exams(R"({"student_id":2001,"PageSize":4096,"PageIndex":1})", "parent01", &all));
    vqJson* data = all.getObject("data", false);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(3, data->getInt("Total", 0));
    std::vector<std::string> levels;
    for (vqJson* record : elements(all, "Data", data))
        levels.push_back(record->getString("exam_level", ""));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), levels);

    vqJson second;
    ASSERT_EQ(0, exams(R"({"student_id":2001,"PageSize":2,"PageIndex":2})", "pupil01", &second));
    // Three records in pages of two: page 1 takes two and page 2 the one left.
    EXPECT_EQ(1u, elements(second, "Data", second.getObject("data", false)).size());

    struct Case {
        const char* body;
        const char* login;
        int result;
    } const cases[] = {
        {R"({"student_id":2001,"PageSize":0,"PageIndex":1})", "pupil01", kBad},
        {R"({"student_id":2001,"PageSize":4097,"PageIndex":1})", "pupil01", kBad},
        {R"({"student_id":2001,"PageSize":10,"PageIndex":0})", "pupil01", kBad},
        {R"(["student_id"])", "pupil01", kBad},
        {R"({"student_id":2001,"PageSize":10,"PageIndex":1})", "pupil02", kRefused},
        {R"({"student_id":2001,"PageSize":10,"PageIndex":1})", "teacher.sun", kRefused},
        {R"({"student_id":0,"PageSize":10,"PageIndex":1})", "pupil01", kRefused},
    };
    // Page size and page number start at 1, and a body that is a list instead of an object is
    // malformed too. Student 0 is well-formed but is not a pupil the caller may see, so it is
    // refused for lack of rights.
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, exams(c.body, c.login, &reply)) << c.login << " " << c.body;
    }
}

}  // namespace
