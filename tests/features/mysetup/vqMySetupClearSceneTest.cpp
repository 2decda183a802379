/*
 * Runs the cache page against real files in the download folder: measuring, clearing, and what the
 * page says when it is shown again after a clear. Files are written before the page opens, because
 * measuring starts with it, and the tests then step frames until the sizes appear. Clearing passes
 * its outcome to the next page through global parameters, which outlive a scene. The last test
 * calls the clear directly, without a page.
 */
#include "features/mysetup/storage/vqMySetupClearScene.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "features/mysetup/vqMySetupScreens.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/content/CLCBaseChart.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr int kMe = 42;

class CachePage : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kMe, "Pip"))); }
    // Global parameters outlive the page, so they are removed here; otherwise a failed clear in
    // one test could change the message in the next.
    void TearDown() override {
        RemoveGlobalParam("clear_data_type");
        RemoveGlobalParam(vqMySetupClearScene::kClearFailedParam);
    }
    static fs::path inCache(const std::string& relative) { return fs::path(vqApp::GetDownloadDir()) / relative; }
    // The parent folders are made first because a stream does not create them. The temporary
    // stream closes at the end of its statement, so the full size is on disk before a page
    // measures it.
    static void writeCache(const std::string& relative, size_t bytes) {
        fs::create_directories(inCache(relative).parent_path());
        std::ofstream(inCache(relative), std::ios::binary) << std::string(bytes, 'x');
    }
    void open(bool afterClear) { ASSERT_NO_FATAL_FAILURE(push(vqMySetupClearScene::scene(afterClear))); }
    // The size label is hidden until measuring ends, so its appearance marks the end.
    void waitMeasured() {
        ASSERT_TRUE(harness.stepUntil([&] { return shown("Label_39"); }));
    }
    // The clear button's selected state means that clearing is not on offer, either while
    // measuring or with nothing left to clear.
    bool clearSelected() {
        auto* clear = dynamic_cast<CLCButton*>(named("Button_39"));
        return clear && clear->IsSelected();
    }
    // Looks for the chart by its type among the panel's direct children. The child array can be
    // null for a node without children.
    bool chartShown() {
        cocos2d::CCArray* children = named("Panel_29")->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (dynamic_cast<CLCBaseChart*>(children->objectAtIndex(i)))
                return true;
        return false;
    }
};

