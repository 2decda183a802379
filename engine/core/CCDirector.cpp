#include "engine/core/CCDirector.h"

#include "engine/core/CCActionManager.h"
#include "engine/core/CCApplication.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/FingerprintRenderer.h"
#include "engine/core/FrameClock.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/UIThreadTasks.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace cocos2d {

namespace {

CCDirector* g_sharedDirector = nullptr;
// Guards the pointer against workers that post while the director is made or torn down (only the UI
// thread changes it).
std::mutex g_sharedDirectorMutex;

// A screen's class: the scene's own, or that of the layer a plain scene was made to hold.
std::string screenName(CCScene* scene) {
    CCNode* screen = scene;
    CCArray* children = scene->getChildren();
    if (typeid(*static_cast<CCNode*>(scene)) == typeid(CCScene) && children && children->count() > 0)
        screen = static_cast<CCNode*>(children->objectAtIndex(0));
    const std::type_info& type = typeid(*screen);
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

CCDirector* CCDirector::sharedDirector() {
    if (!g_sharedDirector) {
        auto* director = new CCDirector();
        director->init();
        std::lock_guard<std::mutex> lock(g_sharedDirectorMutex);
        g_sharedDirector = director;
    }
    return g_sharedDirector;
}

bool CCDirector::isSendCleanupToScene() {
    return m_pRunningScene && m_pNextScene && !m_pobScenesStack->containsObject(m_pRunningScene);
}

bool CCDirector::hasSharedDirector() {
    return g_sharedDirector != nullptr;
}

void CCDirector::purgeSharedDirector() {
    if (!g_sharedDirector)
        return;
    CCDirector* director = g_sharedDirector;
    director->purge();
    // Nodes freed by the last drain still reach the director from their destructors.
    {
        std::lock_guard<std::mutex> lock(g_sharedDirectorMutex);
        g_sharedDirector = nullptr;
    }
    director->release();
}

CCDirector::CCDirector() = default;

bool CCDirector::init() {
    m_pobScenesStack = new CCArray();
    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    m_renderer = std::make_unique<engine::NullRenderer>();
    m_clock = std::make_unique<engine::RealClock>();
    m_fingerprint = std::make_unique<engine::FingerprintRenderer>();
    return true;
}

CCDirector::~CCDirector() {
    CC_SAFE_RELEASE(m_pobScenesStack);
    CC_SAFE_RELEASE(m_pKeypadDispatcher);
    CC_SAFE_RELEASE(m_pTouchDispatcher);
    CC_SAFE_RELEASE(m_pActionManager);
    CC_SAFE_RELEASE(m_pScheduler);
}

void CCDirector::purge() {
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
        m_pRunningScene = nullptr;
    }
    CC_SAFE_RELEASE_NULL(m_pNextScene);
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pobScenesStack, object) {
        static_cast<CCScene*>(object)->cleanup();
    }
    m_pobScenesStack->removeAllObjects();
    m_crossThreadQueue.clear();
    m_pScheduler->unscheduleAll();
    m_pActionManager->removeAllActions();
    m_pTouchDispatcher->removeAllDelegates();
    CCPoolManager::sharedPoolManager()->pop();
    if (m_pobOpenGLView)
        m_pobOpenGLView->setTouchDelegate(nullptr);
    m_pobOpenGLView = nullptr;
}

// Stack operations.

