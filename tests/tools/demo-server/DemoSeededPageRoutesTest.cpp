#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

using DemoSeededPageRoutes = vqtest::DemoHttpFixture;

// Every seeded web app whose address is on the platform has a page of its own, titled with the app's name;
// an address no app has is not found.
TEST_F(DemoSeededPageRoutes, EachSeededWebAppHasItsOwnPage) {
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {{"/web/news/", "School news"},
                          {"/web/lessons/", "Lesson preparation"},
                          {"/web/partner/", "Partner classroom"},
                          {"/webapps/taskcenter/index.html", "Task centre"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto page = client().Get(c.path);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/html", 0), 0u);
        EXPECT_NE(page->body.find(std::string("<title>") + c.title + "</title>"), std::string::npos);
    }
    for (const char* path : {"/web/", "/web/nothing/", "/web/news", "/web/news/../partner/"}) {
        SCOPED_TRACE(path);
        auto page = client().Get(path);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 404);
    }
}

// The partner's page names the code the open platform gave, as text: markup in a code is not run.
TEST_F(DemoSeededPageRoutes, ThePartnersPageShowsItsCodeAsText) {
    auto none = client().Get("/web/partner/");
    ASSERT_TRUE(none);
    EXPECT_NE(none->body.find("No sign-in code"), std::string::npos);
    auto coded = client().Get("/web/partner/?code=%3Cscript%3Ex%3C%2Fscript%3E");
    ASSERT_TRUE(coded);
    EXPECT_NE(coded->body.find("Signed in with the code &lt;script&gt;x&lt;/script&gt;."), std::string::npos);
    EXPECT_EQ(coded->body.find("<script>x"), std::string::npos);
}

// The agreements the login and registration screens link to, and the public site's frame that shows one
// of the site's own pages under its title and nothing from elsewhere.
TEST_F(DemoSeededPageRoutes, TheAgreementsAndTheFrameAreServed) {
    struct Case {
        const char* page;
        const char* title;
    };
    const Case cases[] = {{"userservice_x.html", "User agreement"},
                          {"userprivacy_x.html", "Privacy policy"},
                          {"children.html", "Pupils&#39; privacy agreement"},
                          {"schooluser.html", "School service and privacy agreement"},
                          // The parent program's names of the same documents.
                          {"userservice.html", "User agreement"},
                          {"userprivacy_l.html", "Privacy policy"},
                          {"children_l.html", "Pupils&#39; privacy agreement"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto page = client().Get(std::string("/vqzo/public/") + c.page);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_NE(page->body.find(std::string("<h1>") + c.title + "</h1>"), std::string::npos);
    }
    EXPECT_EQ(client().Get("/vqzo/public/other.html")->status, 404);
    auto frame = client().Get("/public/web-frame/?title=x&url=" + platform.baseUrl() + "/vqzo/public/children.html");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->status, 200);
    EXPECT_NE(frame->body.find("target.origin === location.origin"), std::string::npos)
        << "only the site's own pages are framed";
}

}  // namespace