TEST_F(CachePage, MeasuresWhileTheSpinnerTurnsThenShowsTheSizes) {
    writeCache("http/a.bin", 1536);
    writeCache("imfile/b.bin", 512);
    open(false);
    EXPECT_TRUE(shown("Image_11"));
    EXPECT_EQ("Measuring...", textOf("Label_31_0"));
    EXPECT_TRUE(clearSelected()) << "no clearing while measuring";
    EXPECT_FALSE(shown("Label_39"));
    ASSERT_NO_FATAL_FAILURE(waitMeasured());
    EXPECT_FALSE(shown("Image_11"));
    EXPECT_FALSE(shown("Label_31_0"));
    // 1536 + 512 bytes make 2048, shown as 2.0KB, so both cache folders are counted.
    EXPECT_EQ("Cache 2.0KB", textOf("Label_31"));
    for (const char* size : {"Label_39", "Label_39_0", "Label_39_1"})
        EXPECT_NE(textOf(size).find('B'), std::string::npos) << size << ": " << textOf(size);
    EXPECT_TRUE(chartShown());
    EXPECT_FALSE(clearSelected()) << "opened from the settings: clearing is offered";
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

TEST_F(CachePage, APageClosedWhileMeasuringGetsNothing) {
    writeCache("http/a.bin", 10);
    open(false);
    // The page goes while its measuring may still be running; the frames below give a late result
    // time to arrive, and it must neither reach the closed page nor open a box.
    pop();
    for (int frame = 0; frame < 20; ++frame)
        harness.step();
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// Clearing signs out first, then empties the cache; the login screen shows the page again after the
// clear, which says the cache is gone only when it is.
TEST_F(CachePage, ClearingAsksSignsOutEmptiesTheCacheAndSaysSoAfterwards) {
    writeCache("http/a.bin", 10);
    writeCache("imfile/b.bin", 10);
    open(false);
    ASSERT_NO_FATAL_FAILURE(waitMeasured());
    tapLater("Button_39");
    ASSERT_EQ(std::vector<std::string>{"@msg_mysetup_is_clear_tempfile"}, dialogs.boxTexts());
    dialogs.press(vqtest::DialogAnswer::Cancel);
    EXPECT_TRUE(vqApp::IsLoggedIn());
    EXPECT_TRUE(fs::exists(inCache("http/a.bin")));
    // Cancel changed nothing, so the question can be asked again and answered with OK.
    tapLater("Button_39");
    dialogs.press(vqtest::DialogAnswer::Ok);
    EXPECT_FALSE(vqApp::IsLoggedIn());
    EXPECT_EQ(GetGlobalParam("clear_data_type"), GlobalParamInt(2));
    // No frames are stepped after OK: both folders must be gone by the time the answer returns.
    EXPECT_FALSE(fs::exists(inCache("http")));
    EXPECT_FALSE(fs::exists(inCache("imfile")));
    EXPECT_TRUE(fs::exists(vqApp::GetDownloadDir())) << "only the cache goes";

    dialogs.boxes.clear();
    vqMySetupScreens screens;
    // Opens the page the way it is shown after a clear. The button starts out selected and stays
    // so, since 0 bytes are measured.
    ASSERT_NO_FATAL_FAILURE(push(screens.CreateClearDataScene(1)));
    EXPECT_TRUE(clearSelected());
    ASSERT_NO_FATAL_FAILURE(waitMeasured());
    EXPECT_EQ("Cache 0.0KB", textOf("Label_31"));
    EXPECT_TRUE(clearSelected()) << "nothing left to clear";
    ASSERT_EQ(std::vector<std::string>{"@msg_mysetup_clear_file_finish"}, dialogs.boxTexts());
    EXPECT_NE(0, dialogs.boxes.back().flags & kMsgBoxSuccessIcon);
}

TEST_F(CachePage, ACacheThatCouldNotBeEmptiedIsNotReportedCleared) {
    writeCache("http/.kept/a.bin", 10);  // a hidden folder is never deleted
    open(false);
    ASSERT_NO_FATAL_FAILURE(waitMeasured());
    tapLater("Button_39");
    dialogs.press(vqtest::DialogAnswer::Ok);
    dialogs.boxes.clear();
    // The hidden folder kept its file, so the page opened after the clear must report the failure
    // and not the success text.
    ASSERT_NO_FATAL_FAILURE(push(vqMySetupClearScene::scene(true)));
    ASSERT_NO_FATAL_FAILURE(waitMeasured());
    ASSERT_EQ(std::vector<std::string>{"@msg_mysetup_clear_file_failed"}, dialogs.boxTexts());
    EXPECT_EQ(GetGlobalParam(vqMySetupClearScene::kClearFailedParam), nullptr) << "told once";
}

// A cache folder that is a link leads outside the data root: what it points to is never deleted.
TEST_F(CachePage, TheClearNeverDeletesThroughALinkOutOfTheDataRoot) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vq-outside-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path outside = pattern;
    std::ofstream(outside / "keep.bin") << "mine";
    fs::create_directories(vqApp::GetDownloadDir());
    fs::create_directory_symlink(outside, inCache("http"));
    // False tells the caller that the cache was not emptied; the file behind the link must still
    // be there.
    EXPECT_FALSE(vqMySetupClearScene::RemoveDownloadCache());
    EXPECT_TRUE(fs::exists(outside / "keep.bin"));
    // remove() on a link takes away the link and not its target. It goes first, so no dangling
    // link is left in the download folder.
    fs::remove(inCache("http"));
    fs::remove_all(outside);
}

}  // namespace
