#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelsRegistration.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/CURI.h"
#include "testing/ListRows.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoNewsChannelReading : public vqtest::DemoNoticesShell {
protected:
    DemoNewsChannelReading() { installTextTables(R"({"RscStrings":{"news_source":"Source: %s"}})"); }
    std::vector<CLCBase*> Rows(CEasyScene* screen, const char* list) {
        auto* view = dynamic_cast<CLCListView*>(screen->FindControl(list));
        return vqtest::ListRowControls(view);
    }
    static std::string TextOf(CLCBase* row, const char* name) {
        auto* text = dynamic_cast<CLCText*>(row ? row->FindByName(name) : nullptr);
        return text ? text->text : "";
    }
    CLCBase* RowNamed(CEasyScene* screen, const char* list, const char* label, const std::string& text) {
        for (CLCBase* row : Rows(screen, list))
            if (TextOf(row, label) == text)
                return row;
        return nullptr;
    }
    const vqNewsChannelInfo* Channel(vqNewsHomeScene* home, int id) {
        for (const vqNewsChannelInfo& channel : home->Channels())
            if (channel.channelId == id)
                return &channel;
        return nullptr;
    }

    vqNewsChannelsRegistration channels;
};

// The school's channel opens on its first column, an article opens with its header and body, and coming back
// to the home hides the channel's new mark.
TEST_F(DemoNewsChannelReading, AChannelOpensItsArticlesAndTheHomeForgetsItsMark) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsHomeScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return RowNamed(home, "ListView_43", "Label_34", "Quillan Demo School") != nullptr; }));
    ASSERT_TRUE(Channel(home, 7)->hasNew);
    tapNode(RowNamed(home, "ListView_43", "Label_34", "Quillan Demo School"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsColumnHomeScene>() != nullptr; }));
    auto* columns = running<vqNewsColumnHomeScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return columns->GetPagesLoaded() == 1; }));
    EXPECT_EQ(columns->TabColumns(), (std::vector<int>{71, 72, 73}));
    std::vector<std::string> titles;
    for (CLCBase* row : Rows(columns, "ListView_43"))
        titles.push_back(TextOf(row, "Label_34"));
    EXPECT_EQ(titles, (std::vector<std::string>{"New lunch menu", "Spring sports day"}));

    tapNode(RowNamed(columns, "ListView_43", "Label_34", "New lunch menu"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsDetailsScene>() != nullptr; }));
    auto* detail = running<vqNewsDetailsScene>();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return RowNamed(detail, "ListView_38", "Label_85", "Quillan Demo School-Campus life"); }));
    EXPECT_NE(RowNamed(detail, "ListView_38", "Label_93", "Source: Canteen office"), nullptr);
    EXPECT_TRUE(home->isNewsRead("cn-106"));
    // App 1065's comment options come with the platform's comment configuration.
    vqJson* comments = GetSessionDataServices().GetCommentConfig(vqNewsHomeScene::kAppId);
    ASSERT_NE(comments, nullptr);
    EXPECT_NE(comments->getObject("config", false), nullptr);
    EXPECT_EQ(detail->GetNews().readCount, 31);

    tapNode(detail->FindControl("Button_back"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsColumnHomeScene>() == columns; }));
    tapNode(columns->FindControl("Button_back"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsHomeScene>() == home; }));
    EXPECT_FALSE(Channel(home, 7)->hasNew);
}

// A link naming an article opens it alone; its back leaves the app.
TEST_F(DemoNewsChannelReading, AnArticleLinkOpensTheArticleAloneAndBackLeaves) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* root = harness.director().getRunningScene();
    CURI params("vqapp://x?newsid=cn-106&title=Lunch");
    vqAppEntry entry;
    entry.appId = vqNewsHomeScene::kAppId;
    entry.params = &params;
    cocos2d::CCScene* scene = vqNewsHomeScene::sceneFromApp(entry);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* detail = running<vqNewsDetailsScene>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return RowNamed(detail, "ListView_38", "Label_85", "Quillan Demo School-Campus life"); }));
    EXPECT_EQ(vqNewsHomeScene::Registered(), nullptr);
    tapNode(detail->FindControl("Button_back"));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == root; }));
}

}  // namespace
