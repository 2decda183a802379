#pragma once

// The application's face for features, the app dispatch and the life of the program. Every header of the
// face offers free functions of namespace vqApp under the names the application object has; without that
// object (before it is built and after it is gone) they answer null, empty, false or 0 and do nothing.
// A feature's entry scenes are registered with app/public/vqAppEntry.h.

#include "app/public/vqUriOrigin.h"

#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}

// What the opener of the give-red-flowers scene sets as the named parameter "RedFlower_Param" around
// CreateGiveRedFlowersScene: the app it opens from, the class (0: the scene's own choice), the receivers it
// hands (none: the scene's own choice) and a proposed reason (an "@" key of the resource texts, or a text).
struct CRedFlowerParam {
    int appId = 0;
    int classId = 0;
    std::vector<int> receiverIds;
    std::string reasonText;
};

namespace vqApp {

// The main scene after a sign-in.
bool ShowMainScene();
// Ends the main loop after this frame.
void QuitApp();
// The launch mode lets the user quit the program.
bool AllowsSelfQuit();
// The resource name of an app's logo.
std::string GetAppLogoResource(int appId);
// The version of an app of the user's app list; none when the list has no such app.
std::optional<int> GetAppVersion(int appId);
// The version of the outside program an app's launch URI names; -1 when it is not installed.
int GetInstalledAppVersion(const std::string& launchUri);
// The launch mode offers a program's installer page beside its download, and it is the class board's.
bool AllowsManualInstall();
bool IsClassBoardMode();
// A link: the program's own links run as launch URIs, web pages open in the program's web view; the
// origin decides what the link may do. False when nothing was opened.
bool OpenURL(const char* uri, vqUriOrigin origin);
// The app in front, from now on.
void SetCurrentApp(int appId);
// The wait whose start URI runs at this moment (0: none): a screen made for that URI notes it and hands its
// result with SetWaitResultFor, which keeps it only for that wait while it lasts, so a screen that another
// road opened (a link in a message or a page) hands its result to no waiter.
int CurrentWaitTicket();
void SetWaitResultFor(int ticket, int code, const std::string& text);
// A new scene (autoreleased) where a teacher gives red flowers; null while the red flowers are not built.
cocos2d::CCScene* CreateGiveRedFlowersScene();
// A new scene (autoreleased) giving red flowers to these students of the class for the reason; null while
// the red flowers are not built.
cocos2d::CCScene* CreateRedFlowerScene(int classId, const std::vector<int>& studentIds, const char* reason);

}  // namespace vqApp
