#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/CrossThreadQueue.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class FingerprintRenderer;
class FrameClock;
class Renderer;
}  // namespace engine

namespace cocos2d {

class CCActionManager;
class CCArray;
class CCEGLView;
class CCKeypadDispatcher;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

class CCDirectorDelegate {
public:
    virtual ~CCDirectorDelegate() = default;
    // The projection was reset (for example after the view was resized).
    virtual void updateProjection() {}
    // Called after every switch of the running scene.
    virtual void OnRunningSceneChanged() {}
};

enum ccDirectorProjection {
    kCCDirectorProjection2D,
    kCCDirectorProjection3D,
    kCCDirectorProjectionCustom,
    kCCDirectorProjectionDefault = kCCDirectorProjection2D,
};

// Owns the scene stack and runs frames.
//
// Scene switching: pushScene, popScene, replaceScene and the other stack operations change the stack
// at once; the running scene follows at the next frame (so until then the running scene is not the
// stack top). At the switch the old scene gets onExit (and cleanup when it is no longer on the
// stack), the new one onEnter, then the delegate hears OnRunningSceneChanged.
//
// One frame (mainLoop, or stepFrame with a given dt):
//   1. tasks posted from other threads;  2. the view's queued input;  3. the application's idle hook;
//   4. the scheduler (actions included), unless paused;  5. the pending scene switch;
//   6. visit from the highest opaque scene up to the running scene, drawing only while the draw flag
//      is on;  7. the autorelease pool.
// stepFrame draws every frame it visits. mainLoop, the run loop's frame, draws only a picture that
// differs from the one it drew last (a node, a texture, the view size changed, whatever made the
// change) or after requestRedraw; between frames the loop may wait for getIdleSeconds().
class CCDirector : public CCObject {
public:
    static CCDirector* sharedDirector();
    // Whether the shared director exists, without making one.
    static bool hasSharedDirector();
    // Tears the shared director down at once: scenes exit and are cleaned up, queued tasks dropped,
    // the pool drained. The next sharedDirector() call makes a fresh one.
    static void purgeSharedDirector();

    // Stack operations.
    void runWithScene(CCScene* scene);
    void pushScene(CCScene* scene);
    // Popping the last scene ends the program.
    void popScene();
    void popToRootScene();
    // Keeps the bottom `level` scenes: level 0 ends the program, a negative level counts from the top
    // (-1 pops one scene), a level at or above the stack count does nothing.
    void popToSceneStackLevel(int level);
    void replaceScene(CCScene* scene);
    // Pops the top scene and pushes `scene` in one step.
    void popandpushScene(CCScene* scene);

    // Queries.
    CCScene* getRunningScene() { return m_pRunningScene; }
    CCScene* getSceneStackTopScene();
    int getSceneStackCount();
    // Counted from the bottom: level 0 is the first scene. Null outside the stack.
    CCScene* getSceneStackLevelScene(int level);
    // Whether the pending switch will clean up the running scene.
    bool isSendCleanupToScene();

    // Frames.
    void mainLoop();
    void stepFrame(float dt);
    // The next mainLoop draws even when the picture did not change (the window lost its contents).
    void requestRedraw() { m_bRedrawRequested = true; }
    // How long the run loop may wait before the next frame has work: 0 while actions or per-frame
    // updates run, a task, a scene switch or a redraw is pending; else the seconds until the next timer
    // is due; infinity when nothing is scheduled. Input and posted tasks end such a wait early.
    double getIdleSeconds();
    // The loop waited `seconds` with nothing due: timers count that time as passed, while the next
    // frame's dt leaves it out (so an action started by the input that ended the wait starts smoothly).
    void passIdleTime(double seconds);
    // Frames drawn; a frame whose picture did not change is visited but not drawn.
    unsigned int getDrawnFrames() const { return m_uDrawnFrames; }
    float getDeltaTime() const { return m_fDeltaTime; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    // Also paces the application's run loop.
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_dAnimationInterval; }
    // Stopped (the window is in the background): frames keep running for the program's logic, but
    // nothing is drawn until the animation starts again.
    void startAnimation() { m_bAnimating = true; }
    void stopAnimation() { m_bAnimating = false; }
    bool isAnimating() const { return m_bAnimating; }
    // Pausing stops the scheduler (timers and actions); scenes are still visited.
    void pause() { m_bPaused = true; }
    void resume() { m_bPaused = false; }
    bool isPaused() const { return m_bPaused; }
    // Off: frames still run and visit the scenes, but nothing is drawn.
    void setDrawFlag(bool draw) { m_bDrawFlag = draw; }
    bool getDrawFlag() const { return m_bDrawFlag; }
    // Ends the main loop after the current frame.
    void end() { m_bEnded = true; }
    bool hasEnded() const { return m_bEnded; }

