#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/records/vqOrgUserInfo.h"
#include "features/organization/records/vqSchoolTeacherImportResultInfo.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/vqOrganizationTexts.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kFind = "/platform/school/organfinduser";
constexpr const char* kFindAgain = "/platform/school/organfinduseragain";
constexpr const char* kRole = "/platform/school/changeteacherrole";

std::string hits(int total, int count, int firstId = 100, const char* key = "key-1") {
    std::string users;
    for (int i = 0; i < count; ++i)
        users += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(firstId + i) +
                 R"(,"find_reason":4})";
    return R"({"result":0,"data":{"total":)" + std::to_string(total) + R"(,"find_key":")" + key +
           R"(","find_users":[)" + users + "]}}";
}

class OrgDataService : public vqtest::OrgFixture {
protected:
    void SetUp() override {
        start();
        session.holding = true;
        service = vqNewOrganizationMngData::create();
        service->retain();
        requester = new vqtest::Requester();
    }
    void TearDown() override {
        service->release();
        requester->release();
        OrgFixture::TearDown();
    }
    // A search (or next page) answered with the reply; waits for the requester's answer.
    void search(const std::string& reply, bool nextPage, bool append, const std::string& text = "li") {
        const size_t heard = requester->answers.size();
        const char* path = nextPage ? kFindAgain : kFind;
        server.on("POST", path, vqtest::jsonReply(reply));
        service->findUsers(0, text, service->findKey, nextPage, 20, requester,
                           (SEL_CallbackInfo)(&vqtest::Requester::onDone), append);
        harness.stepUntil([&] { return requester->answers.size() > heard; });
    }
    std::vector<int> foundIds() const {
        std::vector<int> ids;
        for (vqOrgUserInfo* user : service->foundUsers)
            ids.push_back(user->userId);
        return ids;
    }

    vqNewOrganizationMngData* service = nullptr;
    vqtest::Requester* requester = nullptr;
};

TEST_F(OrgDataService, SearchPagingCountsPagesFromTheFirstPageOnly) {
    struct Case {
        int total;
        int pages;
    } const cases[] = {{0, 0}, {1, 1}, {20, 1}, {21, 2}, {45, 3}, {-5, 0}, {2000000000, 100000000}};
    for (const Case& c : cases) {
        search(hits(c.total, 0), false, false);
        EXPECT_EQ(service->pageCount, c.pages) << c.total;
    }
    search(hits(45, 20), false, false);
    const std::vector<vqtest::RecordedRequest> asked = server.requestsTo(kFind);
    EXPECT_EQ(asked.back().formValue("school_id"), "501");
    EXPECT_EQ(asked.back().formValue("find_val"), "li");
    EXPECT_EQ(asked.back().formValue("start"), "0");
    EXPECT_EQ(asked.back().formValue("count"), "20");

    service->start += service->pageSize;
    ++service->currentPage;
    search(hits(99, 20, 200, "key-2"), true, true);
    EXPECT_EQ(service->pageCount, 3) << "a next page keeps the page count";
    EXPECT_EQ(service->findKey, "key-1") << "and the key";
    EXPECT_EQ(server.requestsTo(kFindAgain).back().formValue("find_key"), "key-1");
    EXPECT_EQ(server.requestsTo(kFindAgain).back().formValue("start"), "20");
    EXPECT_EQ(foundIds().size(), 40u);
}

TEST_F(OrgDataService, ANewSearchEmptiesTheHitsEvenWhenItFails) {
    search(hits(3, 3), false, false);
    ASSERT_EQ(foundIds().size(), 3u);
    search(R"({"result":7,"msg":"busy"})", false, false);
    EXPECT_TRUE(foundIds().empty());
    EXPECT_EQ(requester->answers.back(), 400);
}

TEST_F(OrgDataService, AReplyOfAnEarlierSearchChangesNothing) {
    // The first search's reply waits until the second one was answered.
    server.on("POST", kFind, [](const vqtest::RecordedRequest& request) {
        return vqtest::jsonReply(request.formValue("find_val") == "old" ? hits(60, 2, 900, "old-key")
                                                                        : hits(5, 1, 100, "new-key"));
    });
    service->findUsers(0, "old", "", false, 20, requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone),
                       false);
    service->findUsers(0, "new", "", false, 20, requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone),
                       false);
    ASSERT_TRUE(waitForRequests(kFind, 2));
    harness.stepUntil([&] { return !requester->answers.empty(); });
    harness.steps(5);
    EXPECT_EQ(requester->answers.size(), 1u) << "only the newer search answers";
    EXPECT_EQ(foundIds(), std::vector<int>{100});
    EXPECT_EQ(service->findKey, "new-key");
    EXPECT_EQ(service->pageCount, 1);
}

