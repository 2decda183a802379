/*
 * Checks how the area tree is built from a JSON file, when a newer list is fetched, and what
 * look-ups return meanwhile. GetArea drives it all: it reads the file when no tree is in memory
 * and asks the server when the file is missing or older than the wanted version. A fetched list
 * replaces the file, but a tree already in memory stays until ReleaseTree drops it. Clock, home
 * folder and server belong to the fixture.
 */
#include "app/areas/vqAreaList.h"

#include "app/public/CAreaInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqTextTables.h"
#include "tests/app/ZoneTestFixture.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string areaJson(int id, int level, int province, int city, const std::string& name) {
    return "{\"area_id\":" + std::to_string(id) + ",\"area_type\":" + std::to_string(level) +
           ",\"province_id\":" + std::to_string(province) + ",\"city_id\":" + std::to_string(city) +
           ",\"area_name\":\"" + name + "\"}";
}

// 20 provinces of 10 cities of 20 counties each (4,220 areas), plus a county whose city is missing.
std::string areaList(int version) {
    // Ids encode the position: p * 10000, plus c * 100, plus k, so 200517 is county 17 of city 5
    // in province 20. City 10 of province 1 is 11000, which leaves 10950 and 10999 free for the
    // lost county.
    std::string text = "{\"version\":" + std::to_string(version) + ",\"data\":[";
    for (int p = 1; p <= 20; ++p) {
        const int province = p * 10000;
        text += areaJson(province, 1, province, 0, "P" + std::to_string(p)) + ",";
        for (int c = 1; c <= 10; ++c) {
            const int city = province + c * 100;
            text += areaJson(city, 2, province, city, "C" + std::to_string(c)) + ",";
            for (int k = 1; k <= 20; ++k)
                text += areaJson(city + k, 3, province, city, "K" + std::to_string(k)) + ",";
        }
    }
    // The closing string "x" is no area object; the reader has to pass over it and keep the rest
    // of the list.
    return text + areaJson(10999, 3, 10000, 10950, "Lost") + ",\"x\"]}";
}

class AreaListTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"common_zhishu":"Direct","labeltxt_common_national":"Nation"}})");
        vqSetTextTables(std::move(tables));
        // The wanted version is read through the lambda at call time. The text tables have to be
        // in place before the tree is built, as the root takes its name from them.
        areas = new vqAreaList(sharedHost, [this] { return areaVersion; });
    }
    void TearDown() override {
        areas->release();
        vqSetTextTables(nullptr);
        ZoneTestFixture::TearDown();
    }
    const char* file() { return "quillan/share/arealist.json"; }
    void answer(int status, const std::string& body) {
        replyAt("GET", "/rest/area/areainfo.ashx", status, body);
    }

    vqAreaList* areas = nullptr;
    int areaVersion = 3;
};

TEST_F(AreaListTest, BuildsTheTreeFromTheFileAndFindsAreasById) {
    home.writeFile(file(), areaList(3));
    EXPECT_EQ(areas->GetArea(-5), nullptr);
    CAreaInfo* root = areas->GetArea(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_strName, "Nation");
    EXPECT_EQ(root->Children().size(), 20u);
    CAreaInfo* county = areas->GetArea(200517);
    ASSERT_NE(county, nullptr);
    EXPECT_EQ(county->GetFullName(), "P20C5K17");
    // Seen from the object called, 1 means the argument lies below it, 2 that it lies above, and 3
    // that both share a parent.
    EXPECT_EQ(areas->GetArea(200000)->GetRelation(*county), 1);
    EXPECT_EQ(county->GetRelation(*areas->GetArea(200500)), 2);
    EXPECT_EQ(county->GetRelation(*areas->GetArea(200518)), 3);
    CAreaInfo* lost = areas->GetArea(10999);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->Parent(), nullptr);
    EXPECT_EQ(areas->GetArea(10998), nullptr);
    // File and wanted version are both 3, so no request may go out.
    harness.steps(2);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AreaListTest, AStaleFileServesWhileTheNewOneIsFetched) {
    home.writeFile(file(), areaList(2));
    const std::string fresh = "{\"version\":3,\"data\":[" + areaJson(990000, 1, 990000, 0, "New") + "]}";
    answer(200, fresh);
    EXPECT_NE(areas->GetArea(200517), nullptr);
    EXPECT_TRUE(areas->IsRequesting());
    waitForEarlierReplies();
    EXPECT_EQ(home.readFile(file()), fresh);
    EXPECT_EQ(areas->GetArea(990000), nullptr);
    // So far the reply has changed the file alone; dropping the tree makes the next look-up read
    // it.
    areas->ReleaseTree();
    EXPECT_NE(areas->GetArea(990000), nullptr);
    EXPECT_EQ(areas->GetArea(200517), nullptr);
    EXPECT_EQ(server.requests().size(), 2u);
}

// A list the server cannot give is not asked for at every look-up.
TEST_F(AreaListTest, AnUnusableReplyKeepsTheFileAndWaitsLongerBeforeAskingAgain) {
    home.writeFile(file(), areaList(2));
    const std::string before = home.readFile(file());
    // The clock offsets add up to 0, 59, 60, 179 and 180. Three requests fit a wait of 60 after
    // the first failure and 120 after the second.
    struct Step {
        int64_t advance;
        const char* body;
        size_t requests;
    } steps[] = {{0, R"({"result":0})", 1},
                 {59, "{}", 1},
                 {1, R"({"result":4,"data":[]})", 2},
                 {119, "x", 2},
                 {1, "x", 3}};
    for (const Step& step : steps) {
        now += step.advance;
        answer(200, step.body);
        areas->ReleaseTree();
        EXPECT_NE(areas->GetArea(200517), nullptr);
        waitForEarlierReplies();
        EXPECT_EQ(home.readFile(file()), before) << step.body;
    }
    size_t asked = 0;
    // The server records requests to other paths too, so the list's own are picked out.
    for (const vqtest::RecordedRequest& request : server.requests())
        asked += request.path == "/rest/area/areainfo.ashx";
    EXPECT_EQ(asked, 3u);
}

TEST_F(AreaListTest, WithoutAFileNothingIsFoundAndALogoutEndsTheWait) {
    answer(200, areaList(3));
    EXPECT_EQ(areas->GetArea(0), nullptr);
    EXPECT_TRUE(areas->IsRequesting());
    EXPECT_EQ(areas->GetArea(0), nullptr);
    areas->EndSession();
    EXPECT_FALSE(areas->IsRequesting());
}

}  // namespace
