#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCClippingNode;
}
class CCLayerRound;
class CLCFlatButton;
class CLCTitle;

// One button of a pop-up: its shown text (already looked up) and the id it reports.
class CPopNodeButtonInfo : public cocos2d::CCObject {
public:
    CPopNodeButtonInfo(std::string shownText, int buttonId) : text(std::move(shownText)), id(buttonId) {}
    std::string text;
    int id;
};

// The base of every modal pop-up: a full-screen shade over its parent (the running scene by default) at
// z-order 200 with a rounded box in its centre that stacks a row of buttons, the content node and an
// optional title. A tapped button fires 2001 (p1 the button id, p2 the pop-up). The pop-up may close
// itself after a button, after a tap that nothing in it claims, or after a time with a fade.
//
// The event's target is kept alive from Show until the pop-up is released, 0.1 s after Close, unless it
// is the pop-up's parent or an ancestor of it (the parent already outlives the pop-up).
class CPopNode : public CTouchLayerColor {
public:
    enum ButtonId {
        kButtonOk = vqAnswers::kOk,
        kButtonCancel = vqAnswers::kCancel,
        kButtonBack = vqAnswers::kBack,
        kButtonContinue = vqAnswers::kContinue,
        kButtonFinish = vqAnswers::kFinish,
        kButtonNext = vqAnswers::kNext,
        kButtonQuit = vqAnswers::kQuit,
        kButtonNet = vqAnswers::kNet,
    };
    enum FadeState { kShown = 0, kFadingIn = 1, kFadingOut = 2, kClosedByTime = 3 };
    static constexpr int kButtonEvent = vqEvents::kClicked;
    static constexpr int kZOrder = 200;
    static constexpr int kShadePriority = -200;
    static constexpr int kContentPriority = -201;
    static constexpr float kReleaseDelay = 0.1f;
    // An auto-close time from which the pop-up never closes by itself.
    static constexpr float kStayForever = 1000;
    static constexpr const char* kStencilPicture = "images/btn/round.png";

    CREATE_FUNC(CPopNode);
    CPopNode();
    ~CPopNode() override;

    // "@key" texts are looked up in "RscStrings"; a missing key or null gives an empty text.
    bool AddButton(const char* text, int id);
    // Gives every OK button (1000) that text; effective before Show.
    void SetOkButtonText(const char* text);
    // Gives the button of that id a new text ("@key" looked up), shown at once; false without such a button.
    bool SetButtonText(int id, const char* text);
    // Releases the previous content and keeps this one.
    virtual void SetContent(cocos2d::CCNode* node);
    // False without content.
    virtual bool Show();
    // Applies the fade factor to the box, the title, the button row and the shade.
    virtual void ApplyFade();
    // Leaves the parent; the pop-up lives 0.1 s longer so a handler that closes it may finish. Once only.
    void Close();
    // Close, then fires id (the pop-up, null) once the pop-up has left its parent.
    void CloseWithEvent(int id);

    // The pop-up is modal: it keeps every touch none of its children claims.
    bool KeepUnhandledTouch(cocos2d::CCTouch* touch) override;
    bool keepsEveryTouch() const override { return true; }
    void visit() override;

    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    // What a tap on the button of that id does.
    void PressButton(int buttonId);
    bool IsClosed() const { return closed; }
    // Whether the object is the node the pop-up hangs on or one above it (holding it would be a cycle).
    bool IsAboveParent(const cocos2d::CCObject* object);
    const std::vector<CPopNodeButtonInfo*>& GetButtons() const { return buttons; }

    CVQEvent event;

    CCLayerRound* box = nullptr;
    cocos2d::CCNode* content = nullptr;  // retained
    cocos2d::CCClippingNode* clip = nullptr;
    float designScale = 1;
    bool rotated = false;
    bool closeOnOutsideTap = false;
    bool noTouchCapture = false;
    bool closeOnButton = false;
    cocos2d::GLubyte shadeOpacity = 128;
    cocos2d::ccColor3B shadeColor = {0, 0, 0};
    cocos2d::ccColor3B boxColor = {255, 255, 255};
    cocos2d::GLubyte boxOpacity = 255;
    float fade = 1;
    float autoCloseSeconds = 0;
    float elapsed = 0;
    int fadeState = kShown;
    float fadeOutSeconds = 1.5f;
    float fadeInSeconds = 1.5f;
    std::string title;
    float titleFontSize = 45;
    cocos2d::ccColor3B titleColor = {0, 0, 0};
    float buttonFontSize = 35;
    cocos2d::ccColor3B buttonTextColor = {64, 64, 255};
    cocos2d::ccColor3B buttonLineColor = {64, 64, 255};
    CLCFlatButton* buttonRow = nullptr;
    CLCTitle* titleControl = nullptr;
    int buttonLayout = 1;  // 1 side by side, anything else stacked
    cocos2d::CCNode* parent = nullptr;
    bool closed = false;

protected:
    // The node Show adds the pop-up to: the parent field or the running scene.
    cocos2d::CCNode* ShowParent() const;
    // The parent's size, width and height exchanged when rotated.
    cocos2d::CCSize ParentSize(cocos2d::CCNode* showParent) const;

private:
    void BuildTitle(float width);
    void BuildButtonRow(float width);
    void PlaceBox(const cocos2d::CCSize& screen);
    void HoldEventTarget(cocos2d::CCNode* showParent);
    void StepFade(float dt);
    void OnReleaseTimer(float dt);

    std::vector<CPopNodeButtonInfo*> buttons;  // retained, in the order added
    cocos2d::CCObject* heldTarget = nullptr;   // retained from Show until the pop-up dies
};

// The process-wide current pop-up: the one a new message replaces. Null when none; a pop-up that dies
// while current clears it.
CPopNode* GetCurrentPopNode();
void SetCurrentPopNode(CPopNode* popup);
// Closes the current pop-up, if any, and clears the pointer.
void CloseCurrentPopNode();
