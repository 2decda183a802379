#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchLayerColor.h"

// A full-screen pop-up darkening the running scene, whose content a subclass builds. Touches on its
// direct children and elsewhere are swallowed; a tap outside the children fires 1002 and, when nobody
// handles that, closes it with 1001, as the back key does.
class CPopLayer : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kClosed = vqAnswers::kCancel;
    static constexpr int kOutsideTap = 1002;
    static constexpr int kZOrder = 200;
    static constexpr int kTouchPriority = -202;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr cocos2d::GLubyte kDimOpacity = 64;

    CREATE_FUNC(CPopLayer);
    bool init() override;

    // Builds the content and puts the layer on the running scene; false when the content cannot be built.
    virtual bool Show();
    virtual bool BuildContent() { return false; }

    bool KeepUnhandledTouch(cocos2d::CCTouch* touch) override;
    void keyBackClicked() override;

    float designScale = 1;
    float fontSize = 0;
    bool closeOnOutsideTap = true;

protected:
    // Fires 1001 and leaves the scene; the layer lives on until the frame ends.
    void Close();
};
