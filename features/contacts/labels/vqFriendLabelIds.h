#pragma once

// Ids of new friend labels: the current time in seconds, increased until no held label has it, so that
// two labels made within one second stay apart.
struct vqFriendLabelIds {
    static int NewId();
};
