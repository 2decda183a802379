#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqManagerMngInfo.h"
#include "features/schoolmgr/public/vqMemberResult.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqUserInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

void Name(vqUserInfo* user, const std::string& name, const std::string& loginName = "") {
    user->name = name;
    user->loginName = loginName;
}

TEST(UserInfoSearch, MatchesLoginNameNameOrPinyinInitials) {
    struct Case {
        std::string name;
        std::string loginName;
        std::string text;
        bool matches;
    } cases[] = {
        {"张三", "teacher.li", "ZS", true},   {"张三", "teacher.li", "zs", true},
        {"张三", "teacher.li", "ZL", false},  {"Wang Fang", "", "fang", true},
        {"Wang Fang", "", "WF", false},       {"李明", "teacher.li", "LI", true},
        {"李明", "13900001002", "1002", true}, {"", "", "", true},
    };
    for (const Case& c : cases) {
        vqUserInfo user;
        Name(&user, c.name, c.loginName);
        EXPECT_EQ(c.matches, user.matches(c.text)) << c.name << " / " << c.text;
    }
}

TEST(UserInfoOrder, DigitsFirstThenByInitialAndCodePageBytes) {
    std::vector<std::string> names = {"张三", "1班长", "Zoe", "阿明", "★Star", "赵六", "安静"};
    std::vector<std::unique_ptr<vqUserInfo>> users;
    std::vector<vqUserInfo*> sorted;
    for (const std::string& name : names) {
        users.push_back(std::make_unique<vqUserInfo>());
        Name(users.back().get(), name);
        sorted.push_back(users.back().get());
    }
    std::sort(sorted.begin(), sorted.end(), [](vqUserInfo* a, vqUserInfo* b) { return a->compare(b) < 0; });
    std::vector<std::string> order;
    for (vqUserInfo* user : sorted)
        order.push_back(user->name);
    EXPECT_EQ((std::vector<std::string>{"1班长", "阿明", "安静", "Zoe", "张三", "赵六", "★Star"}), order);
    EXPECT_EQ(1, users[0]->compare(nullptr));
}

TEST(UserInfoParse, FullAndBriefRecordsReadTheirKeys) {
    auto json = Json(R"({"id":7,"login_name":"li","name":"Li","user_role":3,"gender":2})");
    vqUserInfo full;
    ASSERT_TRUE(full.parse(json.get()));
    EXPECT_EQ(7, full.userId);
    EXPECT_EQ(2, full.gender);
    vqUserInfo brief;
    brief.gender = 9;
    ASSERT_TRUE(brief.parseBrief(json.get()));
    EXPECT_EQ("li", brief.loginName);
    EXPECT_EQ(3, brief.userRole);
    EXPECT_EQ(9, brief.gender) << "the brief parse leaves the gender";
    EXPECT_FALSE(full.parse(nullptr));
}

TEST(ManagerMngInfoParse, AdministratorsOfTheOrganisationAndOfEachApp) {
    vqManagerMngInfo info;
    ASSERT_TRUE(info.parse(Json(R"({"admins":[1,"2",3.5,4],"appadmins":{"1130":[5,6],"x":[7],"1144":"8",
                                     "99999999999":[9],"1005":[],"":[10]}})")
                               .get()));
    EXPECT_EQ((std::vector<int>{1, 4}), info.admins);
    EXPECT_EQ(2, info.appAdminCount(1130));
    EXPECT_EQ(0, info.appAdminCount(1144));
    EXPECT_EQ(0, info.appAdminCount(1005));
    EXPECT_EQ(0, info.appAdminCount(2000));
    EXPECT_EQ(0, info.appAdminCount(0)) << "an empty key names no app";
    EXPECT_EQ(0u, info.appAdmins.count(2000)) << "asking makes no entry";
    info.buildUsers(1130);
    std::vector<int> users;
    for (vqUserInfo* user : info.users)
        users.push_back(user->userId);
    EXPECT_EQ((std::vector<int>{1, 4, 5, 6}), users);
    info.buildUsers(2000);
    EXPECT_EQ(2u, info.users.size());
    ASSERT_TRUE(info.parse(Json(R"({"appadmins":[1]})").get()));
    EXPECT_TRUE(info.admins.empty());
    EXPECT_TRUE(info.appAdmins.empty());
    EXPECT_TRUE(info.users.empty());
    EXPECT_FALSE(info.parse(nullptr));
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

TEST(DepartmentParse, EachKindReadsItsOwnKeys) {
    auto json = Json(R"({"id":1,"group_id":2,"zone_id":3,"name":"N","parent_id":4,"org_id":5,"members":6,
                         "member_num":7,"member_count":8,"area":{"province":44,"city":4401,"county":440106}})");
    vqSchoolDepartmentInfo department, group, bureau;
    ASSERT_TRUE(department.parseDepartment(json.get()));
    ASSERT_TRUE(group.parseGroup(json.get()));
    ASSERT_TRUE(bureau.parseChildBureau(json.get()));
    EXPECT_EQ((std::vector<int>{1, 4, 5, 6, 0}),
              (std::vector<int>{department.id, department.parentId, department.orgId, department.memberCount,
                                department.county}));
    EXPECT_EQ((std::vector<int>{2, 7, 0}), (std::vector<int>{group.id, group.memberCount, group.parentId}));
    EXPECT_EQ((std::vector<int>{3, 8, 440106}), (std::vector<int>{bureau.id, bureau.memberCount, bureau.county}));
    EXPECT_FALSE(department.parseDepartment(nullptr));
    EXPECT_TRUE(bureau.parseChildBureau(nullptr));
}

TEST(MemberResultParse, NullMakesNoRecord) {
    EXPECT_EQ(nullptr, vqMemberResult::create(nullptr));
    auto json = Json(R"({"user_id":4,"phone":"139","result":10301,"msg":"Not yours"})");
    vqMemberResult* result = vqMemberResult::create(json.get());
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(10301, result->result);
    EXPECT_EQ("Not yours", result->message);
    vqAuthInfo app;
    EXPECT_FALSE(app.parse(nullptr));
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace
