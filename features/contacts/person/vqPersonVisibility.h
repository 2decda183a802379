#pragma once

// Whether the person page may show a user's private values (the account and the private profile rows).
// It only hides values in this client; what the server sends is the server's decision.
struct vqPersonVisibility {
    bool isFriend = false;
    // Bit 0 of the privacy value.
    bool privacyBit = false;
    // The visitor's role (1 pupil, 2 parent, 3 teacher, ...).
    int visitorRole = 0;
    bool canContact = false;
    bool canManage = false;
    bool isSelf = false;

    bool Allows() const {
        bool visible = isFriend;
        if (visitorRole != 1 && visitorRole != 2 && canContact)
            visible = true;
        if (isFriend && privacyBit)
            visible = false;
        return visible || canManage || isSelf;
    }
};
