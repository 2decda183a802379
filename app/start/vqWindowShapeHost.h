#pragma once

class vqAppScreenState;
class vqJson;
namespace cocos2d {
class CCEGLView;
}  // namespace cocos2d

// What the window's shape asks of the program around it.
class vqWindowShapeHost {
public:
    // The launch mode's orientation; false leaves it to the stored angle.
    virtual bool GetLaunchOrientation(cocos2d::CCEGLView* view, bool resize, bool* landscape, int* angle) = 0;
    // The layout scales, which follow the window.
    virtual vqAppScreenState& GetScreenState() = 0;
    // The settings document keeping the chosen angle; null without one.
    virtual vqJson* GetShareSettings() = 0;
    virtual bool SaveShareSettings() = 0;
    // The session ends as a user exchange and every screen is made again for the new shape.
    virtual void RebuildScreens() = 0;
    virtual void QuitApp() = 0;

protected:
    ~vqWindowShapeHost() = default;
};
