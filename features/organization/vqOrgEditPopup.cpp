/*
 * Builds the pop-up from one child of the layout and wires both buttons to a single handler, told
 * apart by their user data. Every lookup comes before the retain and before anything touches the
 * screen, so a null result leaves the screen as it was.
 */
#include "features/organization/vqOrgEditPopup.h"

#include "engine/core/CCNode.h"
#include "features/classmgr/public/vqClassMgrPanels.h"
#include "features/organization/vqOrgWidgets.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "engine/core/ui/Widget.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

namespace {

constexpr const char* kLayout = "ui/Organization/tanchu.json";
// In cocos2d-x the lower priority number gets a touch first, so the buttons at -11 are asked
// before the pop-up at -10 takes it.
constexpr int kPopupPriority = -10;
constexpr int kPopupButtonPriority = -11;
constexpr int kPopupZOrder = 1000;

}  // namespace

namespace vqOrgEditPopup {

CLCBase* Create(cocos2d::CCNode* screen, cocos2d::CCObject* target, SEL_EventHandler handler) {
    cocos2d::ui::Widget* tree = LoadLayoutWidget(kLayout);
    cocos2d::ui::Widget* widget = tree ? tree->getChildByName("zhiwu") : nullptr;
    CLCBase* popup = widget ? CLCBase::CreateFromWidget(cocos2d::CCPointZero, widget) : nullptr;
    if (!popup || !FindChildAs<CLCEdit>(popup, "TextField_29"))
        return nullptr;
    // A first pass just checks that both buttons exist; once retain has run there is no early
    // return left that would have to undo it.
    const std::pair<const char*, int> buttons[] = {{"Button_30", kCancel}, {"Button_31", kConfirm}};
    for (const auto& [name, action] : buttons) {
        if (!FindChildAs<CLCButton>(popup, name))
            return nullptr;
    }
    popup->retain();
    popup->EnsureTouchPriority(kPopupPriority);
    for (const auto& [name, action] : buttons) {
        auto* button = FindChildAs<CLCButton>(popup, name);
        button->EnsureTouchPriority(kPopupButtonPriority);
        button->event.SetHandler(target, handler, vqOrgWidgets::IdValue(action));
    }
    screen->addChild(popup, kPopupZOrder);
    vqClassMgrPanels::ShowPanel(popup, false);
    return popup;
}

}  // namespace vqOrgEditPopup
