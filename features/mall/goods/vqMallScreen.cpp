/*
 * Gives a screen its top bar and the "more" menu. A derived screen calls initWithLayout first,
 * which lifts the menu panel out of the layout as a template and wires the buttons. The more
 * button clones that template onto a touch layer laid over the root, and a tap on an entry or on
 * the layer itself takes it away again. m_pMenu is set from openMenu to closeMenu, which blocks a
 * second menu and makes late taps do nothing.
 */
#include "features/mall/goods/vqMallScreen.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "features/mall/goods/vqMallSearchScene.h"
#include "features/mall/goods/vqMallShoppingTrolleyScene.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <utility>

using namespace cocos2d;

namespace {

// cocos2d serves the lower priority first, so an entry at -20 gets a touch before the layer behind
// it at -10.
constexpr int kMenuPriority = -10;
constexpr int kMenuEntryPriority = -20;
constexpr int kMenuZ = 100;
// Based on intptr_t so that a value survives the trip through the handler's void* user data and
// back.
enum TopBarButton : intptr_t { kBack = 1, kSearch, kCart, kMore };

}  // namespace

CLCBase* vqMallShown(CLCBase* control) {
    if (control)
        control->setVisible(true);
    return control;
}

// Measures with a temporary label of the same text, font and size, so the result may be wider than
// the label's own box. The box width is the fallback when no such label can be made; the label
// itself must not be null.
float vqMallTextWidth(CLCText* label) {
    CCLabelTTF* measure = CCLabelTTF::create(label->text.c_str(), label->GetFontName(), label->fontSize);
    return measure ? measure->getContentSize().width : label->getContentSize().width;
}

// Gives back the reference that TakeOut handed over. An open menu layer needs no release here,
// since the root holds it as a child.
vqMallScreen::~vqMallScreen() {
    if (m_pMenuTemplate)
        m_pMenuTemplate->release();
}

bool vqMallScreen::initWithLayout(const char* layout) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* menu = root->FindByName("Panel_74");
    if (!menu)
        return false;
    // Read while the panel still sits in the layout; openMenu puts each clone back at this spot.
    m_menuPosition = menu->getPosition();
    m_pMenuTemplate = CLCBase::TakeOut(menu);
    bindTopBar(root);
    return true;
}

void vqMallScreen::bindTopBar(CLCBase* root) {
    const std::pair<const char*, TopBarButton> buttons[] = {
        {"Button_back", kBack}, {"Button_22", kSearch}, {"Button_22_0_0", kCart}, {"Button_22_1", kMore}};
    // A button that a layout lacks is skipped, so screens may show only part of the bar.
    for (const auto& [name, which] : buttons)
        if (auto* button = FindChildAs<CLCButton>(root, name))
            button->event.SetHandler(this, event_selector(vqMallScreen::OnTopBar),
                                     reinterpret_cast<void*>(which));
}

bool vqMallScreen::OnTopBar(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    switch (reinterpret_cast<intptr_t>(userData)) {
    case kBack:
        CCDirector::sharedDirector()->popScene();
        break;
    case kSearch:
        if (vqMallSearchScene* search = vqMallSearchScene::create())
            CCDirector::sharedDirector()->pushScene(SceneHolding(search));
        break;
    case kCart:
        if (vqMallShoppingTrolleyScene* cart = vqMallShoppingTrolleyScene::create())
            CCDirector::sharedDirector()->pushScene(SceneHolding(cart));
        break;
    case kMore:
        openMenu();
        break;
    default:
        break;
    }
    return true;
}

void vqMallScreen::openMenu() {
    auto* root = static_cast<CLCBase*>(rootControl);
    // With a menu already open the panel stays null, so no layer is made and the call ends below.
    CLCBase* panel = m_pMenu ? nullptr : CLCBase::Clone(m_pMenuTemplate);
    CTouchLayerColor* layer = panel ? CTouchLayerColor::create() : nullptr;
    if (!layer)
        return;
    layer->setContentSize(root->getContentSize());
    layer->EnsureTouchPriority(kMenuPriority);
    panel->setVisible(true);
    panel->setPosition(m_menuPosition);
    layer->addChild(panel);
    // The newest registration is tried first: the entries before the layer's own tap.
    layer->AddTouchNode(layer, this, touchnode_selector(vqMallScreen::OnMenuTouch), false);
    for (const char* entry : {"Image_66", "Image_66_0"})
        if (CLCBase* image = panel->FindByName(entry)) {
            image->EnsureTouchPriority(kMenuEntryPriority);
            layer->AddTouchNode(image, this, touchnode_selector(vqMallScreen::OnMenuTouch), false);
        }
    root->addChild(layer, kMenuZ);
    m_pMenu = layer;
}

// m_pMenu is not retained, so it must be cleared together with the removal that drops the root's
// hold on the layer.
void vqMallScreen::closeMenu() {
    if (m_pMenu)
        m_pMenu->removeFromParent();
    m_pMenu = nullptr;
}

void vqMallScreen::OnMenuTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !m_pMenu)
        return;
    // Decided before closeMenu, which removes the layer along with the tapped image. Only
    // "Image_66" leads to the orders; "Image_66_0" and the layer just close the menu.
    const bool orders = node && dynamic_cast<CLCBase*>(node) && static_cast<CLCBase*>(node)->name == "Image_66";
    closeMenu();
    if (orders)
        vqAppEntryFactories::PushOrTell(nullptr, GetRscString("@mall_my_orders"));
}

