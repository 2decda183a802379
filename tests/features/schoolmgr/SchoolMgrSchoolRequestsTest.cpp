#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "tests/features/schoolmgr/SchoolMgrRequestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

class SchoolMgrSchoolRequests : public vqtest::SchoolMgrRequestFixture {
protected:
    void SetUp() override {
        SchoolMgrRequestFixture::SetUp();
        session.schoolZoneId = kSchool;
    }
    SEL_CallbackInfo answer() { return asker->callback(); }
    vqDepMgrInfo* organisation(int id, const std::vector<int>& users) {
        vqDepMgrInfo* record = vqDepMgrInfo::create();
        record->id = id;
        for (int user : users)
            record->members.push_back(vqUserInfo::create(user));
        return record;
    }
    // "METHOD path?query fields..." of the last request.
    std::string lastRequest() {
        std::vector<vqtest::RecordedRequest> sent = server.requests();
        if (sent.empty())
            return "";
        const vqtest::RecordedRequest& last = sent.back();
        std::string text = last.method + " " + last.path + (last.query.empty() ? "" : "?" + last.query);
        for (const auto& [name, value] : last.form)
            text += " " + name + "=" + value;
        return text;
    }
};

TEST_F(SchoolMgrSchoolRequests, EachRequestAsksItsPathWithItsFields) {
    auto* record = new vqSchoolInfo();
    struct Case {
        std::function<bool()> send;
        std::string request;
    } cases[] = {
        {[&] { return info->getSchoolInfoInto(502, asker, answer(), record); },
         "POST /platform/school/getschoolinfo zone_id=502"},
        {[&] { return info->getSchoolCountByArea(asker, answer(), {11, 12, 13}); },
         "GET /platform/school/getschoolcntbyarea?area_ids=[11,12,13]"},
        {[&] { return info->bindCenterSchool(501, 502, asker, answer()); },
         "POST /platform/school/bindcenterschool center_zone_id=501 zone_id=502"},
        {[&] { return info->unbindCenterSchool(502, asker, answer()); },
         "POST /platform/school/unbindcenterschool center_zone_id=501 zone_id=502"},
        {[&] { return info->getBannerInfo(44, 4401, 440106, 501, asker, answer(), record); },
         "GET /rest/zonegarden/getBannerInf.ashx?pro=44&city=4401&area=440106&sch=[501]&btype=0"},
        {[&] { return info->getAppList(asker, answer()); }, "POST /platform/userpower/getapplist"},
        {[&] { return info->getAdminList(2, 0, asker, answer()); },
         "POST /platform/userpower/getschooladminlist school=501"},
        {[&] { return info->getAdminList(1, 9001, asker, answer()); },
         "POST /platform/userpower/getbureauadminlist bureau=9001"},
        {[&] { return info->setManage(2, 1130, organisation(-5, {1003, 1001}), asker, answer()); },
         "POST /platform/userpower/setschoolmanage school=4294967291 appid=1130 userids=[1003,1001]"},
        {[&] { return info->cancelManage(2, -5, 1130, {1003}, asker, answer()); },
         "POST /platform/userpower/cancelschoolmanage school=-5 appid=1130 userids=[1003]"},
        {[&] { return info->cancelManage(1, 9001, 1138, {}, asker, answer()); },
         "POST /platform/userpower/cancelbureaumanage bureau=9001 appid=1138 userids=[]"},
        {[&] { return info->getSubBureaus(9001, asker, answer()); }, "POST /platform/bureau/getsubedus zone_id=9001"},
        {[&] { return info->getUserInfos({1003, 1001}, asker, answer()); },
         "POST /platform/userinfo/getuserinfos user_ids=[1003,1001]"},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.send()) << c.request;
        ASSERT_TRUE(answered(++count)) << c.request;
        EXPECT_EQ(c.request, lastRequest());
    }
    EXPECT_EQ(std::vector<int>({1003, 1001}), info->memberIds) << "setting administrators names who changed";
    EXPECT_FALSE(info->getUserInfos({}, asker, answer()));
    harness.steps(2);
    EXPECT_EQ(count, server.requests().size());
    record->release();
}

TEST_F(SchoolMgrSchoolRequests, UserDetailsUpdateTheMemberOfTheirIdWhateverTheirOrder) {
    reply("/platform/userinfo/getuserinfos",
          R"({"result":0,"data":{"user_infos":[{"id":1001,"name":"Wang"},{"id":1003,"name":"Zhao","login_name":"z"},
                                               {"id":1999,"name":"Stranger"},"x"]}})");
    ASSERT_TRUE(info->getUserInfos({1003, 1001}, asker, answer()));
    ASSERT_TRUE(answered(1));
    ASSERT_EQ(3u, info->members.size()) << "without members one record per entry";
    info->members.clear();
    for (int id : {1003, 1005, 1001})
        info->members.push_back(vqUserInfo::create(id));
    info->members[1]->name = "Kept";
    ASSERT_TRUE(info->getUserInfos({1003, 1005, 1001}, asker, answer()));
    ASSERT_TRUE(answered(2));
    std::vector<std::string> names;
    for (vqUserInfo* member : info->members)
        names.push_back(std::to_string(member->userId) + " " + member->name);
    EXPECT_EQ((std::vector<std::string>{"1003 Zhao", "1005 Kept", "1001 Wang"}), names);
}

