/*
 * Checks how member records read their details from the platform and how they report back.
 * vqOrgUserInfo picks a request by the match bits of a search hit, turns the answer into a text
 * and can read the member's departments; vqNewOrganizationMemberInfo reads a title. Calls are
 * asynchronous: each test starts a load, steps the harness until the shared requester or the
 * record shows the result, and only then looks at the fields. The answers for departments and
 * member data come from fixture fields, so a test can change them between loads.
 */
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/records/vqOrgUserInfo.h"
#include "tests/features/organization/OrgFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kUserInfo = "/platform/userinfo/getuserinfo";
constexpr const char* kDeparts = "/platform/school/getuserdeparts";
constexpr const char* kOrganMember = "/platform/school/getorganmember";
constexpr const char* kMemberData = "/platform/school/getmemberdata";

class OrgMemberRecords : public vqtest::OrgFixture {
protected:
    void SetUp() override {
        start();
        // The tree supplies the department names that the text for bit 0x10 shows for ids 11 and
        // 13.
        GetSessionInfoServices().LoadOrganDefine(tree, false);
        server.on(
            "POST", kUserInfo,
            vqtest::jsonReply(
                R"({"result":0,"data":{"user_info":{"name":"Zhao Lan","login_name":"13900001003","user_role":3}}})"));
        server.on("POST", kDeparts,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(departs); });
        server.on(
            "POST", kOrganMember,
            vqtest::jsonReply(
                R"({"result":0,"data":{"member_data":{"title":2,"email":"z@s","phone":"81","employee_no":"T3"}}})"));
        server.on("POST", kMemberData,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(memberData); });
        // The fixture holds this object until TearDown() releases it, ahead of the base fixture's
        // own teardown.
        requester = new vqtest::Requester();
    }
    void TearDown() override {
        requester->release();
        OrgFixture::TearDown();
    }
    // Adds up the three detail requests a match can lead to, so an unchanged sum proves that none
    // of them was sent.
    size_t asked() const {
        return server.requestsTo(kUserInfo).size() + server.requestsTo(kDeparts).size() +
               server.requestsTo(kOrganMember).size();
    }

    std::string departs =
        R"({"result":0,"data":{"user_departs":[{"depart_id":11,"is_admin":true},{"depart_id":99},{"depart_id":13}]}})";
    std::string memberData = R"({"result":0,"data":{"member_data":{"title":2}}})";
    vqtest::Requester* requester = nullptr;
};

// With several bits set the lowest one the record knows decides: 0x3 shows the phone and 0xC0 the
// number. For 0x200 and 0 no bit is known, so no request goes out. Department 99 is in the answer
// for 0x10 but does not appear in the text.
TEST_F(OrgMemberRecords, AMatchReadsTheDetailOfItsLowestKnownBit) {
    struct Case {
        int reason;
        const char* path;  // null: nothing is sent
        const char* text;
    } const cases[] = {
        {0x3, kUserInfo, "Phone: 13900001003"},
        {0x4, kUserInfo, "Name: Zhao Lan"},
        {0x20, kDeparts, "Sub-department"},
        {0x10, kDeparts, "Department: Teaching office, General office"},
        {0x8, kOrganMember, "Title: Head of year"},
        {0xC0, kOrganMember, "No.: T3"},
        {0x100, kOrganMember, "Office: 81"},
        {0x200, nullptr, "unchanged"},
        {0, nullptr, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        vqOrgUserInfo* user = vqOrgUserInfo::create();
        // The record has to outlive the frames stepped below, so the test keeps its own reference
        // until release().
        user->retain();
        user->userId = 1003;
        user->findReason = c.reason;
        const size_t before = asked();
        // The requester serves all the cases, so the wait is for one more answer than before and
        // not for a fixed number.
        const size_t heard = requester->answers.size();
        user->loadFoundDetail(requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone), nullptr);
        if (c.path) {
            ASSERT_TRUE(harness.stepUntil([&] { return requester->answers.size() > heard; }));
            EXPECT_EQ(server.requestsTo(c.path).back().formValue("user_id"), "1003");
            EXPECT_TRUE(user->detailLoaded);
        } else {
            // There is no answer to wait for here; a few steps give an unwanted request time to be
            // sent.
            harness.steps(3);
            EXPECT_EQ(asked(), before) << "nothing is sent";
        }
        // The starting value shows whether getFindReasonText() wrote to the string or left it
        // alone.
        std::string text = "unchanged";
        user->getFindReasonText(&text);
        EXPECT_EQ(text, c.text);
        user->release();
    }
}

TEST_F(OrgMemberRecords, DepartmentsAreReadAgainAndAFailureReports400) {
    vqOrgUserInfo* user = vqOrgUserInfo::create();
    user->retain();
    user->userId = 1002;
    user->loadDepartments(requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return requester->answers.size() == 1; }));
    EXPECT_EQ(requester->answers.back(), 200);
    // All three entries are kept, including id 99.
    ASSERT_EQ(user->departments.size(), 3u);
    EXPECT_TRUE(user->departments[0]->isAdmin);
    EXPECT_TRUE(user->departmentsLoaded);
    EXPECT_EQ(formValue(kDeparts, "school_id"), "501");

    // The result is still 0, but an object stands where the array belongs, and the requester hears
    // 400 for that.
    departs = R"({"result":0,"data":{"user_departs":{"depart_id":11}}})";
    user->loadDepartments(requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return requester->answers.size() == 2; }));
    EXPECT_EQ(requester->answers.back(), 400);
    EXPECT_TRUE(user->departments.empty()) << "emptied before the reply is read";
    user->release();
}

TEST_F(OrgMemberRecords, ATitleReadWithoutMemberDataKeepsTheTitleAndAFailedOneLowersTheIndicator) {
    vqJson row;
    ASSERT_TRUE(row.parse(R"({"user_id":1003,"title":1})"));
    vqNewOrganizationMemberInfo* member = vqNewOrganizationMemberInfo::create(&row);
    member->retain();
    // The cases run in order on one member, so title carries over from case to case and answers is
    // a running total.
    struct Case {
        std::string reply;
        int title;
        bool loaded;
        size_t answers;
    } const cases[] = {
        {R"({"result":0,"data":{}})", 1, true, 1},
        {R"({"result":0,"data":{"member_data":{"title":2}}})", 2, true, 2},
        {R"({"result":4,"msg":"later"})", 2, false, 2},
    };
    for (const Case& c : cases) {
        memberData = c.reply;
        const size_t asks = server.requestsTo(kMemberData).size();
        member->loadMemberData(requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone), nullptr);
        // The second call comes while the first read is under way: it sends no request, raises the
        // waiting count no further and adds no answer.
        member->loadMemberData(requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone), nullptr);
        EXPECT_EQ(vqClassMgrWaiting::Count(), 1) << "a read on its way is not repeated";
        // Waiting for an answer would not do here, as the refused read brings the requester none
        // and answers stays at 2.
        ASSERT_TRUE(harness.stepUntil([&] { return !member->isTitleLoading(); }));
        EXPECT_EQ(server.requestsTo(kMemberData).size(), asks + 1);
        EXPECT_EQ(vqClassMgrWaiting::Count(), 0) << c.reply;
        EXPECT_EQ(member->title, c.title) << c.reply;
        // After the refused read titleLoaded is false, though the title 2 from the read before it
        // is kept.
        EXPECT_EQ(member->titleLoaded, c.loaded) << c.reply;
        EXPECT_EQ(requester->answers.size(), c.answers) << c.reply;
    }
    member->release();
}

}  // namespace
