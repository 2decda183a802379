#include "features/teaching_resources/older/CRscShow.h"

#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/popups/CEditScoreBox.h"
#include "ui/widgets/popups/CPopNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
constexpr int kOther = 7002;
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_show_rscname":"resource","rsc_show_score1":"Score this %s"},)"
    R"("MsgStrings":{"app_noscore":"Choose stars first","rsc_delete_successed":"Deleted"}})";

int64_t g_now = 1'700'000'000;
int64_t PinnedNow() {
    return g_now;
}

// Each action answers its own counter, so that a reply read as another action's shows.
vqtest::CannedReply ActionReply(const vqtest::RecordedRequest& request) {
    const std::string action = request.queryValue("action");
    const std::string total = action == "2" ? "4" : action == "3" ? "11" : action == "4" ? "3" : "7";
    return vqtest::JsonReply(R"({"result":0,"total":)" + total + R"(,"data":16})");
}

class OlderViewerScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        vq_set_now_source(PinnedNow);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe), kTexts));
        server.on("GET", "/rest/hwtemplate/hwaction.ashx", ActionReply);
        server.on("GET", "/rest/hwtemplate/scored.ashx", vqtest::JsonReply(R"({"result":0,"scored":0})"));
        server.on("GET", "/rest/hwtemplate/removetemplate.ashx", vqtest::JsonReply(R"({"result":0})"));
        record = CRscInfo::create();
        record->retain();
        record->template_id = 41;
        record->template_type = 16 | 256;
        record->author = kOther;
        record->title = "Fractions";
        record->content = R"({"jiaoan":{"docs":[]},"zuoye":{"item_array":[]}})";
    }
    void TearDown() override {
        for (const char* name : {"RscGotoNext", "RscRef", "RscInfo"})
            RemoveGlobalParam(name);
        record->release();
        vq_set_now_source(nullptr);
    }

    // The viewer pushed over a base scene, its first entry's requests answered.
    CRscShow* open(int showType = 0) {
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam("RscInfo", record);
        if (showType != 0)
            SetGlobalParam("RscShowType", GlobalParamInt(showType));
        CRscShow* viewer = CRscShow::create();
        EXPECT_NE(viewer, nullptr);
        if (!viewer)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(viewer);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        EXPECT_TRUE(harness.stepUntil(
            [&] { return record->cnt_view == 11 && record->scoredState == CRscInfo::kNotScored; }));
        return viewer;
    }
    // Leaves the base scene the viewer was opened over, the record as the list had it.
    void backToStart() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        record->cnt_view = 0;
        record->scoredState = CRscInfo::kScoreUnknown;
    }
    bool showing(CRscShow* viewer) {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running && running->getChildrenCount() > 0 &&
               running->getChildren()->objectAtIndex(0) == viewer;
    }
    std::vector<std::string> actionsSent() {
        std::vector<std::string> sent;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == "/rest/hwtemplate/hwaction.ashx")
                sent.push_back(request.queryValue("action") + "/" + request.queryValue("cancel") + "/" +
                               request.queryValue("score"));
        }
        return sent;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    CRscInfo* record = nullptr;
};

TEST_F(OlderViewerScreen, WithoutARecordThereIsNoViewer) {
    RemoveGlobalParam("RscInfo");
    EXPECT_EQ(CRscShow::create(), nullptr);
}