TEST_F(SchoolMgrSchoolRequests, TheFirstBannerOfTheSchoolOrOfTheAreaFillsTheRecord) {
    struct Case {
        const char* what;
        int recordZone;
        std::string data;
        int status;
        std::string image;
    } cases[] = {
        {"the school's", 501,
         R"([{"schzone_id":0,"province":44,"city":4401,"county":440106,"img_name":"area"},
             {"schzone_id":501,"img_name":"school","banner_url":"https://s"}])",
         200, "school"},
        {"an area record skips school banners", 0,
         R"([{"schzone_id":501,"img_name":"school"},{"schzone_id":0,"province":44,"city":4401,"county":440106,"img_name":"area"}])",
         200, "area"},
        {"another school's only", 501, R"([{"schzone_id":502,"img_name":"other"}])", 200, ""},
        {"an area banner for a school record", 501,
         R"([{"schzone_id":0,"province":44,"city":4401,"county":440106,"img_name":"area"}])", 200, ""},
        {"no banner at all", 501, "[]", 400, ""},
        {"banners of the wrong type", 501, R"({"img_name":"x"})", 400, ""},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        server.on("GET", "/rest/zonegarden/getBannerInf.ashx", jsonReply(R"({"result":0,"data":)" + c.data + "}"));
        auto* record = new vqSchoolInfo();
        record->zoneId = c.recordZone;
        record->province = 44;
        record->city = 4401;
        record->county = 440106;
        ASSERT_TRUE(info->getBannerInfo(44, 4401, 440106, 501, asker, answer(), record));
        ASSERT_TRUE(answered(++count)) << c.what;
        EXPECT_EQ(c.status, asker->log->back().first) << c.what;
        EXPECT_EQ(c.image, record->bannerImageName) << c.what;
        EXPECT_EQ(reinterpret_cast<intptr_t>(record), asker->log->back().second) << "the record comes back";
        record->release();
    }
}

TEST_F(SchoolMgrSchoolRequests, CountsAppsAndAdministratorsReadTheirReplies) {
    server.on("GET", "/platform/school/getschoolcntbyarea",
              jsonReply(R"({"result":0,"data":{"area_schcnt":[{"area_id":11,"sch_cnt":4},{"area_id":12,"sch_cnt":0},3]}})"));
    ASSERT_TRUE(info->getSchoolCountByArea(asker, answer(), {11, 12}));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ((std::map<int, int>{{11, 4}, {12, 0}}), info->schoolCounts);
    reply("/platform/userpower/getapplist", R"({"result":0,"data":{"apps":[{"app_id":1130,"app_name":"S"},"x"]}})");
    ASSERT_TRUE(info->getAppList(asker, answer()));
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(2u, info->apps.size()) << "an element that is no object is an empty app";
    EXPECT_EQ(1130, info->apps[0]->appId);
    EXPECT_EQ(0, info->apps[1]->appId);
    reply("/platform/userpower/getapplist", R"({"result":0,"data":{}})");
    ASSERT_TRUE(info->getAppList(asker, answer()));
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(400, asker->log->back().first);
    reply("/platform/userpower/getschooladminlist", R"({"result":0,"data":{"admins":[1002],"appadmins":{"1130":[1003]}}})");
    ASSERT_TRUE(info->getAdminList(2, 0, asker, answer()));
    ASSERT_TRUE(answered(4));
    ASSERT_NE(nullptr, info->managers);
    EXPECT_EQ(1, info->managers->appAdminCount(1130));
    reply("/platform/userpower/getschooladminlist", R"({"result":0})");
    ASSERT_TRUE(info->getAdminList(2, 0, asker, answer()));
    ASSERT_TRUE(answered(5));
    EXPECT_EQ(400, asker->log->back().first);
    EXPECT_EQ(1, info->managers->appAdminCount(1130)) << "a failed reply keeps the administrators";
}

TEST_F(SchoolMgrSchoolRequests, AUserRecordReadsItsOwnDetailsAndOrganisation) {
    reply("/platform/userinfo/getuserinfo",
          R"({"result":0,"data":{"user_info":{"name":"Zhao Lan","login_name":"teacher.zhao","user_role":3}}})");
    vqUserInfo* user = vqUserInfo::create(1003);
    user->retain();
    ASSERT_TRUE(user->requestInfo(asker, answer(), reinterpret_cast<void*>(intptr_t{7})));
    harness.steps(3);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(std::make_pair(200, intptr_t{7}), asker->log->back());
    EXPECT_EQ("Zhao Lan", user->name);
    EXPECT_EQ(3, user->userRole);
    EXPECT_EQ("POST /platform/userinfo/getuserinfo user_id=1003", lastRequest());

    vqtest::CannedReply held = jsonReply(R"({"result":0,"data":{"school_info":{"name":"Quillan Demo School"},
                                                              "edu_info":{"name":"Bureau"}}})");
    held.holdUntilReleased = true;
    server.on("POST", "/platform/school/getteacherschoolinfo", held);
    ASSERT_TRUE(user->requestOrgInfo(2, asker, answer()));
    ASSERT_TRUE(server.waitForRequests(2));
    harness.steps(3);
    EXPECT_TRUE(dialogs.waitingShown) << "the running scene's own waiting box";
    EXPECT_EQ(0, vqClassMgrWaiting::Count()) << "outside the counted indicator";
    server.release();
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(std::make_pair(200, intptr_t{2}), asker->log->back());
    EXPECT_EQ("Quillan Demo School", user->orgName);
    EXPECT_FALSE(dialogs.waitingShown);
    reply("/platform/bureau/getmembereduinfo", R"({"result":0,"data":{"school_info":{"name":"School"}}})");
    ASSERT_TRUE(user->requestOrgInfo(1, asker, answer()));
    ASSERT_TRUE(answered(3));
    EXPECT_EQ("Quillan Demo School", user->orgName) << "a bureau's reply names the bureau in edu_info only";
    user->release();
}

}  // namespace
