#include "features/rewards/flowers/vqPersonSelector.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>

using namespace cocos2d;

vqPersonSelector* vqPersonSelector::create(CCNode* screen, const std::vector<Entry>& entries,
                                           const char* titleFormat, Handlers handlers) {
    if (screen == nullptr || entries.size() < 2)
        return nullptr;
    auto* selector = new vqPersonSelector();
    selector->m_entries = entries;
    selector->m_format = titleFormat ? titleFormat : "%s";
    selector->m_handlers = std::move(handlers);
    if (!selector->build(screen)) {
        delete selector;
        return nullptr;
    }
    selector->autorelease();
    return selector;
}

vqPersonSelector::~vqPersonSelector() {
    if (m_pTree) {
        m_pTree->removeFromParent();
        m_pTree->release();
    }
}

std::string vqPersonSelector::TitleOf(const Entry& entry, const char* titleFormat) {
    const std::string name = GetNameServices().GetDisplayName(entry.id, entry.isGroup, true, nullptr);
    std::string text;
    FormatMsgString(&text, titleFormat ? titleFormat : "%s", name.c_str());
    return text;
}

bool vqPersonSelector::build(CCNode* screen) {
    // Converted at the screen's scales, the drop-down comes from a design of the screen's orientation.
    m_pTree = CLCBase::AsControl(LoadLayoutControlTree(OrientedLayoutPath(kLayout, LaidOutOrientation()).c_str()));
    m_pPanel = m_pTree ? m_pTree->FindByName("Panel_5") : nullptr;
    m_pDim = m_pTree ? m_pTree->FindByName("Panel_dim") : nullptr;
    auto* list = m_pPanel ? dynamic_cast<CLCListView*>(m_pPanel->FindByName("User all")) : nullptr;
    CLCBase* entryTemplate = list ? CLCBase::TakeOut(list->FindByName("User 01")) : nullptr;
    if (m_pDim == nullptr || list == nullptr || list->listView == nullptr || entryTemplate == nullptr)
        return false;
    m_pTree->retain();
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(vqPersonSelector::OnListEvent), nullptr);
    const float entryHeight = entryTemplate->getContentSize().height;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        auto* entry = dynamic_cast<CLCButton*>(CLCBase::Clone(entryTemplate));
        if (entry == nullptr)
            continue;
        m_texts.push_back(TitleOf(m_entries[i], m_format.c_str()));
        entry->SetText(m_texts.back().c_str());
        entry->setVisible(true);
        // The list takes the taps.
        entry->setTouchEnabled(false);
        entry->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        m_pList->AddNode(entry);
    }
    entryTemplate->release();
    // Fewer entries than the list has room for: the panel shrinks to them, keeping its top edge.
    const float needed = entryHeight * static_cast<float>(m_entries.size());
    const CCSize listSize = list->getContentSize();
    if (needed < listSize.height) {
        const float spare = listSize.height - needed;
        const CCSize panelSize = m_pPanel->getContentSize();
        m_pPanel->setContentSize(CCSize(panelSize.width, panelSize.height - spare));
        m_pPanel->setPositionY(m_pPanel->getPositionY() + spare);
        list->setContentSize(CCSize(listSize.width, needed));
        m_pList->setViewSize(CCSize(listSize.width, needed));
    }
    m_pList->Relayout(0);
    m_pTree->AddTouchNode(m_pDim, this, touchnode_selector(vqPersonSelector::OnDimTouched), false);
    // A touch node answers while it is visible itself, whatever its parents: the closed drop-down's dim
    // would take every tap of the screen below the title.
    m_pDim->setVisible(false);
    m_pTree->setVisible(false);
    screen->addChild(m_pTree, kZ);
    return true;
}

float vqPersonSelector::ListHeight() const {
    return m_pList ? m_pList->getViewSize().height : 0.0f;
}

std::string vqPersonSelector::EntryText(int index) const {
    return index >= 0 && index < static_cast<int>(m_texts.size()) ? m_texts[static_cast<size_t>(index)]
                                                                   : std::string();
}

void vqPersonSelector::Open() {
    if (m_bOpen)
        return;
    m_bOpen = true;
    m_pTree->setVisible(true);
    m_pDim->setVisible(true);
    if (m_handlers.openChanged)
        m_handlers.openChanged(true);
}

void vqPersonSelector::Close() {
    if (!m_bOpen)
        return;
    m_bOpen = false;
    m_pDim->setVisible(false);
    m_pTree->setVisible(false);
    if (m_handlers.openChanged)
        m_handlers.openChanged(false);
}

void vqPersonSelector::TapEntry(int index) {
    if (!m_bOpen || index < 0 || index >= EntryCount())
        return;
    Close();
    if (m_handlers.chosen)
        m_handlers.chosen(index);
}

bool vqPersonSelector::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped && id != CListView::kOwnerTap)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (row)
        TapEntry(static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())));
    return true;
}

void vqPersonSelector::OnDimTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        Close();
}

void vqPersonSelector::PlaceTitle(CLCButton* title, CLCBase* arrow, float screenWidth, const char* text) {
    title->SetText(text ? text : "");
    if (!arrow->isVisible() || title->titleLabel == nullptr)
        return;
    const float room = std::max(0.0f, screenWidth - 2 * arrow->getContentSize().width);
    const float textWidth = std::min(title->titleLabel->getContentSize().width, room);
    CCSize size = title->getContentSize();
    if (textWidth > size.width) {
        size.width = textWidth;
        title->SetButtonSize(size);
        title->setPositionX((screenWidth - size.width) / 2);
    }
    arrow->setPositionX(title->getPositionX() + size.width - (size.width - textWidth) / 2);
}
