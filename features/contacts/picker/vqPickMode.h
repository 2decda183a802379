#pragma once

// What the user picker does for the kind of screen that opened it: which users it lists and what its
// confirm button does.
struct vqPickMode {
    enum Mode : int {
        kNewGroup = 0,
        kNewLabel = 1,
        kLabelMembers = 2,
        kMembersPageAdd = 3,
        kMembersPageRemove = 4,
        kGroupPageAdd = 5,
        kGroupPageRemove = 6,
    };

    // The opener kinds: the label list, the chat screens, a label page, the members page (add, remove) and
    // the group information page (add, remove).
    static int FromKind(int openerKind);
    // The modes that change a zone's members, and of those the ones that remove.
    static bool ChangesZone(int mode) { return mode >= kMembersPageAdd; }
    static bool Removes(int mode) { return mode == kMembersPageRemove || mode == kGroupPageRemove; }
    // The placeholder text key of the search bar.
    static const char* SearchHint(int mode);
};
