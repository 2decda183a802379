#include "features/classtools/CLoadingLayout.h"

#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/classtools/GroupSelectorTemplates.h"
#include "runtime/vqScreenStateServices.h"

#include <memory>

using namespace cocos2d;

CLoadingLayout* CLoadingLayout::create() {
    const GroupSelectorTemplates& templates = GroupSelectorTemplates::Get();
    if (!templates.HasMainTemplates() || !templates.loadingRow)
        return nullptr;
    std::unique_ptr<CLoadingLayout> view(new CLoadingLayout());
    if (!view->init() || !view->CopyFrom(templates.loadingRow))
        return nullptr;
    view->autorelease();
    return view.release();
}

void CLoadingLayout::StartLoading(CGroupSelectorOpt::CCellData* node) {
    if (!node)
        return;
    if (CCSprite* spinner = CCSprite::create("images/waiting.png")) {
        spinner->setScale(GetScreenStateServices().GetDesignScale());
        spinner->setPosition(GroupSelectorTemplates::Get().spinnerPosition);
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(kTurnSeconds, 360)));
        addChild(spinner);
    }
    target = node;
    target->RequestLoad();
    schedule(schedule_selector(CLoadingLayout::Poll), kPollSeconds);
}

// A row that leaves the view stops asking; the view made when it comes back starts again.
void CLoadingLayout::onExit() {
    unschedule(schedule_selector(CLoadingLayout::Poll));
    target = nullptr;
    CLCLayout::onExit();
}

void CLoadingLayout::Poll(float) {
    if (!target || !target->EnsureLoaded())
        return;
    CGroupSelectorOpt::CCellData* loaded = target;
    target = nullptr;
    unschedule(schedule_selector(CLoadingLayout::Poll));
    for (const auto& child : loaded->Children())
        child->ApplyInitialSelection();
    // Only a selected node hands its state down: an unselected one would take back the earlier selection
    // its new children just matched.
    if (loaded->IsSelected())
        loaded->PropagateSelection();
    // The reload discards this view with its cell.
    retain();
    loaded->Owner()->ReloadKeepingOffset();
    release();
}
