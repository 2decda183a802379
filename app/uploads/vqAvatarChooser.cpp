#include "app/public/vqAvatarChooser.h"

#include "engine/core/CCCommon.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/vqBackKeyLayer.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <string>
#include <utility>

using namespace cocos2d;

vqAvatarChooser* vqAvatarChooser::Open(CCNode* parent, int zOrder, Priorities priorities,
                                       std::function<void(Choice)> chosen, const char* clearTitle) {
    if (!parent)
        return nullptr;
    auto* chooser = new vqAvatarChooser();
    if (!chooser->Init(priorities, std::move(chosen), clearTitle)) {
        chooser->release();
        return nullptr;
    }
    chooser->autorelease();
    parent->addChild(chooser, zOrder);
    return chooser;
}

bool vqAvatarChooser::Init(Priorities priorities, std::function<void(Choice)> handler,
                           const char* clearTitle) {
    if (!CCNode::init())
        return false;
    // The menu takes the scales of the screen it opens over, so it comes in the orientation of that
    // screen's design.
    menu =
        CLCBase::AsControl(LoadLayoutControlTree(OrientedLayoutPath(kLayout, LaidOutOrientation()).c_str()));
    CLCBase* shade = menu ? menu->FindByName("Panel_40") : nullptr;
    if (!shade) {
        CCLog("avatar chooser: %s lacks its widgets", kLayout);
        return false;
    }
    chosen = std::move(handler);
    CLCBase* clear = menu->FindByName("Button_5");
    if (clear && !clearTitle)
        clear->removeFromParent();
    else if (auto* title = dynamic_cast<CLCButton*>(clear))
        title->SetText(clearTitle);
    addChild(menu);
    // The menu is part of the screen it opens over: the back key cancels it, as its cancel button does.
    if (vqBackKeyLayer* back = vqBackKeyLayer::create([this] { Choose(kCancel); }))
        addChild(back);
    shade->EnsureTouchPriority(priorities.shade);
    shade->AddTouchNode(shade, this, touchnode_selector(vqAvatarChooser::OnShadeTouched), false);
    for (int button : {kCancel, kTakePhoto, kPickPicture, kClear}) {
        CLCBase* control = menu->FindByName(("Button_" + std::to_string(button)).c_str());
        if (!control)
            continue;
        control->EnsureTouchPriority(priorities.buttons);
        control->event.SetHandler(this, event_selector(vqAvatarChooser::OnButton),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(button)));
        if (auto* title = dynamic_cast<CLCButton*>(control); title && button == kPickPicture)
            title->SetText("@mysetup_pick_local");
    }
    return true;
}

void vqAvatarChooser::Close() {
    removeFromParent();
}

// The shade only takes the touches the buttons leave.
void vqAvatarChooser::OnShadeTouched(CCNode*, int) {}

bool vqAvatarChooser::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    Choose(static_cast<Choice>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqAvatarChooser::Choose(Choice choice) {
    // The owner may let go of the menu when told: it stays until the call is over.
    retain();
    removeFromParent();
    if (chosen)
        chosen(choice);
    release();
}
