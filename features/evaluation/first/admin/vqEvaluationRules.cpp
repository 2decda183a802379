/*
 * Opens the evaluation rules page from any control bound here, whichever screen it belongs to.
 * Event handlers need a CCObject member, so one shared object forwards the events to the free
 * function.
 */
#include "features/evaluation/first/admin/vqEvaluationRules.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCScene.h"
#include "features/media/public/vqUserRuleScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

namespace {

constexpr int kEvaluationRulesKind = 10;

// The tap target that a control's event handler needs.
class RulesTarget : public cocos2d::CCObject {
public:
    bool OnEvent(int event, void* p1, void* p2, void* userData) { return OpenEvaluationRules(event, p1, p2, userData); }
};

RulesTarget& Target() {
    // Created on the first binding and kept until the program ends, so bound controls do not
    // depend on a screen's lifetime for their target.
    static RulesTarget target;
    return target;
}

}  // namespace

bool OpenEvaluationRules(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return false;
    if (cocos2d::CCScene* rules = vqUserRuleScene::SceneOfKind(kEvaluationRulesKind))
        cocos2d::CCDirector::sharedDirector()->pushScene(rules);
    return true;
}

void BindEvaluationRules(CLCBase* control) {
    if (control)
        control->event.SetHandler(&Target(), event_selector(RulesTarget::OnEvent), nullptr);
}
