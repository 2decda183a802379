/*
 * Shows a chooser in a pushed scene and reports the pick once that scene has left. show creates
 * the menu and pushes it only if init succeeded; placeItems gives each button its index as handler
 * data. m_nChosen is the state the handlers share: -1 while open, the index after a pick, -2 after
 * closing without one. A pick starts a scheduled MenuChoice, which keeps the menu alive and calls
 * deliverChoice when the menu no longer runs; closing without a pick starts none, so the caller
 * hears nothing.
 */
#include "features/live/vqLivePopMenuScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Carries the index in the pointer value itself. It must never be dereferenced; onItemClicked
// casts it back the same way.
void* AsUserData(int index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

// Tells the caller on a frame after the pop: the menu's own schedules pause once its scene is gone, so a
// plain object waits on the scheduler instead, holding the menu.
class MenuChoice : public CCObject {
public:
    // Without this hold the popped scene could take the menu with it before the caller was told.
    explicit MenuChoice(vqLivePopMenuScene* menu) : m_pMenu(menu) { m_pMenu->retain(); }
    ~MenuChoice() override { m_pMenu->release(); }
    void fire(float) {
        // The pop takes effect at the end of a frame; until the menu has left, wait a frame more.
        if (m_pMenu->isRunning())
            return;
        // The selector repeats forever, so it is stopped before the callback; otherwise the caller
        // would be told again on later frames.
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(MenuChoice::fire),
                                                                         this);
        m_pMenu->deliverChoice();
    }

private:
    vqLivePopMenuScene* m_pMenu;
};

}  // namespace

vqLivePopMenuScene::vqLivePopMenuScene(CCObject* caller, SEL_LiveMenuChoice callback,
                                       std::vector<std::string> items, std::string title)
    : m_pCaller(caller), m_pCallback(callback), m_items(std::move(items)), m_title(std::move(title)) {}

bool vqLivePopMenuScene::show(CCObject* caller, SEL_LiveMenuChoice callback,
                              const std::vector<std::string>& items, const char* title) {
    vqLivePopMenuScene* menu = new vqLivePopMenuScene(caller, callback, items, title ? title : "");
    // Nothing else holds the menu yet, so a failed one can be deleted directly. From autorelease
    // on it is reference counted and must not be.
    if (!menu->init()) {
        delete menu;
        return false;
    }
    menu->autorelease();
    CCScene* scene = CCScene::create(true);
    scene->addChild(menu);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

bool vqLivePopMenuScene::init() {
    if (m_items.size() < 2 || !m_pCaller || !m_pCallback || !CEasyScene::init() ||
        !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* background = CLCBase::AsControl(FindControl("Panel_95"));
    if (!background)
        return false;
    background->AddTouchNode(background, this, touchnode_selector(vqLivePopMenuScene::onBackgroundTouched),
                             false);
    // Without a title the label keeps the text from the layout.
    if (CLCText* title = dynamic_cast<CLCText*>(FindControl("Label_97")); title && !m_title.empty())
        title->SetText(m_title.c_str());
    return placeItems();
}

bool vqLivePopMenuScene::placeItems() {
    CLCBase* panel = CLCBase::AsControl(FindControl("Image_96"));
    CLCButton* first = dynamic_cast<CLCButton*>(FindControl("Button_meeting"));
    CLCButton* second = dynamic_cast<CLCButton*>(FindControl("Button_course"));
    if (!panel || !first || !second)
        return false;
    // The layout's two buttons set the spacing for all further items: with y 60 and 120 the step
    // is 60, and the third item goes to 60 + 2 * 60 = 180.
    const float step = second->getPositionY() - first->getPositionY();
    for (size_t i = 0; i < m_items.size(); ++i) {
        // The first two items use the layout's own buttons; each further one is a clone of the
        // second and has to be placed and added to the panel.
        CLCButton* button = i == 0   ? first
                            : i == 1 ? second
                                     : dynamic_cast<CLCButton*>(CLCBase::Clone(second));
        if (!button)
            return false;
        if (i > 1) {
            button->setPositionY(first->getPositionY() + static_cast<float>(i) * step);
            panel->addChild(button);
        }
        button->SetText(m_items[i].c_str());
        button->event.SetHandler(this, event_selector(vqLivePopMenuScene::onItemClicked),
                                 AsUserData(static_cast<int>(i)));
    }
    if (m_items.size() > 2) {
        // The layout already has room for two items. Four items with a step of 60 add 120 to the
        // panel's height and move the title by the same amount.
        const float grow = static_cast<float>(m_items.size() - 2) * step;
        CCSize size = panel->getContentSize();
        size.height += grow;
        panel->SetSize(size);
        if (CCNode* title = FindControl("Label_97"))
            title->setPositionY(title->getPositionY() + grow);
    }
    return true;
}

bool vqLivePopMenuScene::onItemClicked(int id, void*, void*, void* userData) {
    // Once an index is set, further taps on items, taps beside them and the back key do nothing
    // while the pop is pending.
    if (id != vqEvents::kClicked || m_nChosen >= 0)
        return true;
    m_nChosen = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Created before the pop, so the menu is already retained when its scene goes.
    MenuChoice* choice = new MenuChoice(this);
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(MenuChoice::fire),
                                                                   choice, 0, kCCRepeatForever, 0, false);
    choice->release();  // the scheduler holds it
    CCDirector::sharedDirector()->popScene();
    return true;
}

// The caller must retain the menu if it wants it beyond this call, since MenuChoice lets go of it
// afterwards.
void vqLivePopMenuScene::deliverChoice() {
    (m_pCaller->*m_pCallback)(this, m_nChosen);
}

void vqLivePopMenuScene::onBackgroundTouched(CCNode*, int phase) {
    // Reacts as the touch begins, without waiting for the finger to lift.
    if (phase == kTouchNodeBegan && m_nChosen < 0) {
        m_nChosen = -2;
        CCDirector::sharedDirector()->popScene();
    }
}

void vqLivePopMenuScene::keyBackClicked() {
    if (m_nChosen < 0) {
        m_nChosen = -2;
        CCDirector::sharedDirector()->popScene();
    }
}

}  // namespace vqLiveVideoV2
