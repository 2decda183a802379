/*
 * Shows a survey's questions from the record's detail document, which init hands to
 * CResearchViewCell::ShowQuestions; after that the screen just waits for the back button.
 */
#include "features/surveys/first/CResearchView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchViewCell.h"
#include "runtime/vqGlobalParams.h"

#include <new>

using namespace cocos2d;

CResearchView* CResearchView::create() {
    auto* screen = new (std::nothrow) CResearchView();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CResearchView::scene() {
    return SceneHolding(create());
}

CResearchView::~CResearchView() {
    CC_SAFE_RELEASE(record);
}

bool CResearchView::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    // The caller must have put the record in this global before creating the screen. The cast does
    // not check its type.
    record = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
    if (!record || !GetWidget("top", "back"))
        return false;
    record->retain();
    SetTouchHandler("top", "back", toucheventselector(CResearchView::OnBackButton));
    // The predicate hides nothing, so the marks stored in the document appear even for anonymous
    // questions. Without a list the screen is not created.
    list = CResearchViewCell::ShowQuestions(
        this, record->detail, [](vqJson*) { return false; }, &cells);
    return list != nullptr;
}

void CResearchView::OnBackButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popScene();
}
