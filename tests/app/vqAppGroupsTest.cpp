#include "app/appgroups/vqAppGroups.h"

#include "app/agreements/vqAgreements.h"
#include "app/public/vqAppGroupInfo.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> idsOf(const std::vector<vqAppGroupInfo*>& groups) {
    std::vector<int> ids;
    for (vqAppGroupInfo* group : groups)
        ids.push_back(group->m_nGroupId);
    return ids;
}

TEST(AppGroupInfo, ReadsTheColourComponentsItIsGivenAndWritesWhatItReads) {
    struct Case {
        const char* color;
        int rgb[3];
    } cases[] = {
        {"10,20,30", {10, 20, 30}}, {"10,20", {10, 20, 255}}, {"", {255, 255, 255}}, {"x", {255, 255, 255}}};
    for (const Case& c : cases) {
        vqJson json;
        json.setString("color", c.color);
        vqAppGroupInfo group;
        group.ParseJson(&json);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(group.m_color[i], c.rgb[i]) << c.color;
    }
    vqJson stored;
    ASSERT_TRUE(
        stored.parse(R"({"groupID":4,"groupName":"Maths","color":"1,2","lock_num":2,"applist":[7,8]})"));
    vqAppGroupInfo group;
    group.ParseJson(&stored);
    group.RemoveApp(7);
    vqJson saved;
    group.SaveJson(&saved);
    std::string text;
    saved.toString(&text);
    EXPECT_EQ(text, R"({"groupID":4,"lock_num":2,"groupName":"Maths","color":"1,2,255","applist":[8]})");
}

class AppGroupsTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        agreements = new vqAgreements(sharedHost);
        groups = new vqAppGroups(sharedHost, *agreements);
    }
    void TearDown() override {
        groups->release();
        agreements->release();
        ZoneTestFixture::TearDown();
    }
    // The type-7 document whose all-groups list holds the given group ids.
    static std::string document(int version, const std::vector<int>& ids) {
        vqJson content;
        for (int id : ids) {
            auto* group = new vqJson();
            group->setInt("groupID", id);
            content.appendObjectToArray("grouplist", group, true);
        }
        auto* teacher = new vqJson();
        teacher->setInt("groupID", 90);
        content.appendObjectToArray("grouplist_teacher", teacher, true);
        std::string text;
        content.toString(&text);
        vqJson rule;
        rule.setInt("stype", 7);
        rule.setInt("sversion", version);
        rule.setStdString("strcontent", text);
        rule.setInt64("lastupdate", 0);
        std::string ruleText;
        rule.toString(&ruleText);
        return ruleText;
    }
    void cache(const std::string& rule, int64_t checked) {
        vqJson json;
        ASSERT_TRUE(json.parse(rule.c_str()));
        json.setInt64("lastupdate", checked);
        std::string text;
        json.toString(&text);
        home.writeFile("quillan/share/agreement/agreement7.json", text);
    }

    vqAgreements* agreements = nullptr;
    vqAppGroups* groups = nullptr;
};

TEST_F(AppGroupsTest, TheGroupsFollowTheVersionOfTheType7Document) {
    cache(document(2, {1, 2}), now);
    ASSERT_TRUE(groups->RequestAppGroups());
    EXPECT_EQ(idsOf(groups->AllGroups()), (std::vector<int>{1, 2}));
    EXPECT_EQ(idsOf(groups->TeacherGroups()), std::vector<int>{90});
    EXPECT_TRUE(groups->ManagerGroups().empty());

    // The same version is not applied again.
    cache(document(2, {5}), now);
    groups->LoadAppGroups(nullptr);
    EXPECT_EQ(idsOf(groups->AllGroups()), (std::vector<int>{1, 2}));

    // A due refresh brings a newer document, which is applied when it arrives.
    int changes = 0;
    struct Listener : cocos2d::CCObject {
        int* count;
        void on(int, void*, void*, void*) { ++*count; }
    } listener;
    listener.count = &changes;
    CGlobalEvent::AddListener(vqEvents::kAppGroupsChanged, 0, &listener,
                              (SEL_GlobalEventHandler)(&Listener::on), nullptr);
    cache(document(2, {1, 2}), now - 90000);
    replyAt("GET", "/rest/zonesign/getProtocolInfo.ashx", 200,
            "{\"result\":0,\"data\":" + document(3, {3}) + "}");
    groups->RequestAppGroups();
    ASSERT_TRUE(harness.stepUntil([&] { return changes == 1; }));
    CGlobalEvent::RemoveListenersOf(&listener);
    EXPECT_EQ(idsOf(groups->AllGroups()), std::vector<int>{3});
    EXPECT_EQ(server.requests().at(0).queryValue("type"), "7");
}

TEST_F(AppGroupsTest, MyAppsKeepTheRecommendedTypedAndOwnGroups) {
    vqJson appList;
    ASSERT_TRUE(appList.parse(R"({"recom":{"rec_name":"For you","app_ids":[4]},
        "type":[{"type_id":21,"type_name":"Maths","app_ids":[5,6]},7]})"));
    groups->LoadMyAppList(&appList);
    EXPECT_EQ(idsOf(groups->MyAppList()), (std::vector<int>{vqAppGroupInfo::kRecommendedId, 21}));
    EXPECT_EQ(groups->FindMyAppsGroup(), nullptr);
    EXPECT_FALSE(groups->SaveMyApps());

    groups->AddToMyApps(8);
    groups->AddToMyApps(9);
    groups->AddToMyApps(8);
    EXPECT_EQ(groups->FindMyAppsGroup()->m_appIds, (std::vector<int>{9, 8}));
    ASSERT_TRUE(groups->SaveMyApps());
    groups->LoadMyAppList(&appList);
    ASSERT_NE(groups->FindMyAppsGroup(), nullptr);
    EXPECT_EQ(groups->FindMyAppsGroup()->m_appIds, (std::vector<int>{9, 8}));
    EXPECT_EQ(groups->MyAppList().size(), 3u);
}

}  // namespace
