/*
 * Builds a screen whose named placeholder widget is swapped for a selection list, and passes a
 * chosen row on to the target together with the level set beside it. Creation fails as a whole
 * when the layout, the back button, the title text or the list is missing. The back button and the
 * back event both pop the screen.
 */
#include "features/login/teacher/CSelectionScene.h"

#include "engine/core/CCCommon.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr float kIndexWidth = 70;

}  // namespace

CSelectionLayout* PlaceSelectionLayout(CEasyScene* screen, const char* areaWidget,
                                       CSelectLayoutDelegate* delegate) {
    CLCBase* area = CLCBase::AsControl(screen->FindControl(areaWidget));
    CCNode* parent = area ? area->getParent() : nullptr;
    CSelectionLayout* layout = parent ? CSelectionLayout::create() : nullptr;
    if (!layout)
        return nullptr;
    // The position is that of the anchor point, while the list is given the area's lower left
    // corner. An area of 200 by 100 at (300, 250) with the anchor (0.5, 0.5) gives (200, 200).
    const CCPoint origin =
        area->getPosition() - CCPoint(area->getAnchorPoint().x * area->getContentSize().width,
                                      area->getAnchorPoint().y * area->getContentSize().height);
    const float indexWidth = GetScreenStateServices().GetDesignScales().y * kIndexWidth;
    if (!layout->Setup(screen, indexWidth, delegate, origin, area->getContentSize()))
        return nullptr;
    parent->addChild(layout);
    // The area goes last: its place, size and parent are read above, and a failed setup leaves it
    // where it was.
    area->removeFromParent();
    return layout;
}

CSelectionScene* CSelectionScene::create(const char* layout, const char* areaWidget) {
    auto* screen = new CSelectionScene();
    if (!screen->initScreen(layout, areaWidget)) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool CSelectionScene::initScreen(const char* layout, const char* areaWidget) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("return2"));
    if (!back || !dynamic_cast<CLCText*>(FindControl("Label_registered")) ||
        !(m_pLayout = PlaceSelectionLayout(this, areaWidget, this))) {
        CCLog("teacher registration: %s lacks its widgets", layout);
        return false;
    }
    back->event.SetHandler(this, event_selector(CSelectionScene::OnReturnButton), nullptr);
    return true;
}

void CSelectionScene::SetTitle(const char* text) {
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_registered")))
        title->SetText(text);
}

void CSelectionScene::OnItemSelected(int id, const std::string* name, CCNode*) {
    // Without a target the choice is dropped; the screen does not pop itself here.
    if (m_pTarget)
        m_pTarget->OnAreaSelected(m_nLevel, name, id);
}

bool CSelectionScene::OnReturnButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        vqSideScene::Pop(this);
    return true;
}

void CSelectionScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
