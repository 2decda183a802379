/*
 * Sets the caption, visibility and check mark of an order cell's two buttons from the order's
 * state, and returns a number for the state shown. A null cell or a missing button is skipped, and
 * the number is returned all the same.
 */
#include "features/bookmall/orders/vqBookMallOrderActions.h"

#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

// A null caption hides the button; the check mark is set either way.
void ShowButton(CLCBase* button, const char* caption, bool checked) {
    if (button == nullptr)
        return;
    button->setVisible(caption != nullptr);
    if (caption)
        SetChildText(button, "Label_40", GetRscString(caption));
    if (auto* box = dynamic_cast<CLCCheckButton*>(button)) {
        box->manualCheck = true;
        box->SetChecked(checked);
        box->UpdateState();
    }
}

}  // namespace

int vqBookMallShowOrderActions(CLCBase* cell, int state, bool buyCancelledAgain) {
    CLCBase* left = cell ? cell->FindByName("CheckBox_cancel") : nullptr;
    CLCBase* right = cell ? cell->FindByName("CheckBox_pay") : nullptr;
    switch (state) {
    case 1:
        ShowButton(left, "@bookmall_order_cancel", false);
        ShowButton(right, "@bookmall_order_goto_pay", true);
        return 1;
    case 3:
    case 4:
        ShowButton(left, nullptr, false);
        // State 3 offers buying again regardless of the flag, while state 4 does so only when
        // buyCancelledAgain is set and otherwise shows neither button.
        ShowButton(right, state == 3 || buyCancelledAgain ? "@bookmall_order_buy_again" : nullptr, true);
        return state;
    case 5:
        ShowButton(left, "@bookmall_order_find_logistics", false);
        // The right button is hidden in this state, so the left one takes over its position.
        if (left && right)
            left->setPositionX(right->getPositionX());
        ShowButton(right, nullptr, true);
        // State 5 is reported as 6, so a caller cannot tell the two apart by the result.
        return 6;
    case 6:
        ShowButton(left, "@bookmall_order_find_logistics", false);
        ShowButton(right, "@bookmall_order_sure_get", true);
        return 6;
    default:
        ShowButton(left, nullptr, false);
        ShowButton(right, nullptr, true);
        return 0;
    }
}
