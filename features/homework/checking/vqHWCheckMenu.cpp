/*
 * Picks the check menu from the session's homework powers, disables entries that do not apply and
 * turns a tapped point into a button index. Buttons are found by name, so the numbers used here
 * must match the layout's.
 */
#include "features/homework/checking/vqHWCheckMenu.h"

#include "app/public/vqSessionDataServices.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkPermissions.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>

using namespace cocos2d;

namespace vqHWCheckMenu {
namespace {

CLCButton* ButtonOf(CLCBase* menuImage, int index) {
    const std::string name = "Button_" + std::to_string(index);
    return menuImage ? dynamic_cast<CLCButton*>(menuImage->FindByName(name.c_str())) : nullptr;
}

}  // namespace

Offer Offered(bool teacherRole) {
    // Any one of the four powers is enough for the full menu, even when teacherRole is false.
    const bool power =
        HasHomeworkPowerAll() || HasHomeworkPower() || HasHomeworkBureauPower() || HasHomeworkSchoolPower();
    if (!GetSessionDataServices().IsOldHomework() || (!power && !teacherRole))
        return Offer::None;
    return power ? Offer::Full : Offer::Short;
}

void DisableUnavailable(CLCBase* menuImage, int hwType) {
    if (CLCButton* classMode = ButtonOf(menuImage, 1))
        classMode->SetDisabled(hwType != vqHomework::kOnline);
    if (CLCButton* school = ButtonOf(menuImage, 4))
        school->SetDisabled(!HasHomeworkSchoolPower());
}

int ButtonAt(CLCBase* menuImage, const CCPoint& worldPoint) {
    for (int i = 0; i < kButtonCount; ++i) {
        CLCButton* button = ButtonOf(menuImage, i);
        // A menu picture with only Button_0 to Button_2 ends the scan here at index 3; a null
        // picture ends it at 0.
        if (!button)
            return -1;
        if (button->IsDisabled())
            continue;
        // Tested in the button's own space, edges included: a 120 x 40 button takes (120, 40) but
        // not (121, 40).
        const CCPoint local = button->convertToNodeSpace(worldPoint);
        const CCSize size = button->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height)
            return i;
    }
    return -1;
}

}  // namespace vqHWCheckMenu
