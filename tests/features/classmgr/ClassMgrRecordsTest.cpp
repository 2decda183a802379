/*
 * Checks the class-manager records in memory: JSON text is parsed, turned into a record or applied
 * to one, and the resulting lists, order and flags are compared with expected values. No test body
 * here prepares a server reply or sends a request; the server and app members serve the signed-in
 * session that the fixture starts. The power and management tests edit that session directly,
 * while the others work from the JSON or text they pass in. Several tests walk a table of cases,
 * so state that outlives one case is reset inside the loop.
 */
#include "base/vqJson.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/records/CClassMgrTeacherInfo.h"
#include "features/classmgr/records/CClassTeam.h"
#include "features/classmgr/vqClassMgrRights.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/classmgr/ClassMgrTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hands over ownership of the parsed tree. In a call such as Json(...).get() the tree lives only
// until the end of the full statement, so a record has to take what it needs while it parses. The
// check is an EXPECT because a gtest ASSERT returns without a value and cannot stand in a function
// that returns one.
std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

class ClassMgrRecords : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(kMe).inSchool(501), kClassMgrTestTexts);
    }
    // Codes come in list order and are not sorted here, so comparing them also checks the order
    // the school keeps.
    std::vector<int> gradeCodes() const {
        std::vector<int> codes;
        for (CClassMgrGradeInfo* grade : school->m_grades)
            codes.push_back(grade->m_nCode);
        return codes;
    }
    // The parsed tree is destroyed on return, so the class handed back must not point into it.
    static CClassMgrClassInfo* classOf(const std::string& json) {
        return CClassMgrClassInfo::createWithJson(Json(json).get());
    }

    static constexpr int kMe = 1001;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Holds one reference, given back in the destructor. That body runs before app and server are
    // destroyed, so the reference is dropped while both still exist.
    CClassMgrSchoolInfo* school = CClassMgrSchoolInfo::createRetained();
    ~ClassMgrRecords() override { school->release(); }
};

// Stage key 2 with count 6 yields codes 1 to 6, and key 4 with count 3 yields 11 to 13. The JSON
// names key 4 first, so the ascending result cannot come from reading order.
TEST_F(ClassMgrRecords, SchoolGradesFollowTheirStagesInCodeOrderAndClassesAddTheirOwn) {
    ASSERT_TRUE(school->ParseJson(Json(R"({"zone_id":501,"grades":{"4":3,"2":6}})").get()));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 11, 12, 13}), gradeCodes());
    EXPECT_EQ("Primary 1", school->FindGrade(1)->m_strName);
    // No grade 31 exists yet: adding the class creates it, and its code puts it last.
    school->AddClass(Json(R"({"zone_id":9,"grade":31,"class_no":1})").get());
    EXPECT_EQ(31, gradeCodes().back());
    EXPECT_EQ(1u, school->FindGrade(31)->m_classes.size());
}

