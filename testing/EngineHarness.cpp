/*
 * Runs the engine on shared singletons that the constructor replaces and the destructor purges, so
 * two harnesses cannot live side by side. Input methods turn a test's point into view coordinates
 * and call the view's handlers directly, without stepping a frame. Time moves only through step,
 * which the other stepping methods repeat. dumpTree writes the resulting node tree as text.
 */
#include "testing/EngineHarness.h"

#include "engine/core/CCUserDefault.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/ui/Widget.h"

#include <cxxabi.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>
#include <typeinfo>

namespace vqtest {

namespace {

// typeid on a reference yields the object's dynamic type, so a subclass shows its own name. When
// demangling fails the mangled name is used. __cxa_demangle allocates its result with malloc,
// hence the free, which also accepts null.
std::string className(const cocos2d::CCNode& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Writes one line for the node, then recurses into its children one level deeper. The rectangle is
// the content size carried through the node's world transform, so a rotated node shows its
// bounding box.
void dumpNode(cocos2d::CCNode* node, int depth, std::ostringstream& out) {
    cocos2d::CCRect local(0, 0, node->getContentSize().width, node->getContentSize().height);
    cocos2d::CCRect world = cocos2d::CCRectApplyAffineTransform(local, node->nodeToWorldTransform());
    char rect[128];
    std::snprintf(rect, sizeof rect, "(%g,%g %gx%g)", world.origin.x, world.origin.y, world.size.width,
                  world.size.height);
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << className(*node) << " tag=" << node->getTag();
    // Screens look widgets up by name: a dump of a layout shows it.
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node))
        out << " name=\"" << widget->getName() << '"';
    out << ' ' << rect << (node->isVisible() ? " visible" : " hidden") << " z=" << node->getZOrder() << '\n';
    cocos2d::CCArray* children = node->getChildren();
    if (!children)
        return;
    // Sorts before the walk so that the children come out in z order and not in the order they
    // were added. This reorders the node's own array.
    node->sortAllChildren();
    for (cocos2d::CCObject* child : *children)
        dumpNode(static_cast<cocos2d::CCNode*>(child), depth + 1, out);
}

}  // namespace

// Clears what an earlier harness may have left before anything new is installed. The font provider
// gives fixed metrics, so text sizes do not depend on the machine's fonts. Frame and design size
// are equal, so one design unit is one pixel.
EngineHarness::EngineHarness(cocos2d::CCSize frameSize, float dpi) {
    cocos2d::CCDirector::purgeSharedDirector();
    // The per-user store is read from this test's home, never from a home an earlier test left.
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::text::setFontProvider(std::make_shared<cocos2d::text::FixedMetricsFontProvider>());
    auto view = std::make_unique<cocos2d::CCEGLView>();
    view->setFrameSize(frameSize.width, frameSize.height);
    view->setDesignResolutionSize(frameSize.width, frameSize.height, cocos2d::kResolutionExactFit);
    view->setDPI(dpi);
    // The pointer is taken before the move, which leaves the unique_ptr empty; the shared view
    // then owns the object.
    cocos2d::CCEGLView* raw = view.get();
    cocos2d::CCEGLView::setSharedOpenGLView(std::move(view));
    director().setOpenGLView(raw);
}

EngineHarness::~EngineHarness() {
    // The texture cache's loader hands results to this director: it goes first.
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    // Scenes exit here and may still use fonts and the view, so both are released afterwards.
    // home_ is a member and outlives this whole body.
    cocos2d::CCDirector::purgeSharedDirector();
    cocos2d::text::setFontProvider(nullptr);
    cocos2d::CCEGLView::purgeSharedOpenGLView();
    cocos2d::CCUserDefault::purgeSharedUserDefault();
}

void EngineHarness::purgeFileUtils() {
    cocos2d::CCTextureCache::purgeSharedTextureCache();
    cocos2d::CCFileUtils::purgeFileUtils();
}

cocos2d::CCEGLView& EngineHarness::view() {
    return *cocos2d::CCEGLView::sharedOpenGLView();
}

void EngineHarness::step(float dt) {
    director().stepFrame(dt);
}

void EngineHarness::steps(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        step(dt);
}

