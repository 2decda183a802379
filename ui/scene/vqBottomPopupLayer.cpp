#include "ui/scene/vqBottomPopupLayer.h"

#include "engine/core/CCCommon.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

vqBottomPopupLayer* vqBottomPopupLayer::create() {
    auto* layer = new vqBottomPopupLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

vqBottomPopupLayer::~vqBottomPopupLayer() {
    if (m_pTemplate)
        m_pTemplate->release();
}

bool vqBottomPopupLayer::init() {
    if (!CTouchLayerColor::init())
        return false;
    // The sheet has one design for every window shape.
    m_pTree = dynamic_cast<CLCBase*>(LoadLayoutControlTree(kLayout));
    CLCBase* album = m_pTree ? m_pTree->FindByName("album") : nullptr;
    auto* cancel = dynamic_cast<CLCButton*>(m_pTree ? m_pTree->FindByName("cancel") : nullptr);
    m_pBackground = m_pTree ? m_pTree->FindByName("panel_18") : nullptr;
    CLCBase* mask = m_pTree ? m_pTree->FindByName("Panel_75") : nullptr;
    if (!album || !cancel || !m_pBackground || !mask || !cancel->getParent()) {
        CCLog("action sheet: %s cannot be loaded", kLayout);
        return false;
    }
    m_pTree->setPosition(CCPointZero);
    addChild(m_pTree);

    m_pButtonParent = cancel->getParent();
    m_pTemplate = static_cast<CLCButton*>(CLCBase::TakeOut(cancel));
    m_pCancel = MakeButton();
    if (!m_pCancel)
        return false;
    m_pCancel->event.SetHandler(this, event_selector(vqBottomPopupLayer::OnCancelEvent), nullptr);
    m_pButtonParent->addChild(m_pCancel);

    m_fNextY = album->getPositionY();
    m_pBackground->setContentSize(CCSize(m_pBackground->getContentSize().width, album->getContentSize().height));
    album->removeFromParent();

    mask->EnsureTouchPriority(kMaskTouchPriority);
    mask->SetKeepUnhandled(true);
    return true;
}

CLCButton* vqBottomPopupLayer::MakeButton() {
    auto* button = dynamic_cast<CLCButton*>(CLCBase::Clone(m_pTemplate));
    if (button)
        button->EnsureTouchPriority(kButtonTouchPriority);
    return button;
}

CLCButton* vqBottomPopupLayer::addItem(const char* text, CCObject* target, SEL_EventHandler handler, int tag) {
    Entry entry;
    entry.target = target;
    entry.handler = handler;
    return AddEntry(text, entry, tag);
}

CLCButton* vqBottomPopupLayer::addItemWithSelector(const char* text, CCObject* target,
                                                   SEL_BottomPopupItem callback) {
    Entry entry;
    entry.target = target;
    entry.callback = callback;
    return AddEntry(text, entry, 0);
}

CLCButton* vqBottomPopupLayer::AddEntry(const char* text, const Entry& entry, int tag) {
    CLCButton* button = MakeButton();
    if (!button)
        return nullptr;
    button->setPositionY(m_fNextY);
    m_fNextY += button->getContentSize().height;
    button->SetText(text ? text : "");
    button->event.SetHandler(this, event_selector(vqBottomPopupLayer::OnItemEvent),
                             reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
    m_entries.push_back(entry);
    m_entries.back().button = button;
    m_pButtonParent->addChild(button);
    m_pBackground->setContentSize(CCSize(m_pBackground->getContentSize().width, m_fNextY));
    return button;
}

std::vector<CLCButton*> vqBottomPopupLayer::GetItemButtons() const {
    std::vector<CLCButton*> buttons;
    for (const Entry& entry : m_entries)
        buttons.push_back(entry.button);
    return buttons;
}

bool vqBottomPopupLayer::OnItemEvent(int id, void* p1, void* p2, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const Entry* found = nullptr;
    for (const Entry& entry : m_entries) {
        if (static_cast<void*>(entry.button) == p1)
            found = &entry;
    }
    if (!found)
        return false;
    const Entry entry = *found;
    // Removing the sheet may let go of its last hold while the button is still inside its touch handling
    // and the handler still runs: both stay until the end of the frame.
    retain();
    autorelease();
    entry.button->retain();
    entry.button->autorelease();
    removeFromParent();
    if (!entry.target)
        return true;
    if (entry.handler)
        (entry.target->*entry.handler)(CLCButton::kEventClicked, entry.button, p2, userData);
    else if (entry.callback)
        (entry.target->*entry.callback)(entry.button, kTouchNodeTapped);
    return true;
}

bool vqBottomPopupLayer::OnCancelEvent(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    retain();
    autorelease();
    removeFromParent();
    return true;
}
