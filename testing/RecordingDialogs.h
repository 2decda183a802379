#pragma once

#include "runtime/vqDialogServices.h"

#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The standard buttons of a message box, by the ids the box reports.
enum class DialogAnswer { Ok = 1000, Cancel = 1001, Back = 1002, Continue = 1003, Network = 1007 };

// Stands in for the dialog layers: records every box, toast and waiting-box call.
class RecordingDialogs : public vqDialogServices {
public:
    struct Box {
        std::string text;
        std::string title;
        int flags = 0;
        cocos2d::CCObject* target = nullptr;
        SEL_MsgBoxHandler callback = nullptr;
        std::vector<vqMsgBoxButton> buttons;
        std::map<int, std::string> labels;  // buttons given another label while the box is open

        // Whether pressing a button reaches a handler.
        bool handled() const { return target != nullptr && callback != nullptr; }
        // Presses a button, as the user would.
        void press(int buttonId) const;
        void press(DialogAnswer answer) const { press(static_cast<int>(answer)); }
    };
    struct Toast {
        std::string text;
        int direction;
        float seconds;
        cocos2d::ccColor3B textColor;
        cocos2d::ccColor3B bgColor;
    };

    void ShowWaitingBoxOnRunningScene(const char* text, cocos2d::ccColor3B, cocos2d::ccColor3B) override;
    void HideWaitingBox() override;
    bool IsWaitingBoxShown() override { return waitingShown; }
    bool ShowAutoClearToast(const char* text, int direction, float seconds, cocos2d::ccColor3B textColor,
                            cocos2d::ccColor3B bgColor) override;
    void ShowMsgBox(const char* text, const char* title, int flags, cocos2d::CCObject* target,
                    SEL_MsgBoxHandler callback) override;
    bool ShowMessageBox(const char* text, const std::vector<vqMsgBoxButton>& buttons) override;
    bool ShowMessageBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                           cocos2d::CCObject* target, SEL_MsgBoxHandler callback) override;
    // The box is recorded with the flag kMsgBoxProgress.
    bool ShowProgressBoxFor(const char* text, const std::vector<vqMsgBoxButton>& buttons,
                            cocos2d::CCObject* target, SEL_MsgBoxHandler callback) override;
    void CloseCurrentPopup() override;
    bool SetMsgBoxText(cocos2d::CCObject* target, const char* text) override;
    void CloseMsgBoxOf(cocos2d::CCObject* target) override;
    bool SetMsgBoxButtonText(cocos2d::CCObject* target, int buttonId, const char* text) override;
    bool SetMsgBoxProgress(cocos2d::CCObject* target, int percent) override;

    // Presses a button of the last box.
    void press(int buttonId) const { boxes.back().press(buttonId); }
    void press(DialogAnswer answer) const { boxes.back().press(answer); }
    // The text of each box shown, in order.
    std::vector<std::string> boxTexts() const;
    // The text of each toast shown, in order.
    std::vector<std::string> toastTexts() const;

    bool waitingShown = false;
    std::string waitingText;
    int waitingShows = 0;
    int waitingHides = 0;
    std::vector<Box> boxes;
    std::vector<Toast> toasts;
    // The text each box opened with and each text set on an open box since (a countdown), in order.
    std::vector<std::string> texts;
    // Each progress set on an open box, in order.
    std::vector<int> progress;
    cocos2d::CCObject* closedFor = nullptr;  // the target of the last box closed without an answer
    // The user closed the last box (the back key, a click outside it): its text can no longer be set.
    bool lastBoxDismissed = false;
    // "wait", "hide", "toast", "box", "messagebox" and "close", in the order they were asked for.
    std::vector<std::string> log;
};

}  // namespace vqtest
