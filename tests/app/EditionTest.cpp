// What differs between the student and the parent program: the identity of the application object and
// the apps the dispatcher opens.
#include "app/shell/AppDelegate.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "os/UserFolders.h"
#include "platform/win/vqBrowserProfile.h"
#include "testing/ShellAppFixture.h"
#include "testing/ShellDispatchFixture.h"
#include "testing/StudentShellApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

TEST(EditionIdentity, EachProgramAnswersWithItsOwnIdentity) {
    struct Case {
        const char* program;
        std::unique_ptr<AppDelegate> app;
        const char* packageId;
        const char* scheme;
        const char* dataFolder;
        const char* userDefaults;
        int clientType;
        const char* expandedLink;
    } cases[] = {
        {"student", std::make_unique<vqtest::StudentShellApp>(), "dar.od.vqshell.student", "vqstudent",
         "vqstudent", "vqstudent.xml", 2, "vqstudent://lobby?u=0"},
        {"parent", std::make_unique<AppDelegate>(), "dar.od.vqshell", "vqshell", "vqdata", "UserDefault.xml",
         0, "vqshell://lobby?u=0"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.program);
        AppDelegate& app = *c.app;
        EXPECT_STREQ(app.GetAppIdentifier(), c.packageId);
        EXPECT_STREQ(app.GetAppShortName(), c.scheme);
        EXPECT_STREQ(app.GetDataFolderName(), c.dataFolder);
        EXPECT_STREQ(app.GetUserDefaultFileName(), c.userDefaults);
        EXPECT_EQ(app.GetClientType(), c.clientType);
        EXPECT_EQ(app.GetPackageIdOfApp("vqshell"), c.packageId)
            << "the own scheme names the running program";
        EXPECT_EQ(app.GetPackageIdOfApp("vqstudent"), "dar.od.vqshell.student");
    }
}

// Started, each program takes the generic "vqshell://" of a link as its own scheme: the student program
// rewrites it, the parent program leaves it as it is.
class LaunchedEdition : public vqtest::ShellAppFixture<>, public ::testing::WithParamInterface<Edition> {
protected:
    LaunchedEdition() : ShellAppFixture(GetParam() == Edition::Parent ? "vqdata" : "vqstudent") {}
    vqEdition::ScopedForTest edition{GetParam()};
};

TEST_P(LaunchedEdition, OwnLinksTakeTheProgramsScheme) {
    const bool parent = GetParam() == Edition::Parent;
    startApp(parent ? std::make_unique<AppDelegate>() : std::make_unique<vqtest::StudentShellApp>());
    std::string link = "vqshell://lobby?u=%userid%";
    app->ExpandUriText(link);
    EXPECT_EQ(link, parent ? "vqshell://lobby?u=0" : "vqstudent://lobby?u=0");
    EXPECT_TRUE(app->IsOwnAppURI(parent ? "vqshell://x" : "vqstudent://x"));
    EXPECT_FALSE(app->IsOwnAppURI(parent ? "vqstudent://x" : "vqshell://x"));
}

// Pages asking the local server learn the running program's identity, and never reach its own browser
// profile, which is kept apart from the other program's.
TEST_P(LaunchedEdition, TheLocalServerNamesTheProgramAndDeniesItsOwnBrowserProfile) {
    const bool parent = GetParam() == Edition::Parent;
    startApp(parent ? std::make_unique<AppDelegate>() : std::make_unique<vqtest::StudentShellApp>());
    const vqLocalServerPlaces places = appServices.GetLocalServerPlaces();
    vqJson info;
    ASSERT_TRUE(info.parse(places.appInfo.c_str())) << places.appInfo;
    EXPECT_STREQ(info.getString("bundle", ""), parent ? "dar.od.vqshell" : "dar.od.vqshell.student");
    EXPECT_STREQ(info.getString("scheme", ""), parent ? "vqshell" : "vqstudent");
    const std::string profile =
        (os::UserFolders::dataRoot() / (parent ? "vqdata_cef3" : "vqshell_cef3")).string();
    EXPECT_EQ(vqBrowserProfileFolder(), profile);
    EXPECT_NE(std::find(places.deniedPaths.begin(), places.deniedPaths.end(), profile),
              places.deniedPaths.end());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, LaunchedEdition, ::testing::Values(Edition::Student, Edition::Parent));

TEST(EditionValue, ATestScopeSetsItAndPutsTheOldOneBack) {
    EXPECT_EQ(vqEdition::Get(), Edition::Student);
    {
        vqEdition::ScopedForTest parent(Edition::Parent);
        EXPECT_TRUE(vqEdition::IsParent());
    }
    EXPECT_FALSE(vqEdition::IsParent());
}

using EditionDispatch = vqtest::ShellDispatchFixture;

// The recitation and the book reader are built in neither program: the student program opens their
// placeholders, the parent program nothing; the parent program alone opens the reading-blog list.
TEST_F(EditionDispatch, AppsOfOneEditionOnly) {
    logIn();
    struct Case {
        Edition edition;
        int appId;
        const char* entry;  // "" when nothing is built
    } cases[] = {
        {Edition::Student, 1333, "vqReciteHomeScene::scene"},
        {Edition::Student, 1334, "VQBookReader::CBookReader::scene"},
        {Edition::Student, 1094, ""},
        {Edition::Parent, 1333, ""},
        {Edition::Parent, 1334, ""},
        {Edition::Parent, 1094, "CBookBlogListScene::scene"},
        {Edition::Parent, 1002, "CScheduleScene::scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId);
        vqEdition::ScopedForTest edition(c.edition);
        entries.calls.clear();
        open(c.appId, nullptr);
        if (*c.entry) {
            ASSERT_EQ(entries.calls.size(), 1u);
            EXPECT_EQ(entries.calls[0].entry.entry, c.entry);
        } else {
            EXPECT_TRUE(entries.calls.empty());
        }
    }
}

}  // namespace
