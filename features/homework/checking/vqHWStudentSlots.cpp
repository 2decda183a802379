/*
 * Puts a row's students into its named slot buttons by position. Fill and ApplyMarks walk the same
 * names in the same order and stop at the first missing button, so a student gets the same slot in
 * both. Fill wires the buttons and ends with ApplyMarks, which can also run alone when only the
 * flags changed.
 */
#include "features/homework/checking/vqHWStudentSlots.h"

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <iterator>

using namespace cocos2d;

namespace vqHWStudentSlots {
namespace {

// The order here is the slot order, and its length is the most students one row can show.
constexpr const char* kSlotNames[] = {"Button_100",   "Button_100_0", "Button_100_1",
                                      "Button_100_2", "Button_100_3", "Button_100_4"};
constexpr ccColor3B kBlack = {0, 0, 0};

void SetShown(CLCBase* control, bool shown) {
    if (control)
        control->setVisible(shown);
}

// Null stands for an empty slot: with four students and six buttons, indexes 4 and 5 give null and
// those buttons are hidden.
vqHWUserFlag* UserAt(const std::vector<vqHWUserFlag*>& users, size_t index) {
    return index < users.size() ? users[index] : nullptr;
}

}  // namespace

int CountSlots(CLCBase* rowTemplate) {
    int found = 0;
    while (static_cast<size_t>(found) < std::size(kSlotNames) &&
           FindChildAs<CLCButton>(rowTemplate, kSlotNames[found]))
        ++found;
    return found;
}

bool Fill(CLCBase* cell, const std::vector<vqHWUserFlag*>& users, CCObject* rowObject, CCObject* target,
          SEL_EventHandler handler, void* handlerData) {
    size_t index = 0;
    for (const char* name : kSlotNames) {
        auto* slot = FindChildAs<CLCButton>(cell, name);
        if (!slot)
            break;
        vqHWUserFlag* user = UserAt(users, index++);
        auto* nick = FindChildAs<CLCText>(slot, "Label_19_0");
        // Checked before the student is looked at, so an empty slot without its parts fails the
        // fill too; slots before it are already filled by then.
        if (!nick || !FindChildAs<CLCBase>(slot, "Image_112") || !FindChildAs<CLCBase>(slot, "Image_112_0"))
            return false;
        slot->setVisible(user != nullptr);
        if (!user)
            continue;
        slot->setUserObject(rowObject);
        // The pointer carries the uid itself, so a handler must cast it back to an integer and
        // never follow it.
        slot->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(user->uid)));
        slot->event.SetHandler(target, handler, handlerData);
        nick->SetTextColor(kBlack);
        nick->SetOverflowEllipsis(true, "");
        nick->SetNickName(user->uid, false, "%s");
    }
    ApplyMarks(cell, users);
    return true;
}

void ApplyMarks(CLCBase* cell, const std::vector<vqHWUserFlag*>& users) {
    size_t index = 0;
    for (const char* name : kSlotNames) {
        CLCBase* slot = FindChildAs<CLCBase>(cell, name);
        if (!slot)
            break;
        vqHWUserFlag* user = UserAt(users, index++);
        slot->setVisible(user != nullptr);
        if (!user)
            continue;
        // The bits are independent: flags of 3 show both marks, 2 only the late one.
        SetShown(FindChildAs<CLCBase>(slot, "Image_112"), (user->flags & kRewarded) != 0);
        SetShown(FindChildAs<CLCBase>(slot, "Image_112_0"), (user->flags & kLate) != 0);
    }
}

}  // namespace vqHWStudentSlots
