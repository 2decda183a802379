#include "platform/win/vqMessageBoxLayout.h"

#include "base/vqJson.h"
#include "platform/win/vqPlatformLog.h"

#include <algorithm>

namespace {

constexpr int kSide = 40;
constexpr int kTitleHeight = 68;
constexpr int kMessageGap = 36;
constexpr int kIconSize = 72;
constexpr int kIconShift = 112;
constexpr int kEditGap = 30;
constexpr int kEditHeight = 66;
constexpr int kEditInsetX = 10;
constexpr int kEditInsetY = 19;
constexpr int kProgressGap = 30;
constexpr int kProgressHeight = 20;
constexpr int kButtonGap = 30;
constexpr int kButtonHeight = 70;
constexpr int kBottomWithoutButtons = 40;

std::string Text(vqJson& json, const char* key, size_t maxBytes) {
    return CutAtUtf8Boundary(json.getString(key, ""), maxBytes);
}

}  // namespace

bool vqMessageBoxDescription::Parse(const std::string& json, vqMessageBoxDescription* out) {
    vqJson document;
    if (!document.parse(json.c_str()))
        return false;
    vqMessageBoxDescription description;
    description.title = Text(document, "title", kMaxTitleBytes);
    description.hasMessage = document.findNode("msg", false) != nullptr;
    description.message = Text(document, "msg", kMaxMessageBytes);
    description.icon = document.getInt("icon", -1);
    description.edit = document.getBool("bEdit", false);
    description.percent = document.getBool("bPercent", false);
    std::vector<vqJsonNode*>* buttons = document.getArray("btns");
    description.hasButtons = buttons != nullptr;
    for (size_t i = 0; buttons && i < buttons->size() && description.buttons.size() < kMaxButtons; ++i) {
        vqJsonNode* node = (*buttons)[i];
        vqJson* button = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (button)
            description.buttons.push_back({button->getInt("id", -1), Text(*button, "text", kMaxButtonBytes)});
    }
    *out = std::move(description);
    return true;
}

vqMessageBoxLayout vqMessageBoxLayout::Lay(const vqMessageBoxDescription& description, int mainWidth,
                                           const Measure& measure) {
    vqMessageBoxLayout layout;
    // Clamped before the margin comes off, so that no window width overflows.
    const int width = std::clamp(mainWidth, kMinWidth + 20, kMaxWidth + 20) - 20;
    layout.width = width;
    int y = 0;
    if (!description.title.empty()) {
        layout.hasTitle = true;
        layout.title = {kSide, 0, width - kSide, kTitleHeight};
        y = kTitleHeight;
    }
    if (description.hasMessage) {
        layout.hasMessage = true;
        layout.hasIcon = description.icon >= 0;
        layout.message = {kSide, y + kMessageGap, width - kSide, y + kMessageGap + kIconMessageHeight};
        if (layout.hasIcon) {
            layout.icon = {kSide, y + kMessageGap, kSide + kIconSize, y + kMessageGap + kIconSize};
            layout.message.left += kIconShift;
        }
        int measured = measure ? measure(description.message, std::max(1, layout.message.width())) : 0;
        measured = std::clamp(measured, 0, kMaxMessageHeight);
        if (measured > kIconMessageHeight || !layout.hasIcon)
            layout.message.bottom = layout.message.top + measured;
        y = layout.message.bottom;
    }
    if (description.edit) {
        layout.hasEdit = true;
        layout.edit = {kSide, y + kEditGap, width - kSide, y + kEditGap + kEditHeight};
        layout.editControl = {layout.edit.left + kEditInsetX, layout.edit.top + kEditInsetY,
                              layout.edit.right - kEditInsetX, layout.edit.bottom - kEditInsetY};
        y += kEditGap + kEditHeight;
    }
    if (description.percent) {
        layout.hasProgress = true;
        layout.progress = {kSide, y + kProgressGap, width - kSide, y + kProgressGap + kProgressHeight};
        y += kProgressGap + kProgressHeight;
    }
    if (description.hasButtons) {
        layout.buttons = {0, y + kButtonGap, width, y + kButtonGap + kButtonHeight};
        layout.buttonCount = static_cast<int>(description.buttons.size());
        layout.height = layout.buttons.bottom;
    } else {
        layout.height = y + kBottomWithoutButtons;
    }
    return layout;
}

vqMessageBoxLayout::Rect vqMessageBoxLayout::ButtonRect(int index) const {
    if (buttonCount <= 0)
        return {};
    return {index * width / buttonCount - 1, buttons.top, (index + 1) * width / buttonCount, buttons.bottom};
}

int vqMessageBoxLayout::ButtonAt(int x, int y) const {
    if (buttonCount <= 0 || !buttons.contains(x, y))
        return -1;
    for (int i = 0; i < buttonCount; ++i) {
        if (x >= i * width / buttonCount && x < (i + 1) * width / buttonCount)
            return i;
    }
    return -1;
}
