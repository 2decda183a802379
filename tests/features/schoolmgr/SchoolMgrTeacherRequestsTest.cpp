#include "app/public/vqSchoolMgrContext.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/organization/public/vqSchoolTeacherImportResultInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqSchoolTeacherMgrInfo.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"
#include "tests/features/schoolmgr/SchoolMgrRequestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

constexpr const char* kTeacherInfoPath = "/Platform/ExtendInfoManager/GetExtendInfoTeacher";
constexpr const char* kEduInfoPath = "/Platform/ExtendInfoManager/GetExtendInfoEdu";
constexpr const char* kSchoolRolePath = "/platform/school/setteacherrole";
constexpr const char* kBureauRolePath = "/platform/bureau/changeedurole";
constexpr const char* kMembersPath = "/platform/bureau/getedumemberlist";

// The user's school and bureau zones.
class TeacherSession : public vqtest::FakeSessionData {
public:
    int FindZoneOfForm(int form) override { return form == 103 ? 7001 : 0; }
};

class SchoolTeacherRequests : public vqtest::SchoolMgrRequestFixture {
protected:
    void SetUp() override {
        SchoolMgrRequestFixture::SetUp();
        session.schoolZoneId = 501;
        teacher = vqSchoolTeacherMgrInfo::create();
        teacher->retain();
    }
    ~SchoolTeacherRequests() override { CC_SAFE_RELEASE(teacher); }
    vqSchoolTeacherMgrInfo* teacher = nullptr;
    TeacherSession session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
};

TEST_F(SchoolTeacherRequests, TheCompletenessIsReadAsAPercentOfTheFirstItem) {
    struct Case {
        int type;
        const char* path;
        std::string body;
        int status;
        int completeness;
    } cases[] = {
        {2, kTeacherInfoPath,
         R"({"result":0,"data":{"Items":[{"user_completeness":0.456},{"user_completeness":1}]}})", 200, 45},
        {1, kEduInfoPath, R"({"code":0,"data":{"Items":[{"user_completeness":0}]}})", 200, 0},
        {2, kTeacherInfoPath, R"({"result":0,"data":{}})", 200, -1},
        {2, kTeacherInfoPath, R"({"result":0,"data":{"Items":[{"user_completeness":-3}]}})", 200, 0},
        {2, kTeacherInfoPath, R"({"result":0,"data":{"Items":[{"user_completeness":7.5}]}})", 200, 100},
        {2, kTeacherInfoPath, R"({"result":0,"data":{"Items":[5]}})", 200, -1},
        {2, kTeacherInfoPath, R"({"result":3,"data":{"Items":[{"user_completeness":0.5}]}})", 400, -1},
        {2, kTeacherInfoPath, "not json", 400, -1},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        teacher->completeness = 12;
        reply(c.path, c.body);
        ASSERT_TRUE(teacher->requestExtendInfo(c.type, asker, asker->callback(), 1003));
        ASSERT_TRUE(answered(++count));
        EXPECT_EQ(c.status, asker->log->back().first);
        EXPECT_EQ(c.completeness, teacher->completeness);
        EXPECT_EQ(std::vector<std::string>{"UserId=1003"}, formOf(c.path));
        EXPECT_EQ(0, vqClassMgrWaiting::Count());
    }
    EXPECT_TRUE(teacher->requestExtendInfo(3, asker, asker->callback(), 1003))
        << "another type sends nothing";
    EXPECT_TRUE(teacher->setRole(3, 1003, 0x10, asker, asker->callback(), nullptr));
    harness.step();
    EXPECT_EQ(count, asker->log->size());
}

