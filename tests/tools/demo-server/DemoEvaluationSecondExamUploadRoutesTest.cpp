/*
 * Tests the download of an exam template and the import of filled-in sheets by the school's
 * administrator. An import test first puts a workbook into the platform's object storage with
 * uploaded, then names it in a JSON body made by Body, and at the end reads the exam records from
 * the database. A sheet is applied whole or not at all. Problems inside a sheet come back with
 * result 0 and a message in data.info, while a wrong caller, file or parameter gives a non-zero
 * result.
 */
#include "base/vqJson.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"
#include "tools/demo-server/DemoOssObjects.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

constexpr int kRefused = 10301;
constexpr int kBad = 1;
constexpr int kNotFound = 10404;
constexpr const char* kTemplate = "/evaluation2/Examupload/getmodels?studentid=0";
constexpr const char* kUpload = "/evaluation2/Examupload/uploadexcel";
// Stored as the owner of a file, it must be the id of the signed-in administrator, because another
// owner's file is not found.
constexpr int64_t kAdminId = 1013;

// School 501's grade 3 (class 601, pupil01 and pupil02) has the parents' titles 11 and 12; pupil16 is in
// grade 7. Xu Ping (13700005013) administers the school, Wang Fang teaches there.
class DemoEvaluationSecondExamUploadRoutesTest : public vqtest::DemoHttpFixture {
protected:
    void SetUp() override {
        // A fatal assertion leaves only the function it stands in. The wrapper makes a failure in
        // the base SetUp end this one too, before it tries to sign in.
        ASSERT_NO_FATAL_FAILURE(DemoHttpFixture::SetUp());
        admin = signIn("13700005013", "admin123");
    }
    // titles is raw JSON text placed into the body as it is, so a case can send an empty or
    // overlong list. The defaults describe a request that is accepted.
    static std::string Body(const std::string& file, const std::string& titles = "[11,12]", int school = 501,
                            int sure = 1) {
        return R"({"schoolid":)" + std::to_string(school) + R"(,"grade":3,"role":2,"titleid":)" + titles +
               R"(,"sure":)" + std::to_string(sure) + R"(,"excel_file":")" + file + "\"}";
    }
    // Stores the file without an upload request; requests then give the bare name without the
    // rest/dl/ prefix. Saving under a used name has to replace the content, as one test writes
    // bad.xlsx again for each bad row.
    void uploaded(const std::string& name, const std::vector<std::vector<std::string>>& rows, int64_t owner = kAdminId) {
        demo::DemoOssObjects objects(platform.db());
        ASSERT_TRUE(objects.save("file-im", "rest/dl/" + name, vqtest::XlsxOfRows(rows), owner));
    }
    // pupil01's exam records as "exam level", in name order.
    std::vector<std::string> records(int64_t pupil = 2001) {
        std::vector<std::string> shown;
        for (const auto& row : platform.db().select(
                 "SELECT exam_name || ' ' || exam_level FROM eval2_exam_records WHERE student_id = ? ORDER BY exam_name",
                 {pupil}))
            shown.push_back(row[0]);
        return shown;
    }
    // Gives an empty list when the reply has no object at data.data. The texts are copied to
    // strings because comparing const char pointers would compare addresses.
    static std::vector<std::string> Named(vqJson& reply, const char* key) {
        std::vector<const char*> texts;
        vqJson* counts = reply.getObjectPath("data", "data", false);
        if (counts)
            counts->getStringVector(key, &texts);
        return std::vector<std::string>(texts.begin(), texts.end());
    }
    httplib::Headers admin;
};

