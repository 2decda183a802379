/*
 * Checks how teachers create exams and fill them from uploaded spreadsheets, over HTTP and then in
 * the database. An exam is made with addexam, a sheet is stored for its owner, and a job of kind
 * 13 checks the sheet. A job of kind 14 then saves it and must name the check job that found no
 * errors. The register reply carries the job id in "data", and the progress call turns that id
 * into state, percent and error items. Exam, file name, editor and check job have to agree from
 * step to step, so args builds them in one place.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "testing/SpreadsheetFiles.h"
#include "tools/demo-server/DemoOssObjects.h"

#include <string>

namespace {

// The score upload's calls straight over HTTP: teacher.wang (1001) teaches class 601 of school 501,
// teacher.zhao (1003) teaches 601 and 602, teacher.li (1002) only 602.
class DemoScoreUploadRoutes : public vqtest::DemoHttpFixture {
protected:
    // Takes a session made beforehand, unlike a sign-in per request, so several teachers can act
    // in turn on the same exam.
    std::string call(const httplib::Headers& session, const std::string& method, const std::string& v,
                     vqJson* reply) {
        return remoteCall("/score/score.ashx", R"({"m":")" + method + R"(","rid":"r1","v":)" + v + "}",
                          session, reply);
    }
    // Stores the file through the server's own object store and database, without an HTTP upload,
    // which lets a test choose any owner. A failed ASSERT leaves only this helper; the test itself
    // goes on.
    void upload(const std::string& name, const std::string& bytes, int64_t owner) {
        demo::DemoOssObjects objects(platform.db());
        ASSERT_TRUE(objects.save("file-im", "rest/dl/" + name, bytes, owner)) << name;
    }
    // Returns 0 when the reply has no exam id, so callers check for more than 0 before they use
    // it. The exam is for class 601 only, of kind 2 and dated 2026-12-20; a test that repeats the
    // exam must send the same facts.
    int64_t newExam(const httplib::Headers& session, const std::string& name) {
        vqJson reply;
        call(
            session, "addexam",
            R"({"exam_name":")" + name +
                R"(","school_id":501,"exam_type_id":2,"scope_type":0,"class_id":[601],"exam_date":"2026-12-20",)"
                R"("course_step":202601,"publish_order":3})",
            &reply);
        return reply.getChildInt("v", "exam_id", 0);
    }
    // Sends the arguments as JSON text inside a form field. The returned 0 means the job was
    // taken; 400, 403 and 404 are refusals.
    int registerJob(const httplib::Headers& session, int kind, const std::string& args, vqJson* reply) {
        return postForm("/tracejob/handler/registerjob.ashx", {{"job", std::to_string(kind)}, {"args", args}},
                        session, reply);
    }
    // The file is the bare name, without the "rest/dl/" that upload puts before it. A checkJob of
    // 0 names no check, which is right for kind 13 and gets kind 14 refused.
    static std::string args(int64_t editor, int64_t examId, const std::string& file, int64_t checkJob = 0) {
        return R"({"editor":)" + std::to_string(editor) + R"(,"classid":601,"examid":)" +
               std::to_string(examId) + R"(,"file":")" + file + R"(","checkjob":)" +
               std::to_string(checkJob) + "}";
    }
    // The progress reply of the job: its "data".
    int progress(const httplib::Headers& session, int64_t jobId, vqJson* reply) {
        return postForm("/tracejob/handler/joberror.ashx", {{"job", std::to_string(jobId)}, {"rcdid", "0"}},
                        session, reply);
    }
    // Returns one value as text. Queries that check several columns join them into one string with
    // ||, such as "1001,601,Primary 3".
    std::string count(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }
};

}  // namespace

// Exams are created by teachers of the school for their own classes; the same exam again is answered as an
// existing one, and its facts are read only by the class's teachers.
TEST_F(DemoScoreUploadRoutes, TeachersCreateExamsOfTheirOwnClasses) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers li = signIn("teacher.li", "teach123");
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    // Each row breaks one condition of an otherwise good request. A class id that is text gives
    // 403 like a class he does not teach, while an impossible date or an unknown kind gives 400.
    struct Case {
        const char* what;
        const httplib::Headers* session;
        const char* v;
        const char* code;
    } cases[] = {
        {"another school", &wang,
         R"({"exam_name":"A","school_id":502,"exam_type_id":2,"class_id":[601],"exam_date":"2026-12-20"})",
         "403"},
        {"a class he does not teach", &wang,
         R"({"exam_name":"A","school_id":501,"exam_type_id":2,"class_id":[602],"exam_date":"2026-12-20"})",
         "403"},
        {"a pupil", &pupil,
         R"({"exam_name":"A","school_id":501,"exam_type_id":2,"class_id":[601],"exam_date":"2026-12-20"})",
         "403"},
        {"no date", &wang,
         R"({"exam_name":"A","school_id":501,"exam_type_id":2,"class_id":[601],"exam_date":"2026-13-40"})",
         "400"},
        {"an unknown kind", &wang,
         R"({"exam_name":"A","school_id":501,"exam_type_id":99,"class_id":[601],"exam_date":"2026-12-20"})",
         "400"},
        {"ids that are no numbers", &wang,
         R"({"exam_name":"A","school_id":501,"exam_type_id":2,"class_id":["601 OR 1=1"],"exam_date":"2026-12-20"})",
         "403"},
        {"a grade he does not teach", &wang,
         R"({"exam_name":"A","school_id":501,"exam_type_id":2,"scope_type":1,"grade_name":"Junior 1","exam_date":"2026-12-20"})",
         "403"},
    };
    // The count is taken before and after the refused calls, so a call that answers with an error
    // but still leaves an exam behind is noticed.
    const std::string before = count("SELECT COUNT(*) FROM score_exams");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqJson reply;
        EXPECT_EQ(call(*c.session, "addexam", c.v, &reply), c.code);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM score_exams"), before);

    const int64_t exam = newExam(wang, "Winter test");
    ASSERT_GT(exam, 0);
    // The request named only class 601; the creator comes from the session and the grade name from
    // the class.
    EXPECT_EQ(count("SELECT creator || ',' || class_id || ',' || grade_name FROM score_exams WHERE id = " +
                    std::to_string(exam)),
              "1001,601,Primary 3");
    // The whole grade, by the school's name for it or by its number.
    for (const char* grade : {"Primary 3", "Grade 3"}) {
        vqJson whole;
        EXPECT_EQ(call(wang, "addexam",
                       std::string(R"({"exam_name":"Grade test )") + grade +
                           R"(","school_id":501,"exam_type_id":2,"scope_type":1,"grade_name":")" + grade +
                           R"(","exam_date":"2026-12-21"})",
                       &whole),
                  "200")
            << grade;
        EXPECT_EQ(whole.getChildInt("v", "is_new", 0), 1) << grade;
    }
    // Name, school, kind, class and date are enough to find the exam again, although scope_type,
    // course_step and publish_order are left out this time.
    vqJson again;
    call(
        wang, "addexam",
        R"({"exam_name":"Winter test","school_id":501,"exam_type_id":2,"class_id":[601],"exam_date":"2026-12-20"})",
        &again);
    EXPECT_EQ(again.getChildInt("v", "exam_id", 0), exam);
    EXPECT_EQ(again.getChildInt("v", "is_new", -1), 0);

    vqJson scope;
    EXPECT_EQ(
        call(wang, "getclassexamscope", R"({"class_id":601,"exam_id":)" + std::to_string(exam) + "}", &scope),
        "200");
    vqJson* record = scope.getObject("v", true)->getObject("record", false);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->getString("exam_name", ""), "Winter test");
    EXPECT_STREQ(record->getString("exam_type_name", ""), "Mid-term exam");
    // The 3 comes from newExam; the repeated call without a publish_order has not changed it.
    EXPECT_EQ(record->getInt("publish_order", 0), 3);
    EXPECT_EQ(scope.getChildInt("v", "class_student_count", 0), 15);
    EXPECT_EQ(
        call(li, "getclassexamscope", R"({"class_id":601,"exam_id":)" + std::to_string(exam) + "}", &scope),
        "403");
    // The class is his, so an unknown exam gives 404 here. The same exam id in a check job gives
    // 403 instead.
    EXPECT_EQ(call(wang, "getclassexamscope", R"({"class_id":601,"exam_id":999999})", &scope), "404");
}

// The check reads the uploader's own sheet of the class's exam: the table comes back with an item per row
// with errors; a save follows only a check of the same upload without errors, and writes the scores.
TEST_F(DemoScoreUploadRoutes, ACheckedSheetWithoutErrorsIsSaved) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers li = signIn("teacher.li", "teach123");
    const int64_t exam = newExam(wang, "Winter test");
    ASSERT_GT(exam, 0);
    // Two of the three pupil rows are wrong: Nobody is no pupil of the class, and "ninety" is no
    // number.
    upload("faulty.xlsx",
           vqtest::XlsxOfRows({{"Name", "Chinese", "Mathematics"},
                               {"Ada Pupil", "91", "88"},
                               {"Nobody", "70", "60"},
                               {"Ben Pupil", "ninety", "77"}}),
           1001);
    upload("good.xlsx",
           vqtest::XlsxOfRows(
               {{"Name", "Chinese", "Mathematics"}, {"Ada Pupil", "91", "88"}, {"Ben Pupil", "95", "90.5"}}),
           1001);
    upload("other.xlsx", vqtest::XlsxOfRows({{"Name", "Chinese"}, {"Ada Pupil", "91"}}), 1003);
    // The first heading is "Pupil" and not "Name". Such a sheet is accepted as a job and fails
    // only in the check.
    upload("old.xlsx", vqtest::XlsxOfRows({{"Pupil", "Chinese"}, {"Ada Pupil", "91"}}), 1001);
    // 21 subjects and 201 pupil rows are each one above the limits of 20 and 200, so these two
    // sheets test the exact edge.
    std::vector<std::string> tooWide{"Name"};
    for (int c = 0; c < 21; ++c)
        tooWide.push_back("Subject " + std::to_string(c));
    upload("wide.xlsx", vqtest::XlsxOfRows({tooWide, {"Ada Pupil"}}), 1001);
    std::vector<std::vector<std::string>> tooLong{{"Name", "Chinese"}};
    for (int r = 0; r < 201; ++r)
        tooLong.push_back({"Ada Pupil", "91"});
    upload("long.xlsx", vqtest::XlsxOfRows(tooLong), 1001);

    // These jobs are refused on registration, before there is a job to follow. A file of another
    // owner, a path that leads out of the uploads and a missing file all give 404, so the answer
    // does not tell whether a foreign file exists.
    struct Refused {
        const char* what;
        const httplib::Headers* session;
        int kind;
        std::string args;
        int result;
    } refused[] = {
        {"another teacher's upload", &wang, 13, args(1001, exam, "other.xlsx"), 404},
        {"as another editor", &wang, 13, args(1003, exam, "good.xlsx"), 403},
        {"a file outside the uploads", &wang, 13, args(1001, exam, "../good.xlsx"), 404},
        {"an exam of no class of his", &wang, 13, args(1001, 999999, "good.xlsx"), 403},
        {"arguments that are no JSON", &wang, 13, "{", 403},
        {"a save without a check", &wang, 14, args(1001, exam, "good.xlsx", 0), 403},
        {"no such job", &wang, 15, args(1001, exam, "good.xlsx"), 400},
        {"more than 20 subjects", &wang, 13, args(1001, exam, "wide.xlsx"), 400},
        {"more than 200 pupils", &wang, 13, args(1001, exam, "long.xlsx"), 400},
        {"no spreadsheet", &wang, 13, args(1001, exam, "missing.xlsx"), 404},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        vqJson reply;
        EXPECT_EQ(registerJob(*c.session, c.kind, c.args, &reply), c.result);
    }

    vqJson faulty;
    ASSERT_EQ(registerJob(wang, 13, args(1001, exam, "faulty.xlsx"), &faulty), 0);
    vqJson checked;
    // Progress is asked for once, without waiting, so the job has to be finished by the time its
    // registration is answered.
    ASSERT_EQ(progress(wang, faulty.getInt("data", 0), &checked), 0);
    vqJson* data = checked.getObject("data", false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getInt("job_percent", 0), 100);
    std::vector<vqJsonNode*>* items = data->getArray("error");
    // The first item carries the whole table and the others one faulty row each: 1 + 2 = 3. The
    // size is checked in the same condition, before items are read by position.
    ASSERT_TRUE(items && items->size() == 3);
    vqJson table;
    ASSERT_TRUE(table.parse(items->front()->getObject()->getString("ex_msg", "")));
    EXPECT_EQ(table.getArray("Rows")->size(), 4u);
    vqJson rowError;
    ASSERT_TRUE(rowError.parse((*items)[1]->getObject()->getString("ex_msg", "")));
    // Rows are counted from 0 with the heading included: heading 0, Ada 1, Nobody 2.
    EXPECT_EQ(rowError.getInt("row_index", 0), 2);
    // Only the uploader follows his job; a save does not follow a check with errors.
    vqJson foreign;
    EXPECT_EQ(progress(li, faulty.getInt("data", 0), &foreign), 404);
    EXPECT_EQ(registerJob(wang, 14, args(1001, exam, "faulty.xlsx", faulty.getInt("data", 0)), &foreign),
              403);

    vqJson old;
    ASSERT_EQ(registerJob(wang, 13, args(1001, exam, "old.xlsx"), &old), 0);
    vqJson oldState;
    progress(wang, old.getInt("data", 0), &oldState);
    // State 4 is the answer to a sheet with the wrong heading.
    EXPECT_EQ(oldState.getChildInt("data", "job_state", 0), 4);

    vqJson good;
    ASSERT_EQ(registerJob(wang, 13, args(1001, exam, "good.xlsx"), &good), 0);
    vqJson goodData;
    progress(wang, good.getInt("data", 0), &goodData);
    // A sheet without errors still has one item, the table itself, so 1 and not 0 is the sign of a
    // clean check.
    EXPECT_EQ(goodData.getObject("data", true)->getArray("error")->size(), 1u);
    vqJson saved;
    ASSERT_EQ(registerJob(wang, 14, args(1001, exam, "good.xlsx", good.getInt("data", 0)), &saved), 0);
    vqJson savedData;
    progress(wang, saved.getInt("data", 0), &savedData);
    EXPECT_EQ(savedData.getChildInt("data", "job_percent", 0), 100);
    const std::string id = std::to_string(exam);
    // Ben has 95 + 90.5 = 185.5 and Ada 91 + 88 = 179, so Ben (2002) takes rank 1. The inner query
    // sorts by rank so that the joined text comes out in a fixed order.
    EXPECT_EQ(
        count("SELECT group_concat(student_id || ':' || score || ':' || class_rank, ' ') FROM (SELECT * FROM "
              "score_results WHERE exam_id = " +
              id + " ORDER BY class_rank)"),
        "2002:185.5:1 2001:179.0:2");
    // Two pupils with two subjects each make four rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM score_subject_results WHERE exam_id = " + id), "4");
    // The exam's totals count the two pupils on the sheet, not the 15 in the class. The average is
    // (185.5 + 179) / 2 = 182.25, kept with one decimal as 182.3.
    EXPECT_EQ(
        count("SELECT students_count || ',' || subject_count || ',' || class_high || ',' || grade_avg FROM "
              "score_exams WHERE id = " +
              id),
        "2,2,185.5,182.3");
}