TEST_F(ClassMgrRecords, BadGradeObjectsMakeBoundedGrades) {
    struct Case {
        const char* grades;
        std::vector<int> codes;
    } cases[] = {
        {R"({"64":2})", {0, 1}},      // an unknown stage bit counts from 0
        {R"({"x":1,"2":"6"})", {0}},  // a name that is no number; a count that is no number
        {R"({"2":-4})", {}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty school, so grades of the case before cannot count towards
        // this one.
        school->Clear();
        ASSERT_TRUE(school->ParseJson(Json(std::string(R"({"grades":)") + c.grades + "}").get()));
        EXPECT_EQ(c.codes, gradeCodes()) << c.grades;
    }
    // A count of 1000 is cut to the per-stage limit instead of creating that many grades. A null
    // object is refused with false.
    school->Clear();
    ASSERT_TRUE(school->ParseJson(Json(R"({"grades":{"2":1000}})").get()));
    EXPECT_EQ(static_cast<size_t>(CClassMgrSchoolInfo::kMaxGradesPerStage), school->m_grades.size());
    EXPECT_FALSE(school->ParseJson(nullptr));
}

// Numbers compare as numbers, so 10 follows 3, and a class with only a custom name comes after the
// numbered ones. Names compare with case, which puts "B" before "a". In the last case the repeated
// zone_id 1 is listed once and the class of grade 2 is not taken into grade 1.
TEST_F(ClassMgrRecords, ClassesOfAGradeOrderByNumberThenByNameAndStayOnce) {
    struct Case {
        std::vector<const char*> classes;
        std::vector<std::string> order;
    } cases[] = {
        {{R"({"zone_id":1,"grade":1,"class_no":3})", R"({"zone_id":2,"grade":1,"class_no":1})",
          R"({"zone_id":3,"grade":1,"custom_name":"Rainbow"})", R"({"zone_id":4,"grade":1,"class_no":10})"},
         {"1班", "3班", "10班", "Rainbow"}},
        {{R"({"zone_id":1,"grade":1,"custom_name":"b"})", R"({"zone_id":2,"grade":1,"custom_name":"B"})",
          R"({"zone_id":3,"grade":1,"custom_name":"a"})"},
         {"B", "a", "b"}},
        {{R"({"zone_id":1,"grade":1,"class_no":2})", R"({"zone_id":1,"grade":1,"class_no":2})",
          R"({"zone_id":5,"grade":2,"class_no":1})"},
         {"2班"}},
    };
    for (const Case& c : cases) {
        CClassMgrGradeInfo* grade = CClassMgrGradeInfo::createForCode(1);
        for (const char* json : c.classes)
            grade->AddClass(classOf(json));
        std::vector<std::string> order;
        for (CClassMgrClassInfo* listed : grade->m_classes)
            order.push_back(listed->m_strDisplayName);
        EXPECT_EQ(c.order, order) << c.classes.front();
    }
}

// Grade decides before class number: zones 3 and 2 are numbers 1 and 2 of grade 1, and zone 1
// follows because its grade is 11. Zone 2 is inserted twice but listed once.
TEST_F(ClassMgrRecords, ATeachersClassesOrderByGradeFirst) {
    CClassMgrTeacherInfo* teacher = CClassMgrTeacherInfo::create(Json(R"({"id":1001})").get());
    for (const char* json :
         {R"({"zone_id":1,"grade":11,"class_no":1})", R"({"zone_id":2,"grade":1,"class_no":2})",
          R"({"zone_id":3,"grade":1,"class_no":1})", R"({"zone_id":2,"grade":1,"class_no":2})"})
        teacher->InsertClass(classOf(json));
    std::vector<int> zones;
    for (CClassMgrClassInfo* listed : teacher->m_classes)
        zones.push_back(listed->m_nZoneId);
    EXPECT_EQ((std::vector<int>{3, 2, 1}), zones);
}

// The whole text must be digits and then 班, with nothing between or after; anything else gives 0.
// The twenty-digit number does not fit uint32_t and gives 0 too, rather than a wrapped value.
TEST_F(ClassMgrRecords, ClassNumbersComeOnlyFromDigitsFollowedByTheClassWord) {
    struct Case {
        std::string text;
        uint32_t number;
    } cases[] = {{"12班", 12},
                 {"12", 0},
                 {"", 0},
                 {"12 班", 0},
                 {"12班x", 0},
                 {"班", 0},
                 {"99999999999999999999班", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.number, ParseClassNumber(c.text)) << c.text;
}

// Chinese names sort by the initial of their pinyin: 李 under L, 张 under Z. Code point order would
// put 张 before 李, so a plain string comparison fails here.
TEST_F(ClassMgrRecords, MembersOrderByInitialWithEmptyNamesFirstAndSymbolsLast) {
    const char* names[] = {"★Star", "张三", "", "Amy", "李四"};
    std::vector<CClassMgrUserInfo*> members;
    for (const char* name : names) {
        auto* member = CClassMgrStudentInfo::create(Json(std::string(R"({"name":")") + name + "\"}").get());
        members.push_back(member);
    }
    SortMembersByName(members);
    std::vector<std::string> order;
    for (CClassMgrUserInfo* member : members)
        order.push_back(member->m_strName);
    EXPECT_EQ((std::vector<std::string>{"", "Amy", "李四", "张三", "★Star"}), order);
}

// 张三 matches through its initials ZS, and "xZsY" matches because it contains the text when case is
// ignored.
TEST_F(ClassMgrRecords, SearchMatchesInitialsAndLoginNamesInAnyCase) {
    struct Case {
        const char* member;
        bool matches;
    } cases[] = {
        {R"({"name":"张三","login_name":"p1"})", true},
        {R"({"name":"Li","login_name":"xZsY"})", true},
        {R"({"name":"Li","login_name":"lisi"})", false},
    };
    for (const Case& c : cases) {
        CClassMgrStudentInfo* member = CClassMgrStudentInfo::create(Json(c.member).get());
        // MatchesSearch changes its argument to upper case in place, so the text is set again for
        // each case. Empty text matches any of these members.
        std::string text = "zs";
        EXPECT_EQ(c.matches, member->MatchesSearch(text)) << c.member;
        EXPECT_EQ("ZS", text);
        std::string empty;
        EXPECT_TRUE(member->MatchesSearch(empty));
    }
}

// A power counts by the presence of its app id as a key; the value stored is empty. Id 1121 opens
// classes only, 1130 the school only, and 11 both.
TEST_F(ClassMgrRecords, ManagePowersFollowTheAppsTheyName) {
    struct Case {
        std::vector<int> apps;
        bool classPower;
        bool schoolPower;
    } cases[] = {{{}, false, false}, {{1121}, true, false}, {{11}, true, true}, {{1130}, false, true}};
    for (const Case& c : cases) {
        session.powers.clear();
        for (int app : c.apps)
            session.powers[app] = {};
        EXPECT_EQ(c.classPower, vqClassMgrRights::HasClassManagePower()) << c.apps.size();
        EXPECT_EQ(c.schoolPower, vqClassMgrRights::HasSchoolManagePower()) << c.apps.size();
    }
}

// Any one of the three grounds is enough. Head teacher 7 is somebody else, so the first case has
// none of them and is the only one refused.
TEST_F(ClassMgrRecords, AClassIsManagedByItsManagersItsHeadTeacherOrThePower) {
    struct Case {
        bool iManage;
        int head;
        bool power;
        bool manages;
    } cases[] = {
        {false, 7, false, false}, {true, 7, false, true}, {false, kMe, false, true}, {false, 7, true, true}};
    for (const Case& c : cases) {
        CClassMgrClassInfo* classInfo = classOf(R"({"zone_id":1})");
        classInfo->m_bIManage = c.iManage;
        classInfo->m_nHeadTeacherId = c.head;
        session.powers.clear();
        if (c.power)
            session.powers[1121] = {};
        EXPECT_EQ(c.manages, classInfo->CanManage());
    }
}

// The number 7 and the string "x" are no objects and are passed over, which leaves children 8 and
// 9, with 9 at index 1.
TEST_F(ClassMgrRecords, BadElementsAreSkippedAndNullObjectsFail) {
    EXPECT_EQ(nullptr, CClassMgrClassInfo::createWithJson(nullptr));
    EXPECT_EQ(nullptr, CClassMgrStudentInfo::create(nullptr));
    CClassMgrParentInfo* parent =
        CClassMgrParentInfo::create(Json(R"({"id":5,"childs":[7,{"id":8},"x",{"id":9}]})").get());
    ASSERT_NE(nullptr, parent);
    ASSERT_EQ(2u, parent->m_children.size());
    EXPECT_EQ(9, parent->m_children[1]->m_nId);
    // 2200000000 is above 2147483647, the largest signed 32-bit value, so the time must be read
    // and stored in a wider type.
    CClassMgrApplyInfo* application = CClassMgrApplyInfo::create(Json(R"({"apply_time":2200000000})").get());
    EXPECT_EQ(2200000000LL, application->m_nApplyTime);
}

// ParseJson's return value tells whether the group is worth keeping: a missing member list counts
// the same as an empty one, and an empty name rules the group out even with members.
TEST_F(ClassMgrRecords, TheGroupCacheKeepsOnlyNamedGroupsWithMembers) {
    struct Case {
        const char* group;
        bool kept;
    } cases[] = {{R"({"name":"A","squad_members":[{"user_id":3}]})", true},
                 {R"({"name":"","squad_members":[{"user_id":3}]})", false},
                 {R"({"name":"A","squad_members":[]})", false},
                 {R"({"name":"A"})", false}};
    for (const Case& c : cases) {
        auto* group = new CClassTeamInfo();
        EXPECT_EQ(c.kept, group->ParseJson(Json(c.group).get())) << c.group;
        group->release();
    }
}

// The text has no spaces, and an empty list still gives a valid array instead of an empty string.
TEST_F(ClassMgrRecords, GroupIdListsAreWrittenAsJsonArrays) {
    EXPECT_EQ("[3,5,8]", CClassMgrClassInfo::IdListText({3, 5, 8}));
    EXPECT_EQ("[]", CClassMgrClassInfo::IdListText({}));
}

}  // namespace
