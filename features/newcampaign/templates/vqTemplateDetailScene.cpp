/*
 * Shows one retained template as a scrolling list between the layout's top and bottom bars. The
 * scene function attaches the template, init builds the bars and an empty list, and the first
 * onEnter fills that list. The button passes the template on to the host, which is set separately
 * after the scene is made.
 */
#include "features/newcampaign/templates/vqTemplateDetailScene.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/templates/vqTemplateData.h"
#include "features/newcampaign/templates/vqTemplateView.h"
#include "features/newcampaign/works/vqCampWorksMgr.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/FillContentListView.h"

using namespace cocos2d;

namespace {

float HeightOf(CCNode* node) {
    return node ? node->getContentSize().height : 0;
}

}  // namespace

// Holds the works manager's templates for the screen's whole life, since fillContent builds its
// rows through that manager.
vqTemplateDetailScene::vqTemplateDetailScene() {
    vqCampWorksMgr::getInstance()->retainTemplates();
}

vqTemplateDetailScene::~vqTemplateDetailScene() {
    if (m_pTemplate)
        m_pTemplate->release();
    vqCampWorksMgr::getInstance()->releaseTemplates();
}

CCScene* vqTemplateDetailScene::scene(vqTemplateData* templateData) {
    if (!templateData)
        return nullptr;
    auto* screen = new vqTemplateDetailScene();
    // Retained as soon as the screen exists, so the release in the destructor has its match
    // however the screen ends.
    templateData->retain();
    screen->m_pTemplate = templateData;
    return SceneOfNew(screen);
}

vqTemplateDetailScene* vqTemplateDetailScene::screenOf(CCScene* scene) {
    // The user data is an untyped pointer, so it must be a CCObject for the first cast to hold;
    // the dynamic cast then gives null for another kind of object.
    return scene ? dynamic_cast<vqTemplateDetailScene*>(static_cast<CCObject*>(scene->getUserData())) : nullptr;
}

bool vqTemplateDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CCNode* topMenu = FindControl("top_menu");
    CCNode* bottom = FindControl("Panel_97");
    // Both bars are required because the list is sized from their heights; the return and preview
    // buttons may be absent.
    if (!topMenu || !bottom)
        return false;
    BindPopSceneOnClick(dynamic_cast<CLCBase*>(FindControl("return")));
    if (auto* preview = dynamic_cast<CLCButton*>(FindControl("Button_preview")))
        preview->event.SetHandler(this, event_selector(vqTemplateDetailScene::onPreviewClicked), nullptr);
    for (const char* unused : {"Panel_sort", "Panel_43", "ListView_54", "ListView_42"}) {
        if (CCNode* part = FindControl(unused))
            part->removeFromParent();
    }
    m_pList = CLCListView::create();
    if (!m_pList)
        return false;
    const CCSize size = rootControl->getContentSize();
    const float bottomHeight = HeightOf(bottom);
    // The list takes what the bars leave: with a root 1000 high, a top bar of 100 and a bottom bar
    // of 80, it starts at 80 and is 820 high.
    m_pList->InitList(1, 0, "content", CCPoint(0, bottomHeight),
                      CCSize(size.width, size.height - HeightOf(topMenu) - bottomHeight));
    rootControl->addChild(m_pList);
    return true;
}

void vqTemplateDetailScene::onEnter() {
    // Asked before the base class enters, and used so that coming back from another screen does
    // not add the rows a second time.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        fillContent();
}

void vqTemplateDetailScene::fillContent() {
    vqCampWorksMgr& manager = *vqCampWorksMgr::getInstance();
    if (CLCBase* name = StripTemplateNameRow(manager.createNameCell(m_pTemplate->tmpName)))
        m_pList->AddItem(name, -1);
    if (CLCBase* poster = CreateTemplatePosterRow(m_pTemplate->posterImage)) {
        poster->setPosition(CCPointZero);
        m_pList->AddItem(poster, -1);
    }
    vqJson content;
    // Empty or unreadable content leaves out just this part; name, poster and counts are still
    // shown.
    if (!m_pTemplate->tmpContent.empty() && content.parse(m_pTemplate->tmpContent.c_str()))
        FillCampaignContentList(m_pList, &content, manager.metrics().nameRowWidth, 0);
    if (CLCBase* counts = CreateTemplateInfoRow(*m_pTemplate, false))
        m_pList->AddItem(counts, -1);
    m_pList->Relayout(0);
}

bool vqTemplateDetailScene::onPreviewClicked(int event, void*, void*, void*) {
    if (event != CLCButton::kEventClicked)
        return false;
    if (m_pHost)
        m_pHost->onTemplateAction(nullptr, m_pTemplate, vqTemplateViewList::kUseTemplate, 0);
    // The click counts as handled even when no host is set.
    return true;
}
