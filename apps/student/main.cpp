#include "app/public/vqFeatureRegistration.h"
#include "app/shell/vqShellRegistration.h"
#include "browser/vqBrowserRegistration.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/sdl/SdlWindow.h"
#include "features/classboard/vqClassBoardRegistration.h"
#include "features/classmgr/vqClassManagementRegistration.h"
#include "features/classmoments/vqClassMomentsRegistration.h"
#include "features/classspace/vqClassSpaceRegistration.h"
#include "features/classroom/vqClassroomRegistration.h"
#include "features/chat/vqChatRegistration.h"
#include "features/classtools/vqClassToolsRegistration.h"
#include "features/comment/vqCommentRegistration.h"
#include "features/contacts/vqContactsRegistration.h"
#include "features/home/vqHomeRegistration.h"
#include "features/homework/vqHomeworkRegistration.h"
#include "features/login/vqLoginRegistration.h"
#include "features/media/vqMediaRegistration.h"
#include "features/notices/vqNoticesRegistration.h"
#include "features/schoolmgr/vqSchoolManagementRegistration.h"
#include "features/search/vqSearchRegistration.h"
#include "features/speech/vqSpeechRegistration.h"
#include "features/teachtool/vqTeachToolRegistration.h"
#include "os/Process.h"
#include "platform/win/vqPlatformRegistration.h"
#include "runtime/vqServiceCatalog.h"
#include "ui/scene/vqUiRegistration.h"

#include <SDL2/SDL.h>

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

// `--check-features`: fails, naming them, when a feature the program is built with has no registration
// in main; the build's tests run it.
int checkFeatures() {
    std::vector<std::string> missing = vqFeatureRegistration::Missing(VQ_BUILT_FEATURES);
    for (const std::string& folder : missing)
        std::fprintf(stderr, "feature built but not registered in main: %s\n", folder.c_str());
    return missing.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The providers of the layers under the features, registered for the program's whole run.
    vqUiRegistration ui;
    vqPlatformRegistration platform;
    vqBrowserRegistration browser;
    vqShellRegistration shell;
    // The features this program is made of, one line each.
    vqChatRegistration chat;
    vqClassBoardRegistration classBoard;
    vqClassManagementRegistration classManagement;
    vqClassMomentsRegistration classMoments;
    vqClassSpaceRegistration classSpace;
    vqClassroomRegistration classroom;
    vqClassToolsRegistration classTools;
    vqCommentRegistration comments;
    vqContactsRegistration contacts;
    vqHomeRegistration home;
    vqHomeworkRegistration homework;
    vqLoginRegistration login;
    vqMediaRegistration media;
    vqNoticesRegistration notices;
    vqSchoolManagementRegistration schoolManagement;
    vqSearchRegistration search;
    vqSpeechRegistration speech;
    vqTeachToolRegistration teachTools;
    if (argc == 2 && std::string_view(argv[1]) == "--check-features")
        return checkFeatures();
    reportUnprovidedServices();

    int result = vqRunClientProgram(argc, argv, shell.ProgramEntry(installWindow));
    browser.Shutdown();
    shell.Retire();
    return result;
}
