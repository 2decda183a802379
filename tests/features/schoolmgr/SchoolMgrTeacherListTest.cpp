#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "tests/features/schoolmgr/SchoolMgrRequestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSchoolPath = "/platform/school/getteacherlist";
constexpr const char* kBureauPath = "/platform/bureau/getedumemberlist";

class SchoolMgrTeacherList : public vqtest::SchoolMgrRequestFixture {
protected:
    // "id name role" of each listed teacher.
    static std::vector<std::string> listed(const vqSchoolMgrList<vqUserInfo>& teachers) {
        std::vector<std::string> out;
        for (vqUserInfo* teacher : teachers)
            out.push_back(std::to_string(teacher->userId) + " " + teacher->name + " " +
                          std::to_string(teacher->userRole));
        return out;
    }
};

TEST_F(SchoolMgrTeacherList, TheKindChoosesTheSchoolOrTheBureauAndAnyOtherSendsNothing) {
    reply(kSchoolPath, R"({"result":0,"data":{"teachers":[]}})");
    reply(kBureauPath, R"({"result":0,"data":{"members":[]}})");
    ASSERT_TRUE(info->getTeacherList(vqSchoolMgrInfo::kSchoolKind, 501, asker, asker->callback()));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(std::vector<std::string>{"zone_id=501"}, formOf(kSchoolPath));
    ASSERT_TRUE(info->getTeacherList(vqSchoolMgrInfo::kBureauKind, 7001, asker, asker->callback()));
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(std::vector<std::string>{"zone_id=7001"}, formOf(kBureauPath));
    EXPECT_TRUE(info->teachersLoaded);

    EXPECT_FALSE(info->getTeacherList(3, 501, asker, asker->callback()));
    EXPECT_FALSE(info->teachersLoaded) << "asking clears the flag whatever the kind";
    harness.step();
    EXPECT_EQ(2u, asker->log->size());
    EXPECT_EQ(1u, server.requestsTo(kSchoolPath).size());
}

TEST_F(SchoolMgrTeacherList, RepliesFillTheListAndAnyArrivalMarksItLoaded) {
    struct Case {
        int httpStatus;
        std::string body;
        int status;
        std::vector<std::string> teachers;
    } cases[] = {
        {200,
         R"({"result":0,"data":{"teachers":[{"id":3,"name":"Li","role":16},7,{"name":"No id"},)"
         R"({"id":4,"name":"Wang","user_role":64,"role":16}]}})",
         200,
         {"3 Li 16", "4 Wang 64"}},
        {200,
         R"({"result":0,"data":{"members":[{"id":9,"name":"Zhao","role":8192}]}})",
         200,
         {"9 Zhao 8192"}},
        {200, R"({"result":0,"data":{"teachers":{"id":3}}})", 200, {}},
        {200, R"({"result":0})", 400, {}},
        {200, R"({"result":10001,"msg":"no"})", 400, {}},
        {500, "down", 400, {}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A list from before shows the reply empties it.
        info->teachers.push_back(vqUserInfo::create(99));
        reply(kSchoolPath, c.body, c.httpStatus);
        ASSERT_TRUE(info->getTeacherList(vqSchoolMgrInfo::kSchoolKind, 501, asker, asker->callback()));
        EXPECT_FALSE(info->teachersLoaded);
        ASSERT_TRUE(answered(++count));
        EXPECT_EQ(c.status, asker->log->back().first);
        EXPECT_TRUE(info->teachersLoaded);
        EXPECT_EQ(c.teachers, listed(info->teachers));
    }
    EXPECT_TRUE(dialogs.boxTexts().empty()) << "the list shows no failure of its own";
}

TEST_F(SchoolMgrTeacherList, TheSchoolRecordAsksForItsZoneSortsByInitialAndForgetsOnlyTheRebuildsLookups) {
    reply(kSchoolPath, R"({"result":0,"data":{"teachers":[{"id":1,"name":"Zhou"},{"id":2,"name":"Li"},)"
                       R"({"id":3,"name":"Zha"},{"id":4,"name":"9th"}]}})");
    vqSchoolMgrTeacherInfo* school = vqSchoolMgrTeacherInfo::create();
    school->retain();
    school->zoneId = 502;
    EXPECT_FALSE(school->teachersLoaded());
    ASSERT_TRUE(school->requestTeacherList(asker, asker->callback()));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(std::vector<std::string>{"zone_id=502"}, formOf(kSchoolPath));
    ASSERT_TRUE(school->teachersLoaded());
    school->sortTeachers();
    EXPECT_EQ((std::vector<std::string>{"4 9th 0", "2 Li 0", "3 Zha 0", "1 Zhou 0"}),
              listed(school->teachers()));

    school->rowOfTeacher[1] = 4;
    school->classesRequested[1] = 1;
    school->completenessCache[1] = 45;
    school->levelOfTeacher[1] = 2;
    school->clearLookups();
    EXPECT_TRUE(school->rowOfTeacher.empty());
    EXPECT_TRUE(school->classesRequested.empty());
    EXPECT_EQ(45, school->completenessCache[1]);
    EXPECT_EQ(2, school->levelOfTeacher[1]);
    school->release();
}

}  // namespace
