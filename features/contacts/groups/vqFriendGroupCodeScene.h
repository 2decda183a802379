#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstddef>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCButton;
class CLCCheckButton;
class CLCEdit;
class vqHttpResponse;

// The join password of a chat group: switched on (open mode 8) with a password of at least 6 bytes of
// letters, digits or wider characters, or off (open mode 4). Switching off asks first and is stored at once;
// a password is stored by the save button. The zone record follows each stored change.
class vqFriendGroupCodeScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/group_validation.json";
    static constexpr int kOpenWithPassword = 8;
    static constexpr int kOpenFreely = 4;
    static constexpr size_t kMinPasswordBytes = 6;
    static constexpr int kMaxPasswordChars = 6;

    static vqFriendGroupCodeScene* create();
    // The editor of the zone's password in a scene of its own, from the zone record; null without one.
    static cocos2d::CCScene* SceneFor(int zoneId);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void setup(int hasPassword, int zoneId, const char* password);

    bool HasPassword() const { return m_nHasPassword != 0; }
    const std::string& Password() const { return m_strPassword; }

private:
    vqFriendGroupCodeScene() = default;

    bool OnSwitchTapped(int id, void* p1, void* p2, void* userData);
    void OnSwitchOffAnswer(int eventId, int buttonId, void* box, void* sender);
    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);
    void ShowState(bool on);
    bool Send(int modeOpen, const std::string* password);
    void Leave();

    int m_nZoneId = 0;
    int m_nHasPassword = 0;
    std::string m_strPassword;
    // What the request on its way stores.
    std::string m_strSending;
    int m_nSendingMode = 0;
    CLCCheckButton* m_pSwitch = nullptr;
    CLCEdit* m_pEdit = nullptr;
    CLCButton* m_pSave = nullptr;
    bool m_bSending = false;
    bool m_bSwitchingOff = false;
};
