/*
 * Turns the opener's kind into a pick mode and a mode into the search bar's hint key.
 */
#include "features/contacts/picker/vqPickMode.h"

int vqPickMode::FromKind(int openerKind) {
    switch (openerKind) {
        case 1:
            return kNewLabel;
        case 3:
            return kLabelMembers;
        case 4:
            return kMembersPageAdd;
        case 5:
            return kMembersPageRemove;
        case 6:
            return kGroupPageAdd;
        case 7:
            return kGroupPageRemove;
        // Kind 2 lands here, as does any unlisted kind, such as the picker's initial 0.
        default:
            return kNewGroup;
    }
}

const char* vqPickMode::SearchHint(int mode) {
    if (Removes(mode))
        return "@search_member_group";
    if (mode == kNewLabel || mode == kLabelMembers)
        return "@selectuser_search";
    return "@search_member_friends";
}
