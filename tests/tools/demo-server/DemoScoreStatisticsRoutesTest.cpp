/*
 * Checks the statistics calls of /score/score.ashx: class and pupil figures, score bands, saved
 * bands and the deletion of exams. The call helper signs the named user in for each request and
 * returns the status code as text, so what one request leaves for the next lives on the server and
 * not in a session. One table covers the access rules, and the other tests follow the contents
 * through several calls. Some of them delete exams that other tests read, so each test needs the
 * seeded data as it was at the start.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>

namespace {

class DemoScoreStatistics : public vqtest::DemoHttpFixture {
protected:
    std::string call(const char* who, const std::string& method, const std::string& v, vqJson* reply) {
        // With a start position of 0, rfind can match only at the beginning of the name, which
        // makes it a prefix test. So teacher.li gets teach123, parent01 gets parent123 and any
        // other name pupil123; a user with another password can't be used through this helper.
        const char* password = std::string(who).rfind("teacher", 0) == 0  ? "teach123"
                               : std::string(who).rfind("parent", 0) == 0 ? "parent123"
                                                                          : "pupil123";
        return remoteCall("/score/score.ashx", R"({"m":")" + method + R"(","rid":"r1","v":)" + v + "}",
                          signIn(who, password), reply);
    }
};

}  // namespace

// A class's figures go to its teachers, a pupil's to him, his parents and his class's teachers; saves and
// deletes only by the class's teachers; malformed bands are refused.
TEST_F(DemoScoreStatistics, EachCallChecksWhoAsks) {
    // A 403 means the asker has no right to the class, pupil or teacher id, and 404 that an asker
    // with the right named an exam not found there, such as 13. Bands are pairs of bounds: four
    // numbers make two bands, three leave one open and give 400. AddSaveRecord needs both the
    // asker's own TeacherID and a class he teaches: wang fails with 1002, and li fails with his
    // own 1002. Detail must be an object, not text.
    struct Case {
        const char* who;
        const char* method;
        const char* v;
        const char* code;
    } cases[] = {
        {"teacher.wang", "getclassexamrecord", R"({"class_id":601,"exam_id":6})", "200"},
        {"teacher.wang", "getclassexamrecord", R"({"class_id":601,"exam_id":13})", "404"},
        {"teacher.li", "getclassexamrecord", R"({"class_id":601,"exam_id":6})", "403"},
        {"pupil01", "getclassexamrecord", R"({"class_id":601,"exam_id":6})", "403"},
        {"teacher.wang", "getclassexaminfo", R"({"class_id":601,"exam_id":6})", "200"},
        {"parent01", "getclassexaminfo", R"({"class_id":601,"exam_id":6})", "403"},
        {"teacher.wang", "getclassexamscore", R"({"class_id":601,"exam_id":6,"subject_id":2})", "200"},
        {"pupil01", "getclassexamscore", R"({"class_id":601,"exam_id":6,"subject_id":2})", "403"},
        {"teacher.wang", "getclasssumscorecount", R"({"class_id":601,"exam_id":6,"score":[0,180,180,300]})",
         "200"},
        {"teacher.wang", "getclasssumscorecount", R"({"class_id":601,"exam_id":6,"score":[0,180,180]})",
         "400"},
        {"teacher.wang", "getclasssumscorecount", R"({"class_id":601,"exam_id":6,"score":"0 OR 1=1"})",
         "400"},
        {"parent01", "getclasssumscorecount", R"({"class_id":601,"exam_id":6,"score":[0,100]})", "403"},
        {"teacher.wang", "AddSaveRecord",
         R"({"TeacherID":1001,"ExamNameID":6,"ExamSubjectID":0,"Detail":{"id":6,"sections":[]}})", "200"},
        {"teacher.wang", "AddSaveRecord",
         R"({"TeacherID":1002,"ExamNameID":6,"ExamSubjectID":0,"Detail":{"id":6}})", "403"},
        {"teacher.li", "AddSaveRecord",
         R"({"TeacherID":1002,"ExamNameID":6,"ExamSubjectID":0,"Detail":{"id":6}})", "403"},
        {"teacher.wang", "AddSaveRecord",
         R"({"TeacherID":1001,"ExamNameID":6,"ExamSubjectID":0,"Detail":"x"})", "400"},
        {"pupil01", "deleteclassexam", R"({"class_id":601,"exam_id":6})", "403"},
        {"pupil01", "getstudentexaminfo", R"({"student_id":2001,"exam_id":6})", "200"},
        {"pupil01", "getstudentexaminfo", R"({"student_id":2002,"exam_id":6})", "403"},
        {"parent01", "getstudentexaminfo", R"({"student_id":2001,"exam_id":6})", "200"},
        {"teacher.wang", "getstudentexaminfo", R"({"student_id":2001,"exam_id":6})", "200"},
        {"teacher.li", "getstudentexaminfo", R"({"student_id":2001,"exam_id":6})", "403"},
        {"pupil01", "getstudentexaminfo", R"({"student_id":2001,"exam_id":13})", "404"},
        {"pupil01", "getstudentexamsummary", R"({"student_id":2001})", "200"},
        {"pupil01", "getstudentexamsummary", R"({"student_id":2002})", "403"},
        {"pupil01", "getstudentexamsummary", R"({"student_id":2001,"subject_id":"1; DROP TABLE users"})",
         "400"},
    };
    // The rows run in order against the same server. The only delete among them is refused, so
    // exam 6 is still there for the pupil rows that follow it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.method + " " + c.v);
        vqJson reply;
        EXPECT_EQ(call(c.who, c.method, c.v, &reply), c.code);
    }
}

// Bands share their bounds: a score on a bound counts in the band it starts, the top score in the last band.
TEST_F(DemoScoreStatistics, BandCountsAddUpToTheClass) {
    // Eight bounds make four bands: 0-60, 60-75, 75-85 and 85-100. If both ends of a band counted,
    // a pupil with exactly 75 would be counted twice and the sum would pass 15; if no band took
    // its upper end, a pupil with 100 would be lost and the sum would fall short.
    vqJson reply;
    ASSERT_EQ(call("teacher.wang", "getclasssumscorecount",
                   R"({"class_id":601,"exam_id":1,"score":[0,60,60,75,75,85,85,100]})", &reply),
              "200");
    std::vector<vqJsonNode*>* result = reply.getObject("v", false)->getArray("result");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 4u);
    int total = 0;
    for (vqJsonNode* entry : *result)
        total += entry->getObject()->getInt("count", 0);
    EXPECT_EQ(total, 15);
    // The label joins the two bounds as they were sent, so the first pair, 0 and 60, reads (0-60).
    EXPECT_STREQ((*result)[0]->getObject()->getString("period", ""), "(0-60)");
}

// The saved bands come back to the teacher who saved them; a delete takes the exam and its results away.
TEST_F(DemoScoreStatistics, SavedBandsReturnAndADeletedExamIsGone) {
    // The steps build on each other, so a failure ends the test early: the bands are saved and
    // read back first, and only then is the exam deleted.
    vqJson saved;
    ASSERT_EQ(
        call("teacher.wang", "AddSaveRecord",
             R"({"TeacherID":1001,"ExamNameID":6,"ExamSubjectID":0,"Detail":{"id":6,"sections":[{"start":0,)"
             R"("stop":300,"label":"All"}]}})",
             &saved),
        "200");
    vqJson read;
    ASSERT_EQ(call("teacher.wang", "GetSaveRecord", R"({"TeacherID":1001,"ExamNameID":6,"ExamSubjectID":0})",
                   &read),
              "200");
    // The record is JSON held in a string, not a nested object, so it has to be parsed a second
    // time before its sections can be read.
    vqJson detail;
    ASSERT_TRUE(detail.parse(read.getChildString("v", "record", "")));
    ASSERT_TRUE(detail.getArray("sections"));
    EXPECT_EQ(detail.getArray("sections")->size(), 1u);
    vqJson removed;
    ASSERT_EQ(call("teacher.wang", "deleteclassexam", R"({"class_id":601,"exam_id":6})", &removed), "200");
    // A result of 0 means deleted. The default of -1 keeps a reply without the field from passing
    // as a success.
    EXPECT_EQ(removed.getChildInt("v", "result", -1), 0);
    vqJson after;
    // The teacher still has the right to the class, so the missing exam gives 404 and not 403.
    EXPECT_EQ(call("teacher.wang", "getclassexamrecord", R"({"class_id":601,"exam_id":6})", &after), "404");
}

// An exam with a creator is deleted by him alone: another teacher of the class is told why and it stays.
TEST_F(DemoScoreStatistics, OnlyTheCreatorDeletesHisExam) {
    // The order matters: teacher.zhao must try while the exam exists, and teacher.wang, who
    // created exam 12, deletes it last. The other way round, zhao would find nothing to be
    // refused.
    struct Case {
        const char* who;
        int result;
        const char* afterwards;
    } cases[] = {{"teacher.zhao", 1, "200"}, {"teacher.wang", 0, "404"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        vqJson removed;
        // The status is 200 for both teachers. Whether the exam was deleted shows only in the
        // result, 0 for done and 1 for refused.
        ASSERT_EQ(call(c.who, "deleteclassexam", R"({"class_id":601,"exam_id":12,"delete_flag":1})", &removed),
                  "200");
        EXPECT_EQ(removed.getChildInt("v", "result", -1), c.result);
        // The reason is filled exactly when the delete is refused, so its being empty must agree
        // with a result of 0.
        EXPECT_EQ(std::string(removed.getChildString("v", "reason", "")).empty(), c.result == 0);
        // Reading the exam again as teacher.wang shows what really happened: 200 while it stays,
        // 404 once it is gone.
        vqJson after;
        EXPECT_EQ(call("teacher.wang", "getclassexamrecord", R"({"class_id":601,"exam_id":12})", &after),
                  c.afterwards);
    }
}

// A pupil's exam over three subjects lists them with his results; his trend holds his exams oldest first.
TEST_F(DemoScoreStatistics, PupilExamAndTrend) {
    vqJson info;
    ASSERT_EQ(call("pupil01", "getstudentexaminfo", R"({"student_id":2001,"exam_id":6})", &info), "200");
    // The score array has one entry for each subject of the exam, while the facts of the exam
    // itself stand beside it under "info".
    std::vector<vqJsonNode*>* subjects = info.getObject("v", false)->getArray("score");
    ASSERT_TRUE(subjects);
    EXPECT_EQ(subjects->size(), 3u);
    EXPECT_STREQ(info.getObjectPath("v", "info", false)->getString("exam_name", ""), "Mid-term exam");
    // The kinds 2 and 5 narrow the trend to three exams. The oldest, exam 3, comes first, the
    // reverse of the exam lists, which start with the newest.
    vqJson trend;
    ASSERT_EQ(call("pupil01", "getstudentexamsummary", R"({"student_id":2001,"exam_type_id":[2,5]})", &trend),
              "200");
    std::vector<vqJsonNode*>* records = trend.getObject("v", false)->getArray("record");
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[0]->getObject()->getInt("exam_id", 0), 3);
}

// A class exam's subjects: three for the mid-term, each over the class's 15 pupils.
TEST_F(DemoScoreStatistics, ClassExamSubjects) {
    vqJson reply;
    ASSERT_EQ(call("teacher.wang", "getclassexaminfo", R"({"class_id":601,"exam_id":6})", &reply), "200");
    std::vector<vqJsonNode*>* subjects = reply.getObject("v", false)->getArray("subject");
    ASSERT_TRUE(subjects);
    ASSERT_EQ(subjects->size(), 3u);
    vqJson* first = (*subjects)[0]->getObject();
    EXPECT_STREQ(first->getString("subject_name", ""), "Chinese");
    EXPECT_EQ(first->getInt("score_count", 0), 15);
    // The default of 99 lies above the limit, so a missing pass_count fails instead of passing as
    // a small number.
    EXPECT_LE(first->getInt("pass_count", 99), 15);
    // Exam 12 covers a single subject, which shows that the list follows the exam and not the
    // class's full set of subjects.
    vqJson single;
    ASSERT_EQ(call("teacher.wang", "getclassexaminfo", R"({"class_id":601,"exam_id":12})", &single), "200");
    EXPECT_EQ(single.getObject("v", false)->getArray("subject")->size(), 1u);
    // Without a subject_id the call returns all subjects: 15 pupils with 3 scores each.
    vqJson pupils;
    ASSERT_EQ(call("teacher.wang", "getclassexamscore", R"({"class_id":601,"exam_id":6})", &pupils), "200");
    std::vector<vqJsonNode*>* records = pupils.getObject("v", false)->getArray("record");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 15u);
    EXPECT_EQ((*records)[0]->getObject()->getArray("score")->size(), 3u);
}
