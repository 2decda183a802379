#include "app/powers/vqPowers.h"

#include "app/powers/vqAppPrivilegeInfo.h"
#include "app/powers/vqOrganizePrivilegeInfo.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class PowersTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        // Area 0 holds every area; 110000 holds 110100.
        powers = std::make_unique<vqPowers>(sharedHost, [](int a, int b) {
            if (a == b)
                return 0;
            return a == 0 || (a == 110000 && b == 110100) ? 1 : 3;
        });
    }
    void TearDown() override {
        powers.reset();
        ZoneTestFixture::TearDown();
    }
    void loadApps(const std::string& data, int ver = 1) {
        vqJson json;
        ASSERT_TRUE(json.parse(("{\"ver\":" + std::to_string(ver) + ",\"data\":" + data + "}").c_str()));
        powers->AppPowers().Clear();
        powers->AppPowers().ParseJson(&json);
    }
    void loadOrganisation(const std::string& data) {
        vqJson json;
        ASSERT_TRUE(json.parse(("{\"ver\":1,\"data\":" + data + "}").c_str()));
        powers->OrganizePowers().ParseJson(&json);
    }
    static std::string item(int app, const std::string& areaText) {
        vqJson json;
        json.setInt("app_id", app);
        json.setString("area", areaText.c_str());
        std::string text;
        json.toString(&text);
        return text;
    }
    std::string appCache() { return "quillan/share/user/1001/appprivilegelist.json"; }
    // Answers the next app-power request and waits until the record took it.
    void answerAppPowers(int status, const std::string& body) {
        replyAt("GET", "/rest/app_power/power.ashx", status, body);
        ASSERT_TRUE(powers->AppPowers().Request());
        waitForEarlierReplies();
    }
    vqtest::RecordedRequest powerRequest() {
        std::vector<vqtest::RecordedRequest> all = server.requests();
        return all.at(all.size() - 2);
    }

    std::unique_ptr<vqPowers> powers;
};

TEST_F(PowersTest, OnlyAnEmptyAreaTextOrArrayGrantsEverywhere) {
    struct Case {
        std::string areaText;
        bool granted;
        std::vector<int> areas;
    } cases[] = {
        {"", true, {0}},
        {"[]", true, {0}},
        {"[110000,120000]", true, {110000, 120000}},
        {"[\"x\",5]", true, {5}},
        {"not json", false, {}},
        {"[\"x\"]", false, {}},
        {"{\"a\":[1]}", false, {}},
        {"[1],\"b\":[2]", false, {}},
        {"7", false, {}},
    };
    for (const Case& c : cases) {
        loadApps("[" + item(1005, c.areaText) + "]");
        std::vector<int> areas;
        EXPECT_EQ(powers->AppPowers().GetZonesOfApp(1005, &areas), c.granted) << c.areaText;
        EXPECT_EQ(areas, c.areas) << c.areaText;
        EXPECT_EQ(powers->HasAppPower(1005, -1, 0, true), c.granted) << c.areaText;
    }
}

TEST_F(PowersTest, TheLobbyItemAnswersForEveryApp) {
    loadApps("[" + item(1005, "[120000]") + "," + item(11, "[110000]") + "]");
    EXPECT_EQ(powers->GetFirstPowerZone(1005, true), 110000);
    EXPECT_EQ(powers->GetFirstPowerZone(4242, true), 110000);
    EXPECT_TRUE(powers->HasAppPower(4242, 110100, 0, true));
    EXPECT_FALSE(powers->HasAppPower(4242, 120000, 0, true));
    EXPECT_FALSE(powers->HasGlobalLobbyPower());

    loadApps("[" + item(11, "[]") + "]");
    EXPECT_TRUE(powers->HasGlobalLobbyPower());
    EXPECT_TRUE(powers->HasAppPower(4242, 120000, 0, true));
    loadApps("[]");
    EXPECT_EQ(powers->GetFirstPowerZone(4242, false), -1);
    EXPECT_FALSE(powers->HasAppPower(4242, -1, 0, false));
}

TEST_F(PowersTest, OrganisationPowersGrantPerSchoolAndAdministratorsHoldEveryApp) {
    loadOrganisation(R"({"admins":{"areas":[110000]},
        "manages":{"schoolapps":{"1234":[1005,1032],"x":[7],"0":[8]},"areaapps":{"130000":[1005]}}})");
    for (int app : {1005, 1032, 7, 8}) {
        std::vector<int> areas;
        EXPECT_TRUE(powers->OrganizePowers().GetZonesOfApp(app, &areas, nullptr, nullptr)) << app;
        EXPECT_EQ(areas.front(), 110000) << app;
    }
    EXPECT_TRUE(powers->HasAppPower(1005, -1, 1234, false));
    EXPECT_TRUE(powers->HasAppPower(1032, -1, 1234, false));
    EXPECT_FALSE(powers->HasAppPower(1005, -1, 1234, true));
    EXPECT_EQ(powers->GetFirstPowerSchool(1032), 1234);
    EXPECT_EQ(powers->GetFirstPowerSchool(7), -1);
    std::vector<int> areas, bureaus, schools;
    EXPECT_TRUE(powers->CollectPowerZones(1005, &areas, &bureaus, &schools, false));
    EXPECT_EQ(areas, (std::vector<int>{110000, 130000}));
    EXPECT_EQ(schools, std::vector<int>{1234});
}

