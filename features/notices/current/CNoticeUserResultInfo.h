#pragma once

#include "app/public/CGroupUserInfo.h"

namespace bean_notice {

// One reader of a notice scope: the user, whether the user has read and confirmed the notice, and the
// choice he answered (1 to 3; 0 none) where a notice offers choices.
class CNoticeUserResultInfo : public CGroupUserInfo {
public:
    CREATE_FUNC(CNoticeUserResultInfo);
    bool init() { return true; }

    bool read = false;
    bool confirmed = false;
    int ack_value = 0;
};

}  // namespace bean_notice
