/*
 * Signs a manager in, opens the news channel home as an app and checks its rows, its manager and
 * audit flags and what a tap on a channel asks for. The fixture replaces the shared column home
 * hook with a lambda that logs its arguments in opened and returns an empty scene, so the request
 * can be checked without the real screen. Rows are read afresh from the list at each call, so a
 * test has to wait until the list has filled before it compares titles.
 */
#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoNewsChannels : public vqtest::DemoNoticesShell {
protected:
    DemoNewsChannels() {
        // The title expected in the last row but one comes from this text.
        installTextTables(R"({"RscStrings":{"education_news_quillan":"Quillan education news"}})");
        // The lambda captures this, so the destructor has to clear the hook before another test
        // could call into a dead fixture. Channel 7 in mode 1 is logged as "7 1 Quillan Demo
        // School"; the third number is left out of the log.
        vqNewsChannelScreens::columnHome = [this](int channel, int mode, int, const std::string& title) {
            opened.push_back(std::to_string(channel) + " " + std::to_string(mode) + " " + title);
            return cocos2d::CCScene::create();
        };
    }
    ~DemoNewsChannels() override { vqNewsChannelScreens::columnHome = nullptr; }
    std::vector<CLCBase*> Cells(vqNewsHomeScene* home) {
        auto* list = dynamic_cast<CLCListView*>(home->FindControl("ListView_43"));
        return list ? rows(list->listView) : std::vector<CLCBase*>();
    }
    // A row without the label gives "" and keeps its place, so the size still counts rows.
    std::vector<std::string> Titles(vqNewsHomeScene* home) {
        std::vector<std::string> titles;
        for (CLCBase* cell : Cells(home)) {
            auto* text = dynamic_cast<CLCText*>(cell ? cell->FindByName("Label_34") : nullptr);
            titles.push_back(text ? text->text : "");
        }
        return titles;
    }
    CLCBase* Cell(vqNewsHomeScene* home, const std::string& title) {
        for (CLCBase* cell : Cells(home)) {
            auto* text = dynamic_cast<CLCText*>(cell ? cell->FindByName("Label_34") : nullptr);
            if (text && text->text == title)
                return cell;
        }
        return nullptr;
    }

    std::vector<std::string> opened;
    vqAppEntryRegistration channels{vqNewsHomeScene::kAppId, vqNewsHomeScene::sceneFromApp};
};

// The channel's manager opens app 1065: the followed channels in area order, the channels still being
// built and the dot of the article waiting for audit; a channel
// opens its column home, and the home is there again when the user comes back.
TEST_F(DemoNewsChannels, AManagerOpensAChannelFromTheHome) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_NE(openApp(vqNewsHomeScene::kAppId), nullptr);
    auto* home = running<vqNewsHomeScene>();
    ASSERT_NE(home, nullptr);
    // Two followed channels, the two being built for the school and its areas, the footer.
    ASSERT_TRUE(harness.stepUntil([&] { return Titles(home).size() >= 5; }));
    const std::vector<std::string> titles = Titles(home);
    // The size check above keeps both iterators and the index from the end in range.
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 2),
              (std::vector<std::string>{"City education bureau", "Quillan Demo School"}));
    EXPECT_EQ(titles[titles.size() - 2], "Quillan education news");
    EXPECT_TRUE(home->IsManager());
    EXPECT_TRUE(home->IsAuditPending());
    EXPECT_TRUE(home->FindControl("Image_shgl")->isVisible());

    tapNode(Cell(home, "Quillan Demo School"));
    EXPECT_EQ(opened, std::vector<std::string>{"7 1 Quillan Demo School"});
    harness.director().popScene();
    // Comparing pointers shows that the same home came back, not a new one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewsHomeScene>() == home; }));
    EXPECT_EQ(Titles(home), titles);
}

}  // namespace
