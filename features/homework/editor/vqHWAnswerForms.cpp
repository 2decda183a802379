/*
 * Keeps a row of check buttons and an answer-form bit mask in step. Bind sets the buttons from the
 * mask and gives each its index into kForms as user value; Toggle takes such an index and returns
 * the changed mask, which the caller has to store. No state is held here, and Toggle leaves the
 * label colours as they were until Recolour runs.
 */
#include "features/homework/editor/vqHWAnswerForms.h"

#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <iterator>

namespace vqHWAnswerForms {
namespace {

constexpr cocos2d::ccColor3B kChecked = {0xFF, 0xFF, 0xFF};
constexpr cocos2d::ccColor3B kUnchecked = {0x8D, 0x8D, 0x92};

}  // namespace

std::vector<CLCCheckButton*> Bind(CLCBase* row, int mask, cocos2d::CCObject* target,
                                  SEL_EventHandler handler) {
    std::vector<CLCCheckButton*> buttons;
    for (size_t i = 0; i < std::size(kForms); ++i) {
        auto* button = FindChildAs<CLCCheckButton>(row, kForms[i].button);
        if (!button)
            return {};
        // Keeps the button from flipping itself on a click; otherwise Toggle would flip it a
        // second time.
        button->manualCheck = true;
        button->SetChecked((mask & kForms[i].bit) != 0);
        button->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        buttons.push_back(button);
    }
    Recolour(buttons);
    return buttons;
}

void Recolour(const std::vector<CLCCheckButton*>& buttons) {
    for (CLCCheckButton* button : buttons) {
        if (auto* label = FindChildAs<CLCText>(button, "Label_51"))
            label->SetTextColor(button->checked ? kChecked : kUnchecked);
    }
}

int Toggle(CLCCheckButton* button, int index, int mask) {
    if (!button || index < 0 || index >= static_cast<int>(std::size(kForms)))
        return mask;
    button->SetChecked(!button->checked);
    const int bit = kForms[index].bit;
    // The bit follows the button's new state: mask 0x03 with index 0 (bit 0x02) just unchecked
    // gives 0x01.
    return button->checked ? mask | bit : mask & ~bit;
}

std::string Names(int mask) {
    std::string names;
    // Table order decides, so mask 0x03 names picture before text although text has the lower bit.
    for (const Form& form : kForms) {
        if (!(mask & form.bit))
            continue;
        if (!names.empty())
            names += GetRscString("@hw_txt_caesura", "");
        names += GetRscString(form.nameKey, "");
    }
    return names;
}

}  // namespace vqHWAnswerForms
