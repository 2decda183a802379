#include "features/homework_v1/scenes/CHomeWorkListScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqHomeworkOpenedAsApp.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HWListScene : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override { server.on("GET", "/hw2/list_hw.ashx", vqtest::jsonReply(R"({"result":0,"hw_array":[]})")); }
    void TearDown() override {
        g_hwOpenedAsApp = false;
        for (const char* name : {"special_class_id", "HWExtraInfo"})
            RemoveGlobalParam(name);
    }
    void signIn(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
        runScene();
    }
    static std::vector<std::string> TabsOf(CHomeWorkListScene* scene) {
        std::vector<std::string> titles;
        for (const CHomeWorkListScene::Tab& tab : scene->tabs)
            titles.push_back(tab.title);
        return titles;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
};

struct TabsCase {
    const char* who;
    vqtest::SessionUser user;
    int children;
    bool schoolRights;
    std::vector<std::string> tabs;
};

const TabsCase kTabsCases[] = {
    {"pupil", vqtest::SessionUser::pupil(40), 0, false, {"@hw_type_recv", "@hw_wrong1"}},
    {"parent", vqtest::SessionUser::parent(9), 1, false, {"@hw_type_recv_parent", "@hw_wrong1"}},
    {"parent without children", vqtest::SessionUser::parent(9), 0, false, {}},
    {"class teacher", vqtest::SessionUser::teacher(7).inClass(21), 0, false,
     {"@hw_type_send", "@hw_type_delaysend", "@hw_wrong_class"}},
    {"teacher with a child", vqtest::SessionUser::teacher(7).inClass(21), 1, false,
     {"@hw_type_send", "@hw_type_delaysend", "@hw_type_recv_parent", "@hw_wrong2", "@hw_wrong_class"}},
    {"school manager", vqtest::SessionUser::teacher(7).inSchool(300), 0, true,
     {"@labeltxt_notice_view_school", "@hw_wrong_school"}},
};

class HWListSceneTabs : public HWListScene, public ::testing::WithParamInterface<TabsCase> {};

TEST_P(HWListSceneTabs, OffersTheTabsOfTheUsersRole) {
    const TabsCase& c = GetParam();
    for (int i = 0; i < c.children; ++i)
        session.addFriend(40 + i, CFriendUserInfo::kRelModeClass);
    session.schoolZoneId = c.schoolRights ? 300 : 0;
    session.permissions["notice_mgr/send_notice"] = c.schoolRights ? 3 : 0;
    ASSERT_NO_FATAL_FAILURE(signIn(c.user));
    CHomeWorkListScene* scene = CHomeWorkListScene::create();
    ASSERT_NE(scene, nullptr) << c.who;
    EXPECT_EQ(TabsOf(scene), c.tabs) << c.who;
}

INSTANTIATE_TEST_SUITE_P(Users, HWListSceneTabs, ::testing::ValuesIn(kTabsCases));

TEST_F(HWListScene, AFilterGivesOneSentTabAndNoComposing) {
    g_hwOpenedAsApp = true;
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    CHomeWorkListScene* full = CHomeWorkListScene::create();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->buttonOrder, (std::vector<int>{CCommonScene::kSend, CCommonScene::kSearch}));

    SetGlobalParam("special_class_id", GlobalParamInt(12));
    CHomeWorkListScene* filtered = CHomeWorkListScene::create();
    ASSERT_NE(filtered, nullptr);
    EXPECT_EQ(TabsOf(filtered), std::vector<std::string>{"@hw_type_send"});
    EXPECT_EQ(filtered->classFilter, 12);
    EXPECT_TRUE(filtered->buttonOrder.empty());
}

TEST_F(HWListScene, ComposingIsOfferedOnlyWhenOpenedAsTheApp) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    CHomeWorkListScene* scene = CHomeWorkListScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->buttonOrder.empty());
}

TEST_F(HWListScene, ABookContextOpensOneBookAndAClassBookNeedsItsUser) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    struct Case {
        CHWWrongExtraInfo context;
        bool made;
        int type;
    } cases[] = {
        {CHWWrongExtraInfo(40, 6, "Own", false, 0), true, CHomeWorkListScene::kOwnWrongPage},
        {CHWWrongExtraInfo(21, 5, "Class", true, 0), true, CHomeWorkListScene::kZoneWrongPage},
        {CHWWrongExtraInfo(21, 5, "Class", false, 0), false, 0},
        {CHWWrongExtraInfo(21, 5, "Class", false, 40), true, CHomeWorkListScene::kClassWrongPage},
        {CHWWrongExtraInfo(3, 2, "Area", false, 0), true, CHomeWorkListScene::kAreaWrongPage},
    };
    for (Case& c : cases) {
        SetGlobalParam("HWExtraInfo", &c.context);
        CHomeWorkListScene* scene = CHomeWorkListScene::create();
        RemoveGlobalParam("HWExtraInfo");
        ASSERT_EQ(scene != nullptr, c.made) << c.context.areaType;
        if (scene == nullptr)
            continue;
        ASSERT_EQ(scene->tabs.size(), 1u);
        EXPECT_EQ(scene->tabs[0].type, c.type);
        EXPECT_EQ(scene->wrongContext.areaName, c.context.areaName);
    }
}

TEST_F(HWListScene, ASecondListSceneLeavesTheFirstOnesFlagInPlace) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::pupil(40)));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    CHomeWorkListScene* first = CHomeWorkListScene::create();
    cocos2d::CCScene* firstScene = cocos2d::CCScene::create();
    firstScene->addChild(first);
    director->pushScene(firstScene);
    harness.steps(2);
    EXPECT_EQ(GetGlobalParam("ForceUpdate"), &first->forceUpdate);

    CHomeWorkListScene* book = CHomeWorkListScene::create();
    cocos2d::CCScene* bookScene = cocos2d::CCScene::create();
    bookScene->addChild(book);
    director->pushScene(bookScene);
    harness.steps(2);
    EXPECT_EQ(GetGlobalParam("ForceUpdate"), &book->forceUpdate);
    director->popScene();
    harness.steps(3);
    EXPECT_EQ(GetGlobalParam("ForceUpdate"), &first->forceUpdate);
    director->popScene();
    harness.steps(3);
    EXPECT_EQ(GetGlobalParam("ForceUpdate"), nullptr);
}

}  // namespace
