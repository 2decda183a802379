#pragma once

#include "engine/core/CCGeometry.h"

#include <map>

namespace cocos2d {

class CCSet;
class CCTouch;
class EGLTouchDelegate;

enum ResolutionPolicy {
    kResolutionExactFit,
    kResolutionNoBorder,
    kResolutionShowAll,
    kResolutionFixedHeight,
    kResolutionFixedWidth,
    kResolutionUnKnown,
};

// The window the engine draws into, as the director and the program see it. The program always sets
// the design resolution to the frame size, so one point is one pixel and the scales are 1.
class CCEGLViewProtocol {
public:
    CCEGLViewProtocol() = default;
    virtual ~CCEGLViewProtocol();
    CCEGLViewProtocol(const CCEGLViewProtocol&) = delete;
    CCEGLViewProtocol& operator=(const CCEGLViewProtocol&) = delete;

    virtual void end() {}
    virtual bool isOpenGLReady() { return true; }
    virtual void swapBuffers() {}
    virtual void setIMEKeyboardState(bool open) { m_bIMEKeyboardOpen = open; }
    bool isIMEKeyboardOpen() const { return m_bIMEKeyboardOpen; }

    virtual const CCSize& getFrameSize() const { return m_obScreenSize; }
    virtual void setFrameSize(float width, float height);
    virtual CCSize getVisibleSize() const;
    virtual CCPoint getVisibleOrigin() const;
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const CCSize& getDesignResolutionSize() const { return m_obDesignResolutionSize; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    virtual void setFrameZoomFactor(float factor) { m_fFrameZoomFactor = factor; }
    virtual float getFrameZoomFactor() { return m_fFrameZoomFactor; }
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    const CCRect& getViewPortRect() const { return m_obViewPortRect; }

    // Input the back end queued since the last frame is delivered here, at the frame's input step.
    virtual void pollInputEvents() {}

    // Where touches go: the director's touch dispatcher, or a private one the program swaps in.
    virtual void setTouchDelegate(EGLTouchDelegate* delegate) { m_pDelegate = delegate; }
    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }
    // Touches in view coordinates (pixels, origin top-left). A begin for an id that is already down
    // first cancels the old touch; moves and ends of ids that are not down are ignored. Back ends
    // deliver input between frames, as the harness does.
    virtual void handleTouchesBegin(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, int ids[], float xs[], float ys[]);

protected:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    void updateDesignResolution();
    void handleTouches(TouchPhase phase, int num, int ids[], float xs[], float ys[]);
    void cancelStaleTouches(int num, int ids[]);
    void deliver(TouchPhase phase, CCSet* set);
    // Called for every input event before it is delivered.
    virtual void onInputEvent() {}

    EGLTouchDelegate* m_pDelegate = nullptr;
    std::map<int, CCTouch*> m_touches;  // retained, by id

    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
    CCRect m_obViewPortRect;
    ResolutionPolicy m_eResolutionPolicy = kResolutionUnKnown;
    float m_fScaleX = 1;
    float m_fScaleY = 1;
    float m_fFrameZoomFactor = 1;
    bool m_bIMEKeyboardOpen = false;
};

}  // namespace cocos2d
