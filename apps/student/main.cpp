#include "app/home/vqQRLoginScene.h"
#include "app/launch/vqClassBoardPages.h"
#include "app/names/vqDisplayNames.h"
#include "app/popups/vqPopMsgProvider.h"
#include "app/preview/vqTransferNodeViewers.h"
#include "app/shell/AppDelegate.h"
#include "app/public/vqAppEntry.h"
#include "app/shell/vqShellObject.h"
#include "app/services/vqAppObjectServices.h"
#include "app/start/CDirMng.h"
#include "app/start/vqModalTouches.h"
#include "app/start/vqProgramEntry.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/userdb/vqUserListDB.h"
#include "app/video/vqVideoJobs.h"
#include "app/zones/vqSessionStoreSet.h"
#include "browser/vqBrowserHelper.h"
#include "browser/vqWebViews.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/sdl/SdlWindow.h"
#include "features/classtools/vqSelectZoneProvider.h"
#include "features/login/CRegisterTeacherScene.h"
#include "features/comment/vqCommentFeature.h"
#include "features/login/vqClassShareLink.h"
#include "features/login/vqLoginFeature.h"
#include "features/login/vqProfessionSpace.h"
#include "features/login/vqSchoolLayoutTools.h"
#include "features/login/vqRegistrationFeature.h"
#include "features/media/vqMediaTools.h"
#include "features/notices/CNewNoticeListScene.h"
#include "features/notices/vqNoticeResourceShare.h"
#include "features/speech/vqPageMath.h"
#include "features/speech/vqPageSpeech.h"
#include "features/speech/vqSpeechFeature.h"
#include "os/Process.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "platform/win/vqNoticeWindow.h"
#include "platform/win/vqVideoPlayerProvider.h"
#include "runtime/vqFfmpegRunner.h"
#include "runtime/vqServiceCatalog.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/widgets/popups/vqUiDialogServices.h"
#include "ui/scene/vqSceneFrameworkServices.h"
#include "ui/scene/edit/vqEditScenes.h"
#include "ui/scene/viewers/vqImageViewerScreens.h"
#include "ui/widgets/media/vqTimeBarProvider.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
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

}  // namespace

