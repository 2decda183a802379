/*
 * Signs in to the demo platform, opens a space's screen and follows files from its list to the
 * disk. A download starts from a row's action row, runs over the harness's steps, and ends when
 * the record in the transfer manager turns kTransferFinished. What reached the class space
 * directory is then compared byte for byte or by presence, and one test also reads the platform's
 * own counter and reopens the space. Everything that happens over time is awaited with
 * stepUntil(), so a check placed before its wait would read a half-done transfer.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "runtime/vqDialogServices.h"
#include "tests/e2e/DemoClassSpaceShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The class space of class 601 against the demo platform's file service, through the real screen, the
// transfer manager, the download cache and "transfer.json".
class DemoClassSpace : public vqtest::DemoClassSpaceShell {
protected:
    static std::vector<std::string> names(CClassSpaceScene* screen) {
        std::vector<std::string> shown;
        for (const CClassSpaceFileInfo& entry : screen->GetShownEntries())
            shown.push_back(entry.res_name);
        return shown;
    }
    // Gives "<missing>" when the file cannot be opened, so an absent file and an empty one fail
    // differently. Binary mode keeps the line ends as they are on disk.
    static std::string downloaded(const std::string& relative) {
        const std::filesystem::path path = std::filesystem::path(GetClassSpaceDir()) / relative;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return "<missing>";
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The row's action row must be open already, through ToggleActionRow(); with several
    // "download" controls the last row's wins. A failed assertion leaves only this helper, hence
    // the callers' ASSERT_NO_FATAL_FAILURE.
    void tapDownload(CClassSpaceScene* screen) {
        CLCBase* button = nullptr;
        for (CLCBase* row : rows(screen->GetListView())) {
            if (CLCBase* found = row->FindByName("download"))
                button = found;
        }
        ASSERT_NE(nullptr, button);
        button->event.Fire(CLCButton::kEventClicked, button, nullptr);
        harness.step();
    }
};

TEST_F(DemoClassSpace, ATeacherDownloadsAFolderTreeThatIsWholeOnDiskAfterReopening) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CClassSpaceScene* screen = openSpace(601);
    ASSERT_NE(nullptr, screen);
    // A teacher sees what the mask hides from pupils too.
    EXPECT_EQ((std::vector<std::string>{"Maths", "Teachers only", "Term plan.txt"}), names(screen));

    // Into a folder and back.
    screen->OnRowTapped(indexOf(screen, "Maths"));
    // All three conditions must hold in the same step, so the new folder id together with the
    // former folder's rows does not end the wait.
    ASSERT_TRUE(harness.stepUntil([&] {
        return screen->GetCurrentFolder().folder_id == 9101 && listed(screen) &&
               names(screen) == std::vector<std::string>{"Worksheets", "Sums.txt"};
    }));
    screen->OnBackClicked(nullptr, 0);
    ASSERT_TRUE(harness.stepUntil([&] {
        return screen->GetCurrentFolder().folder_id == 0 && listed(screen) && indexOf(screen, "Maths") == 0;
    }));

    // The whole tree of three levels, one file after the other.
    screen->ToggleActionRow(indexOf(screen, "Maths"));
    ASSERT_NO_FATAL_FAILURE(tapDownload(screen));
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    ASSERT_NE(nullptr, manager);
    // A folder download is one record in Folders() that holds its files; a single file, as in the
    // pupil's test, goes to Downloads() instead.
    ASSERT_TRUE(harness.stepUntil([&] {
        return manager->Folders().size() == 1u && manager->Folders().front()->state == kTransferFinished;
    }));
    // Each round adds two lines of 6 bytes, so the expected file is 40 * 12 = 480 bytes long.
    std::string sums;
    for (int i = 0; i < 40; ++i)
        sums += "1+1=2\n2+2=4\n";
    EXPECT_EQ(sums, downloaded("601/Maths/Sums.txt"));
    EXPECT_EQ("Monday: count to one hundred.\n", downloaded("601/Maths/Worksheets/Week 1/Monday.txt"));
    EXPECT_NE("<missing>", downloaded("601/Maths/Worksheets/Sheet A.txt"));
    ASSERT_TRUE(harness.stepUntil([&] {
        return platform.db().selectOne("SELECT downloads FROM skydrive_files WHERE res_id = ?",
                                       {std::string("cs601week")}) == "1";
    })) << "the platform counts each downloaded file";
    // Nothing may still be running when the space closes, as the reopened one is compared with
    // this settled state.
    ASSERT_TRUE(harness.stepUntil([&] { return manager->CountRunning() == 0; }));
    closeSpace(screen);

    // Reopened, the finished folder is still there, read back from "transfer.json".
    screen = openSpace(601);
    ASSERT_NE(nullptr, screen);
    manager = CClassSpaceManagement::Current();
    ASSERT_EQ(1u, manager->Folders().size());
    EXPECT_EQ(kTransferFinished, manager->Folders().front()->state);
    // The three files are the ones checked on disk above: Sums.txt, Sheet A.txt and Monday.txt,
    // one from each level.
    EXPECT_EQ(3u, manager->Folders().front()->files.size());
    closeSpace(screen);
}

// A profession space keeps its files as a class does: its members see them through the same screen.
TEST_F(DemoClassSpace, AProfessionSpacesMemberSeesItsFiles) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CClassSpaceScene* screen = openSpace(880001);
    ASSERT_NE(nullptr, screen);
    EXPECT_GE(indexOf(screen, "Open lessons"), 0);
    // The streamed message is evaluated only on failure, when there is at least one box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxTexts().front();
    closeSpace(screen);
}

TEST_F(DemoClassSpace, APupilSeesOnlyWhatTheMaskShowsAndDownloadsAFileIntoTheClassFolder) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    CClassSpaceScene* screen = openSpace(601);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ((std::vector<std::string>{"Maths", "Term plan.txt"}), names(screen));
    screen->ToggleActionRow(indexOf(screen, "Term plan.txt"));
    ASSERT_NO_FATAL_FAILURE(tapDownload(screen));
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    ASSERT_TRUE(harness.stepUntil([&] {
        return manager->Downloads().size() == 1u && manager->Downloads().front()->state == kTransferFinished;
    }));
    EXPECT_EQ("Term plan of class 601: numbers, shapes, measures.\n", downloaded("601/Term plan.txt"));
    closeSpace(screen);
}

}  // namespace
