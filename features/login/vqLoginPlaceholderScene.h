#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CVQHttpClient;
class vqJson;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
namespace ui {
class Label;
}
}  // namespace cocos2d

// The login screen's place until the login screens exist: it shows the program's name, asks the login
// server once whether it answers and says so. Given a user name with an auth code or a login token (a start
// URI's login), it signs in with them instead and hands the reply to the application object. Requests go
// through the login server's client; answers come back on the UI thread.
class vqLoginPlaceholderScene : public CEasyScene {
public:
    // The layout; it names the labels "Label_title" and "Label_status".
    static constexpr const char* kLayout = "ui/LoginPlaceholder/LoginPlaceholder.json";

    // A scene holding a new screen that asks through loginClient, a started client the screen keeps and
    // lets go of when it dies (also when no screen is made). Null when the screen cannot be made.
    static cocos2d::CCScene* scene(CVQHttpClient* loginClient, vqJson* autoLogin = nullptr);
    static vqLoginPlaceholderScene* create(CVQHttpClient* loginClient);
    // The screen on the stage, or null.
    static vqLoginPlaceholderScene* Current();
    ~vqLoginPlaceholderScene() override;

    void onEnter() override;
    void onExit() override;

    bool IsLoggingIn() const { return m_bLoggingIn; }
    // Signs in with {"username", "authcode" or "usertoken"}; false without a user name and a credential, or
    // while a login runs.
    bool StartAutoLogin(vqJson* info);

private:
    bool initWithClient();
    void Ask();
    void OnCheckReply(int status, vqHttpResponse* response, void* userData);
    void OnLoginReply(int status, vqHttpResponse* response, void* userData);
    void ShowStatus(const char* text);

    CVQHttpClient* m_pClient = nullptr;  // retained
    cocos2d::ui::Label* m_pStatus = nullptr;
    bool m_bWaiting = false;
    bool m_bAnswered = false;
    bool m_bLoggingIn = false;
    std::string m_strLoginName;
};
