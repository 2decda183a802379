#pragma once

#include "ui/widgets/popups/CPopNode.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CProgressNode;

// The message-box flag bits: buttons (added in the order OK, Finish, Continue, Back, Cancel, Next, Quit,
// Net whatever the bits), the icon (the first of fail, stop, success, question, exclamation wins) and
// the look.
namespace MsgBoxFlag {
enum : int {
    Ok = 0x1,
    Cancel = 0x2,
    Back = 0x4,
    Continue = 0x8,
    Finish = 0x10,
    Next = 0x20,
    Quit = 0x40,
    Net = 0x80,
    Progress = 0x100,
    IconAbove = 0x200,
    FailIcon = 0x400,
    StopIcon = 0x800,
    SuccessIcon = 0x1000,
    QuestionIcon = 0x2000,
    ExclamationIcon = 0x4000,
    AutoClose = 0x10000,
    CenterText = 0x20000,
    // Any of these buttons closes a box made by ShowMsgBox.
    ClosingButtons = 0x1F,
};
}  // namespace MsgBoxFlag

// A message box: a title, a text (wrapped within 80 % of the parent's width), an icon, an optional
// progress bar, and standard buttons chosen by flag bits. While a box is shown and not closed it is one of
// the open message boxes the screens ask about before the back key.
class CMsgBox : public CPopNode {
public:
    static constexpr cocos2d::ccColor3B kTextColor = {33, 33, 33};

    static CMsgBox* create();
    CMsgBox();
    ~CMsgBox() override;

    // The title ("@key": RscStrings) and message ("@key": MsgStrings), the icon and the buttons of the
    // flags. Null texts are empty. Always true.
    bool InitMessage(const char* titleText, const char* messageText, int flagBits);
    // The text as it is (no look-up); shown at once when the box is open.
    void SetMessageText(const char* text);
    // 0..100; the bar follows at once.
    void SetProgress(int percent);
    // False when both title and message are empty or there is no parent.
    bool Show() override;
    void ApplyFade() override;

    // The back key answers as the box's cancel (or back) button, else as its only button; a box without
    // buttons that closes on a tap outside closes. It never presses one of several other buttons: a box
    // that asks to confirm is not confirmed by leaving.
    void keyBackClicked() override;
    // The id the back key presses among these buttons, or -1 for none.
    static int BackKeyButton(const std::vector<int>& buttonIds);

    // The message boxes shown, not yet closed and on the running scene, oldest first.
    static std::vector<CMsgBox*> GetOpenBoxes();

    int flags = 0;
    std::string iconPath;
    std::string message;
    float textFontSize = 35;
    cocos2d::ccColor3B textColor = kTextColor;
    bool iconAbove = false;
    bool showProgress = false;
    CProgressNode* progress = nullptr;
    int progressPercent = 0;
    cocos2d::CCSprite* icon = nullptr;
    cocos2d::CCLabelTTF* label = nullptr;
    bool centerText = false;

private:
    struct Metrics;
    cocos2d::CCNode* BuildContentLayer(const cocos2d::CCSize& screen);
    void PlaceContent(cocos2d::CCNode* layer, const Metrics& m);
    void TurnWithScreen(const cocos2d::CCSize& screen);
};

// The number of open message boxes (see CMsgBox::GetOpenBoxes).
int GetOpenMsgBoxCount();

// Closes the current pop-up and shows a box on the parent (null: the running scene). With any of the
// buttons OK to Finish it closes after a button, otherwise on a tap outside. With a handler the box
// answers to it and is not the current pop-up; without one it is. Null when nothing could be shown.
CMsgBox* ShowMsgBox(const char* message, const char* title, int flags, cocos2d::CCObject* target,
                    SEL_EventHandler handler, cocos2d::CCNode* parent = nullptr,
                    cocos2d::ccColor3B textColor = CMsgBox::kTextColor);
CMsgBox* ShowMsgBoxNoTitle(const char* message, int flags, cocos2d::CCObject* target, SEL_EventHandler handler,
                           cocos2d::CCNode* parent = nullptr, cocos2d::ccColor3B textColor = CMsgBox::kTextColor);
// A box without a title on the running scene that closes only through its handler; without a handler
// it is the current pop-up and closes after any button.
CMsgBox* ShowMsg(const char* message, int flags, cocos2d::CCObject* target, SEL_EventHandler handler);
// A notice that shows at once, stays a second and fades out over 1.5 s; it is always the current pop-up.
// Without buttons it takes no touches.
CMsgBox* ShowAutoClearPopNode(const char* message, int flags, cocos2d::ccColor3B boxColor,
                              cocos2d::ccColor3B lineColor, cocos2d::ccColor3B textColor,
                              cocos2d::GLubyte boxOpacity);
