/*
 * Shows a survey's cover page in a scene of its own and, when opened from the editor, leads on to
 * the answering screen. Creation takes the survey and an optional status from global parameters
 * and loads the layout and the cover's templates; each entry then draws the page from the same
 * record. The start button hands both values on through the same parameters, while the close
 * buttons and the back key pop the scene.
 */
#include "features/surveys/NewResearchShowMainInfo.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchFill.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

CCScene* NewResearchShowMainInfo::scene() {
    return SceneHolding(create());
}

NewResearchShowMainInfo::~NewResearchShowMainInfo() {
    if (info)
        info->release();
}

bool NewResearchShowMainInfo::init() {
    info = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    if (!info || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    info->retain();
    // The parameter points to an int of the caller's, so the value is copied. Without it status
    // stays 0, which is not the editor's mode.
    if (const auto* given = static_cast<const int*>(GetGlobalParam("NewResearchStatus")))
        status = *given;
    if (CLCBase* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchShowMainInfo::OnCloseClicked), nullptr);
    if (CLCBase* close = CLCBase::AsControl(FindControl("Button_51"))) {
        // Hidden in the editor's mode, where "left" and the back key still close the page.
        close->setVisible(status != kFromEditor);
        close->event.SetHandler(this, event_selector(NewResearchShowMainInfo::OnCloseClicked), nullptr);
    }
    return LoadTemplates();
}

// Every entry rebuilds the page: a screen above may have changed the survey.
void NewResearchShowMainInfo::onEnter() {
    // Read once, before the base call, so that both tests agree: the first entry builds ahead of
    // CEasyScene::onEnter, a return builds after it, and no entry builds twice.
    const bool first = IsFirstEnter();
    if (first)
        BuildPage();
    CEasyScene::onEnter();
    if (!first)
        BuildPage();
}

void NewResearchShowMainInfo::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchShowMainInfo::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool NewResearchShowMainInfo::LoadTemplates() {
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_50")));
    if (!cover.Load(list))
        return false;
    CLCBase* start = CLCBase::AsControl(FindControl("ok"));
    if (start && status == kFromEditor)
        start->event.SetHandler(this, event_selector(NewResearchShowMainInfo::OnStartClicked), nullptr);
    return true;
}

void NewResearchShowMainInfo::BuildPage() {
    cover.Build(*info, info->prizeTotal);
    if (auto* count = FindChildAs<CLCText>(CLCBase::AsControl(FindControl("tiliang")), "shuzi"))
        count->SetText(std::to_string(info->questions.size()).c_str());
}

bool NewResearchShowMainInfo::OnStartClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // The parameters are set just around NewResearchFill::scene and removed even when it gives no
    // scene, so that a screen made later does not pick them up.
    SetGlobalParam("NewResearchInfo", info);
    SetGlobalParam("NewResearchStatus", &status);
    CCScene* fill = NewResearchFill::scene();
    RemoveGlobalParam("NewResearchInfo");
    RemoveGlobalParam("NewResearchStatus");
    if (fill)
        CCDirector::sharedDirector()->pushScene(fill);
    return true;
}
