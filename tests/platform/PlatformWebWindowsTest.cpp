#include "platform/win/CPlatformInterfaceWin.h"

#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlatformWebWindows, WithoutTheBrowserNoWindowOpensAndNoIdIsKnown) {
    CPlatformInterfaceWin platform;
    EXPECT_FALSE(platform.NotifyBrowserApp());
    EXPECT_EQ(platform.CreateWebWindow("https://school.example.com/", "{}"), 0);
    EXPECT_FALSE(platform.ShowWebWindow(1));
    EXPECT_FALSE(platform.CallPageScript(1, "{}"));
    EXPECT_EQ(platform.GetVisibleWebWindow(), 0);
}

TEST(PlatformWebWindows, TheServicePageGetsTheUsersIdentityWithEachValueEncodedOnItsOwn) {
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> registration(&webViews);
    CPlatformInterfaceWin platform;

    ASSERT_TRUE(platform.OpenCustomerService(1207, "https://kf.example.com/chat", "https://img.example.com/u/1207.png",
                                             "客服", "王 小&u=1", "pupil01"));
    ASSERT_EQ(webViews.pages.size(), 1u);
    const vqWebPageRequest& page = webViews.pages[0];
    EXPECT_EQ(page.url, "https://kf.example.com/chat?&u=1207&m=pupil01&n=%E7%8E%8B+%E5%B0%8F%26u%3D1"
                        "&l=https://img.example.com/u/1207.png");
    EXPECT_EQ(page.title, "客服");
    EXPECT_EQ(page.appId, 0);
    EXPECT_FALSE(page.h5Mode);
    EXPECT_TRUE(page.header);
    EXPECT_TRUE(page.openAlways);
    EXPECT_EQ(page.embedType, 0);
}

TEST(PlatformWebWindows, AServiceQueryOf1024EncodedBytesOrMoreOpensNothing) {
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> registration(&webViews);
    CPlatformInterfaceWin platform;
    // "&u=1&m=a&n=" and "&l=" take 14 bytes; each "%" of the name becomes three.
    const struct {
        std::string displayName;
        bool opens;
    } cases[] = {
        {std::string(1023 - 14, 'x'), true},
        {std::string(1024 - 14, 'x'), false},
        {std::string(340, '%'), false},
    };
    for (const auto& c : cases) {
        webViews.pages.clear();
        EXPECT_EQ(platform.OpenCustomerService(1, "https://kf.example.com/", "", "", c.displayName, "a"), c.opens)
            << c.displayName.size();
        EXPECT_EQ(webViews.pages.size(), c.opens ? 1u : 0u);
    }
}

}  // namespace
