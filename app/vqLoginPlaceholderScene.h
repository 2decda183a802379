#pragma once

#include "base/vqJson.h"
#include "engine/core/CCScene.h"

#include <memory>
#include <thread>

namespace cocos2d {
class CCLabelTTF;
}

// The login screen's place until the login screens exist: it shows the program's name, checks once
// whether the login server answers and says so. The check runs on its own thread and never holds up
// the frames; the scene joins it when it goes.
class vqLoginPlaceholderScene : public cocos2d::CCScene {
public:
    static vqLoginPlaceholderScene* scene(const vqHostPort& loginServer);
    ~vqLoginPlaceholderScene() override;

    void onEnter() override;
    // The text the scene shows under the title.
    const std::string& GetStatusText() const { return m_strStatus; }
    bool IsCheckDone() const;

private:
    struct Check;

    bool initWithServer(const vqHostPort& loginServer);
    void pollCheck(float dt);
    void showStatus(const std::string& text);

    vqHostPort m_server;
    std::shared_ptr<Check> m_check;
    std::thread m_thread;
    cocos2d::CCLabelTTF* m_pStatus = nullptr;
    std::string m_strStatus;
};
