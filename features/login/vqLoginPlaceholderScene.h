#pragma once

#include "ui/scene/CEasyScene.h"

class CVQHttpClient;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
namespace ui {
class Label;
}
}  // namespace cocos2d

// The login screen's place until the login screens exist: it shows the program's name, asks the login
// server once whether it answers and says so. The question goes through the login server's client; the
// answer comes back on the UI thread.
class vqLoginPlaceholderScene : public CEasyScene {
public:
    // The layout; it names the labels "Label_title" and "Label_status".
    static constexpr const char* kLayout = "ui/LoginPlaceholder/LoginPlaceholder.json";

    // A scene holding a new screen that asks through loginClient, a started client the screen keeps and
    // lets go of when it dies (also when no screen is made). Null when the screen cannot be made.
    static cocos2d::CCScene* scene(CVQHttpClient* loginClient);
    static vqLoginPlaceholderScene* create(CVQHttpClient* loginClient);
    ~vqLoginPlaceholderScene() override;

    void onEnter() override;
    void onExit() override;

private:
    bool initWithClient();
    void Ask();
    void OnCheckReply(int status, vqHttpResponse* response, void* userData);
    void ShowStatus(const char* text);

    CVQHttpClient* m_pClient = nullptr;  // retained
    cocos2d::ui::Label* m_pStatus = nullptr;
    bool m_bWaiting = false;
    bool m_bAnswered = false;
};