void CCDirector::runWithScene(CCScene* scene) {
    if (!scene || m_pRunningScene || m_pobScenesStack->count() > 0) {
        if (scene)
            replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void CCDirector::pushScene(CCScene* scene) {
    if (!scene)
        return;
    m_pobScenesStack->addObject(scene);
    setPendingScene(scene);
}

void CCDirector::popScene() {
    unsigned int count = m_pobScenesStack->count();
    if (count == 0)
        return;
    removeTopScene();
    if (count == 1) {
        end();
        return;
    }
    setPendingScene(static_cast<CCScene*>(m_pobScenesStack->lastObject()));
}

void CCDirector::popToRootScene() {
    popToSceneStackLevel(1);
}

void CCDirector::popToSceneStackLevel(int level) {
    int count = static_cast<int>(m_pobScenesStack->count());
    if (level < 0)
        level += count;  // -1: one below the top
    if (level == 0) {
        end();
        return;
    }
    if (level < 0 || level >= count)
        return;
    while (static_cast<int>(m_pobScenesStack->count()) > level)
        removeTopScene();
    setPendingScene(static_cast<CCScene*>(m_pobScenesStack->lastObject()));
}

void CCDirector::replaceScene(CCScene* scene) {
    if (!scene)
        return;
    if (m_pobScenesStack->count() > 0 && m_pobScenesStack->lastObject() != scene)
        removeTopScene();
    if (m_pobScenesStack->lastObject() != scene)
        m_pobScenesStack->addObject(scene);
    setPendingScene(scene);
}

void CCDirector::removeTopScene() {
    auto* top = static_cast<CCScene*>(m_pobScenesStack->lastObject());
    // A scene that never ran is done with now; the running one is cleaned up at the switch.
    if (top != m_pRunningScene)
        top->cleanup();
    m_pobScenesStack->removeLastObject();
}

void CCDirector::setPendingScene(CCScene* scene) {
    CC_SAFE_RETAIN(scene);
    CC_SAFE_RELEASE(m_pNextScene);
    m_pNextScene = scene;
}

void CCDirector::popandpushScene(CCScene* scene) {
    replaceScene(scene);
}

CCScene* CCDirector::getSceneStackTopScene() {
    return static_cast<CCScene*>(m_pobScenesStack->lastObject());
}

int CCDirector::getSceneStackCount() {
    return static_cast<int>(m_pobScenesStack->count());
}

CCScene* CCDirector::getSceneStackLevelScene(int level) {
    if (level < 0)
        return nullptr;
    return static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(static_cast<unsigned int>(level)));
}

// Frames.

void CCDirector::setAnimationInterval(double interval) {
    if (interval <= 0)
        return;
    m_dAnimationInterval = interval;
    if (CCApplication* app = CCApplication::sharedApplication())
        app->setAnimationInterval(interval);
}

void CCDirector::mainLoop() {
    runFrame(m_clock->nextDelta(), Drawing::WhenChanged);
}

void CCDirector::stepFrame(float dt) {
    runFrame(dt, Drawing::Always);
}

double CCDirector::getIdleSeconds() {
    if (m_bEnded || m_pNextScene || m_bRedrawRequested || m_crossThreadQueue.pending() > 0)
        return 0;
    // Paused, the scheduler does not run: only input and tasks can change anything.
    if (m_bPaused)
        return std::numeric_limits<double>::infinity();
    if (m_pActionManager->hasRunningActions())
        return 0;
    return m_pScheduler->secondsUntilDue(m_pActionManager);
}

void CCDirector::passIdleTime(double seconds) {
    if (seconds <= 0)
        return;
    if (!m_bPaused)
        m_pScheduler->passIdleTime(static_cast<float>(seconds));
    m_clock->skip(seconds);
}

void CCDirector::runFrame(float dt, Drawing drawing) {
    m_fDeltaTime = dt < 0 ? 0 : dt;
    ++m_uTotalFrames;
    m_pScheduler->beginFrame();
    m_crossThreadQueue.drain();
    if (m_pobOpenGLView)
        m_pobOpenGLView->pollInputEvents();
    if (CCApplication* app = CCApplication::sharedApplication())
        app->OnEngineIdle();
    if (!m_bPaused)
        m_pScheduler->update(m_fDeltaTime);
    if (m_pNextScene)
        setNextScene();
    visitScenes(drawing);
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::setNextScene() {
    CCScene* next = m_pNextScene;
    m_pNextScene = nullptr;  // the reference moves to m_pRunningScene
    if (next == m_pRunningScene) {
        // Back to where it was within one frame (a push undone by a pop): nothing switches.
        next->release();
        return;
    }
    CCScene* old = m_pRunningScene;
    m_pRunningScene = next;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        // Cleaned up only when it left the stack (a pop or a replace, even when a push followed in
        // the same frame); a scene pushed over keeps its timers and actions for its return.
        if (!m_pobScenesStack->containsObject(old))
            old->cleanup();
    }
    if (next) {
        // Benchmarks and support read which screen is up from this line, in every build.
        CCLog("screen: %s", screenName(next).c_str());
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    CC_SAFE_RELEASE(old);
    if (m_pProjectionDelegate)
        m_pProjectionDelegate->OnRunningSceneChanged();
}

int CCDirector::indexOfRunningScene() {
    unsigned int index = m_pobScenesStack->indexOfObject(m_pRunningScene);
    return index == CC_INVALID_INDEX ? -1 : static_cast<int>(index);
}

void CCDirector::visitScenes(Drawing policy) {
    // Taken in any case: a request left pending would keep the run loop from waiting.
    bool redraw = std::exchange(m_bRedrawRequested, false);
    if (!m_pRunningScene)
        return;
    bool drawing = m_bDrawFlag && m_bAnimating && m_renderer;
    if (!drawing) {
        m_bPictureKnown = false;  // whatever shows next is drawn afresh
        visitSceneStack();
        return;
    }
    if (policy == Drawing::WhenChanged) {
        // A check takes the frame's calls down only while the picture keeps changing (an animation, a
        // drawing): a changed frame is then drawn from them without a second visit, and an idle check
        // pays nothing for calls that would not be drawn.
        const bool takeDown = m_bLastPictureChanged || redraw;
        m_fingerprint->setTakingDown(takeDown);
        const bool lastDrawnKnown = m_bPictureKnown;
        m_bLastPictureChanged = pictureChanged();
        if (!m_bLastPictureChanged && !redraw) {
            m_fingerprint->dropCommands();
            return;
        }
        ++m_uDrawnFrames;
        // A renderer that kept the last frame redraws only where this one differs; a redraw asked for
        // (a new window size, pixels lost) redraws everything.
        cocos2d::CCRect changed;
        const bool partly =
            lastDrawnKnown && !redraw && m_renderer->keepsPicture() && m_fingerprint->changedBox(changed);
        m_renderer->limitNextFrameTo(partly ? &changed : nullptr);
        m_renderer->beginFrame(getWinSize(), !takeDown);
        if (takeDown)
            m_fingerprint->replay(*m_renderer);
        else
            visitSceneStack();
        m_renderer->endFrame();
        return;
    }
    m_bPictureKnown = false;
    ++m_uDrawnFrames;
    m_renderer->beginFrame(getWinSize());
    visitSceneStack();
    m_renderer->endFrame();
}

bool CCDirector::pictureChanged() {
    m_fingerprint->setContextId(m_renderer->contextId());
    m_fingerprint->beginFrame(getWinSize());
    visitSceneStack();
    m_fingerprint->endFrame();
    uint64_t picture = m_fingerprint->fingerprint();
    bool changed = !m_bPictureKnown || picture != m_lastPicture;
    m_lastPicture = picture;
    m_bPictureKnown = true;
    return changed;
}

void CCDirector::visitSceneStack() {
    // A transparent scene shows the scenes below it, down to the first opaque one.
    int top = indexOfRunningScene();
    int bottom = top;
    while (bottom > 0 && static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(bottom))->isTransparent())
        --bottom;
    CCScene* running = m_pRunningScene;
    running->retain();
    if (top < 0) {
        running->visit();
    } else {
        std::vector<CCScene*> scenes;
        for (int i = bottom; i <= top; ++i)
            scenes.push_back(static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(i)));
        for (CCScene* scene : scenes) {
            // A visit may change the stack; visit only scenes still on it.
            if (m_pobScenesStack->containsObject(scene))
                scene->visit();
        }
    }
    running->release();
}