// Rounds to the nearest whole frame: 1 second at 1/60 gives 60 frames, 0.02 seconds gives 1.
// Cutting off instead could lose a frame when the float quotient falls just below a whole number.
// dt must not be zero.
void EngineHarness::advance(float seconds, float dt) {
    steps(static_cast<int>(std::lround(seconds / dt)), dt);
}

// The condition is tested before the first frame, so one that already holds costs no step. The
// deadline is looked at only between frames and cannot break off a step that blocks. The yield
// lets worker threads run.
bool EngineHarness::stepUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
        std::this_thread::yield();
    }
    return true;
}

// Stops at the first frame that leaves the director idle. The final query covers the last step,
// and with frames = 0 it is the only one.
bool EngineHarness::mayRest(int frames) {
    for (int i = 0; i < frames && director().getIdleSeconds() <= 0; ++i)
        step(0);
    return director().getIdleSeconds() > 0;
}

namespace {

// The member pointer selects the touch phase, so the four touch methods share the same conversion.
// The handlers take arrays; one touch is sent as arrays of length 1.
void sendTouch(void (cocos2d::CCEGLView::*handle)(int, int[], float[], float[]), cocos2d::CCPoint point,
               int id) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    // Flips y to the view's top-left origin: in the default 1080 x 1920 view, (100, 200) becomes
    // (100, 1720).
    cocos2d::CCPoint inView = cocos2d::CCDirector::sharedDirector()->convertToUI(point);
    int ids[1] = {id};
    float xs[1] = {inView.x};
    float ys[1] = {inView.y};
    (view->*handle)(1, ids, xs, ys);
}

}  // namespace

void EngineHarness::touchBegin(cocos2d::CCPoint point, int id) {
    sendTouch(&cocos2d::CCEGLView::handleTouchesBegin, point, id);
}

void EngineHarness::touchMove(cocos2d::CCPoint point, int id) {
    sendTouch(&cocos2d::CCEGLView::handleTouchesMove, point, id);
}

void EngineHarness::touchEnd(cocos2d::CCPoint point, int id) {
    sendTouch(&cocos2d::CCEGLView::handleTouchesEnd, point, id);
}

void EngineHarness::touchCancel(cocos2d::CCPoint point, int id) {
    sendTouch(&cocos2d::CCEGLView::handleTouchesCancel, point, id);
}

// No frame runs between begin and end, so nothing that needs a step can happen while the touch is
// down.
void EngineHarness::tap(cocos2d::CCPoint point, int id) {
    touchBegin(point, id);
    touchEnd(point, id);
}

bool EngineHarness::backKey() {
    return view().handleKeyBack();
}

void EngineHarness::typeText(const char* utf8) {
    view().handleTextInput(utf8);
}

void EngineHarness::compose(const char* utf8) {
    view().handleComposition(utf8);
}

void EngineHarness::deleteBackward() {
    view().handleDeleteBackward();
}

// The modifiers are state of the view that other input reads too, so the earlier value is put back
// after the key.
void EngineHarness::editCode(int code, int modifiers) {
    int saved = view().getKeyModifiers();
    view().setKeyModifiers(modifiers);
    view().handleEditCode(code);
    view().setKeyModifiers(saved);
}

// Holds the modifiers just for this event, as editCode does. The point is converted like a touch
// and then cut to whole pixels.
bool EngineHarness::wheel(int notches, cocos2d::CCPoint point, int modifiers) {
    cocos2d::CCPoint inView = director().convertToUI(point);
    int saved = view().getKeyModifiers();
    view().setKeyModifiers(modifiers);
    bool consumed = view().handleWheel(notches * cocos2d::CCEGLView::kWheelNotch, static_cast<int>(inView.x),
                                       static_cast<int>(inView.y));
    view().setKeyModifiers(saved);
    return consumed;
}

// The view takes the new size first, then the viewport and projection are set from it. Passing the
// current projection back in makes the director compute it again for the new size.
void EngineHarness::resize(int width, int height) {
    view().handleResize(width, height);
    view().setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                   cocos2d::kResolutionExactFit);
    director().setViewport();
    director().setProjection(director().getProjection());
}

// A null root means the running scene; when there is none either, the text is empty.
std::string EngineHarness::dumpTree(cocos2d::CCNode* root) {
    if (!root)
        root = director().getRunningScene();
    std::ostringstream out;
    if (root)
        dumpNode(root, 0, out);
    return out.str();
}

}  // namespace vqtest