    // View.
    // Also makes the view hand its touches to the director's touch dispatcher.
    void setOpenGLView(CCEGLView* view);
    CCEGLView* getOpenGLView() { return m_pobOpenGLView; }
    CCSize getWinSize();
    CCSize getWinSizeInPixels() { return getWinSize(); }
    CCSize getVisibleSize();
    CCPoint getVisibleOrigin();
    // View (y down) to engine (y up) coordinates and back.
    CCPoint convertToGL(const CCPoint& viewPoint);
    CCPoint convertToUI(const CCPoint& glPoint);
    float getContentScaleFactor() const { return 1.0f; }
    void setProjection(ccDirectorProjection projection);
    ccDirectorProjection getProjection() const { return m_eProjection; }
    // Viewport and projection follow the view's current size.
    void setViewport();
    void reshapeProjection(const CCSize& newWindowSize);

    // Subsystems.
    void setDelegate(CCDirectorDelegate* delegate) { m_pProjectionDelegate = delegate; }
    CCDirectorDelegate* getDelegate() const { return m_pProjectionDelegate; }
    CCScheduler* getScheduler() { return m_pScheduler; }
    void setScheduler(CCScheduler* scheduler);
    CCActionManager* getActionManager() { return m_pActionManager; }
    void setActionManager(CCActionManager* actionManager);
    CCTouchDispatcher* getTouchDispatcher() { return m_pTouchDispatcher; }
    // The view's touches do not follow: whoever swaps dispatchers also sets the view's delegate.
    void setTouchDispatcher(CCTouchDispatcher* dispatcher);
    CCKeypadDispatcher* getKeypadDispatcher() { return m_pKeypadDispatcher; }
    void setKeypadDispatcher(CCKeypadDispatcher* dispatcher);
    // The renderer used for drawn frames; a NullRenderer until a back end installs its own.
    void setRenderer(std::unique_ptr<engine::Renderer> renderer);
    engine::Renderer* getRenderer() { return m_renderer.get(); }
    // Where mainLoop takes its dt from; a real clock by default.
    void setFrameClock(std::unique_ptr<engine::FrameClock> clock);

    // Thread-safe: callable from any thread; the work runs on the UI thread at the start of the
    // next frame.
    void runOnUIThread(std::function<void()> task);
    void postResumeTarget(CCObject* target);
    void postUnscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    void postUnscheduleAllForTarget(CCObject* target);
    // Hands the caller's reference over: released on the UI thread.
    void postRelease(CCObject* object);
    engine::CrossThreadQueue& crossThreadQueue() { return m_crossThreadQueue; }

private:
    CCDirector();
    ~CCDirector() override;
    bool init();
    void purge();
    void setNextScene();
    void removeTopScene();
    void setPendingScene(CCScene* scene);
    enum class Drawing { Always, WhenChanged };
    void runFrame(float dt, Drawing drawing);
    void visitScenes(Drawing drawing);
    void visitSceneStack();
    // Visits with the fingerprint renderer, which keeps the frame's calls; true when the picture differs
    // from the one drawn last.
    bool pictureChanged();
    int indexOfRunningScene();

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    CCKeypadDispatcher* m_pKeypadDispatcher = nullptr;
    CCDirectorDelegate* m_pProjectionDelegate = nullptr;
    CCEGLView* m_pobOpenGLView = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::FrameClock> m_clock;
    engine::CrossThreadQueue m_crossThreadQueue;
    std::unique_ptr<engine::FingerprintRenderer> m_fingerprint;
    uint64_t m_lastPicture = 0;
    bool m_bPictureKnown = false;
    bool m_bLastPictureChanged = false;
    bool m_bRedrawRequested = false;
    unsigned int m_uDrawnFrames = 0;

    CCArray* m_pobScenesStack = nullptr;
    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;

    float m_fDeltaTime = 0;
    unsigned int m_uTotalFrames = 0;
    double m_dAnimationInterval = 1.0 / 60;
    bool m_bAnimating = true;
    bool m_bPaused = false;
    bool m_bDrawFlag = true;
    bool m_bEnded = false;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
};

}  // namespace cocos2d
