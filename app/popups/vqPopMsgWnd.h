#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CDownloadTask;
class CReturnBuf;
class vqJson;

// Shows a message the platform pushes: a plain text in the platform's message box, a text style with a
// title, an icon and buttons that each open an address, or a downloaded picture in the promotion window;
// a message may also just name an address to open. The window holds itself until the platform answers the
// box it showed (only that box's answer reaches it), then opens the address of the chosen button as a
// message's address.
class vqPopMsgWnd : public cocos2d::CCObject {
public:
    static constexpr int kStyleText = 1;
    static constexpr int kStyleImage = 2;
    static constexpr int kStylePlain = 3;
    static constexpr int kBoxAnswerType = 22;
    static constexpr int kPromoteAnswerType = 4200;
    static constexpr int kFirstButtonId = 20000;
    static constexpr int kOkButtonId = 20001;

    // True when the message was handled (also when there was nothing to show); false for an empty or
    // unreadable text, an unknown "poptype", or a box the platform refused.
    static bool Show(const char* text);
    ~vqPopMsgWnd() override;

    void OnBoxAnswer(int code, int extra, CReturnBuf* buf);
    bool OnDownloadEvent(int id, void* p1, void* p2, void* userData);

private:
    vqPopMsgWnd() = default;
    bool ShowPlain(const char* text);
    bool ShowTextStyle(vqJson* style);
    bool ShowImageStyle(vqJson* style);
    // Shows the box and waits for its answer; false when the platform refused it.
    bool ShowBox(const std::string& description);
    void WaitFor(int type, int id);
    void ShowPromotion(const std::string& localPath);
    void RunAddress(const char* address);
    // Lets go of the window's hold on itself (at the end of the frame).
    void Finish();

    int m_nStyle = kStylePlain;
    std::vector<std::string> m_buttonUrls;
    std::string m_strImageStyle;
    CDownloadTask* m_pTask = nullptr;  // retained
    int m_nWaitType = 0;
    int m_nWaitId = -1;
    bool m_bSelfHeld = false;
};
