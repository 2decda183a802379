/*
 * Checks the helpers that open web pages, start the navigator, pick folders and hand files to the
 * platform, with recording fakes in place of the services. A test calls a helper and then reads
 * what the fakes were asked for: the page addresses, the dispatched address, the dialogs shown and
 * the settings saved. Refused input must leave those records unchanged, which is why several tests
 * end by counting them again.
 */
#include "ui/common/vqShellTools.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "runtime/CPlatformInterface.h"
#include "testing/FakeApiServerServices.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/RecordingAppDispatch.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

class ShellTools : public ::testing::Test {
protected:
    ShellTools() {
        server.site = "https://www.school.test";
        // A positive answer counts as success for the navigator, so it succeeds unless a test sets
        // another one.
        dispatch.waitAnswer = 7;
    }

    // The value of a query parameter, decoded; "(none)" when absent.
    static std::string Param(const std::string& url, const std::string& name) {
        // Without a question mark find gives npos, and npos + 1 is 0, so the whole text is then
        // read as the query.
        const std::string query = url.substr(url.find('?') + 1);
        size_t at = 0;
        while (at <= query.size()) {
            // The last pair has no ampersand after it; the minimum turns npos into the end of the
            // query, and the next start then lies past it and ends the loop.
            const size_t end = std::min(query.find('&', at), query.size());
            const std::string pair = query.substr(at, end - at);
            // The name has to start the pair and be followed by the equals sign, and the first
            // match wins. An empty value gives an empty text, which differs from an absent
            // parameter.
            if (pair.rfind(name + "=", 0) == 0)
                return vq_url_decode(pair.substr(name.size() + 1));
            at = end + 1;
        }
        return "(none)";
    }

    vqtest::FakeSettingsDocuments documents;
    vqtest::FakeApiServerServices server;
    vqtest::RecordingAppDispatch dispatch;
    vqtest::RecordingPlatform platform;
    vqtest::RecordingWebViews webViews;
    // Declared after the fakes they point to, so the registrations end before the fakes are
    // destroyed.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{&platform};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{&webViews};
};

TEST_F(ShellTools, TheWebFrameCarriesTitleAndAddressAsSingleValuesOverHttps) {
    struct Case {
        const char* url;
        const char* title;
        const char* expectedTitle;
    };
    // The second title holds an ampersand and a hash. Left unencoded, they would start another
    // parameter and cut the address short. An empty or null title leaves the parameter out.
    const Case cases[] = {
        {"https://a.test/x?y=1&z=2", "News", "News"},
        {"https://a.test/p", "A&url=https://evil.test#frag", "A&url=https://evil.test#frag"},
        {"https://a.test/p", "", "(none)"},
        {"https://a.test/p", nullptr, "(none)"},
    };
    for (const Case& c : cases) {
        webViews.pages.clear();
        ASSERT_TRUE(OpenWebFrame(c.url, c.title));
        ASSERT_EQ(webViews.pages.size(), 1u);
        const vqWebPageRequest& page = webViews.pages[0];
        EXPECT_EQ(page.url.rfind("https://www.school.test/public/web-frame/?", 0), 0u) << page.url;
        EXPECT_EQ(page.url.find('#'), std::string::npos) << page.url;
        // The address has a query of its own, and all of it, with its &z=2, must come back as one
        // value.
        EXPECT_EQ(Param(page.url, "url"), c.url);
        EXPECT_EQ(Param(page.url, "title"), c.expectedTitle);
        EXPECT_TRUE(page.newWindow);
        EXPECT_EQ(page.appId, 0);
    }
}

TEST_F(ShellTools, APublicPageOpensInTheWebFrameUnderThePublicPath) {
    ASSERT_TRUE(OpenPublicPage("userservice_x.html", "用户服务协议"));
    ASSERT_EQ(webViews.pages.size(), 1u);
    EXPECT_EQ(Param(webViews.pages[0].url, "url"), "https://www.school.test/vqzo/public/userservice_x.html");
    EXPECT_EQ(Param(webViews.pages[0].url, "title"), "用户服务协议");

    server.site.clear();
    EXPECT_FALSE(OpenPublicPage("userservice_x.html", "t")) << "no public site, no page";
    // Restored so that the refusals below are due to the path and not to the missing site.
    server.site = "https://www.school.test";
    // Refused are an empty path, a step to the parent folder, an absolute path, a query, a
    // fragment and a blank.
    for (const char* path : {"", "../secret", "/etc/passwd", "a?x=1", "a#b", "a b.html"})
        EXPECT_FALSE(OpenPublicPage(path, "t")) << path;
    EXPECT_EQ(webViews.pages.size(), 1u);
}