TEST_F(PowersTest, OrderedInsertionEndsAndNeverDuplicatesWhateverCameBefore) {
    struct Case {
        std::vector<int> before;
        int id;
        std::vector<int> after;
    } cases[] = {
        {{}, 5, {5}},
        {{3, 9}, 1, {1, 3, 9}},
        {{3, 9}, 12, {3, 9, 12}},
        {{1, 4, 8, 20}, 9, {1, 4, 8, 9, 20}},
        {{1, 4, 8, 20}, 8, {1, 4, 8, 20}},
        {{30, 2, 50, 7}, 2, {30, 2, 50, 7}},
        {{30, 2, 50, 7}, 40, {30, 2, 50, 7, 40}},
        {{30, 2, 50, 7}, 1, {1, 30, 2, 50, 7}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids = c.before;
        vqOrganizePrivilegeInfo::InsertOrdered(&ids, c.id);
        EXPECT_EQ(ids, c.after) << c.id;
    }
}

TEST_F(PowersTest, ARepliedVersionReplacesTheCacheOnlyWhenItIsNew) {
    const std::string first = "{\"result\":0,\"ver\":4,\"data\":[" + item(1005, "[1]") + "]}";
    answerAppPowers(200, first);
    EXPECT_EQ(powers->AppPowers().GetVersion(), 4);
    const std::string stored = home.readFile(appCache());
    EXPECT_EQ(powerRequest().query, "ver=0&client_version=256");

    for (auto [status, body] : std::vector<std::pair<int, std::string>>{
             {200, "{\"result\":0,\"ver\":4,\"data\":[" + item(2000, "[2]") + "]}"},
             {200, "{\"result\":5,\"ver\":6,\"data\":[]}"},
             {500, "{\"result\":0,\"ver\":6,\"data\":[]}"},
             {200, "{\"ver\":6}"}}) {
        answerAppPowers(status, body);
        EXPECT_EQ(home.readFile(appCache()), stored) << body;
        EXPECT_TRUE(powers->AppPowers().FindEntry(1005)) << body;
        EXPECT_EQ(powerRequest().queryValue("ver"), "4");
    }

    answerAppPowers(200, "{\"code\":0,\"ver\":7,\"data\":[" + item(2000, "[2]") + "]}");
    EXPECT_FALSE(powers->AppPowers().FindEntry(1005));
    powers->LoadAppPrivileges();
    EXPECT_EQ(powers->AppPowers().GetVersion(), 7);
    EXPECT_TRUE(powers->AppPowers().FindEntry(2000));
}

// The next user never holds or stores the previous user's powers.
TEST_F(PowersTest, AReplyArrivingAfterTheUserChangedIsNeitherHeldNorStored) {
    replyAt("GET", "/rest/app_power/power.ashx", 200,
            "{\"result\":0,\"ver\":4,\"data\":[" + item(1005, "[1]") + "]}");
    ASSERT_TRUE(powers->AppPowers().Request());
    userId = 2002;
    waitForEarlierReplies();
    EXPECT_FALSE(powers->AppPowers().FindEntry(1005));
    EXPECT_EQ(powers->AppPowers().GetVersion(), 0);
    EXPECT_FALSE(std::filesystem::exists(home.dataRoot() / "share/user/2002/appprivilegelist.json"));
}

// A logout drops the leaving user's powers, and a reply still on its way for them is never applied.
TEST_F(PowersTest, ALogoutDropsThePowersAndTheRequestForThem) {
    loadApps("[" + item(11, "[]") + "]");
    loadOrganisation(R"({"admins":{"schools":[1234]}})");
    replyAt("GET", "/rest/app_power/power.ashx", 200,
            R"({"result":0,"ver":5,"data":[)" + item(11, "") + "]}");
    ASSERT_TRUE(powers->AppPowers().Request());
    powers->EndSession();
    EXPECT_FALSE(powers->HasGlobalLobbyPower());
    EXPECT_EQ(powers->GetFirstPowerSchool(1005), -1);
    waitForEarlierReplies();
    EXPECT_FALSE(powers->HasGlobalLobbyPower());
    EXPECT_EQ(powers->AppPowers().GetVersion(), 0);
    EXPECT_FALSE(std::filesystem::exists(home.root() / appCache()));
}

}  // namespace