TEST_F(OrgDataService, TheMemberListSplitsRoleHoldersFromTheOthersInReplyOrder) {
    server.on("POST", "/platform/school/getorganmemberlist",
              vqtest::jsonReply(R"({"result":0,"data":{"total":9,"memberlist":[{"user_id":1,"role":256},
                 {"user_id":2,"role":32},{"user_id":3,"role":64},"odd",{"user_id":4,"role":2048},{"user_id":5,"role":1024}]}})"));
    service->loadOrganMemberList(0, requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone));
    harness.stepUntil([&] { return !requester->answers.empty(); });
    EXPECT_EQ(requester->answers.back(), 200);
    EXPECT_EQ(foundIds(), (std::vector<int>{1, 3, 5}));
    std::vector<int> others;
    for (vqOrgUserInfo* user : service->otherMembers)
        others.push_back(user->userId);
    EXPECT_EQ(others, (std::vector<int>{2, 4}));
    EXPECT_EQ(service->memberTotal, 9);
    EXPECT_EQ(formValue("/platform/school/getorganmemberlist", "count"), "-1");
}

TEST_F(OrgDataService, DepartmentMembersSendTheIdsAndHandTheNewTreeOn) {
    const std::string renamed =
        R"({"titles":{},"num":1,"root":{"id":501,"subs":[{"id":11,"name":"Office of teaching"}]}})";
    server.on("POST", "/platform/school/setdepartmentmembers",
              [&](const vqtest::RecordedRequest&) { return vqtest::jsonReply(definitionReply(renamed)); });
    struct Case {
        std::vector<int> ids;
        const char* sent;
    } const cases[] = {{{}, "[]"}, {{1002}, "[1002]"}, {{1001, 1003}, "[1001,1003]"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        service->setDepartmentMembers(11, cases[i].ids, requester,
                                      (SEL_CallbackInfo)(&vqtest::Requester::onDone));
        harness.stepUntil([&] { return requester->answers.size() > i; });
        EXPECT_EQ(formValue("/platform/school/setdepartmentmembers", "user_ids", i), cases[i].sent);
        EXPECT_EQ(requester->answers.back(), 200);
    }
    vqSessionDepartment department;
    ASSERT_TRUE(GetSessionInfoServices().FindDepartment(11, &department));
    EXPECT_EQ(department.name, "Office of teaching");
    EXPECT_FALSE(GetSessionInfoServices().FindDepartment(13, &department)) << "replace mode drops the others";

    server.on("POST", "/platform/school/setdepartmentmembers", vqtest::jsonReply(R"({"result":0})"));
    service->setDepartmentMembers(11, {}, requester, (SEL_CallbackInfo)(&vqtest::Requester::onDone));
    harness.stepUntil([&] { return requester->answers.size() > std::size(cases); });
    EXPECT_EQ(requester->answers.back(), 400) << "no data, no tree";
}

TEST_F(OrgDataService, ARoleChangeCountsAsDoneOnlyForResultZero) {
    struct Case {
        std::string reply;
        int status;
        int expected;
        bool smsCheck;
    } const cases[] = {
        {R"({"result":0})", 200, 200, false},
        {R"({"code":0})", 200, 200, false},
        {R"({"result":3,"msg":"not allowed"})", 200, 400, false},
        {"not json", 200, 400, false},
        {"", 500, 400, false},
        {R"({"result":414000})", 200, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server.on("POST", kRole, vqtest::jsonReply(c.reply, c.status));
        const size_t asked = server.requestsTo(kRole).size();
        const size_t heard = requester->answers.size();
        const size_t checks = loginServices.smsChecks.size();
        ASSERT_TRUE(service->changeTeacherRole(1003, 2, requester,
                                               (SEL_CallbackInfo)(&vqtest::Requester::onDone), nullptr));
        EXPECT_EQ(vqClassMgrWaiting::Count(), 1);
        ASSERT_TRUE(waitForRequests(kRole, asked + 1));
        harness.stepUntil([&] { return vqClassMgrWaiting::Count() == 0; });
        harness.steps(2);
        EXPECT_EQ(vqClassMgrWaiting::Count(), 0) << "the indicator comes down on every answer";
        if (c.expected < 0) {
            EXPECT_EQ(requester->answers.size(), heard);
        } else {
            ASSERT_EQ(requester->answers.size(), heard + 1);
            EXPECT_EQ(requester->answers.back(), c.expected);
        }
        EXPECT_EQ(loginServices.smsChecks.size(), checks + (c.smsCheck ? 1 : 0));
    }
    const vqtest::RecordedRequest sent = server.requestsTo(kRole).front();
    EXPECT_EQ(sent.formValue("user_id"), "1003");
    EXPECT_EQ(sent.formValue("zone_id"), "501");
    EXPECT_EQ(sent.formValue("school_role"), "2");
    loginServices.PassSmsDeviceCheck();
    EXPECT_EQ(dialogs.toastTexts().back(), "Confirmed, repeat it");
}

TEST_F(OrgDataService, ANewGroupIsAnnouncedToItsMembersAndIntoTheGroup) {
    vqtest::RecordingGlobalEvents zonesChanged(vqEvents::kZoneListChanged);
    vqtest::RecordingGlobalEvents membersChanged(vqEvents::kMembersChanged);
    server.on("POST", "/platform/school/createdepartgroup",
              vqtest::jsonReply(R"({"result":0,"data":{"group_id":7700}})"));
    service->createDepartmentGroup(11, {1001, 1003}, requester,
                                   (SEL_CallbackInfo)(&vqtest::Requester::onDone));
    harness.stepUntil([&] { return !requester->answers.empty(); });
    EXPECT_EQ(requester->answers.back(), 200);
    EXPECT_EQ(formValue("/platform/school/createdepartgroup", "branch"), "0");
    EXPECT_EQ(formValue("/platform/school/createdepartgroup", "depart_id"), "11");
    EXPECT_EQ(zonesChanged.values, std::vector<intptr_t>{7700});
    EXPECT_EQ(membersChanged.values, std::vector<intptr_t>{7700});
    EXPECT_EQ(shell.groupNotices,
              (std::vector<std::string>{"1001 user 0 0", "1003 user 0 0", "7700 zone 7700 0"}));
    EXPECT_EQ(session.waiting.size(), 1u) << "the zone list is read again";
    EXPECT_EQ(service->newGroupId, 7700);
}

TEST_F(OrgDataService, ChangedGroupsAreEachNotifiedThenTheZonesReadAgain) {
    vqtest::RecordingGlobalEvents zonesChanged(vqEvents::kZoneListChanged);
    service->pendingMembers = {1001};
    service->notifyGroupsChanged({7, 9});
    EXPECT_EQ(zonesChanged.values, (std::vector<intptr_t>{7, 9}));
    EXPECT_EQ(shell.groupNotices, (std::vector<std::string>{"7 zone 7 0", "9 zone 9 0"}));
    EXPECT_TRUE(service->pendingMembers.empty());
    EXPECT_EQ(session.waiting.size(), 1u) << "the zone list is read again";
}

TEST_F(OrgDataService, TextHelpersFollowTheirRules) {
    struct Digits {
        const char* text;
        bool digits;
    } const digits[] = {
        {"", true}, {"123", true}, {"12a", false}, {"\xef\xbc\x91\xef\xbc\x92", false}, {"1 2", false}};
    for (const Digits& c : digits)
        EXPECT_EQ(vqIsAllDigits(c.text), c.digits) << c.text;

    struct Reason {
        int bits;
        const char* label;
    } const reasons[] = {{0x0, ""},
                         {0x1, "Phone: "},
                         {0x6, "Login: "},
                         {0x30, "Department: "},
                         {0x20, "Sub-department"},
                         {0x180, "Mail: "},
                         {0x200, ""}};
    for (const Reason& c : reasons) {
        std::string label = "stale";
        EXPECT_TRUE(vqGetFindReasonLabel(c.bits, &label));
        EXPECT_EQ(label, c.label) << c.bits;
    }

    GetSessionInfoServices().LoadOrganDefine(tree, false);
    CLCText* title = CLCText::create();
    EXPECT_FALSE(vqShowTitleName(nullptr, 1));
    EXPECT_TRUE(vqShowTitleName(title, 1));
    EXPECT_EQ(title->text, "Principal");
    EXPECT_TRUE(vqShowTitleName(title, 99));
    EXPECT_EQ(title->text, "No title");
    EXPECT_EQ(vqSchoolTeacherImportResultInfo::create(nullptr), nullptr);
}

}  // namespace
