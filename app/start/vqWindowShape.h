#pragma once

#include "engine/core/CCObject.h"

class vqWindowShapeHost;
namespace cocos2d {
class CCEGLView;
}  // namespace cocos2d

// The window's shape: the screen-ratio kind and resolution folders, the orientation, a rotation the user
// chose and its confirmation box, and the restore of the screens after the window changed size. UI thread.
class vqWindowShape : public cocos2d::CCObject {
public:
    explicit vqWindowShape(vqWindowShapeHost& host) : m_host(host) {}
    vqWindowShape(const vqWindowShape&) = delete;
    vqWindowShape& operator=(const vqWindowShape&) = delete;

    // The layout and design scales and the resolution folders of the view's frame; nothing without a view.
    void SetupDesignResolution(cocos2d::CCEGLView* view);
    int SetScreenRatioKind(int kind);
    int GetScreenRatioKind() const { return m_nScreenRatioKind; }
    int GetDPI() const { return m_nDPI; }
    float GetScreenInches() const { return m_fScreenInches; }

    // The launch delegate's orientation, else the one of the stored angle.
    void ApplyOrientation(cocos2d::CCEGLView* view, bool resize);
    bool IsLandscape() const { return m_bLandscape; }
    int GetRotateAngle() const { return m_nRotateAngle; }
    // The angle stored in the settings, read at the start.
    void SetRotateAngle(int angle) { m_nRotateAngle = angle; }

    // A rotation the user chose; it takes effect at the next start, after PromptPendingRotation.
    void SetPendingRotation(int angle);
    // Stores a non-positive angle at once; a positive one is confirmed by the user first (the client
    // then closes and starts turned).
    void PromptPendingRotation();
    // The rotation prompt's answer: 2002 (time ran out) and 2001 with 1001 store 0 and quit; 2001 with
    // 1000 keeps the chosen angle. Always true.
    bool OnRotatePromptButton(int event, int button);
    int GetRotatePromptSeconds() const { return m_nRotateCountdown; }
    // The rotation prompt counts down and times out after its seconds.
    void TickRotatePrompt(float seconds);

    void OnSurfaceSizeChanged(int width, int height);
    // A size a screen gave the window: laid out at once, and the system's report of it changes nothing,
    // so the screens below stay as they are for the screen to give the size back.
    void TakeProgramResize(int width, int height);
    // Takes a recorded surface size: the view and the screen shape follow it.
    void ApplySurfaceChange();
    // Finishes a resize: a size close to the old one only moves the screens, any other rebuilds them.
    void RestoreSavedSceneSize();
    bool IsResizePending() const { return m_bResizePending; }
    // A finished resize is restored, then a recorded surface size is applied.
    void TickSurfaceChanges();

private:
    void OnRotatePromptAnswer(int eventId, int buttonId, void* box, void* sender);
    void ResizeView(cocos2d::CCEGLView* view, int width, int height);
    void StoreRotateAngle(int angle);
    // The session ends as a user exchange and every screen is made again for the new shape.
    void RebuildForNewShape();

    vqWindowShapeHost& m_host;
    int m_nScreenRatioKind = 0;
    int m_nDPI = 0;
    float m_fScreenInches = 0;
    bool m_bLandscape = false;
    int m_nRotateAngle = 0;
    int m_nPendingAngle = 0;
    bool m_bRotationChanged = false;
    bool m_bRotatePromptShown = false;
    int m_nRotateCountdown = 0;
    float m_fRotateFraction = 0;
    bool m_bSurfaceChangePending = false;
    int m_nSurfaceCountdown = 0;
    int m_nNewSurfaceWidth = 0;
    int m_nNewSurfaceHeight = 0;
    bool m_bNearlySameSize = false;
    bool m_bResizePending = false;
    int m_nResizeOffsetX = 0;
    int m_nResizeOffsetY = 0;
    // The frame the screens were last laid out for; the view already holds a new size when it reports it.
    int m_nLaidOutWidth = 0;
    int m_nLaidOutHeight = 0;
};
