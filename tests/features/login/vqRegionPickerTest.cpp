#include "features/login/registration/vqRegionPicker.h"

#include "app/public/CAreaInfo.h"
#include "engine/core/CCScene.h"
#include "testing/PickerRows.h"
#include "tests/features/login/LoginScreenFixture.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using logintest::json;

class RegionPicker : public logintest::LoginScreen {
protected:
    // The nation with one province, one city and one county, and a directly administered area beside them.
    void SetUp() override {
        CAreaInfo* nation = session.addArea(0, 0, "Nation");
        CAreaInfo* province = session.addArea(440000, 1, "Guangdong", nation);
        session.addArea(900000, 1, "Direct", nation, vqtest::FakeSessionData::Administration::Direct);
        CAreaInfo* city = session.addArea(440100, 2, "Guangzhou", province);
        session.addArea(440106, 3, "Tianhe", city);
        server.on("GET", "/rest/classes/schlist.ashx",
                  json(R"({"result":0,"data":{"total":3,"zone":[{"zone_id":501,"zone_name":"Hill School"},)"
                       R"({"zone_id":0,"zone_name":"Broken"},{"zone_id":501,"zone_name":"Hill School"},)"
                       R"(7,{"zone_id":502,"zone_name":""},{"zone_id":503,"zone_name":"Bay School"}]}})"));
        server.on("GET", "/rest/classes/classlist.ashx",
                  json(R"({"result":0,"data":[{"zone_id":602,"zone_name":"Junior 1, Class 2","grade":7,)"
                       R"("grade_name":"Junior 1"},{"zone_id":601,"zone_name":"Primary 3, Class 1","grade":3,)"
                       R"("grade_name":"Primary 3"},{"zone_id":603,"zone_name":"Primary 3, Class 2","grade":3}]})"));
        server.on("GET", "/rest/zone/601/all",
                  json(R"({"result":0,"zm":[{"user_id":1001,"uname":"Wang","role":1},)"
                       R"({"user_id":2001,"uname":"Pupil","role":3},{"user_id":1001,"uname":"Wang","role":1}]})"));
        ASSERT_NO_FATAL_FAILURE(launch());
        runScene();
        delegate = vqRegionPicker::create();
        delegate->retain();
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
        delegate->release();
    }
    vqPickerScene* open() {
        cocos2d::CCScene* scene = vqPickerScene::scene();
        auto* picker = scene ? static_cast<vqPickerScene*>(scene->getUserData()) : nullptr;
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return nullptr;
        picker->SetDelegate(delegate);
        harness.director().pushScene(scene);
        harness.advance(0.1f);
        return picker;
    }
    // Opens the node as its arrow does and waits for what the platform sends.
    void expand(vqPickerScene* picker, int level, int id) {
        ASSERT_TRUE(vqtest::OpenPickerNode(picker, level, id)) << level << " " << id;
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
    }
    std::vector<std::string> shown(vqPickerScene* picker) { return vqtest::PickerRowNames(picker); }

    // Over the session's real stores.
    vqtest::ScopedService<vqSessionDataServices> areasRegistered{session};
    vqRegionPicker* delegate = nullptr;
};

TEST_F(RegionPicker, WalksFromTheProvincesToTheTeachersOfAClassAskingThePlatformOncePerNode) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(shown(picker), std::vector<std::string>{"Guangdong"}) << "directly administered areas stay out";
    ASSERT_NO_FATAL_FAILURE(expand(picker, 1, 440000));
    ASSERT_NO_FATAL_FAILURE(expand(picker, 2, 440100));
    ASSERT_NO_FATAL_FAILURE(expand(picker, 3, 440106));
    const auto schools = server.requests();
    ASSERT_FALSE(schools.empty());
    EXPECT_EQ(schools.back().query, "p=1&size=1000&pro=440000&city=440100&county=440106");
    EXPECT_EQ(shown(picker), (std::vector<std::string>{"Guangdong", "Guangzhou", "Tianhe", "Hill School",
                                                       "Bay School"}))
        << "bad and repeated schools are left out, the rest of the reply still comes";

    ASSERT_NO_FATAL_FAILURE(expand(picker, 4, 501));
    EXPECT_EQ(server.requests().back().query, "zone_id=501");
    ASSERT_NO_FATAL_FAILURE(expand(picker, 5, 604));
    ASSERT_NO_FATAL_FAILURE(expand(picker, 6, 601));
    EXPECT_EQ(server.requests().back().query, "page=1&page_size=1000");
    EXPECT_EQ(shown(picker),
              (std::vector<std::string>{"Guangdong", "Guangzhou", "Tianhe", "Hill School", "Primary 3",
                                        "Primary 3, Class 1", "Wang", "Primary 3, Class 2", "Junior 1",
                                        "Bay School"}))
        << "grades in ascending order, each made from its first class; members of role 1 once";

    // A second picker over the same delegate: what was fetched comes without a request.
    const size_t asked = server.requests().size();
    harness.director().popScene();
    harness.steps(2);
    vqPickerScene* again = open();
    ASSERT_NE(again, nullptr);
    for (auto [level, id] : std::vector<std::pair<int, int>>{{1, 440000}, {2, 440100}, {3, 440106}, {4, 501},
                                                              {5, 604}, {6, 601}})
        ASSERT_NO_FATAL_FAILURE(expand(again, level, id));
    EXPECT_EQ(shown(again).size(), 10u);
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(RegionPicker, AReplyAfterThePickerWentOnlyFillsTheDelegatesTree) {
    vqPickerScene* picker = open();
    ASSERT_NE(picker, nullptr);
    ASSERT_NO_FATAL_FAILURE(expand(picker, 1, 440000));
    ASSERT_NO_FATAL_FAILURE(expand(picker, 2, 440100));
    vqPickerNode* county = picker->GetRoot()->Find(3, 440106);
    ASSERT_NE(county, nullptr);
    picker->Expand(county);
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.steps(2);
    vqPickerNode* own = delegate->GetTree()->Find(3, 440106);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->ChildCount(), 2u);
}

}  // namespace
