#pragma once

#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqChatBackgroundMenu.h"

#include <cstdint>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;

// The settings of the current one-to-one chat: the other person, on top, notifications, the chat's
// search and files, its background, a report and a group chat started with this person. Every setting
// lives in the signed-in user's settings under the session key; nothing goes to the server.
class vqWeChatSettingsScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/WeChat/stick_detail.json";

    CREATE_FUNC(vqWeChatSettingsScene);
    // A new scene holding the screen; null when it cannot be made.
    static cocos2d::CCScene* scene();
    ~vqWeChatSettingsScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void OnReturnFile(const char* path, int width, int height) override;

    // The other user of the session; 0 for a group or a session not found.
    uint32_t peer() const { return m_nPeer; }
    CLCBase* backgroundMenu() const { return m_background.Shown(); }
    // What the group-chat picker runs once it made the group: the picker has popped itself, so this
    // pops the settings and the conversation under them and opens the new group's chat.
    static void OpenCreatedGroup(int zoneId);

private:
    vqWeChatSettingsScene() = default;
    void bindPeer();
    void bindButtons();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnAvatarTouched(cocos2d::CCNode* node, int phase);
    void setBackground(const std::string& path);
    void toggleStick();
    void toggleRing();
    void report();
    void openSearch();
    void openFiles();
    void startGroupChat();

    std::string m_strKey;
    uint32_t m_nPeer = 0;
    CLCCheckButton* m_pStick = nullptr;
    CLCCheckButton* m_pRing = nullptr;
    vqChatBackgroundMenu m_background{this, [this](const std::string& path) { setBackground(path); }};
    cocos2d::CCObject* m_pReportBox = nullptr;  // retained
};