// View.

void CCDirector::setOpenGLView(CCEGLView* view) {
    m_pobOpenGLView = view;
    if (view)
        view->setTouchDelegate(m_pTouchDispatcher);
    setViewport();
}

CCSize CCDirector::getWinSize() {
    return m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize() : CCSize();
}

CCSize CCDirector::getVisibleSize() {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : CCSize();
}

CCPoint CCDirector::getVisibleOrigin() {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPoint();
}

CCPoint CCDirector::convertToGL(const CCPoint& viewPoint) {
    return CCPoint(viewPoint.x, getWinSize().height - viewPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) {
    return CCPoint(glPoint.x, getWinSize().height - glPoint.y);
}

void CCDirector::setProjection(ccDirectorProjection projection) {
    m_eProjection = projection;
    if (m_renderer)
        m_renderer->resize(getWinSize());
    if (m_pProjectionDelegate)
        m_pProjectionDelegate->updateProjection();
}

void CCDirector::setViewport() {
    if (m_pobOpenGLView) {
        CCSize size = getWinSize();
        m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);
    }
}

void CCDirector::reshapeProjection(const CCSize& newWindowSize) {
    if (m_pobOpenGLView) {
        m_pobOpenGLView->setFrameSize(newWindowSize.width, newWindowSize.height);
        m_pobOpenGLView->setDesignResolutionSize(newWindowSize.width, newWindowSize.height,
                                                 kResolutionExactFit);
    }
    setViewport();
    setProjection(m_eProjection);
}

