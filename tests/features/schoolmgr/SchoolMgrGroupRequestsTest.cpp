#include "app/public/vqSchoolMgrContext.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/features/schoolmgr/SchoolMgrRequestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kGroupMode = vqSchoolMgrInfo::kCustomGroupMode;
constexpr int kSchoolKind = vqSchoolMgrInfo::kSchoolKind;
constexpr const char* kCreatePath = "/platform/institutiongroup/createinstgroup";

// The group events the bus announced: "id group".
class GroupEvents : public cocos2d::CCObject {
public:
    GroupEvents() {
        for (int id : {vqEvents::kZoneListChanged, vqEvents::kMembersChanged})
            CGlobalEvent::AddListener(id, 0, this, globalevent_selector(GroupEvents::OnEvent), nullptr);
    }
    ~GroupEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int id, void* group, void*, void*) {
        fired.push_back(std::to_string(id) + " " + std::to_string(reinterpret_cast<intptr_t>(group)));
    }
    std::vector<std::string> fired;
};

class SchoolMgrGroupRequests : public vqtest::SchoolMgrRequestFixture {
protected:
    void SetUp() override {
        SchoolMgrRequestFixture::SetUp();
        session.schoolZoneId = kSchool;
        session.holding = true;
    }
    vqDepMgrInfo* group(const std::string& name, const std::vector<int>& memberIds) {
        vqDepMgrInfo* record = vqDepMgrInfo::create();
        record->name = name;
        record->id = kSchool;
        for (int id : memberIds)
            record->members.push_back(vqUserInfo::create(id));
        return record;
    }
    SEL_CallbackInfo answer() { return asker->callback(); }

    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingLoginServices login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    GroupEvents events;
};

