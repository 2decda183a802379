/*
 * Stands in for the drawing board so that single objects can be tested inside a running engine.
 * HostFixture starts the engine, puts a DrawObjectHost into the scene and turns drag() into touch
 * events; the host passes these to one object, and the object reports back through OnObjectEvent.
 * That handler ends the creating state and removes failed or deleted objects, so a test that looks
 * at such an object afterwards must hold its own reference.
 */
#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"
#include "testing/EngineHarness.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace drawobjects_test {

// The board's part for the objects under test: makes objects by code, hands touches to the object being
// created or to the selected one, and records the objects' events (a failed creation removes the object).
class DrawObjectHost : public cocos2d::CCLayer {
public:
    // The returned layer is autoreleased, so the caller has to add it to a parent to keep it.
    static DrawObjectHost* create() {
        auto* host = new DrawObjectHost();
        host->init();
        // In one-by-one mode the result of ccTouchBegan decides whether the layer receives the
        // moves and the end of that touch.
        host->setTouchMode(cocos2d::kCCTouchesOneByOne);
        host->setTouchEnabled(true);
        host->autorelease();
        return host;
    }

    // A new object in the creating state, taking the next touches.
    CTTDrawObjectBase* Start(int code) {
        // When the factory yields null, null is returned and the object being created, if there is
        // one, stays as it was.
        CTTDrawObjectBase* object = CreateDrawObject(code);
        if (object != nullptr) {
            Adopt(object);
            creating = object;
        }
        return object;
    }
    void Adopt(CTTDrawObjectBase* object) {
        object->SetHandler(this, event_selector(DrawObjectHost::OnObjectEvent), nullptr);
        addChild(object);
    }
    // Null clears the selection. The previous object is told first, so two objects are not
    // selected at once.
    void Select(CTTDrawObjectBase* object) {
        if (selectedObject != nullptr && selectedObject != object) {
            selectedObject->SetSelected(false);
        }
        selectedObject = object;
        if (object != nullptr) {
            object->SetSelected(true);
        }
    }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override {
        cocos2d::CCPoint at = touch->getLocation();
        // An object being created takes the touch wherever it lands, while the selected object
        // takes it only if the point hits it.
        active = creating != nullptr ? creating : nullptr;
        if (active == nullptr && selectedObject != nullptr && selectedObject->HitTest(at)) {
            active = selectedObject;
        }
        return active != nullptr && active->OnTouchBegan(at.x, at.y);
    }
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override {
        if (active != nullptr) {
            active->OnTouchMoved(touch->getLocation().x, touch->getLocation().y);
        }
    }
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent*) override {
        if (active != nullptr) {
            active->OnTouchEnded(touch->getLocation().x, touch->getLocation().y);
        }
        // Cleared only after the call, since the object may finish, fail or be removed while it
        // handles the end of the touch.
        active = nullptr;
    }

    bool OnObjectEvent(int id, void* p1, void*, void*) {
        events.push_back(id);
        // For the place-point event p1 is not treated as an object; for the other events it is the
        // sender.
        auto* object =
            static_cast<CTTDrawObjectBase*>(id == CTTDrawObjectBase::kEventPlacePoint ? nullptr : p1);
        if (id == CTTDrawObjectBase::kEventCreated || id == CTTDrawObjectBase::kEventFailed) {
            creating = nullptr;
        }
        if ((id == CTTDrawObjectBase::kEventFailed || id == CTTDrawObjectBase::kEventDelete) &&
            object != nullptr) {
            // The selection is dropped before the removal, which may destroy the object and leave
            // the pointer dangling.
            if (selectedObject == object) {
                selectedObject = nullptr;
            }
            object->removeFromParent();
        }
        return true;
    }

    // These three pointers hold no reference; an adopted object is kept alive by being a child of
    // this layer.
    CTTDrawObjectBase* creating = nullptr;
    CTTDrawObjectBase* selectedObject = nullptr;
    CTTDrawObjectBase* active = nullptr;
    std::vector<int> events;
};

// A headless engine with the program's pictures and a host layer at the origin of the running scene.
class HostFixture {
public:
    HostFixture() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // The search path is set before a test creates objects, so their pictures can be found.
        // Without the environment variable the path is relative to the working directory.
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        host = DrawObjectHost::create();
        scene->addChild(host);
        harness.director().runWithScene(scene);
        harness.step();
    }
    // The file utilities are shared across tests, and each constructor adds a search path, so they
    // are purged here.
    ~HostFixture() { vqtest::EngineHarness::purgeFileUtils(); }

    void drag(cocos2d::CCPoint from, cocos2d::CCPoint to, int steps = 4) {
        harness.touchBegin(from);
        for (int i = 1; i <= steps; ++i) {
            // The last move lands exactly on the target: with 4 steps over 100 units the moves are
            // at 25, 50, 75 and 100, and the touch then ends on the same spot.
            float f = static_cast<float>(i) / steps;
            harness.touchMove(cocos2d::CCPoint(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f));
        }
        harness.touchEnd(to);
        harness.step();
    }

    // The defining points where they lie in the host (the refit keeps them there).
    static std::vector<cocos2d::CCPoint> placed(CTTDrawObjectBase* object) {
        std::vector<cocos2d::CCPoint> out;
        for (const cocos2d::CCPoint& p : object->points) {
            out.push_back(object->convertToWorldSpace(p));
        }
        return out;
    }

    // Declared before the host and initialised in place, so the engine exists when the constructor
    // body builds the scene.
    vqtest::EngineHarness harness{cocos2d::CCSize(1920, 1080)};
    DrawObjectHost* host;
};

// The texts of the node's labels, in child order.
inline std::vector<std::string> labelsOf(cocos2d::CCNode* node) {
    std::vector<std::string> texts;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i))) {
            texts.push_back(label->getString());
        }
    }
    return texts;
}

// The tolerance applies to each axis separately and is inclusive, so it describes a square and not
// a circle around the point.
inline bool near(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace drawobjects_test
