/*
 * Fills a list with one row per carousel, each cloned from a template that init takes out of the
 * layout. The rows wait for the first onEnter, which reads the columns from the registered portal
 * scene. AddRow records each row's touch target with its column id in m_targets, and OnRowTouched
 * looks the touched node up there to open the matching editor. Without a registered portal the
 * screen shows a notice and closes itself.
 */
#include "features/news/vqNewsVqzoScrollImageScene.h"

#include "engine/core/CCScene.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoEditScrollImageScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using Scene = vqNewsVqzoScrollImageScene;

namespace {

constexpr float kSpacerShare = 0.2f;

}  // namespace

CCScene* Scene::scene() {
    auto* screen = new vqNewsVqzoScrollImageScene();
    // A failed init drops the only reference, so the destructor also runs for a half-built screen
    // and has to accept a null m_pRowTemplate.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

Scene::~vqNewsVqzoScrollImageScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_72"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pRowTemplate = CLCBase::TakeTemplate(m_pList, "Panel_74");
    if (!back || !m_pRowTemplate)
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), nullptr);
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_2"))) {
        title->SetText(GetRscString("@news_edit_scroll_image", ""));
        // Centred only after the text is set, because the label's width follows from it: a title
        // 200 wide on a screen of 640 goes to x = 220.
        title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
    }
    if (CCNode* unused = FindControl("Button_9"))
        unused->setVisible(false);
    for (const char* name : {"ScrollView_10", "ScrollView_10_0"})
        if (CCNode* unused = FindControl(name))
            unused->removeFromParent();
    return true;
}

void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from an editor keeps the rows already built; running the rest again would add
    // each of them a second time.
    if (!first)
        return;
    vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
    if (!home) {
        // Reached without the portal underneath: there are no carousels to list.
        vqNewsScreens::ShowNotice("@msg_news_bad_operation");
        // Leaving is put off to the scheduler, as onEnter runs while the scene change is still
        // going on.
        scheduleOnce(schedule_selector(Scene::CloseWithoutHome), 0);
        return;
    }
    AddRow(0, GetRscString("@news_recommend", ""));
    for (const vqNewsColumn& column : home->GetColumns())
        AddRow(column.columnid, column.name.c_str());
    CLCEmpty* spacer = CLCEmpty::create();
    // The spacer after the last row takes a fifth of a row's height: 20 for a row of 100.
    if (spacer && spacer->Init(m_pRowTemplate->getContentSize().height * kSpacerShare, 0)) {
        spacer->borderGap = spacer->lrBorderGap = spacer->tbBorderGap = 0;
        m_pList->AddItem(spacer, -1);
    }
    m_pList->Relayout(0);
    if (CCNode* unused = FindControl("Panel_81"))
        unused->setVisible(false);
}

void Scene::CloseWithoutHome(float) {
    vqNewsScreens::Pop(this);
}

void Scene::AddRow(int columnId, const char* name) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    CLCBase* target = row ? FindChildAs<CLCBase>(row, "Panel_73") : nullptr;
    // A row that cannot be cloned, or has no touch panel, is left out and the others still get
    // listed.
    if (!target)
        return;
    row->setVisible(true);
    if (auto* label = FindChildAs<CLCText>(row, "Label_75"))
        label->SetText(name);
    row->AddTouchNode(target, this, touchnode_selector(Scene::OnRowTouched), false);
    m_targets[target] = columnId;
    m_pList->AddItem(row, -1);
}

void Scene::keyBackClicked() {
    vqNewsScreens::Pop(this);
}

bool Scene::OnButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqNewsScreens::Pop(this);
    return true;
}

void Scene::OnRowTouched(CCNode* node, int phase) {
    auto found = m_targets.find(node);
    // Other touch phases arrive here too and must not open anything; a node missing from m_targets
    // is ignored.
    if (phase == kTouchNodeTapped && found != m_targets.end())
        vqNewsScreens::PushOrTell(vqNewsVqzoEditScrollImageScene::scene(found->second));
}
