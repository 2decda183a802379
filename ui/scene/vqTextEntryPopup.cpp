/*
 * Builds a text prompt from a layout whose path and widget names the caller supplies. create runs
 * the node's own init and then Init, which loads the widget tree, finds the four named widgets,
 * ranks their touch priorities and points both buttons at handlers here. Confirm passes the edit's
 * text to the listener, while cancel takes the pop-up off its parent.
 */
#include "ui/scene/vqTextEntryPopup.h"

#include "engine/core/CCCommon.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

// The edit above the buttons, the buttons above the panel that swallows the rest.
constexpr int kEditPriority = -30;
constexpr int kButtonPriority = -20;
constexpr int kBackgroundPriority = -10;
constexpr int kSingleLineOption = 1;

}  // namespace

vqTextEntryPopup* vqTextEntryPopup::create(const Widgets& widgets, vqTextEntryListener* listener) {
    auto* popup = new vqTextEntryPopup();
    // Init may fail after the tree was added as a child; releasing the pop-up then lets go of the
    // tree too.
    if (!popup->init() || !popup->Init(widgets, listener)) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool vqTextEntryPopup::Init(const Widgets& widgets, vqTextEntryListener* listener) {
    ui::Widget* widget = LoadLayoutWidget(widgets.layout);
    m_pTree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    if (!m_pTree)
        return false;
    addChild(m_pTree);
    m_pEdit = FindChildAs<CLCEdit>(m_pTree, widgets.edit);
    auto* cancel = FindChildAs<CLCButton>(m_pTree, widgets.cancel);
    auto* confirm = FindChildAs<CLCButton>(m_pTree, widgets.confirm);
    CLCBase* background = m_pTree->FindByName(widgets.background);
    if (!m_pEdit || !cancel || !confirm || !background) {
        CCLog("text entry: %s lacks its widgets", widgets.layout);
        return false;
    }
    // Kept as a plain pointer, so the listener must outlive the pop-up or at least its last
    // confirm.
    m_pListener = listener;
    cancel->EnsureTouchPriority(kButtonPriority);
    confirm->EnsureTouchPriority(kButtonPriority);
    background->EnsureTouchPriority(kBackgroundPriority);
    m_pEdit->SetTouchPriority(kEditPriority);
    cancel->event.SetHandler(this, event_selector(vqTextEntryPopup::OnCancelClicked), nullptr);
    confirm->event.SetHandler(this, event_selector(vqTextEntryPopup::OnConfirmClicked), nullptr);
    m_pEdit->SetInputOption(kSingleLineOption);
    m_pEdit->SetMaxTextCount(widgets.maxChars);
    m_pEdit->Focus();
    return true;
}

void vqTextEntryPopup::Close() {
    // The parent may hold the last reference, so no member may be touched after this call.
    removeFromParent();
}

bool vqTextEntryPopup::OnCancelClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Close();
    return true;
}

bool vqTextEntryPopup::OnConfirmClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const char* text = m_pEdit->GetText();
    // An edit without text reports an empty string. The listener may close the pop-up inside this
    // call, so nothing after it reads a member.
    if (m_pListener)
        m_pListener->OnTextEntered(text ? text : "");
    return true;
}
