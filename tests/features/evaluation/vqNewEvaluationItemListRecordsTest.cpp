/*
 * Drives the item list scene through its grade, class and term modes with canned server replies
 * and checks which rows appear, what is requested and what the last tap opens. SetUp registers the
 * replies and swaps two screen factories for recorders, so a tap at the end of a path leaves its
 * arguments in a vector instead of building a real screen. Each test pushes a list in one mode,
 * taps rows to move on, and reads the scene now running. Replies must be registered before the
 * push or tap that triggers their request.
 */
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

#include "engine/core/CCScene.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

constexpr const char* kSchoolInfo = "/platform/school/getschoolinfo";
constexpr const char* kSchoolClasses = "/platform/school/getclasslist";
constexpr const char* kTeacherClasses = "/platform/class/getteacherclasslist";
constexpr const char* kClassTerms = "/evaluation2/Term/GetClassTerms";

// Builds one class record; ClassJson(631, 3, 1) gives zone_id 631, grade 3, class_no 1 and the
// name "Class 3-1". The name is made from grade and number, so expected row texts can be worked
// out from the arguments.
std::string ClassJson(int zone, int grade, int number) {
    return R"({"zone_id":)" + std::to_string(zone) + R"(,"grade":)" + std::to_string(grade) +
           R"(,"class_no":)" + std::to_string(number) + R"(,"name":"Class )" + std::to_string(grade) + "-" +
           std::to_string(number) + "\"}";
}

// School 501 has the primary grades 1 to 3; grade 2 holds classes 621 and 622, grade 3 class 631.
class NewEvaluationItemListRecords : public vqtest::NewEvaluationListsFixture {
protected:
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        server.on(
            "POST", kSchoolInfo,
            vqtest::jsonReply(R"({"result":0,"data":{"school_info":{"zone_id":501,"grades":{"2":3}}}})"));
        // The classes are served in descending order on purpose: a list that merely kept the
        // reply's order would show 2-2 before 2-1.
        serve("POST", kSchoolClasses,
              R"({"result":0,"data":{"classes":[)" + ClassJson(631, 3, 1) + "," + ClassJson(622, 2, 2) + "," +
                  ClassJson(621, 2, 1) + "]}}");
        serve(
            "GET", kClassTerms,
            R"({"result":0,"data":[{"termInfo":{"termTitle":"Autumn 2026","termType":1,"termBegin":202609,)"
            R"("termEnd":202701},"count":4},{"termInfo":{"termTitle":"Spring 2026","termType":2,"termBegin":202602,)"
            R"("termEnd":202607},"count":2}]})");
        // Both recorders write into this fixture through the captured this, so they may only be
        // called while the test object lives. They return an empty scene, which stands where the
        // real screen would.
        vqNewEvaluationScreens::Get().gradeTemplate = [this](const stNewEvaluationParam& param) {
            templates.push_back(param);
            return cocos2d::CCScene::create();
        };
        vqNewEvaluationScreens::Get().reportDownload = [this](int school, const vqClassMgrClassEntry& entry,
                                                              const vqEvaTermInfo& term) {
            // Flattens the call into one comparable string of school, class id, class name, grade
            // and term title, such as "501 631 Class 3-1 3 Spring 2026".
            reports.push_back(std::to_string(school) + " " + std::to_string(entry.classId) + " " +
                              entry.name + " " + std::to_string(entry.grade) + " " + term.title);
            return cocos2d::CCScene::create();
        };
    }
    vqNewEvaluationItemListScene* open(int mode, int role = 2) {
        return push<vqNewEvaluationItemListScene>(
            vqNewEvaluationItemListScene::scene(role, mode, vqtest::kEvalSchool));
    }
    // Appends " +t2" when a row's second text is visible, so comparing with plain names also
    // proves that t2 is hidden in every row.
    static std::vector<std::string> shownNames(vqNewEvaluationItemListScene* list) {
        std::vector<std::string> names;
        for (CLCBase* row : list->GetRows())
            names.push_back(text(row, "t1") + (shown(row, "t2") ? " +t2" : ""));
        return names;
    }
    // Taps the row's "dit" child if it has one, otherwise the row itself, then settles so that
    // requests started by the tap are answered. ASSERT_LT needs a void function and returns only
    // from this helper; the calling test runs on after a bad index.
    void tapRow(vqNewEvaluationItemListScene* list, size_t index) {
        ASSERT_LT(index, list->GetRows().size());
        CLCBase* row = list->GetRows()[index];
        CLCBase* area = row->FindByName("dit");
        tap(area ? area : row);
        settle();
    }
    std::string heading() { return text(CLCBase::AsControl(named("ding")), "txt"); }

    std::vector<stNewEvaluationParam> templates;
    std::vector<std::string> reports;
};