TEST_F(SchoolMgrGroupRequests, EachGroupRequestPostsItsPathAndFields) {
    struct Case {
        const char* operation;
        std::function<bool()> send;
        std::vector<std::string> fields;
    } cases[] = {
        {"createinstgroup", [&] { return info->createDepartment(kSchoolKind, group("Chess", {1003, 1001}), asker, answer(), nullptr, kGroupMode); },
         {"inst_id=501", "inst_type=0", "owner=1003", "name=Chess"}},
        {"createinstgroup", [&] { return info->createDepartment(1, group("Alone", {}), asker, answer(), nullptr, kGroupMode); },
         {"inst_id=501", "inst_type=1", "owner=1002", "name=Alone"}},
        {"deleteinstgroup", [&] { return info->deleteDepartment(kSchoolKind, 77, "2468", asker, answer(), nullptr, kGroupMode); },
         {"inst_id=501", "inst_type=0", "group_id=77", "code=2468"}},
        {"setgroupname", [&] { return info->renameDepartment(kSchoolKind, 77, "Go", asker, answer(), nullptr, kGroupMode); },
         {"inst_id=501", "inst_type=0", "group_id=77", "name=Go"}},
        {"getgrouplist", [&] { return info->getDepartmentList(kSchoolKind, 0, 9, asker, answer(), nullptr, kGroupMode); },
         {"inst_id=501", "inst_type=0"}},
        {"getgrouplist", [&] { return info->getDepartmentList(kSchoolKind, 502, 9, asker, answer(), nullptr, kGroupMode); },
         {"inst_id=502", "inst_type=0"}},
        {"getgroupmemberlist", [&] { return info->getDepartmentMembers(kSchoolKind, asker, answer(), nullptr, 77, kGroupMode); },
         {"group_id=77", "page_index=0", "page_size=0"}},
        {"importgroupmembers", [&] { return info->importGroupMembers(kSchoolKind, 77, {"a\",\"b", "c\\d", "li"}, asker, answer()); },
         {"inst_id=501", "inst_type=0", "group_id=77", R"(login_names=["a\",\"b","c\\d","li"])"}},
        {"delgroupmembers", [&] { return info->deleteGroupMembers(kSchoolKind, 77, {1003, 1001}, asker, answer()); },
         {"inst_id=501", "inst_type=0", "group_id=77", "user_ids=[1003,1001]"}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        const std::string path = std::string("/platform/institutiongroup/") + c.operation;
        reply(path, R"({"result":5,"msg":"No"})");
        ASSERT_TRUE(c.send()) << c.operation;
        ASSERT_TRUE(answered(++count)) << c.operation;
        EXPECT_EQ(c.fields, formOf(path)) << c.operation;
    }
}

TEST_F(SchoolMgrGroupRequests, AnotherGroupModeSendsNothing) {
    EXPECT_FALSE(info->createDepartment(kSchoolKind, group("Chess", {}), asker, answer(), nullptr, 2));
    EXPECT_FALSE(info->deleteDepartment(kSchoolKind, 77, "1", asker, answer(), nullptr, 0));
    EXPECT_FALSE(info->renameDepartment(kSchoolKind, 77, "x", asker, answer(), nullptr, 3));
    EXPECT_FALSE(info->getDepartmentList(kSchoolKind, 0, 0, asker, answer(), nullptr, 2));
    EXPECT_FALSE(info->getDepartmentMembers(kSchoolKind, asker, answer(), nullptr, 77, 2));
    harness.steps(2);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(0, vqClassMgrWaiting::Count());
}

TEST_F(SchoolMgrGroupRequests, ACreationTheDeviceCheckHeldBackIsRepeatedAndThenAnnounced) {
    reply(kCreatePath, R"({"result":414000,"msg":"Prove the device"})");
    ASSERT_TRUE(info->createDepartment(kSchoolKind, group("Chess", {1003}), asker, answer(), nullptr, kGroupMode));
    ASSERT_TRUE(harness.stepUntil([&] { return !login.smsChecks.empty(); }));
    harness.steps(2);
    EXPECT_TRUE(asker->log->empty()) << "the page is not answered for this attempt";
    EXPECT_EQ(0, vqClassMgrWaiting::Count());
    login.PassSmsDeviceCheck();
    EXPECT_EQ(1u, dialogs.toasts.size());
    EXPECT_TRUE(shell.groupNotices.empty());

    reply(kCreatePath, R"({"result":0,"data":{"group_info":{"group_id":77,"name":"Chess","member_num":1}}})");
    ASSERT_TRUE(info->createDepartment(kSchoolKind, group("Chess", {1003}), asker, answer(), nullptr, kGroupMode));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(200, asker->log->back().first);
    ASSERT_EQ(1u, info->departments.size());
    EXPECT_EQ(77, info->departments[0]->id);
    EXPECT_EQ((std::vector<std::string>{"1009 77", "1010 77"}), events.fired);
    EXPECT_EQ((std::vector<std::string>{"1003 user 0 0", "77 zone 77 0"}), shell.groupNotices);
    EXPECT_EQ(1u, session.waiting.size()) << "the session's zone store reads the list again";
    session.answerAll();
}

TEST_F(SchoolMgrGroupRequests, ACreationThePlatformDidNotDescribeReloadsTheGroups) {
    info->departmentsLoaded = true;
    reply(kCreatePath, R"({"result":0,"data":{}})");
    ASSERT_TRUE(info->createDepartment(kSchoolKind, group("Chess", {}), asker, answer(), nullptr, kGroupMode));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(400, asker->log->back().first);
    EXPECT_FALSE(info->departmentsLoaded);
    EXPECT_EQ(std::vector<std::string>{"Something went wrong"}, dialogs.boxTexts());
    EXPECT_TRUE(shell.groupNotices.empty());
}

TEST_F(SchoolMgrGroupRequests, AfterADeletionTheNoticeGoesToTheGroupAlone) {
    reply("/platform/institutiongroup/delgroupmembers", R"({"result":0})");
    reply("/platform/institutiongroup/deleteinstgroup", R"({"result":0})");
    ASSERT_TRUE(info->deleteGroupMembers(kSchoolKind, 77, {1003, 1001}, asker, answer()));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ((std::vector<std::string>{"1003 user 0 0", "1001 user 0 0", "77 zone 77 0"}), shell.groupNotices);
    shell.groupNotices.clear();
    ASSERT_TRUE(info->deleteDepartment(kSchoolKind, 77, "2468", asker, answer(), nullptr, kGroupMode));
    ASSERT_TRUE(answered(2));
    EXPECT_TRUE(info->memberIds.empty());
    EXPECT_EQ((std::vector<std::string>{"77 zone 77 0"}), shell.groupNotices);
    EXPECT_EQ((std::vector<std::string>{"1010 77", "1009 77"}), events.fired);
    session.answerAll();
}

TEST_F(SchoolMgrGroupRequests, ListsAndMembersReadTheirEntries) {
    reply("/platform/institutiongroup/getgrouplist",
          R"({"result":0,"data":{"group_infos":[{"group_id":5,"name":"A","member_num":3},7,{"group_id":6}]}})");
    ASSERT_TRUE(info->getDepartmentList(kSchoolKind, 0, 0, asker, answer(), nullptr, kGroupMode));
    ASSERT_TRUE(answered(1));
    ASSERT_EQ(2u, info->departments.size());
    EXPECT_EQ(3, info->departments[0]->memberCount);
    EXPECT_TRUE(info->departmentsLoaded);
    reply("/platform/institutiongroup/getgroupmemberlist",
          R"({"result":0,"data":{"members":[{"user_id":1003,"name":"Zhao","busi_role":2},"x"]}})");
    ASSERT_TRUE(info->getDepartmentMembers(kSchoolKind, asker, answer(), nullptr, 5, kGroupMode));
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(2u, info->members.size()) << "an entry that is no object is an empty member";
    EXPECT_EQ(1003, info->members[0]->userId);
    EXPECT_EQ(2, info->members[0]->userRole);
    EXPECT_EQ(0, info->members[1]->userId);
    reply("/platform/institutiongroup/importgroupmembers",
          R"({"result":0,"data":{"results":[{"user_id":1003,"result":0},{"phone":"139","result":10301}]}})");
    ASSERT_TRUE(info->importGroupMembers(kSchoolKind, 5, {"li"}, asker, answer()));
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(2u, info->memberResults.size());
    EXPECT_TRUE(info->departments.empty()) << "an import empties the groups";
    info->clear();
    EXPECT_TRUE(info->members.empty());
    EXPECT_TRUE(info->memberResults.empty());
    EXPECT_FALSE(info->departmentsLoaded);
    session.answerAll();
}

TEST_F(SchoolMgrGroupRequests, AnExpiredVerificationAsksForACodeAgain) {
    vqSchoolMgrContext& context = vqSchoolMgrContext::getInstance();
    context.NeedsSmsVerification();
    context.RememberSmsCode("2468");
    context.GrantVerification(1800);
    ASSERT_FALSE(context.NeedsSmsVerification());
    reply("/platform/institutiongroup/deleteinstgroup", R"({"result":10002,"msg":"Verify again"})");
    ASSERT_TRUE(info->deleteDepartment(kSchoolKind, 77, "", asker, answer(), nullptr, kGroupMode));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(400, asker->log->back().first);
    EXPECT_TRUE(context.NeedsSmsVerification());
    EXPECT_TRUE(shell.groupNotices.empty());
}

}  // namespace
