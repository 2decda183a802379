#include "ui/scene/vqChatBackgroundMenu.h"

#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kMenuZ = 1000;

const std::pair<const char*, vqChatBackgroundMenu::Item> kItems[] = {
    {"Button_restore", vqChatBackgroundMenu::kRestore},
    {"Button_photograph", vqChatBackgroundMenu::kPhoto},
    {"Button_screenshot", vqChatBackgroundMenu::kPicture},
    {"Button_cancel", vqChatBackgroundMenu::kCancel}};

}  // namespace

vqChatBackgroundMenu::~vqChatBackgroundMenu() {
    Close();
}

bool vqChatBackgroundMenu::Open() {
    Close();
    ui::Widget* tree = LoadLayoutWidget(kLayout);
    CLCBase* made = tree ? CLCBase::CreateFromWidget(CCPoint(0, 0), tree) : nullptr;
    if (made == nullptr)
        return false;
    made->EnsureTouchPriority(kPriority);
    host->addChild(made, kMenuZ);
    menu = made;
    for (const auto& [name, item] : kItems) {
        if (CLCBase* button = menu->FindByName(name)) {
            button->EnsureTouchPriority(kPriority);
            button->event.SetHandler(this, event_selector(vqChatBackgroundMenu::OnItem),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(item)));
        }
    }
    return true;
}

void vqChatBackgroundMenu::Close() {
    if (menu)
        menu->removeFromParent();
    menu = nullptr;
}

bool vqChatBackgroundMenu::OnItem(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    Choose(static_cast<Item>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqChatBackgroundMenu::Choose(Item item) {
    // The menu goes first: the pickers behind an item may show their own boxes over the screen.
    Close();
    switch (item) {
        case kRestore:
            setBackground("");
            break;
        case kPhoto:
            host->OnTakePhotoClicked(nullptr, ui::TOUCH_EVENT_ENDED);
            break;
        case kPicture:
            if (vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument()) {
                settings->setInt("MultiImageSelect", 0);
                GetSettingsDocumentServices().SaveSettingsDocument();
            }
            host->OnInsertImageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
            break;
        case kCancel:
            break;
    }
}