TEST_F(SchoolTeacherRequests, ARoleChangeSendsTheExactBitsAndAnyReplyItReadsAnswers) {
    vqSchoolMgrContext& context = vqSchoolMgrContext::getInstance();
    context.NeedsSmsVerification();
    context.RememberSmsCode("2468");
    struct Case {
        int type;
        const char* path;
        std::string body;
        int httpStatus;
        int status;
        int result;
        int data;
        std::vector<std::string> fields;
    } cases[] = {
        {2,
         kSchoolRolePath,
         R"({"result":0,"data":5})",
         200,
         200,
         0,
         5,
         {"user_id=1003", "school_id=501", "school_role=1024", "code=2468"}},
        {2,
         kSchoolRolePath,
         R"({"result":10001,"msg":"Code wrong"})",
         200,
         200,
         10001,
         -1,
         {"user_id=1003", "school_id=501", "school_role=1024", "code=2468"}},
        {1,
         kBureauRolePath,
         R"({"result":0})",
         200,
         200,
         0,
         -1,
         {"user_id=1003", "zone_id=7001", "edu_role=1024"}},
        {2,
         kSchoolRolePath,
         R"({"result":10002,"msg":"Again"})",
         500,
         200,
         10002,
         -1,
         {"user_id=1003", "school_id=501", "school_role=1024", "code=2468"}},
        {2,
         kSchoolRolePath,
         R"({"msg":"Busy"})",
         500,
         200,
         -1,
         -1,
         {"user_id=1003", "school_id=501", "school_role=1024", "code=2468"}},
        {2,
         kSchoolRolePath,
         "down",
         500,
         400,
         -1,
         -1,
         {"user_id=1003", "school_id=501", "school_role=1024", "code=2468"}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        reply(c.path, c.body, c.httpStatus);
        ASSERT_TRUE(
            teacher->setRole(c.type, 1003, 0x400, asker, asker->callback(), reinterpret_cast<void*>(7)));
        ASSERT_TRUE(answered(++count));
        EXPECT_EQ(c.status, asker->log->back().first);
        EXPECT_EQ(7, asker->log->back().second);
        EXPECT_EQ(c.result, teacher->roleResult);
        EXPECT_EQ(c.data, teacher->roleData);
        EXPECT_EQ(c.fields, formOf(c.path));
        EXPECT_EQ(c.type == 2 ? 501 : 7001, teacher->requestZoneId);
    }
    EXPECT_EQ("Code wrong", dialogs.boxes.at(0).text) << "a refusal shows why";

    // A verified operator sends no code: the platform's grant stands for it.
    context.GrantVerification(1800);
    reply(kSchoolRolePath, R"({"result":0})");
    ASSERT_TRUE(teacher->setRole(2, 1003, 0x10, asker, asker->callback(), nullptr));
    ASSERT_TRUE(answered(++count));
    EXPECT_EQ((std::vector<std::string>{"user_id=1003", "school_id=501", "school_role=16", "code="}),
              formOf(kSchoolRolePath));
    context.ClearVerification();
}

TEST_F(SchoolTeacherRequests, BureauMembersKeepReplyOrderAndAreLoadedOnlyOnceTheLastReplyCame) {
    server.on("POST", kMembersPath, [](const vqtest::RecordedRequest& request) {
        vqtest::CannedReply answer =
            jsonReply(R"({"result":0,"data":{"members":[{"id":5,"name":"Zhou"},"x",{"id":4,"name":"An"}]}})");
        answer.holdUntilReleased = request.formValue("zone_id") == "7001";
        return answer;
    });
    vqSchoolMgrTeacherInfo* bureau = vqSchoolMgrTeacherInfo::create();
    bureau->retain();
    bureau->zoneId = 7001;
    const size_t before = server.requests().size();
    ASSERT_TRUE(bureau->requestBureauMembers(asker, asker->callback()));
    ASSERT_TRUE(server.waitForRequests(before + 1));
    bureau->zoneId = 7002;
    ASSERT_TRUE(bureau->requestBureauMembers(asker, asker->callback()));
    ASSERT_TRUE(answered(1));
    EXPECT_TRUE(bureau->membersLoaded());
    std::vector<int> ids;
    for (vqUserInfo* member : bureau->teachers())
        ids.push_back(member->userId);
    EXPECT_EQ((std::vector<int>{5, 4}), ids);
    server.release();
    harness.steps(5);
    EXPECT_EQ(1u, asker->log->size()) << "the earlier reply is not answered";

    ASSERT_TRUE(bureau->requestBureauMembers(asker, asker->callback()));
    EXPECT_FALSE(bureau->membersLoaded()) << "asking again clears the flag until its reply";
    ASSERT_TRUE(answered(2));
    bureau->release();
}

// Each row of an import comes back as its own outcome; a reply without rows answers 400 and leaves none of
// an earlier import.
TEST_F(SchoolTeacherRequests, ATeacherImportListsTheOutcomeOfEveryRow) {
    constexpr const char* kImportPath = "/platform/import/importteacherexceltoschool";
    struct Case {
        std::string body;
        int status;
        std::vector<std::string> rows;
    } cases[] = {
        {R"({"result":0,"data":{"result":[{"user_id":1003,"name":"Zhao Lan","phone":"13900001003","code":0},)"
         R"(5,{"name":"Qian, Yu","phone":"139","code":10400,"msg":"The phone is taken"}]}})",
         200,
         {"1003 Zhao Lan 13900001003 0 ", "0 Qian, Yu 139 10400 The phone is taken"}},
        {R"({"result":0,"data":{"result":[]}})", 200, {}},
        {R"({"result":0})", 400, {}},
        {R"({"result":10301,"msg":"Not yours"})", 400, {}},
        {"not json", 400, {}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        reply(kImportPath, c.body);
        ASSERT_TRUE(info->importTeacherExcel("teachers 2027.xlsx", asker, asker->callback()));
        ASSERT_TRUE(answered(++count));
        EXPECT_EQ(c.status, asker->log->back().first);
        std::vector<std::string> rows;
        for (vqSchoolTeacherImportResultInfo* row : info->importResults)
            rows.push_back(std::to_string(row->userId) + " " + row->name + " " + row->phone + " " +
                           std::to_string(row->code) + " " + row->msg);
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ((std::vector<std::string>{"zone_id=501", "filename=teachers 2027.xlsx"}), formOf(kImportPath));
    }
}

}  // namespace
