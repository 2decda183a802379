#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsColumnHomeScene.h"
#include "features/news_channels/vqNewsChannelStartEditScene.h"
#include "runtime/vqAppFolderServices.h"
#include "tests/e2e/DemoChannelSettingsShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DemoNewsStartPicture : public vqtest::DemoChannelSettingsShell {
protected:
    // A picture the user picked, as the pick flow registers it.
    std::string Picked() {
        const std::filesystem::path source = std::filesystem::path(std::getenv("QUILLAN_HOME")) / "wide.png";
        const std::vector<std::uint8_t> png = enginetest::makePng(320, 180, [](int x, int y) {
            return enginetest::Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255};
        });
        std::ofstream(source, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::string name;
        int size = 0;
        EXPECT_TRUE(
            GetAppFolderServices().DupFileToDownloadDir(source.string(), &name, &size, "imfile", false));
        return name;
    }
};

// A picture picked for the wide screens goes up once and stands for every ratio of the channel's start
// picture, on the platform and in the home's record.
TEST_F(DemoNewsStartPicture, APickedPictureBecomesTheStartPictureOfEveryRatio) {
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqNewsChannelEditScene* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    tapNode(settings->FindControl("CheckBox_375"));
    tapNode(settings->FindControl("Button_16x9"));
    ASSERT_TRUE(settings->IsPickingStartPicture());
    // The menu was open; the pick flow closes it and hands back the picture.
    settings->OnReturnFile(Picked().c_str(), 320, 180);
    harness.steps(2);
    auto* start = running<vqNewsChannelStartEditScene>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->ViewOf(1), nullptr);
    ASSERT_NE(start->ViewOf(3), nullptr);
    tapNode(start->FindControl("Button_22_0"));
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return !dialogs.boxes.empty() && dialogs.boxes.back().text != "@msg_uploadingrsc" &&
               !dialogs.IsWaitingBoxShown();
    }));
    ASSERT_EQ(dialogs.boxes.back().text, "@msg_news_set_home_pic_success")
        << testing::PrintToString(dialogs.boxTexts());
    const std::string stored =
        platform.db().selectOne("SELECT first_image FROM news_channels WHERE channel_id = 7", {});
    vqJson text;
    ASSERT_TRUE(text.parse(stored.c_str())) << stored;
    const std::string file = text.getObject("16x9", false)->getString("file", "");
    EXPECT_EQ(file.rfind("imfile:", 0), 0u) << file;
    for (const char* ratio : {"4x3", "3x2"})
        EXPECT_EQ(text.getObject(ratio, false)->getString("file", ""), file) << ratio;
    EXPECT_EQ(vqNewsChannelEditScene::Record(7)->startImage, stored);
    const std::string digest = file.substr(file.find(':') + 1, file.rfind('.') - file.find(':') - 1);
    // One picture went up, in its reduced sizes.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(DISTINCT substr(object_key, 1, length(object_key) - 6)) "
                                      "FROM oss_objects WHERE instr(object_key, ?) > 0",
                                      {digest}),
              "1");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(running<vqNewsChannelEditScene>(), settings);

    // The channel's column home opens behind the new picture on this tall screen.
    cocos2d::CCScene* scene =
        vqNewsChannelScreens::columnHome(7, vqNewsColumnHomeScene::kChannelMode, -1, "Quillan");
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* columns = dynamic_cast<vqNewsColumnHomeScene*>(scene->getUserObject());
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(columns->StartPicture().IsUp());
}

}  // namespace
