/*
 * Starts a test app up to its first screen with recording services in place of the platform, web
 * views, session and login scenes, then checks what the start left behind. One test reads the
 * connection settings taken from the written settings file, the other calls the page listener that
 * the start registered and looks at the calls the session recorded.
 */
#include "app/AppDelegateBase.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpConnect.h"
#include "base/vqJson.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqWebViewServices.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingSessionParts.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class AppSettingsServices : public vqtest::AppTestFixture {
protected:
    // The DNS cache time is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~AppSettingsServices() override { vqHttpConnect::setDnsCacheTimeout(0); }

    vqtest::RecordingPlatform platform;
    vqtest::RecordingWebViews webViews;
    vqtest::RecordingSessionParts session;
    vqtest::RecordingLoginServices loginScenes;
    // The registrations come after the objects they refer to, so they are destroyed first and no
    // service is left registered once its object is gone.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    vqtest::ScopedService<vqLoginServices> loginScenesRegistered{loginScenes};
};

TEST_F(AppSettingsServices, NetSwitchesSetTheSharedDnsCacheOfLaterConnections) {
    struct Case {
        const char* net;
        bool shared;
        int timeout;
    } cases[] = {
        {"", true, 0},
        {R"(,"net":{"enablesharehandle":0,"dnscachetime":45})", false, 45},
        {R"(,"net":{"enablesharehandle":1,"dnscachetime":-3})", true, 0},
        {R"(,"net":{"enablesharehandle":2})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.net);
        // No case expects 99, so a start that leaves the old time alone fails, even where 0 is
        // expected.
        vqHttpConnect::setDnsCacheTimeout(99);
        writeSettings(std::string(R"({"setting":{"LoginServer":"127.0.0.1:1"})") + c.net + "}");
        vqtest::TestAppBase app;
        ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
        EXPECT_EQ(vqHttpConnect::isShareOn(), c.shared);
        EXPECT_EQ(vqHttpConnect::dnsCacheTimeout(), c.timeout);
    }
}

TEST_F(AppSettingsServices, TheTaskCentrePageAsksForTaskMessagesOnlyForItsRefresh) {
    vqtest::TestAppBase app;
    ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
    ASSERT_EQ(webViews.listeners.count("_taskcenter_event"), 1u);
    vqPageEventListener& listener = webViews.listeners["_taskcenter_event"];

    struct Case {
        const char* data;
        int requests;
    } cases[] = {{R"({"type":1})", 1}, {R"({"type":2})", 0}, {"{}", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data ? c.data : "no data");
        // The start and the earlier cases record calls too; without this the count would include
        // them.
        session.calls.clear();
        vqJson data;
        if (c.data) {
            ASSERT_TRUE(data.parse(c.data));
        }
        // The page may send no data at all; the listener must still answer with a success message.
        std::string answer = listener(5, c.data ? &data : nullptr);
        EXPECT_EQ(static_cast<int>(std::count(session.calls.begin(), session.calls.end(), "task messages")),
                  c.requests);
        vqJson parsed;
        ASSERT_TRUE(parsed.parse(answer.c_str())) << answer;
        EXPECT_STREQ(parsed.getString("msg", ""), "success");
    }
}

}  // namespace
