/*
 * Fetches a demo web page and its pictures with and without a login cookie, expecting 200 without
 * it and 403 with it.
 */
#include "testing/DemoPlatform.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// The outside news site answers anyone without the platform's login, and refuses a request that carries it.
TEST(DemoWebArticleRoutes, TheOutsideSiteRefusesRequestsCarryingTheLogin) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    httplib::Client client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    for (const char* path : {"/demo/web/article.html", "/demo/web/pictures/track.png", "/demo/web/pictures/cup.png"}) {
        SCOPED_TRACE(path);
        auto open = client.Get(path);
        ASSERT_TRUE(open);
        EXPECT_EQ(open->status, 200);
        auto signedIn = client.Get(path, {{"Cookie", "sc1=some-session"}});
        ASSERT_TRUE(signedIn);
        EXPECT_EQ(signedIn->status, 403);
    }
    // The page must link its picture by the full address of this run, port included.
    auto page = client.Get("/demo/web/article.html");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find(platform.baseUrl() + "/demo/web/pictures/cup.png"), std::string::npos);
    EXPECT_EQ(client.Get("/demo/web/pictures/missing.png")->status, 404);
}

}  // namespace
