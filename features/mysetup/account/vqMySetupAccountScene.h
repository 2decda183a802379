#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "features/mysetup/vqPoppingPage.h"

#include <optional>

class CLCCheckButton;
class vqKeyValueStore;

// The account page: the shield that hides the user's phone number on the person page, kept on the
// server. One write flies at a time; a toggle made meanwhile is sent once it has answered (the last state
// wins), and a failed write turns the switch back to the state the server holds.
class vqMySetupHomeScene::vqMySetupAccountScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/zhanghao.json";
    static constexpr int kShieldAppId = 1011;
    static constexpr const char* kShieldKey = "my-shield-value";

    static vqMySetupAccountScene* create();
    static cocos2d::CCScene* scene();
    ~vqMySetupAccountScene() override;
    bool init() override;
    void onEnter() override;

    bool onShieldClicked(int id, void* p1, void* p2, void* userData);
    void onShieldRead(int result, void* userData, const char* value);
    void onShieldWritten(int result, void* userData, const char* text);
    bool IsWriting() const { return m_bWriting; }
    // The first read has answered.
    bool HasRead() const { return m_bRead; }

private:
    vqMySetupAccountScene() = default;
    void write(bool on);
    void show(bool on);

    CLCCheckButton* m_pSwitch = nullptr;
    vqKeyValueStore* m_pStore = nullptr;  // retained
    // What the server holds as far as this page knows.
    bool m_bConfirmed = false;
    bool m_bWriting = false;
    bool m_bRead = false;
    bool m_bSending = false;
    std::optional<bool> m_wanted;
};
