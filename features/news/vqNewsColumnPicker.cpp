/*
 * Builds the pop-up from a cloned template: it measures the grid from the first two boxes, removes
 * the sample boxes, then lays out one box per entry by cloning the first. Every button and box
 * shares one event handler and is told apart by the number carried in its user data. The picker
 * joins the screen as the last step, so a null result leaves the screen unchanged.
 */
#include "features/news/vqNewsColumnPicker.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCNode.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

using namespace cocos2d;

namespace {

const ccColor3B kChosen = {255, 255, 255};
const ccColor3B kOther = {166, 166, 166};
constexpr int kPickerZ = 10;
// The picker sees touches before the screen under it, its buttons before its body and shade.
constexpr int kShadePriority = -200;
// A lower number is served earlier, so the order is buttons, body, shade.
constexpr int kBodyPriority = -202;
constexpr int kButtonPriority = -210;

// The number itself travels in the pointer: the handler casts it back and must not dereference it.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Sets all that differs between boxes, because a clone is made from the first box after that one
// was filled for entry 0.
void fillBox(CLCBase* box, const vqNewsColumnPicker::Entry& entry, bool chosen, CCObject* owner,
             SEL_EventHandler handler) {
    box->setVisible(true);
    box->EnsureTouchPriority(kButtonPriority);
    if (auto* check = dynamic_cast<CLCCheckButton*>(box))
        check->SetChecked(chosen);
    if (auto* label = FindChildAs<CLCText>(box, "Label_80")) {
        label->SetText(entry.name.c_str());
        label->SetTextColor(chosen ? kChosen : kOther);
    }
    box->event.SetHandler(owner, handler, AsData(entry.columnId));
}

}  // namespace

CLCBase* vqNewsColumnPicker::Open(CCNode* screen, CLCBase* pickerTemplate, const std::vector<Entry>& entries,
                                  int selectedColumnId, CCObject* owner, SEL_EventHandler handler,
                                  SEL_TouchNodeHandler touched) {
    CLCBase* picker = pickerTemplate ? CLCBase::Clone(pickerTemplate) : nullptr;
    CLCBase* body = FindChildAs<CLCBase>(picker, "Panel_217");
    CLCBase* first = FindChildAs<CLCBase>(picker, "CheckBox_79");
    CLCBase* second = FindChildAs<CLCBase>(picker, "CheckBox_79_0");
    // A missing template also ends here, since no parts are found without a picker.
    if (!body || !first || !second || entries.empty())
        return nullptr;
    const CCSize box = first->getContentSize();
    // The free space between the two sample boxes: with x 20 and 130 and a width of 100 it is 10.
    // Overlapping samples count as 0.
    const float gap = std::max(0.0f, second->getPositionX() - first->getPositionX() - box.width);
    picker->setVisible(true);
    picker->EnsureTouchPriority(kShadePriority);
    // The shade registers the picker as its node and the body registers itself, so the one touch
    // handler can tell which was touched.
    picker->AddTouchNode(picker, owner, touched, false);
    body->EnsureTouchPriority(kBodyPriority);
    body->AddTouchNode(body, owner, touched, false);
    // This also removes the second sample, CheckBox_79_0, so the gap has to be measured before and
    // second must not be used from here on.
    for (int i = 0; i < 8; ++i)
        if (CLCBase* spare = FindChildAs<CLCBase>(picker, ("CheckBox_79_" + std::to_string(i)).c_str()))
            spare->removeFromParent();
    for (auto [name, value] : {std::pair{"Button_5", kClose}, std::pair{"Button_220_0", kOrder}})
        if (CLCBase* button = FindChildAs<CLCBase>(picker, name)) {
            button->EnsureTouchPriority(kButtonPriority);
            button->event.SetHandler(owner, handler, AsData(value));
        }
    const float bodyWidth = body->getContentSize().width;
    CCPoint place = first->getPosition();
    float lowest = place.y;
    fillBox(first, entries[0], entries[0].columnId == selectedColumnId, owner, handler);
    for (size_t i = 1; i < entries.size(); ++i) {
        place.x += box.width + gap;
        // A box needs its width and a gap free on its right. With width 100, gap 10, a first x of
        // 20 and a body of 350, boxes stand at 20, 130 and 240; the fourth would need 460 and
        // starts a new row at 20.
        if (place.x + box.width + gap > bodyWidth) {
            place.x = first->getPositionX();
            place.y -= box.height + gap;
        }
        CLCBase* clone = CLCBase::Clone(first);
        if (!clone)
            continue;
        clone->setPosition(place);
        first->getParent()->addChild(clone);
        fillBox(clone, entries[i], entries[i].columnId == selectedColumnId, owner, handler);
        lowest = std::min(lowest, place.y);
    }
    // Rows below the body's bottom: the body moves down and grows to hold them.
    const float missing = 1.5f * gap - lowest;
    // With a gap of 10 and the lowest row at -30, missing is 45: the children rise by 45 inside
    // the body, which puts that row at 15, one and a half gaps above the bottom.
    if (missing > 0) {
        CCObject* item = nullptr;
        CCARRAY_FOREACH(body->getChildren(), item)
        static_cast<CCNode*>(item)->setPositionY(static_cast<CCNode*>(item)->getPositionY() + missing);
        body->setContentSize(CCSize(bodyWidth, body->getContentSize().height + missing));
        body->setPositionY(body->getPositionY() - missing);
    }
    screen->addChild(picker, kPickerZ);
    return picker;
}
