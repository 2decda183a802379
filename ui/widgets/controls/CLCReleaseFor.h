#pragma once

#include "ui/widgets/controls/CLCStdButtonList.h"

// Where a blog post is published: radio choices for the user's own space (not offered to user types 1
// and 2) and each of the user's classes. The chosen value is 0 for the own space, else the class id.
class CLCReleaseFor : public CLCStdButtonList {
public:
    CREATE_FUNC(CLCReleaseFor);

    // currentTarget: the user id or class id chosen before; without a match the choice remembered in the
    // user settings ("blog" "to", an index) is selected. False, with nothing added, for user type 1 or a
    // user without classes.
    bool InitReleaseFor(int currentTarget);
};