TEST_F(DemoEvaluationSecondExamUploadRoutesTest, OnlyTheSchoolsAdministratorGetsTheTemplateOfATemplatesTitles) {
    const httplib::Headers teacher = signIn("teacher.wang", "teach123");
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    // Title 21 is not one of this grade's parents' titles, and one such id spoils the list. An
    // empty list is bad too, and so are eleven entries, although each of them names a valid title.
    struct Case {
        const httplib::Headers* session;
        std::string body;
        int result;  // -1: the spreadsheet
    } const cases[] = {
        {&admin, Body(""), -1},
        {&teacher, Body(""), kRefused},
        {&pupil, Body(""), kRefused},
        {&admin, Body("", "[11,12]", 502), kRefused},
        {&admin, Body("", "[11,21]"), kBad},
        {&admin, Body("", "[]"), kBad},
        {&admin, Body("", "[11,11,11,11,11,11,11,11,11,11,11]"), kBad},
        {&admin, "not json", kBad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Posted with the plain client because a successful answer is a binary workbook, not JSON.
        const auto answer = client().Post(kTemplate, *c.session, c.body, "application/json");
        ASSERT_TRUE(answer);
        if (c.result < 0) {
            EXPECT_EQ(200, answer->status);
            // An xlsx file is a ZIP archive, which starts with the letters PK.
            EXPECT_EQ(0u, answer->body.rfind("PK", 0)) << "a workbook";
            continue;
        }
        vqJson reply;
        ASSERT_TRUE(reply.parse(answer->body.c_str()));
        EXPECT_EQ(c.result, reply.getInt("result", -1));
    }
}

TEST_F(DemoEvaluationSecondExamUploadRoutesTest, TheAdministratorsOwnSheetAddsChangesAndDeletesThePupilsExamRecords) {
    // pupil01 starts with Autumn mathematics A, Autumn reading B and Winter mathematics A. A level
    // for a known exam changes it (A to C), one for a new exam adds it, and an empty level deletes
    // the record or, for the exam never sat, does nothing. The last row sits on both limits, 80
    // and 8 characters. Winter mathematics is not in the sheet and stays.
    uploaded("results.xlsx", {{"Pupil's login name", "Exam", "Level"},
                              {"pupil01", "Autumn mathematics", "C"},
                              {"pupil02", "Spring reading", "A"},
                              {"pupil01", "Autumn reading", ""},
                              {"pupil01", "Never sat", ""},
                              {"pupil02", std::string(80, 'x'), "ABCDEFGH"}});
    vqJson reply;
    ASSERT_EQ(0, postJson(kUpload, Body("results.xlsx"), admin, &reply));
    EXPECT_EQ((std::vector<std::string>{"pupil02: Spring reading", "pupil02: " + std::string(80, 'x')}),
              Named(reply, "cnt_add"));
    EXPECT_EQ(std::vector<std::string>{"pupil01: Autumn mathematics"}, Named(reply, "cnt_update"));
    EXPECT_EQ(std::vector<std::string>{"pupil01: Autumn reading"}, Named(reply, "cnt_del"));
    EXPECT_EQ((std::vector<std::string>{"Autumn mathematics C", "Winter mathematics A"}), records());
    EXPECT_EQ((std::vector<std::string>{"Spring reading A", std::string(80, 'x') + " ABCDEFGH"}), records(2002));
}

// A sheet holds at most 2,000 pupils' results: one row more is refused whole.
TEST_F(DemoEvaluationSecondExamUploadRoutesTest, ASheetOfAtMostTwoThousandRowsIsRead) {
    for (const int rows : {2000, 2001}) {
        SCOPED_TRACE(rows);
        std::vector<std::vector<std::string>> sheet = {{"Pupil", "Exam", "Level"}};
        // The row count is part of the exam's name, so the second sheet shares no exam with the
        // first, and importing part of it would raise the final count above 2000. The heading is
        // not counted: 2000 results make 2001 sheet rows and are accepted.
        for (int i = 0; i < rows; ++i)
            sheet.push_back({"pupil03", "Quiz " + std::to_string(rows) + "-" + std::to_string(i), "A"});
        const std::string name = "sheet" + std::to_string(rows) + ".xlsx";
        uploaded(name, sheet);
        vqJson reply;
        ASSERT_EQ(0, postJson(kUpload, Body(name), admin, &reply));
        if (rows == 2000) {
            EXPECT_EQ(2000u, Named(reply, "cnt_add").size());
        } else {
            EXPECT_EQ("A sheet holds at most 2000 pupils' results.", std::string(reply.getChildString("data", "info", "")));
        }
    }
    EXPECT_EQ("2000", platform.db().selectOne("SELECT COUNT(*) FROM eval2_exam_records WHERE student_id = 2003", {}));
}

TEST_F(DemoEvaluationSecondExamUploadRoutesTest, ASheetWithOneBadRowOrAnotherCallersUploadChangesNothing) {
    const httplib::Headers teacher = signIn("teacher.wang", "teach123");
    uploaded("mine.xlsx", {{"Pupil", "Exam", "Level"}, {"pupil01", "Autumn mathematics", "D"}});
    uploaded("theirs.xlsx", {{"Pupil", "Exam", "Level"}, {"pupil01", "Autumn mathematics", "D"}}, 1002);
    const std::string longExam(81, 'e');
    const struct {
        std::vector<std::vector<std::string>> badRow;
        std::string info;
    } sheets[] = {
        {{{"pupil16", "Autumn mathematics", "B"}}, "Row 3: \"pupil16\" is not a pupil of this grade."},
        {{{"teacher.wang", "Autumn mathematics", "B"}}, "Row 3: \"teacher.wang\" is not a pupil of this grade."},
        {{{"nobody", "Autumn mathematics", "B"}}, "Row 3: \"nobody\" is not a pupil of this grade."},
        {{{"pupil02", "", "B"}}, "Row 3: the exam's name is empty or longer than 80 characters."},
        {{{"pupil02", longExam, "B"}}, "Row 3: the exam's name is empty or longer than 80 characters."},
        {{{"pupil02", "Exam", "ABCDEFGHI"}}, "Row 3: the level is longer than 8 characters."},
    };
    for (const auto& sheet : sheets) {
        SCOPED_TRACE(sheet.info);
        // The good row comes first and would change A to D if rows were applied as they are read.
        // The heading is row 1 and this is row 2, so the bad one is row 3 in each message.
        std::vector<std::vector<std::string>> rows = {{"Pupil", "Exam", "Level"}, {"pupil01", "Autumn mathematics", "D"}};
        rows.insert(rows.end(), sheet.badRow.begin(), sheet.badRow.end());
        uploaded("bad.xlsx", rows);
        vqJson reply;
        ASSERT_EQ(0, postJson(kUpload, Body("bad.xlsx"), admin, &reply));
        EXPECT_EQ(sheet.info + " Nothing was changed.", reply.getChildString("data", "info", ""));
    }
    // Both files hold a valid sheet, so the refusals come from the request: a teacher's session,
    // another owner's file, a name with a path, or sure set to 0. Another owner's file gives
    // kNotFound, not kRefused.
    struct Case {
        const httplib::Headers* session;
        std::string body;
        int result;
    } const cases[] = {
        {&teacher, Body("mine.xlsx"), kRefused},
        {&admin, Body("theirs.xlsx"), kNotFound},
        {&admin, Body("../rest/dl/theirs.xlsx"), kNotFound},
        {&admin, Body("/tmp/mine.xlsx"), kNotFound},
        {&admin, Body("mine.xlsx", "[11,12]", 501, 0), kBad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        vqJson reply;
        EXPECT_EQ(c.result, postJson(kUpload, c.body, *c.session, &reply));
    }
    EXPECT_EQ((std::vector<std::string>{"Autumn mathematics A", "Autumn reading B", "Winter mathematics A"}), records());
}

}  // namespace
