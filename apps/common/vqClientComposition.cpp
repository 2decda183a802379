/*
 * Runs a client program from start to end, or only checks its feature registrations and returns.
 * For a run, the shell makes the entry from the application maker and the window installer, and
 * the client runner takes it from there. The installer is handed over as a function, not called
 * here, and a failure to make a window does not stop the program. After the run the browser is
 * shut down and the shell retired while the caller's composition is still alive.
 */
#include "apps/common/vqClientComposition.h"

#include "app/public/vqFeatureRegistration.h"
#include "app/zones/vqSessionStoreSet.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/sdl/SdlWindow.h"
#include "os/Process.h"
#include "runtime/vqServiceCatalog.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void useResources() {
    std::filesystem::path beside = os::Process::executableFolder() / "res";
    std::error_code error;
    // A "res" folder beside the program wins over the one fixed at build time. With the error code
    // passed in, a failed look-up counts as no folder instead of throwing.
    std::string root = std::filesystem::is_directory(beside, error) ? beside.string() : VQ_BUILD_RESOURCE_DIR;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(root + "/");
}

// A window when there is a display; without one the client runs headless.
void installWindow() {
    // Comes first so that the headless return below also leaves the resource root set.
    useResources();
    std::string error;
    auto window = engine::sdl::SdlWindow::create({"Quillan", 720, 1280, false}, &error);
    if (!window) {
        cocos2d::CCLog("no window, running headless: %s", error.c_str());
        return;
    }
    // Attached before the move below, which leaves `window` empty.
    window->attach(*cocos2d::CCDirector::sharedDirector());
    cocos2d::CCEGLView::setSharedOpenGLView(std::move(window));
}

// Lists, in debug builds, the service interfaces that nothing in this program provides yet (the session's
// own come with each sign-in).
void reportUnprovidedServices() {
#ifndef NDEBUG
    std::string names;
    for (const std::string& name : vqServiceCatalog::Unregistered())
        if (!vqSessionStoreSet::Provides(name))
            names += " " + name;
    cocos2d::CCLog("services without a provider:%s", names.empty() ? " none" : names.c_str());
#endif
}

int checkFeatures() {
    std::vector<std::string> missing = vqFeatureRegistration::Missing(VQ_BUILT_FEATURES);
    for (const std::string& folder : missing)
        std::fprintf(stderr, "feature built but not registered in main: %s\n", folder.c_str());
    std::vector<std::string> unfilled = vqFeatureRegistration::UnfilledScreens();
    for (const std::string& slot : unfilled)
        std::fprintf(stderr, "screen slot that no registration fills: %s\n", slot.c_str());
    // Both lists are printed in full before the result is decided; an entry in either gives 1.
    return missing.empty() && unfilled.empty() ? 0 : 1;
}

}  // namespace

int vqRunComposedProgram(int argc, char** argv, vqClientComposition& parts, const char* appIdentifier,
                         std::function<AppDelegate*()> makeApp) {
    // Holds only when the flag is the sole argument; beside others it is passed on to the program.
    if (argc == 2 && std::string_view(argv[1]) == "--check-features")
        return checkFeatures();
    reportUnprovidedServices();

    int result = vqRunClientProgram(
        argc, argv, parts.shell.ProgramEntry(appIdentifier, std::move(makeApp), installWindow));
    parts.browser.Shutdown();
    parts.shell.Retire();
    return result;
}