TEST_F(ShellTools, APublicDocumentOpensItselfWithTheHeaderBarAndNoTitle) {
    ASSERT_TRUE(OpenPublicDocument("userservice_l.html"));
    ASSERT_EQ(webViews.pages.size(), 1u);
    const vqWebPageRequest& page = webViews.pages[0];
    // The document's own address, not the web frame carrying it as a parameter.
    EXPECT_EQ(page.url, "https://www.school.test/vqzo/public/userservice_l.html");
    EXPECT_EQ(page.title, "");
    EXPECT_TRUE(page.header);
    EXPECT_TRUE(page.openAlways);
    EXPECT_EQ(page.appId, 0);
    for (const char* path : {"", "../secret", "/etc/passwd", "a?x=1", "a#b"})
        EXPECT_FALSE(OpenPublicDocument(path)) << path;
    server.site.clear();
    EXPECT_FALSE(OpenPublicDocument("userservice.html")) << "no public site, no page";
    EXPECT_EQ(webViews.pages.size(), 1u);
}

TEST_F(ShellTools, TheNavigatorRunsItsAddressWithThePlaceAsJsonAndAnswersItsResult) {
    ASSERT_TRUE(OpenNavigator("Gate & \"2\"", 116.5f, 39.25f));
    ASSERT_EQ(dispatch.waitedUris.size(), 1u);
    const std::string prefix = "vqshell://vqapp?appid=1186&_reactParam=/navigator/";
    ASSERT_EQ(dispatch.waitedUris[0].rfind(prefix, 0), 0u);
    const std::string encoded = dispatch.waitedUris[0].substr(prefix.size());
    // The JSON is encoded as a whole, so its quotes, the blank and the ampersand of the name
    // cannot break the address apart.
    EXPECT_EQ(encoded.find_first_of("&#?= \""), std::string::npos) << encoded;
    vqJson place;
    ASSERT_TRUE(place.parse(vq_url_decode(encoded).c_str()));
    EXPECT_STREQ(place.getString("desc", "?"), "Gate & \"2\"");
    // 116.5 and 39.25 have exact binary forms, so the way through text costs them nothing.
    EXPECT_FLOAT_EQ(place.getFloat("lng", 0), 116.5f);
    EXPECT_FLOAT_EQ(place.getFloat("lat", 0), 39.25f);

    // Zero and negative answers both count as failure. A null description is no obstacle: these
    // two calls still reach the dispatch, which makes three with the first.
    for (int answer : {0, -1}) {
        dispatch.waitAnswer = answer;
        EXPECT_FALSE(OpenNavigator(nullptr, 1, 2)) << answer;
    }
    EXPECT_FALSE(OpenNavigator("x", std::numeric_limits<float>::quiet_NaN(), 2));
    EXPECT_EQ(dispatch.waitedUris.size(), 3u) << "a place that is no number runs nothing";
}

TEST_F(ShellTools, AFolderIsAskedForFromTheRememberedOneAndRemembered) {
    documents.settings.setChildString("setting", "ExportDir", "/home/u/old");
    platform.chosenFolder = "/home/u/新";
    EXPECT_EQ(BrowseForFolder("Pick", "ExportDir"), "/home/u/新");
    // The record joins the title and the starting folder with a bar, so the dialog opened at the
    // remembered place.
    EXPECT_EQ(platform.folderChoices, std::vector<std::string>{"Pick|/home/u/old"});
    EXPECT_STREQ(documents.settings.getChildString("setting", "ExportDir", ""), "/home/u/新");
    EXPECT_EQ(documents.saves, 1);

    platform.chosenFolder.clear();
    // An empty choice neither overwrites the remembered folder nor saves the settings again.
    EXPECT_EQ(BrowseForFolder("Pick", "ExportDir"), "") << "cancelled";
    EXPECT_STREQ(documents.settings.getChildString("setting", "ExportDir", ""), "/home/u/新");
    EXPECT_EQ(documents.saves, 1);

    platform.chosenFolder = "/tmp";
    // Without a key the chosen folder is still returned, but nothing is looked up or stored.
    EXPECT_EQ(BrowseForFolder(nullptr, ""), "/tmp");
    EXPECT_EQ(platform.folderChoices.back(), "|") << "no key: no remembered folder";
    EXPECT_EQ(documents.saves, 1);
}

TEST_F(ShellTools, FilesGoToTheFileManagerAndTheClipboardThroughThePlatform) {
    EXPECT_TRUE(ShowInExplorer("/home/u/a b.txt"));
    EXPECT_TRUE(CopyFileToClipboard("/home/u/a b.txt"));
    // Empty and null paths are refused before the platform is asked, so the lists below hold just
    // the one path, with its blank untouched.
    EXPECT_FALSE(ShowInExplorer(""));
    EXPECT_FALSE(CopyFileToClipboard(nullptr));
    EXPECT_EQ(platform.shownInFileManager, std::vector<std::string>{"/home/u/a b.txt"});
    EXPECT_EQ(platform.copiedFiles, std::vector<std::string>{"/home/u/a b.txt"});
}

}  // namespace
