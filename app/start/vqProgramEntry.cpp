#include "app/start/vqProgramEntry.h"

#include "app/AppDelegateBase.h"
#include "platform/win/vqBrowserModule.h"
#include "platform/win/vqGtkHost.h"
#include "app/start/vqCommandLine.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "os/Process.h"
#include "os/QuitSignals.h"
#include "os/SingleInstance.h"
#include "os/UserFolders.h"
#include "runtime/CThreadObject.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kWaitForOldProcess{4000};
constexpr std::chrono::milliseconds kQuitTimeout{3000};
// How long the workers get to end after the last frame; one that takes longer is left to the process's end.
constexpr int kWorkerStopLimitMs = 2000;

int runBrowserChild(int argc, char** argv) {
    vqBrowserModule::Load();
    if (vqBrowserModule::SetupChildProcessFunction setup = vqBrowserModule::SetupChildProcess())
        setup(argc, argv);
    return 0;
}

// True when a running client took the request to quit.
bool askRunningClientToQuit(const char* identifier) {
    os::SingleInstance::Request request;
    request.command = os::SingleInstance::Command::Quit;
    os::SingleInstance::Outcome outcome =
        os::SingleInstance::send(os::UserFolders::runtimeDir(), identifier, request, kQuitTimeout);
    return outcome.delivery == os::SingleInstance::Delivery::Taken;
}

}  // namespace

int vqRunClientProgram(int argc, char** argv, const vqProgramEntry& entry) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    vqCommandLine line = vqParseCommandLine(args);
    if (line.browserChild)
        return runBrowserChild(argc, argv);
    if (line.processId != 0)
        os::Process::waitForExit(static_cast<pid_t>(line.processId), kWaitForOldProcess);
    if (line.killSelf && askRunningClientToQuit(entry.appIdentifier))
        return 0;
    if (line.openGl) {
        cocos2d::CCLog("/opengl: no driver fallback is available on this system");
        return 0;
    }
    vqSetSuperEditor(line.superEditor);
    // The command line's text stays accepted; the environment's comes unseen by other users.
    vqSetLaunchText(line.launchText.empty() ? vqTakeEnvironmentLaunchText() : line.launchText);
    if (entry.installWindow)
        entry.installWindow();
    std::unique_ptr<AppDelegateBase> app(entry.makeApp());
    if (!app)
        return 1;
    app->SetMultipleInstancesAllowed(line.noSingle);
    // SIGTERM and SIGINT (a log-out, Ctrl+C) quit as "Quit the program" does, on the UI thread, saving what
    // that saves; the engine's queue wakes the main loop from its idle wait, once a modal dialog's own loop
    // has given the frames back.
    engine::CrossThreadQueue& uiQueue = cocos2d::CCDirector::sharedDirector()->crossThreadQueue();
    os::QuitSignals quitSignals([&uiQueue](int signal) {
        uiQueue.post([signal] {
            cocos2d::CCLog("signal %d: quitting", signal);
            if (AppDelegateBase* running = GetAppDelegateBase())
                running->QuitApp();
        });
        vqGtkHost::EndModalDialogs();
    });
    int result = app->run();
    // Before the application object goes: what it still holds would wait for its worker without a bound. A
    // worker that is still running may yet reach the application object, which then stays to the end.
    if (CThreadObject::StopAllWorkers(kWorkerStopLimitMs) > 0)
        app.release();
    vqBrowserModule::FinishLoading();
    return result;
}
