/*
 * Checks the reading calls of /score/score.ashx: who may list exams, subjects and exam kinds, how
 * the lists are paged and filtered, and what the teachers' upload list says about each exam. Every
 * request goes through call, which signs the user in, wraps the method and its arguments in an
 * envelope and returns the status code as text. Access is tested with tables of user, method,
 * arguments and expected code; the contents are then compared with the seeded exams of pupil 2001
 * and class 601.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>

namespace {

class DemoScoreRoutes : public vqtest::DemoHttpFixture {
protected:
    // Signs in anew for each request, so a test can change users from one line to the next. The
    // argument v is pasted in as it is and must already be a complete JSON value, otherwise the
    // whole envelope is malformed.
    std::string call(const char* who, const char* password, const std::string& method, const std::string& v,
                     vqJson* reply) {
        return remoteCall("/score/score.ashx", R"({"m":")" + method + R"(","rid":"r1","v":)" + v + "}",
                          signIn(who, password), reply);
    }
    // Counts the rows on the returned page, not the rows that match in total; that number is
    // record_count.
    static size_t records(vqJson& reply) {
        // A refused reply may have no "v" with a record_count. The default of -1 then selects
        // nullptr, so "v" is not dereferenced and the result is 0. A record_count of 0 still
        // passes the test and reads the array.
        std::vector<vqJsonNode*>* found = reply.getChildInt("v", "record_count", -1) >= 0
                                              ? reply.getObject("v", false)->getArray("record")
                                              : nullptr;
        return found ? found->size() : 0;
    }
};

}  // namespace

// A pupil reads his own exams, a parent his children's, a teacher those of his classes; nobody else's.
TEST_F(DemoScoreRoutes, EachUserReadsOnlyTheScoresHeMaySee) {
    // The rows come in pairs that differ in one id, such as student 2001 and 2002 for pupil01, so
    // the code shows the right and not the method. A pupil may read his class's subjects but not
    // its exam list. Page numbers start at 1, a page size of 100 is taken and 1000 is refused, and
    // a subject_id that is text gives 400. GetSaveRecord compares TeacherID with the teacher
    // signed in: wang is 1001, so 1003 gives 403.
    struct Case {
        const char* who;
        const char* password;
        const char* method;
        const char* v;
        const char* code;
    } cases[] = {
        {"pupil01", "pupil123", "getstudentexamlist", R"({"student_id":2001,"page_index":1,"page_size":10})", "200"},
        {"pupil01", "pupil123", "getstudentexamlist", R"({"student_id":2002,"page_index":1,"page_size":10})", "403"},
        {"parent11", "parent123", "getstudentexamlist", R"({"student_id":2017,"page_index":1,"page_size":10})", "200"},
        {"parent11", "parent123", "getstudentexamlist", R"({"student_id":2001,"page_index":1,"page_size":10})", "403"},
        {"teacher.wang", "teach123", "getstudentexamlist", R"({"student_id":2003,"page_index":1,"page_size":10})",
         "200"},
        {"teacher.wang", "teach123", "getclassexamlist", R"({"class_id":601,"page_index":1,"page_size":10})", "200"},
        {"teacher.wang", "teach123", "getclassexamlist", R"({"class_id":602,"page_index":1,"page_size":10})", "403"},
        {"pupil01", "pupil123", "getclassexamlist", R"({"class_id":601,"page_index":1,"page_size":10})", "403"},
        {"pupil01", "pupil123", "getclasssubject", R"({"school_id":501,"class_id":601,"page_index":1,"page_size":100})",
         "200"},
        {"pupil01", "pupil123", "getclasssubject", R"({"school_id":501,"class_id":602,"page_index":1,"page_size":100})",
         "403"},
        {"parent11", "parent123", "getclassexamtype", R"({"class_id":602,"page_index":1,"page_size":100})", "200"},
        {"pupil01", "pupil123", "getstudentexamlist", R"({"student_id":2001,"page_index":0,"page_size":10})", "400"},
        {"pupil01", "pupil123", "getstudentexamlist", R"({"student_id":2001,"page_index":1,"page_size":1000})", "400"},
        {"pupil01", "pupil123", "getstudentexamlist",
         R"({"student_id":2001,"page_index":1,"page_size":10,"subject_id":"1 OR 1=1"})", "400"},
        {"teacher.wang", "teach123", "GetSaveRecord", R"({"TeacherID":1001,"ExamNameID":1,"ExamSubjectID":0})", "200"},
        {"teacher.wang", "teach123", "GetSaveRecord", R"({"TeacherID":1003,"ExamNameID":1,"ExamSubjectID":0})", "403"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.method + " " + c.v);
        vqJson reply;
        EXPECT_EQ(call(c.who, c.password, c.method, c.v, &reply), c.code);
        // The rid comes back on refusals too, so a client can match any of these answers to its
        // request.
        EXPECT_STREQ(reply.getString("rid", ""), "r1");
    }
}

// Pages of ten, newest first, filtered by kind, subject and dates; the retired subject is marked so.
TEST_F(DemoScoreRoutes, ExamListsPageAndFilter) {
    vqJson first;
    call("pupil01", "pupil123", "getstudentexamlist", R"({"student_id":2001,"page_index":1,"page_size":10})", &first);
    EXPECT_EQ(records(first), 10u);
    // Both numbers describe the whole result, not the page: 12 exams in pages of 10 make 2 pages,
    // the second with the remaining 2.
    EXPECT_EQ(first.getChildInt("v", "record_count", 0), 12);
    EXPECT_EQ(first.getChildInt("v", "page_count", 0), 2);
    vqJson* newest = first.getObject("v", false)->getArray("record")->front()->getObject();
    EXPECT_STREQ(newest->getString("exam_date", ""), "2026-12-19");
    EXPECT_STREQ(newest->getString("student_name", ""), "Ada Pupil");
    vqJson second;
    call("pupil01", "pupil123", "getstudentexamlist", R"({"student_id":2001,"page_index":2,"page_size":10})", &second);
    EXPECT_EQ(records(second), 2u);
    // Each filter is the tail of the argument object, added after page_size. Counts below ten are
    // complete, as they fit on the first page. Several kinds widen the list: kind 3 alone gives 3
    // exams, kinds 3 and 6 together give 6. A date_begin that is no date gives a full page of ten,
    // as the call without a filter does.
    struct Case {
        const char* filter;
        size_t count;
    } cases[] = {
        {R"("exam_type_id":[3])", 3},
        {R"("exam_type_id":[3,6])", 6},
        {R"("subject_id":[2])", 4},
        {R"("date_begin":"2026-11-01","date_end":"2026-11-30")", 4},
        {R"("date_begin":"2026-11-01'--")", 10},
    };
    for (const Case& c : cases) {
        vqJson reply;
        call("pupil01", "pupil123", "getstudentexamlist",
             std::string(R"({"student_id":2001,"page_index":1,"page_size":10,)") + c.filter + "}", &reply);
        EXPECT_EQ(records(reply), c.count) << c.filter;
    }
    vqJson subjects;
    call("pupil01", "pupil123", "getclasssubject", R"({"school_id":501,"class_id":601,"page_index":1,"page_size":100})",
         &subjects);
    std::vector<vqJsonNode*>* rows = subjects.getObject("v", false)->getArray("record");
    ASSERT_EQ(rows->size(), 5u);
    // The default of 0 differs from the expected 1, so a reply without the field fails here.
    EXPECT_EQ(rows->back()->getObject()->getInt("subject_state", 0), 1);
}

// The upload screen's list names who created each exam, so a teacher is offered to delete only his own; it and
// the school's exam kinds are refused outside the class and the school.
TEST_F(DemoScoreRoutes, TheUploadListNamesEachExamsCreatorForTheClassTeachersOnly) {
    // Class 601 and school 501 are teacher.wang's; 602 and 502 differ only in the id and give 403.
    // A kind filter that is text is refused with 400.
    struct Access {
        const char* who;
        const char* password;
        const char* method;
        const char* v;
        const char* code;
    } cases[] = {
        {"teacher.wang", "teach123", "getclassallexamlist", R"({"class_id":601,"page_index":1,"page_size":10})", "200"},
        {"teacher.wang", "teach123", "getclassallexamlist", R"({"class_id":602,"page_index":1,"page_size":10})", "403"},
        {"pupil01", "pupil123", "getclassallexamlist", R"({"class_id":601,"page_index":1,"page_size":10})", "403"},
        {"teacher.wang", "teach123", "getclassallexamlist",
         R"({"class_id":601,"page_index":1,"page_size":10,"exam_type_id":"3) OR (1=1"})", "400"},
        {"teacher.wang", "teach123", "getallexamtype", R"({"school_id":501,"page_index":1,"page_size":100})", "200"},
        {"teacher.wang", "teach123", "getallexamtype", R"({"school_id":502,"page_index":1,"page_size":100})", "403"},
    };
    for (const Access& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.method + " " + c.v);
        vqJson reply;
        EXPECT_EQ(call(c.who, c.password, c.method, c.v, &reply), c.code);
    }
    vqJson list;
    call("teacher.wang", "teach123", "getclassallexamlist", R"({"class_id":601,"page_index":1,"page_size":10})", &list);
    ASSERT_EQ(records(list), 10u);
    // Exam 12 was created by teacher 1001 and exam 8 by 1003, while 0 stands for an exam without a
    // creator.
    struct Creator {
        int64_t examId;
        int64_t creator;
    } expected[] = {{12, 1001}, {8, 1003}, {6, 0}};
    // The rows belong to the list reply, which must stay alive and unparsed while they are read.
    std::vector<vqJsonNode*>* rows = list.getObject("v", false)->getArray("record");
    for (const Creator& c : expected) {
        SCOPED_TRACE(c.examId);
        // Exams are looked up by id, so this check does not depend on their order. A missing exam
        // ends the test before found is dereferenced.
        vqJson* found = nullptr;
        for (vqJsonNode* row : *rows)
            if (row->getObject()->getInt64("exam_id", 0) == c.examId)
                found = row->getObject();
        ASSERT_NE(found, nullptr);
        // The default is -1 because 0 is a real value here; a missing creator must not pass for
        // exam 6. The editor is expected to be the creator as well.
        EXPECT_EQ(found->getInt64("creator", -1), c.creator);
        EXPECT_EQ(found->getInt64("editor", -1), c.creator);
    }
    vqJson kinds;
    call("teacher.wang", "teach123", "getallexamtype", R"({"school_id":501,"page_index":1,"page_size":100})", &kinds);
    rows = kinds.getObject("v", false)->getArray("record");
    ASSERT_FALSE(rows->empty());
    EXPECT_STREQ(rows->front()->getObject()->getString("exam_type_name", ""), "Final exam");
}
