#include "app/AppDelegate.h"
#include "app/vqProgramEntry.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/sdl/SdlWindow.h"
#include "features/login/vqLoginFeature.h"
#include "os/Process.h"
#include "ui/layers/vqUiDialogServices.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

namespace {

void useResources() {
    std::filesystem::path beside = os::Process::executableFolder() / "res";
    std::error_code error;
    std::string root = std::filesystem::is_directory(beside, error) ? beside.string() : VQ_BUILD_RESOURCE_DIR;
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(root + "/");
}

// A window when there is a display; without one the client runs headless.
void installWindow() {
    useResources();
    std::string error;
    auto window = engine::sdl::SdlWindow::create({"Quillan", 720, 1280, false}, &error);
    if (!window) {
        cocos2d::CCLog("no window, running headless: %s", error.c_str());
        return;
    }
    window->attach(*cocos2d::CCDirector::sharedDirector());
    cocos2d::CCEGLView::setSharedOpenGLView(std::move(window));
}

}  // namespace

int main(int argc, char** argv) {
    // The runtime's waiting box and toasts are this program's own.
    vqUiDialogServices dialogs;
    vqServiceSlot<vqDialogServices>::set(&dialogs);
    // The features this program is made of.
    vqLoginFeature login;
    vqServiceSlot<vqLoginSceneServices>::set(&login);

    vqProgramEntry entry;
    entry.appIdentifier = AppDelegate::kIdentifier;
    entry.makeApp = [] { return new AppDelegate(); };
    entry.installWindow = installWindow;
    int result = vqRunClientProgram(argc, argv, entry);
    vqServiceSlot<vqLoginSceneServices>::set(nullptr);
    vqServiceSlot<vqDialogServices>::set(nullptr);
    return result;
}
