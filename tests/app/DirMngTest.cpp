/*
 * Checks the folder and file paths that CDirMng derives from a root, a program name, a login
 * folder and a user id. Init must come first; login folder and user id can then be set in either
 * order, and paths that need a missing part stay empty.
 */
#include "app/start/CDirMng.h"

#include <gtest/gtest.h>

namespace {

TEST(DirMng, ComputesTheTreeUnderTheProgramsFolder) {
    // The two closing slashes of the root must collapse into one.
    CDirMng dirs("/data/root//", "vqstudent");
    // The global pointer is set by Init, not by the constructor.
    EXPECT_EQ(CDirMng::Get(), nullptr);
    ASSERT_TRUE(dirs.Init());
    EXPECT_EQ(CDirMng::Get(), &dirs);
    EXPECT_EQ(dirs.GetRoot(), "/data/root/vqstudent/");
    EXPECT_EQ(dirs.GetShare(), "/data/root/vqstudent/share/");
    EXPECT_EQ(dirs.GetDownload(), "/data/root/vqstudent/share/download/");
    EXPECT_EQ(dirs.GetGroup(), "/data/root/vqstudent/share/group/");
    EXPECT_EQ(dirs.GetAgreement(), "/data/root/vqstudent/share/agreement/");
    EXPECT_EQ(dirs.GetShareSettingsFile(), "/data/root/vqstudent/share/ShareSettings.json");
    EXPECT_EQ(dirs.GetShareAnalysisFile(), "/data/root/vqstudent/share/ShareAnalysis.json");
    EXPECT_EQ(dirs.GetIdListFile(), "/data/root/vqstudent/share/idlist.json");

    // The login folder has the program's own name here, so that name appears twice in the paths
    // below.
    ASSERT_TRUE(dirs.SetLoginFolder("vqstudent"));
    EXPECT_EQ(dirs.GetData(), "/data/root/vqstudent/vqstudent/data/");
    EXPECT_EQ(dirs.GetTmp(), "/data/root/vqstudent/vqstudent/tmp/");

    ASSERT_TRUE(dirs.SetUserId(1234));
    EXPECT_EQ(dirs.GetShareUser(), "/data/root/vqstudent/share/user/1234/");
    EXPECT_EQ(dirs.GetLoginUser(), "/data/root/vqstudent/vqstudent/user/1234/");
    EXPECT_EQ(dirs.GetUserSettingsFile(), "/data/root/vqstudent/share/user/1234/UserSettings.json");
}

TEST(DirMng, RefusesUserZeroAndFolderNamesThatLeaveTheRootAndHasNoLoginUserWithoutALoginFolder) {
    CDirMng early("/r", "p");
    EXPECT_FALSE(early.SetUserId(5));  // before Init
    ASSERT_TRUE(early.Init());
    ASSERT_TRUE(early.SetUserId(5));
    // A refused id leaves the earlier one in force, so the path below still ends in 5.
    EXPECT_FALSE(early.SetUserId(0));
    EXPECT_EQ(early.GetShareUser(), "/r/p/share/user/5/");
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b"}) {
        EXPECT_FALSE(early.SetLoginFolder(name)) << name;
    }
    EXPECT_FALSE(early.SetLoginFolder(nullptr));
    EXPECT_TRUE(early.GetData().empty());
    EXPECT_TRUE(early.GetLoginUser().empty());  // not a folder under the working folder

    // The user id set before the login folder is still used once the folder is there.
    ASSERT_TRUE(early.SetLoginFolder("p"));
    EXPECT_EQ(early.GetLoginUser(), "/r/p/p/user/5/");
}

}  // namespace
