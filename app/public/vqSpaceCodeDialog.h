#pragma once

#include "engine/core/ui/TouchGroup.h"

#include <functional>
#include <string>

class vqHttpResponse;
class vqTextEntry;

namespace cocos2d::ui {
class Button;
}

// The SMS-code dialog that confirms a new profession space, laid over the creating screen: "fasong" asks
// the platform to send the signed-in user a code (60-second countdown), "qur" hands the typed code on,
// "quxiao" takes the dialog away.
class vqSpaceCodeDialog : public cocos2d::ui::TouchGroup {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/tk.json";
    static constexpr int kZOrder = 200;

    // A dialog at the layout scales of its screen, or null when the layout does not load.
    static vqSpaceCodeDialog* create(float scaleX, float scaleY,
                                     std::function<void(const std::string&)> onCode);
    ~vqSpaceCodeDialog() override;
    void onEnter() override;
    void onExit() override;

    cocos2d::ui::Button* GetSendButton() const { return m_pSend; }
    cocos2d::ui::Button* GetConfirmButton() const { return m_pConfirm; }
    // The typed code, for the screen's tests and its own confirmation.
    vqTextEntry* GetCodeEntry() const { return m_pCode; }
    void Close();

private:
    vqSpaceCodeDialog() = default;
    bool Build(float scaleX, float scaleY);
    void OnSendClicked(cocos2d::CCObject* sender, int type);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void OnConfirmClicked(cocos2d::CCObject* sender, int type);
    void OnCancelClicked(cocos2d::CCObject* sender, int type);

    std::function<void(const std::string&)> m_onCode;
    vqTextEntry* m_pCode = nullptr;  // retained
    cocos2d::ui::Button* m_pSend = nullptr;
    cocos2d::ui::Button* m_pConfirm = nullptr;
};

// The code dialog of one screen: at most one open at a time, kept until the screen goes.
class vqCodeDialogHolder {
public:
    vqCodeDialogHolder() = default;
    ~vqCodeDialogHolder();
    vqCodeDialogHolder(const vqCodeDialogHolder&) = delete;
    vqCodeDialogHolder& operator=(const vqCodeDialogHolder&) = delete;

    // The dialog while it is open, else null.
    vqSpaceCodeDialog* Open() const;
    // A new dialog over parent, unless one is open.
    void Show(cocos2d::CCNode* parent, float scaleX, float scaleY,
              std::function<void(const std::string&)> onCode);

private:
    vqSpaceCodeDialog* m_pDialog = nullptr;  // retained
};
