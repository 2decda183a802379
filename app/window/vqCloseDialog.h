#pragma once

#include "app/window/vqCloseSettings.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/TouchGroup.h"

#include <functional>

// The small dialog in which the user chooses what closing the main window does: hide the window (minimise
// it, as there is no tray here) or quit, and whether to be asked again. It lies over the running scene and keeps touches from the screen
// under it until it ends. Opened on a close it ends with the choice; opened as a settings page its first
// button applies the choice and it stays open until closed.
class vqCloseDialog : public cocos2d::ui::TouchGroup {
public:
    enum Answer { kQuit = 1, kCancel = 2, kHide = 6 };
    enum class Mode { OnClose, Settings };
    static constexpr const char* kLayout = "ui/CloseWnd/CloseWnd.json";

    // Called with the choice when it is applied (saving is the caller's) and with the answer when the
    // dialog ends.
    using ApplyHandler = std::function<void(const vqCloseSettings&)>;
    using EndHandler = std::function<void(Answer)>;

    // Shows the dialog on the running scene; null when its layout is missing.
    static vqCloseDialog* Show(Mode mode, const vqCloseSettings& current, ApplyHandler onApply,
                               EndHandler onEnd);
    // The dialog shown on the running scene, or null.
    static vqCloseDialog* Current();

    // What a press of the buttons does, also for callers that answer for the user.
    void Apply();
    void Cancel();
    void ChooseQuit(bool quit);
    void SetAskAgain(bool ask);

    void OnButton(cocos2d::CCObject* sender, int type);
    void OnChoice(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);

private:
    bool initWith(Mode mode, const vqCloseSettings& current);
    void ShowChoice();
    void End(Answer answer);

    Mode m_mode = Mode::OnClose;
    vqCloseSettings m_choice;
    ApplyHandler m_onApply;
    EndHandler m_onEnd;
    cocos2d::ui::CheckBox* m_pHide = nullptr;
    cocos2d::ui::CheckBox* m_pQuit = nullptr;
    cocos2d::ui::CheckBox* m_pNoAsk = nullptr;
};
