#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>

class CLCEdit;
class CLCMultiNodeButton;
class CTTExpression;
namespace cocos2d {
class CCLayer;
}

// The modal panel in which the teacher types a function of x: an input line after "y =", a typeset
// preview that follows every character, and help, OK, cancel and (for an existing function) delete. It
// changes no function itself: OK (1000, with the text) and delete (1003) go to its listener, and the panel
// closes when the listener answers true.
class CTTEditFunc : public CTouchLayerColor, public CVQEvent {
public:
    enum ButtonId { kOk = 1000, kCancel = 1001, kHelp = 1002, kDelete = 1003 };
    static constexpr int kPanelPriority = -50;
    static constexpr int kDimPriority = -49;
    static constexpr int kZOrder = 10;
    static constexpr int kPreviewTag = 1;
    static constexpr const char* kHelpLink = "vqshell://blog?id=2092373&showflag=4&scenetitle=";

    static CTTEditFunc* create();
    ~CTTEditFunc() override;

    // Builds the panel with the start text and puts it on the running scene; false without one.
    bool Show(const std::string& text, bool withDelete);
    // True when the typed text parsed; otherwise the preview keeps the last text that did.
    bool UpdatePreview();
    // Sizes the panel to the input line, the preview and the buttons, and centres it on the dimmed scene.
    void Relayout();
    bool OnEditEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    // Leaves the scene on the next frame, so that the touch being handled finishes first.
    void Close();

    CLCEdit* GetEdit() const { return edit; }
    CLCMultiNodeButton* GetButtons() const { return buttons; }
    CTTExpression* GetPreviewExpression() const { return previewExpression; }
    cocos2d::CCLayer* GetPreviewLabel() const { return previewLabel; }
    cocos2d::CCNode* GetPanel() const { return panel; }

private:
    CTTEditFunc() = default;
    float FontSize() const;
    void MakeEdit(const std::string& text, float width);
    void MakeButtons(bool withDelete, float width);
    void Attach(cocos2d::CCNode* part);
    void RemoveLater(float dt);
    void OnDimTouch(cocos2d::CCNode* node, int phase);

    // Retained.
    CLCEdit* edit = nullptr;
    CLCMultiNodeButton* buttons = nullptr;
    CTTExpression* previewExpression = nullptr;
    cocos2d::CCLayer* previewLabel = nullptr;
    cocos2d::CCNode* panel = nullptr;  // a child
};
