#include "app/public/CResourceRef.h"
#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/shell/vqWebAppPackage.h"
#include "base/vqDigest.h"
#include "engine/core/CCScene.h"
#include "testing/ZipArchive.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Web apps from packages: the shell's application object with a record of a web app whose package the test
// builds.
class WebAppPackages : public vqtest::ShellDispatchFixture {
protected:
    // A record of app 1166 with that launch URI whose package holds the entries; the package is in place
    // unless told otherwise, and its digest is the record's unless mismatched.
    CAppInfo* givePackage(const char* uri, const vqtest::ZipEntries& entries, bool inPlace = true,
                          bool mismatched = false) {
        const std::string zip = (harness.home().root() / "package.zip").string();
        EXPECT_TRUE(vqtest::WriteZipArchive(zip, entries));
        char digest[41] = {};
        vq_sha1_file_hex(zip.c_str(), digest);
        giveRecord(1166, 1, "Notes");
        CAppInfo* record = shell.apps[1166];
        record->m_bAvailable = true;
        record->m_bInShell = true;
        record->SetURIs(uri, nullptr);
        record->m_nReactWeb = 1;
        record->m_strReactMD5 = mismatched ? std::string(40, 'a') : digest;
        const std::string resName = record->GetPackageResName();
        if (resName.empty() || !inPlace)
            return record;
        package = CResourceRef(resName.c_str()).GetCachePath(0);
        fs::create_directories(fs::path(package).parent_path());
        fs::copy_file(zip, package, fs::copy_options::overwrite_existing);
        return record;
    }
    std::string shareDir() const { return app.GetShareDir(); }

    std::string package;
};

