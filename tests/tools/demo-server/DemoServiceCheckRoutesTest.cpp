/*
 * Requests the health page with and without a session and then by POST, expecting the plain body
 * "OK" for both GETs and a refusal for the POST.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoServiceCheckRoutes : public vqtest::DemoHttpFixture {};

// The network check's page answers whoever asks, and only a plain GET.
TEST_F(DemoServiceCheckRoutes, TheHealthPageAnswersAnyoneAndOnlyAGet) {
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    struct Case {
        const char* name;
        bool signedIn;
        bool post;
        bool ok;
    } const cases[] = {
        {"anonymous", false, false, true},
        {"a signed-in pupil", true, false, true},
        {"a post", true, true, false},
    };
    // The POST carries a valid session, so its refusal can only come from the method and not from
    // a missing sign-in.
    for (const Case& c : cases) {
        const httplib::Headers session = c.signedIn ? pupil : httplib::Headers{};
        httplib::Result answer =
            c.post ? client().Post("/monitor.aspx", session, "x=1", "application/x-www-form-urlencoded")
                   : client().Get("/monitor.aspx", session);
        ASSERT_TRUE(answer) << c.name;
        // Comparing two booleans lets the refusal have any status other than 200.
        EXPECT_EQ(answer->status == 200, c.ok) << c.name << ": " << answer->status;
        if (c.ok) {
            EXPECT_EQ(answer->body, "OK") << c.name;
        }
    }
}

}  // namespace
