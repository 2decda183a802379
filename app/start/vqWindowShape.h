#pragma once

class AppDelegateBase;
namespace cocos2d {
class CCEGLView;
}  // namespace cocos2d

// The window's shape: the screen-ratio kind and resolution folders, the orientation, a rotation the user
// chose and its confirmation, and the restore of the screens after the window changed size. The
// application object owns it and answers for it; the rotation prompt's box belongs to the application.
class vqWindowShape {
public:
    explicit vqWindowShape(AppDelegateBase& app) : m_app(app) {}
    vqWindowShape(const vqWindowShape&) = delete;
    vqWindowShape& operator=(const vqWindowShape&) = delete;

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

    void SetPendingRotation(int angle);
    void PromptPendingRotation();
    bool OnRotatePromptButton(int event, int button);
    int GetRotatePromptSeconds() const { return m_nRotateCountdown; }
    void TickRotatePrompt(float seconds);

    void OnSurfaceSizeChanged(int width, int height);
    void ApplySurfaceChange();
    void RestoreSavedSceneSize();
    bool IsResizePending() const { return m_bResizePending; }
    void TickSurfaceChanges();

private:
    void ResizeView(cocos2d::CCEGLView* view, int width, int height);
    void StoreRotateAngle(int angle);
    // The session ends as a user exchange and every screen is made again for the new shape.
    void RebuildForNewShape();

    AppDelegateBase& m_app;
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