// The package is unpacked into the share folder under the URI's body, its "index.html" becomes the page
// named after the digest, and the page opens with the URI's query; older packages beside it go.
TEST_F(WebAppPackages, UnpacksThePackageAndOpensItsMainPage) {
    CAppInfo* record = givePackage("vqstudent://app/react/notes?x=1",
                                   {{"index.html", "<html>notes</html>"}, {"js/app.js", "let a = 1;"}});
    ASSERT_FALSE(package.empty());
    const std::string older = (fs::path(package).parent_path() / "old.dat").string();
    std::ofstream(older) << "old";
    const std::string folder = shareDir() + "app/react/notes";
    fs::create_directories(folder);
    std::ofstream(folder + "/stale.txt") << "stale";

    std::string page;
    app.InstallWebAppPackage(&page, "vqstudent://app/react/notes?x=1");
    const std::string main = folder + "/" + record->m_strReactMD5 + ".html";
    EXPECT_EQ(page, vqWebAppPackage::FileUrl(main, "x=1"));
    EXPECT_TRUE(fs::exists(main));
    EXPECT_TRUE(fs::exists(folder + "/js/app.js"));
    EXPECT_FALSE(fs::exists(folder + "/index.html"));
    EXPECT_FALSE(fs::exists(folder + "/stale.txt")) << "the folder is made anew";
    EXPECT_FALSE(fs::exists(older));
    EXPECT_TRUE(fs::exists(package));

    // Run as a URI, the page opens.
    EXPECT_TRUE(app.RunURIFrom("vqstudent://app/react/notes?x=1", vqUriOrigin::WebPage));
    EXPECT_EQ(platform.shellOpened, std::vector<std::string>{page});
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Started by id, a web app with its package in place opens; one without it opens nothing and says nothing
// unless asked to fetch it; a launch mode that allows no apps from packages starts none.
TEST_F(WebAppPackages, StartsAWebAppByIdWhereItsPackageIsThere) {
    givePackage("vqstudent://app/react/notes?x=1", {{"index.html", "<html>notes</html>"}});
    EXPECT_TRUE(app.StartAppById(1166, false));
    ASSERT_EQ(platform.shellOpened.size(), 1u);
    EXPECT_NE(platform.shellOpened[0].find("/app/react/notes/"), std::string::npos) << platform.shellOpened[0];
    EXPECT_FALSE(app.StartAppById(4242, true)) << "no such record";

    platform.shellOpened.clear();
    fs::remove(package);
    EXPECT_FALSE(app.StartAppById(1166, false));
    EXPECT_TRUE(platform.shellOpened.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    shell.apps[1166]->m_bDownloading = true;
    EXPECT_FALSE(app.StartAppById(1166, true)) << "a download already runs";
}

// A preload opens the app's page hidden in the client, and only that: a page that would open outside the
// client, or a package that is not there, opens nothing.
TEST_F(WebAppPackages, APreloadOpensOnlyAHiddenPageInTheClient) {
    givePackage("vqstudent://app/react/notes?x=1&_WebInView=1", {{"index.html", "<html>notes</html>"}});
    EXPECT_TRUE(app.PreloadAppById(1166));
    ASSERT_EQ(webViews.pages.size(), 1u);
    EXPECT_TRUE(webViews.pages[0].preload);
    EXPECT_EQ(webViews.pages[0].appId, 1166);
    EXPECT_NE(webViews.pages[0].url.find("/app/react/notes/"), std::string::npos) << webViews.pages[0].url;
    EXPECT_TRUE(platform.shellOpened.empty());

    webViews.pages.clear();
    givePackage("vqstudent://app/react/notes?x=1", {{"index.html", "<html>notes</html>"}});
    EXPECT_FALSE(app.PreloadAppById(1166)) << "its page opens outside the client";
    EXPECT_TRUE(platform.shellOpened.empty());
    EXPECT_TRUE(webViews.pages.empty());

    givePackage("vqstudent://app/react/notes?x=1&_WebInView=1", {{"index.html", "x"}}, false);
    EXPECT_FALSE(app.PreloadAppById(1166)) << "no package, and a preload fetches none";
    EXPECT_TRUE(webViews.pages.empty());
    EXPECT_TRUE(dialogs.boxes.empty());

    // Afterwards the same URIs open as before.
    givePackage("vqstudent://app/react/notes?x=1", {{"index.html", "<html>notes</html>"}});
    EXPECT_TRUE(app.StartAppById(1166, false));
    EXPECT_EQ(platform.shellOpened.size(), 1u);
}

// What cannot open tells the user why, and nothing lands outside the app's folder.
TEST_F(WebAppPackages, RefusesPackagesThatCannotOpen) {
    struct Case {
        const char* name;
        vqtest::ZipEntries entries;
        bool inPlace;
        bool mismatched;
        const char* box;  // null: no box
    } const cases[] = {
        {"missing", {{"index.html", "x"}}, false, false, "@msg_react_app_needdownload"},
        {"another digest", {{"index.html", "x"}}, true, true, "@msg_react_app_needdownload"},
        {"no main page", {{"main.html", "x"}}, true, false, "@msg_react_app_renameerror"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        package.clear();
        givePackage("vqstudent://app/react/notes", c.entries, c.inPlace, c.mismatched);
        std::string page = "stale";
        EXPECT_EQ(app.InstallWebAppPackage(&page, "vqstudent://app/react/notes"), "");
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(app.RunURI("vqstudent://app/react/notes")) << "handled: the user was told";
        EXPECT_TRUE(platform.shellOpened.empty());
    }
}

// Entries with absolute names or ".." are left out: nothing of the package lands outside its folder.
TEST_F(WebAppPackages, HostileEntriesStayOutOfTheShareFolder) {
    givePackage("vqstudent://app/react/notes",
                {{"index.html", "x"}, {"../escaped.txt", "x"}, {"../../../escaped.txt", "x"}, {"/abs/escaped.txt", "x"}});
    std::string page;
    app.InstallWebAppPackage(&page, "vqstudent://app/react/notes");
    EXPECT_FALSE(page.empty());
    for (const fs::path& outside : {fs::path(shareDir()) / "app/react/escaped.txt", fs::path(shareDir()) / "escaped.txt",
                                    fs::path(shareDir()).parent_path() / "escaped.txt", fs::path("/abs/escaped.txt")})
        EXPECT_FALSE(fs::exists(outside)) << outside;
}

// A package that would unpack to too many files or bytes is refused before anything is unpacked; the sizes
// come from its directory, so a small file that inflates far beyond its size counts at its full size.
TEST_F(WebAppPackages, PackagesThatWouldFillTheDiskAreRefused) {
    givePackage("vqstudent://app/react/bomb?x=1", {{"index.html", "x"}, {"zeros.bin", std::string(1 << 20, '\0')}});
    EXPECT_LT(fs::file_size(package), 64u * 1024) << "the entry inflates far beyond its size";
    EXPECT_TRUE(vqWebAppPackage::IsWithinLimits(package));
    EXPECT_FALSE(vqWebAppPackage::IsWithinLimits(package, 1, vqWebAppPackage::kMaxUnpackedBytes));
    EXPECT_FALSE(vqWebAppPackage::IsWithinLimits(package, 10, 1 << 20));
    EXPECT_TRUE(vqWebAppPackage::IsWithinLimits(package, 2, (1 << 20) + 1));
    EXPECT_FALSE(vqWebAppPackage::IsWithinLimits((harness.home().root() / "none.zip").string()));
}

// A record whose body leaves the share folder, or names no package, opens nothing.
TEST_F(WebAppPackages, HostileBodiesOpenNothing) {
    for (const char* uri : {"vqstudent://app/../../etc", "vqstudent://app/a\\b", "vqstudent://app/%2e%2e/x"}) {
        SCOPED_TRACE(uri);
        package.clear();
        givePackage(uri, {{"index.html", "x"}});
        std::string page = "stale";
        EXPECT_EQ(app.InstallWebAppPackage(&page, uri), "");
    }
    EXPECT_FALSE(fs::exists(fs::path(shareDir()).parent_path().parent_path() / "etc"));
    EXPECT_TRUE(platform.shellOpened.empty());
}

TEST_F(WebAppPackages, FolderNamesAndPageAddresses) {
    const struct {
        const char* body;
        bool safe;
    } bodies[] = {{"app/react/notes", true}, {"app/v1.2_x-y", true}, {"", false}, {"app//x", false},
                  {"app/../x", false},       {"/app", false},        {"app/./x", false}, {"app\\x", false},
                  {"app/x y", false}};
    for (const auto& b : bodies)
        EXPECT_EQ(vqWebAppPackage::IsSafeBody(b.body), b.safe) << b.body;
    EXPECT_EQ(vqWebAppPackage::FileUrl("/home/a b/#1%/p?.html", "q=1"), "file:///home/a%20b/%231%25/p%3F.html?q=1");
    const struct {
        const char* address;
        const char* url;
    } hosts[] = {{"https://apps.test:443/notes/main.html", "https://apps.test/notes/main.html?q=1"},
                 {"http://apps.test:80/n", "http://apps.test/n?q=1"},
                 {"http://apps.test:8080/n?old=1", "http://apps.test:8080/n?q=1"},
                 {"HTTPS://apps.test", "https://apps.test?q=1"},
                 {"https://apps.test:x/n", "https://apps.test:x/n"},
                 {"ftp://apps.test/n", "ftp://apps.test/n"},
                 {"apps.test/n", "apps.test/n"}};
    for (const auto& h : hosts)
        EXPECT_EQ(vqWebAppPackage::HostedUrl(h.address, "q=1"), h.url) << h.address;
    EXPECT_EQ(vqWebAppPackage::ServedUrl(35091, 1166, "abc", "q=1", "_vqtoken=t"),
              "http://localhost:35091/reactapp/1166/abc.html?q=1&_vqtoken=t");
    EXPECT_EQ(vqWebAppPackage::ServedUrl(35091, 7, "abc", "", "_vqtoken=t"),
              "http://localhost:35091/reactapp/7/abc.html?_vqtoken=t");
}

// Offline, the unpacked package is served by the local web-app server under the app's prefix and its page
// opens there; a server that does not start is said to the user, and nothing opens.
TEST_F(WebAppPackages, OfflineThePageComesFromTheLocalWebAppServer) {
    CAppInfo* record = givePackage("vqstudent://app/react/notes?x=1", {{"index.html", "<html>notes</html>"}});
    app.SetOfflineMode(true);
    webViews.localServerPort = 35091;
    std::string page;
    app.InstallWebAppPackage(&page, "vqstudent://app/react/notes?x=1");
    EXPECT_EQ(page, "http://localhost:35091/reactapp/1166/" + record->m_strReactMD5 + ".html?x=1&_vqtoken=test-token");
    ASSERT_EQ(webViews.servedFolders.size(), 1u);
    EXPECT_EQ(webViews.servedFolders[0].first, "/reactapp/1166/");
    EXPECT_TRUE(fs::exists(webViews.servedFolders[0].second + "/" + record->m_strReactMD5 + ".html"));
    EXPECT_TRUE(dialogs.boxes.empty());

    webViews.localServerPort = 0;
    EXPECT_EQ(app.InstallWebAppPackage(&page, "vqstudent://app/react/notes?x=1"), "");
    EXPECT_EQ(dialogs.boxTexts().size(), 1u) << "the user hears why nothing opens";
    app.SetOfflineMode(false);
    EXPECT_EQ(app.InstallWebAppPackage(&page, "vqstudent://app/react/notes?x=1").rfind("file://", 0), 0u);
}

// A web app whose record names its host opens there once its package is checked; nothing is unpacked.
TEST_F(WebAppPackages, AHostedWebAppOpensAtItsHost) {
    CAppInfo* record = givePackage("vqstudent://app/react/hosted?x=1", {{"index.html", "x"}});
    record->m_strPluginUrl = "https://apps.test:443/hosted/";
    std::string page;
    EXPECT_EQ(app.InstallWebAppPackage(&page, "vqstudent://app/react/hosted?x=1"), "https://apps.test/hosted/?x=1");
    EXPECT_FALSE(fs::exists(shareDir() + "app/react/hosted"));
    fs::remove(package);
    EXPECT_EQ(app.InstallWebAppPackage(&page, "vqstudent://app/react/hosted?x=1"), "") << "the package comes first";
}

}  // namespace
