#include "features/mysetup/assets/vqRechargeBoxes.h"

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

namespace {

constexpr const char* kBoxNames[vqRechargeBoxes::kCount] = {
    "CheckBox_13_1",     "CheckBox_13_1_0", "CheckBox_13_1_1",   "CheckBox_13_1_2",  "CheckBox_13_1_0_1",
    "CheckBox_13_1_1_2", "CheckBox_13_1_3", "CheckBox_13_1_0_2", "CheckBox_13_1_1_3"};
constexpr const char* kLabel = "Label_11";

}  // namespace

bool vqRechargeBoxes::bind(CLCBase* root, cocos2d::CCObject* target, SEL_EventHandler handler) {
    for (int i = 0; i < kCount; ++i) {
        m_boxes[i] = FindChildAs<CLCCheckButton>(root, kBoxNames[i]);
        if (!m_boxes[i] || !FindChildAs<CLCText>(m_boxes[i], kLabel))
            return false;
        m_boxes[i]->manualCheck = true;
        m_boxes[i]->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    m_selectedColour = FindChildAs<CLCText>(m_boxes[0], kLabel)->textColor;
    m_unselectedColour = FindChildAs<CLCText>(m_boxes[1], kLabel)->textColor;
    return true;
}

void vqRechargeBoxes::choose(int box) {
    for (int i = 0; i < kCount; ++i) {
        m_boxes[i]->SetChecked(i == box);
        if (auto* label = FindChildAs<CLCText>(m_boxes[i], kLabel))
            label->SetTextColor(i == box ? m_selectedColour : m_unselectedColour);
    }
}

int vqRechargeBoxes::checkedBox() const {
    for (int i = 0; i < kCount; ++i)
        if (m_boxes[i] && m_boxes[i]->checked)
            return i;
    return -1;
}

int vqRechargeBoxes::PlaceOf(void* userData) {
    const intptr_t place = reinterpret_cast<intptr_t>(userData);
    return place >= 0 && place < kCount ? static_cast<int>(place) : -1;
}
