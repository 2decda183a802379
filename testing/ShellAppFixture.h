#pragma once

#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/shell/vqShellObject.h"
#include "features/home/vqHomePages.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace vqtest {

// The student client's own application object with the shell's object (Shell, the real one or a
// recording kind of it) and the home feature's tab pages; the chat service, web views, login screens,
// dialogs and platform are recorded.
template <class Shell = vqShellObject>
class ShellAppFixture : public AppTestFixture {
protected:
    // dataFolder: that of the program whose application object is under test.
    explicit ShellAppFixture(std::string dataFolder = "vqstudent") : AppTestFixture(std::move(dataFolder)) {
        webViews.localServerPort = 8123;
    }
    ~ShellAppFixture() override { app.reset(); }

    // Starts the application object (a new one unless given) as the program does, up to the platform being
    // ready.
    void startApp(std::unique_ptr<AppDelegate> given = nullptr) {
        app = given ? std::move(given) : std::make_unique<vqtest::StudentShellApp>();
        app->AttachServices(appServices);
        app->SetMultipleInstancesAllowed(true);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        app->OnPlatformReady();
    }

    RecordingPlatform platformServices;
    RecordingChat chat;
    RecordingWebViews webViews;
    RecordingLoginServices loginScenes;
    RecordingDialogs dialogs;
    Shell shell;
    vqHomePages homePages;
    ScopedService<CPlatformInterface> platformRegistered{platformServices};
    ScopedService<vqChatServices> chatRegistered{chat};
    ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    ScopedService<vqLoginServices> loginScenesRegistered{loginScenes};
    ScopedService<vqShellServices> shellRegistered{shell};
    ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    ScopedService<vqHomeServices> homePagesRegistered{homePages};
    std::unique_ptr<AppDelegate> app;
};

}  // namespace vqtest