TEST_F(NewEvaluationItemListRecords, TheGradesOfModeFourOpenEachGradesTemplateOfTheRole) {
    for (int role : {2, 3}) {
        // The recorder only appends, so the previous role's entry must go before templates[0] is
        // read again.
        templates.clear();
        vqNewEvaluationItemListScene* list = open(4, role);
        ASSERT_NE(nullptr, list);
        std::string title;
        FormatRscString(&title, role == 2 ? "@eva_family_template_label" : "@eva_teacher_template_label", "");
        EXPECT_EQ(title, heading());
        EXPECT_EQ("501", server.requestsTo(kSchoolInfo).back().formValue("zone_id"));
        ASSERT_EQ((std::vector<std::string>{Rsc("class_mgr_grade1"), Rsc("class_mgr_grade2"),
                                            Rsc("class_mgr_grade3")}),
                  shownNames(list));
        // Row indexes start at 0, so index 1 is grade 2, the grade expected in the recorded
        // parameters.
        tapRow(list, 1);
        ASSERT_EQ(1u, templates.size());
        EXPECT_EQ(vqtest::kEvalSchool, templates[0].schoolId);
        EXPECT_EQ(2, templates[0].grade);
        EXPECT_EQ(role, templates[0].role);
        EXPECT_EQ(role, templates[0].questionRole);
        back();
        // Coming back neither asks again nor doubles the rows.
        EXPECT_EQ(3u, list->GetRows().size());
        // The first back left the template scene and this one leaves the list, so the next role
        // starts from the same scene stack.
        back();
    }
    // One school request per role's list, two in all. Mode 4 stops at grades and therefore never
    // needs the class list.
    EXPECT_EQ(2u, server.requestsTo(kSchoolInfo).size());
    EXPECT_TRUE(server.requestsTo(kSchoolClasses).empty());
}

TEST_F(NewEvaluationItemListRecords, TheReportRoadGoesFromAGradeToItsClassesToAClasssTermsOnOneClassList) {
    vqNewEvaluationItemListScene* grades = open(7);
    ASSERT_NE(nullptr, grades);
    EXPECT_EQ(Rsc("eva_report_table_download"), heading());
    tapRow(grades, 1);
    auto* classes = running<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, classes);
    ASSERT_EQ(8, classes->GetMode());
    // The class list receives the grades already loaded by the list before it.
    EXPECT_EQ(grades->GetValues().schoolGrades, classes->GetValues().schoolGrades);
    // Only the tapped grade's classes are listed: 631 belongs to grade 3 and is left out.
    EXPECT_EQ((std::vector<std::string>{"Class 2-1", "Class 2-2"}), shownNames(classes));
    back();
    // The loaded classes serve the next grade without a request.
    tapRow(grades, 2);
    // Going back removed the earlier class list, so the pointer must be fetched again and not
    // reused.
    classes = running<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, classes);
    EXPECT_EQ((std::vector<std::string>{"Class 3-1"}), shownNames(classes));
    EXPECT_EQ(1u, server.requestsTo(kSchoolClasses).size());

    tapRow(classes, 0);
    auto* terms = running<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, terms);
    ASSERT_EQ(9, terms->GetMode());
    EXPECT_EQ("631", server.requestsTo(kClassTerms).back().queryValue("classid"));
    EXPECT_EQ("Class 3-1 " + Rsc("eva_report_table_download"), heading());
    ASSERT_EQ(2u, terms->GetRows().size());
    EXPECT_EQ("Autumn 2026", text(terms->GetRows()[0], "nj"));
    // Terms reached through a class hide "bl", the text that carries the exam count when a single
    // pupil's terms are listed.
    EXPECT_FALSE(shown(terms->GetRows()[0], "bl"));
    // The second term is tapped, so the record must name Spring 2026; a scene that passed on the
    // first term would fail here.
    tapRow(terms, 1);
    EXPECT_EQ((std::vector<std::string>{"501 631 Class 3-1 3 Spring 2026"}), reports);
}

TEST_F(NewEvaluationItemListRecords, AFailedClassListIsAskedForAgainByTheNextGrade) {
    // Takes the place of the reply registered in SetUp. A non-zero result marks the request as
    // failed.
    serve("POST", kSchoolClasses, R"({"result":3,"msg":"Busy"})");
    vqNewEvaluationItemListScene* grades = open(7);
    ASSERT_NE(nullptr, grades);
    tapRow(grades, 1);
    auto* classes = running<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, classes);
    EXPECT_TRUE(classes->GetRows().empty());
    back();
    serve("POST", kSchoolClasses, R"({"result":0,"data":{"classes":[)" + ClassJson(621, 2, 1) + "]}}");
    tapRow(grades, 1);
    classes = running<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, classes);
    EXPECT_EQ((std::vector<std::string>{"Class 2-1"}), shownNames(classes));
    // One failed and one successful request. A failure must not count as a loaded list, or the
    // grade would stay empty on the second visit.
    EXPECT_EQ(2u, server.requestsTo(kSchoolClasses).size());
}

TEST_F(NewEvaluationItemListRecords, ATeachersClassesLeadToTheClasssTermsAndNoTermsShowTheOverlay) {
    server.on("POST", kTeacherClasses,
              vqtest::jsonReply(R"({"result":0,"data":{"classes":[)" + ClassJson(601, 3, 1) + "]}}"));
    vqNewEvaluationItemListScene* classes = open(10);
    ASSERT_NE(nullptr, classes);
    // Mode 10 starts from the signed-in user's own classes, so the request carries the user id and
    // no grade is chosen first.
    EXPECT_EQ(std::to_string(vqtest::kEvalTeacher),
              server.requestsTo(kTeacherClasses).back().formValue("user_id"));
    ASSERT_EQ(1u, classes->GetClassEntries().size());
    EXPECT_EQ("Class 3-1", text(classes->GetRows()[0], "t1"));
    // Has to be registered before the tap, because opening the terms sends the request at once.
    serve("GET", kClassTerms, R"({"result":0,"data":[]})");
    tapRow(classes, 0);
    auto* terms = running<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, terms);
    // The class id travels in the list values, which is how the terms screen knows whose terms to
    // ask for.
    EXPECT_EQ(601, terms->GetValues().classId);
    EXPECT_TRUE(terms->GetRows().empty());
    EXPECT_NE(nullptr, vqNewEvaluationHelper::GetOverlay());
}

}  // namespace
