#include "ui/widgets/popups/CGradeMenubar.h"

#include "engine/core/CCLabelTTF.h"
#include "ui/widgets/popups/CTouchSelectButton.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor4B kBarColour{255, 255, 255, 255};
// The drop-down's label is white unless told otherwise, which the white bar would hide.
constexpr ccColor3B kTextColour{51, 51, 51};

}  // namespace

CGradeMenubar* CGradeMenubar::create(const CCSize& size) {
    auto* bar = new CGradeMenubar();
    if (!bar->initWithColor(kBarColour, size.width, size.height)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CGradeMenubar::~CGradeMenubar() {
    ClearItems();
}

void CGradeMenubar::ClearItems() {
    for (Item& item : items) {
        if (item.button) {
            item.button->SetHandler(nullptr, nullptr, nullptr);
            item.button->removeFromParentAndCleanup(true);
        }
    }
    items.clear();
}

void CGradeMenubar::SetItemCount(int count) {
    ClearItems();
    items.resize(static_cast<size_t>(std::clamp(count, 0, kMaxItems)));
    for (size_t i = 0; i < items.size(); ++i)
        SetItemOptions(static_cast<int>(i), {}, 0);
}

void CGradeMenubar::SetItemText(int index, const std::string& text) {
    if (index >= 0 && index < GetItemCount() && items[index].button)
        items[index].button->SetText(text.c_str());
}

void CGradeMenubar::SetItemOptions(int index, const std::vector<std::string>& texts, int selected) {
    if (index < 0 || index >= GetItemCount())
        return;
    Item& item = items[index];
    // The drop-down button keeps its options for good: a new list takes a new button.
    if (item.button) {
        item.button->SetHandler(nullptr, nullptr, nullptr);
        item.button->removeFromParentAndCleanup(true);
    }
    item.button = CTouchSelectButton::create();
    item.options = texts;
    if (!item.button)
        return;
    item.button->GetLabel()->setColor(kTextColour);
    for (size_t i = 0; i < texts.size(); ++i)
        item.button->AddItem(texts[i].c_str(), static_cast<int>(i), nullptr);
    if (!texts.empty())
        item.button->SelectIndex(std::clamp(selected, 0, static_cast<int>(texts.size()) - 1));
    item.button->SetHandler(this, event_selector(CGradeMenubar::OnButtonChanged),
                            reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    addChild(item.button);
    PlaceButtons();
}

void CGradeMenubar::SetItemHandler(int index, CCObject* target, SEL_GradeMenuChosen handler) {
    if (index >= 0 && index < GetItemCount()) {
        items[index].target = target;
        items[index].handler = handler;
    }
}

std::string CGradeMenubar::GetItemText(int index) const {
    if (index < 0 || index >= GetItemCount() || !items[index].button)
        return std::string();
    return items[index].button->GetLabel()->getString();
}

std::vector<std::string> CGradeMenubar::GetItemOptions(int index) const {
    return index >= 0 && index < GetItemCount() ? items[index].options : std::vector<std::string>();
}

int CGradeMenubar::GetSelectedIndex(int index) const {
    return index >= 0 && index < GetItemCount() && items[index].button
               ? items[index].button->GetSelectedIndex()
               : -1;
}

bool CGradeMenubar::Choose(int index, int option) {
    if (index < 0 || index >= GetItemCount() || !items[index].button)
        return false;
    CTouchSelectButton* button = items[index].button;
    if (option == button->GetSelectedIndex() || !button->SelectIndex(option))
        return false;
    return OnButtonChanged(CTouchSelectButton::kChanged, nullptr, nullptr,
                           reinterpret_cast<void*>(static_cast<intptr_t>(index)));
}

bool CGradeMenubar::OnButtonChanged(int id, void*, void*, void* userData) {
    const auto index = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (id != CTouchSelectButton::kChanged || index < 0 || index >= GetItemCount())
        return false;
    Item& item = items[index];
    if (item.target && item.handler)
        (item.target->*item.handler)(item.button->GetSelectedIndex());
    return true;
}

void CGradeMenubar::PlaceButtons() {
    const CCSize size = getContentSize();
    const float width = items.empty() ? size.width : size.width / static_cast<float>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (CTouchSelectButton* button = items[i].button) {
            button->setContentSize(CCSize(width, size.height));
            button->setPosition(ccp(width * static_cast<float>(i), 0));
        }
    }
}