int main(int argc, char** argv) {
    // Every provider of this program, registered for its whole run.
    auto appObject = std::make_unique<vqAppObjectServices>();
    vqUiDialogServices dialogs;
    vqSceneFrameworkServices sceneFramework;
    vqImageViewerScreens imageViewers;
    vqModalTouches modalTouches;
    CPlatformInterfaceWin platform;
    vqNoticeWindow noticeWindow;
    vqNoticeResourceShare noticeShare;
    vqSelectZoneProvider zoneSelector;
    vqPopMsgProvider popMessages;
    vqSessionStoreMaker sessionStores;
    vqClassBoardPages classBoardPages;
    vqShellObject shell;
    vqUploadBatchProvider uploadBatches;
    vqFfmpegRunner ffmpeg;
    vqWebViews webViews;
    vqVideoJobs videoJobs(ffmpeg, [] { return CDirMng::Get() ? CDirMng::Get()->GetDownload() : std::string(); });
    // The features this program is made of.
    vqLoginFeature login;
    vqRegistrationFeature registration;
    vqClassShareLink classShareLinks;
    vqSchoolLayoutTools schoolLayoutTools;
    vqSpeechFeature speech;
    vqPageSpeech pageSpeech;
    vqAppEntryRegistration teacherRegistrationEntry(CRegisterTeacherScene::kAppId, [](const vqAppEntry& entry) {
        return CRegisterTeacherScene::sceneForLink(entry.params);
    });
    vqAppEntryRegistration professionSpacesEntry(vqProfessionSpace::kAppId,
                                                 [](const vqAppEntry&) { return vqProfessionSpace::scene(); });
    vqCommentFeature comments;
    vqAppEntryRegistration qrLoginEntry(vqQRLoginScene::kAppId,
                                        [](const vqAppEntry& entry) { return vqQRLoginScene::scene(entry.params); });
    vqAppEntryRegistration noticesEntry(CNewNoticeListScene::kAppId, CNewNoticeListScene::sceneForEntry);
    RegisterEditScenes();
    vqAppObjectRegistration appObjectRegistration(appObject.get());
    vqServiceRegistration<vqDialogServices> dialogsRegistration(&dialogs);
    vqServiceRegistration<vqSceneServices> sceneRegistration(&sceneFramework);
    vqServiceRegistration<vqImageViewerServices> imageViewersRegistration(&imageViewers);
    vqServiceRegistration<vqModalTouchServices> modalTouchesRegistration(&modalTouches);
    vqServiceRegistration<CPlatformInterface> platformRegistration(&platform);
    vqServiceRegistration<vqNoticeWindowServices> noticeWindowRegistration(&noticeWindow);
    vqServiceRegistration<vqNoticeShareServices> noticeShareRegistration(&noticeShare);
    vqServiceRegistration<vqClassToolServices> zoneSelectorRegistration(&zoneSelector);
    vqServiceRegistration<vqPopMsgServices> popMessagesRegistration(&popMessages);
    vqServiceRegistration<vqSessionPartsMaker> sessionStoresRegistration(&sessionStores);
    vqUserListDB userList;
    vqServiceRegistration<vqUserDatabaseServices> userListRegistration(&userList);
    vqServiceRegistration<vqClassBoardServices> classBoardRegistration(&classBoardPages);
    vqServiceRegistration<vqDynaTextServices> dynaTextRegistration(CDynaTextMng::GetInstance());
    vqTimeBarProvider timeBars;
    vqDownloadImageNodeProvider pictureNodes;
    vqServiceRegistration<vqDownloadImageNodeServices> pictureNodesRegistration(&pictureNodes);
    vqTransferNodeViewers attachmentViewers;
    vqServiceRegistration<vqTransferNodeServices> attachmentViewersRegistration(&attachmentViewers);
    vqServiceRegistration<vqTimeBarServices> timeBarRegistration(&timeBars);
    vqMediaTools mediaTools;
    vqServiceRegistration<vqMediaToolsServices> mediaToolsRegistration(&mediaTools);
    vqVideoPlayerProvider videoPlayers;
    vqServiceRegistration<vqVideoPlayerServices> videoPlayersRegistration(&videoPlayers);
    vqServiceRegistration<vqLoginServices> loginRegistration(&login);
    vqServiceRegistration<vqRegistrationServices> registrationRegistration(&registration);
    vqServiceRegistration<vqClassManagementServices> classShareLinksRegistration(&classShareLinks);
    vqServiceRegistration<vqSchoolManagementServices> schoolLayoutToolsRegistration(&schoolLayoutTools);
    vqServiceRegistration<vqSpeechServices> speechRegistration(&speech);
    vqServiceRegistration<vqPageSpeechServices> pageSpeechRegistration(&pageSpeech);
    vqPageMath pageMath;
    vqServiceRegistration<vqPageMathServices> pageMathRegistration(&pageMath);
    vqServiceRegistration<vqCommentServices> commentsRegistration(&comments);
    vqServiceRegistration<vqShellServices> shellRegistration(&shell);
    vqServiceRegistration<vqAppLinkServices> appLinksRegistration(&shell);
    vqServiceRegistration<vqUploadBatchServices> uploadBatchRegistration(&uploadBatches);
    vqServiceRegistration<vqVideoJobServices> videoJobsRegistration(&videoJobs);
    vqServiceRegistration<vqWebViewServices> webViewsRegistration(&webViews);
    vqServiceRegistration<vqBrowserWindowServices> browserWindowsRegistration(&vqBrowserHelper::Get());
    reportUnprovidedServices();

    vqProgramEntry entry;
    entry.appIdentifier = AppDelegate::kIdentifier;
    entry.makeApp = [&appObject] {
        auto* app = new AppDelegate();
        app->AttachServices(*appObject);
        return app;
    };
    entry.installWindow = installWindow;
    int result = vqRunClientProgram(argc, argv, entry);
    // The web windows go while the browser library still runs.
    vqBrowserHelper::Get().Shutdown();
    vqAppObjectServices::Retire(std::move(appObject));
    return result;
}