// Subsystems.

void CCDirector::setScheduler(CCScheduler* scheduler) {
    if (!scheduler || scheduler == m_pScheduler)
        return;
    scheduler->retain();
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

void CCDirector::setActionManager(CCActionManager* actionManager) {
    if (!actionManager || actionManager == m_pActionManager)
        return;
    actionManager->retain();
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == m_pTouchDispatcher)
        return;
    dispatcher->retain();
    m_pTouchDispatcher->release();
    m_pTouchDispatcher = dispatcher;
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* dispatcher) {
    if (!dispatcher || dispatcher == m_pKeypadDispatcher)
        return;
    dispatcher->retain();
    m_pKeypadDispatcher->release();
    m_pKeypadDispatcher = dispatcher;
}

void CCDirector::setRenderer(std::unique_ptr<engine::Renderer> renderer) {
    m_renderer = renderer ? std::move(renderer) : std::make_unique<engine::NullRenderer>();
    m_bPictureKnown = false;
}

void CCDirector::setFrameClock(std::unique_ptr<engine::FrameClock> clock) {
    m_clock = clock ? std::move(clock) : std::make_unique<engine::RealClock>();
}

// Cross-thread requests.

void CCDirector::runOnUIThread(std::function<void()> task) {
    m_crossThreadQueue.post(std::move(task));
}

void CCDirector::postResumeTarget(CCObject* target) {
    // Only the pointer is used, as a key: a target gone meanwhile is simply not found.
    m_crossThreadQueue.post([this, target] { m_pScheduler->resumeTarget(target); });
}

void CCDirector::postUnscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    m_crossThreadQueue.post([this, selector, target] { m_pScheduler->unscheduleSelector(selector, target); });
}

void CCDirector::postUnscheduleAllForTarget(CCObject* target) {
    m_crossThreadQueue.post([this, target] { m_pScheduler->unscheduleAllForTarget(target); });
}

void CCDirector::postRelease(CCObject* object) {
    if (object)
        m_crossThreadQueue.post([object] { object->release(); });
}

}  // namespace cocos2d

namespace engine {

bool postToUIThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(cocos2d::g_sharedDirectorMutex);
    if (!cocos2d::g_sharedDirector)
        return false;
    cocos2d::g_sharedDirector->runOnUIThread(std::move(task));
    return true;
}

}  // namespace engine