// The selector lists the kinds held in their fixed order and starts on the kinds asked for.
TEST_F(OlderViewerScreen, TheKindSelectorListsTheKindsHeldAndStartsOnTheAskedOnes) {
    struct Case {
        int type;
        int showType;
        std::vector<int> items;
        std::vector<bool> selected;
    } cases[] = {
        {16, 0, {}, {}}, {256 | 16, 0, {16, 256}, {true, true}}, {256 | 16, 256, {16, 256}, {false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        record->template_type = c.type;
        CRscShow* viewer = open(c.showType);
        ASSERT_NE(viewer, nullptr);
        CLCSwitchs* selector = viewer->GetKindSwitch();
        std::vector<int> items;
        std::vector<bool> selected;
        for (int i = 0; selector && i < selector->GetItemCount(); ++i) {
            items.push_back(selector->GetItemValue(i));
            selected.push_back(selector->GetItem(i)->selected);
        }
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(selected, c.selected);
        RemoveGlobalParam("RscShowType");
        cocos2d::CCDirector::sharedDirector()->popScene();
        backToStart();
    }
}

// A favourite's reply sets the state it asked for, whatever reply came before; four stars send 8; a second
// use sends nothing.
TEST_F(OlderViewerScreen, EachActionSendsItsCodeAndItsReplySetsOnlyItsOwnCounter) {
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    record->is_collect = true;
    viewer->SendAction(CRscShow::kFavourite, 0, true);
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_collect == 4; }));
    EXPECT_FALSE(record->is_collect);
    EXPECT_EQ(record->cnt_view, 11);
    viewer->ShowScoreBox();
    ASSERT_NE(viewer->GetScoreBox(), nullptr);
    viewer->GetScoreBox()->score = 4;
    viewer->OnScoreBoxEvent(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}),
                            nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return record->scoredState == CRscInfo::kScored; }));
    EXPECT_EQ(record->cnt_score, 3);
    EXPECT_EQ(record->sum_score, 16);
    viewer->SendAction(CRscShow::kUse, 0, false);
    ASSERT_TRUE(harness.stepUntil([&] { return record->is_buy; }));
    EXPECT_TRUE(viewer->SendAction(CRscShow::kUse, 0, false));
    harness.step();
    EXPECT_EQ(actionsSent(), (std::vector<std::string>{"3//", "2/1/", "4//8", "5//"}));
}

TEST_F(OlderViewerScreen, AScoreWithoutStarsIsRefusedAndTheBoxStays) {
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->ShowScoreBox();
    viewer->OnScoreBoxEvent(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{CPopNode::kButtonOk}),
                            nullptr, nullptr);
    EXPECT_EQ(dialogs.boxTexts().back(), "Choose stars first");
    EXPECT_FALSE(viewer->GetScoreBox()->IsClosed());
    EXPECT_EQ(actionsSent().size(), 1u);
}

// Leaving after more than five seconds an unscored resource of another author asks for a score first.
TEST_F(OlderViewerScreen, LeavingAsksForAScoreOnlyAfterFiveSecondsOnAnotherAuthorsResource) {
    struct Case {
        const char* what;
        int seconds;
        int author;
        bool picking;
        bool asks;
    } cases[] = {{"a long look", 6, kOther, false, true},
                 {"a short look", 3, kOther, false, false},
                 {"the author", 6, kMe, false, false},
                 {"picking parts", 6, kOther, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->author = c.author;
        if (c.picking)
            SetGlobalParam("RscRef", record);
        CRscShow* viewer = open();
        ASSERT_NE(viewer, nullptr);
        g_now += c.seconds;
        viewer->OnBackButton(nullptr, 0);
        harness.step();
        const bool stayed = showing(viewer);
        EXPECT_EQ(stayed, c.asks);
        if (stayed) {
            ASSERT_NE(viewer->GetScoreBox(), nullptr);
            viewer->OnScoreBoxEvent(CPopNode::kButtonEvent,
                                    reinterpret_cast<void*>(intptr_t{CPopNode::kButtonCancel}), nullptr,
                                    nullptr);
            harness.step();
        }
        EXPECT_FALSE(showing(viewer));
        RemoveGlobalParam("RscRef");
        backToStart();
    }
}

TEST_F(OlderViewerScreen, NextAndDeleteTellTheOpenerWhichRecordFollows) {
    CRscShow* viewer = open();
    ASSERT_NE(viewer, nullptr);
    viewer->OnNextButton(nullptr, 2);
    EXPECT_EQ(GetGlobalParam("RscGotoNext"), GlobalParamInt(41));
    harness.step();
    RemoveGlobalParam("RscGotoNext");
    backToStart();
    record->author = kMe;
    viewer = open();
    ASSERT_NE(viewer, nullptr);
    const auto items = viewer->MenuItems();
    ASSERT_NE(std::find_if(items.begin(), items.end(),
                           [](const auto& item) { return item.first == CRscShow::kMenuDelete; }),
              items.end());
    viewer->RunMenuItem(CRscShow::kMenuDelete);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return record->removed; }));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "Deleted");
    dialogs.press(vqtest::DialogAnswer::Ok);
    EXPECT_EQ(GetGlobalParam("RscGotoNext"), GlobalParamInt(-41));
    harness.step();
    EXPECT_FALSE(showing(viewer));
}

}  // namespace
