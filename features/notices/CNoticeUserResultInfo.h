#pragma once

#include "app/zones/CGroupUserInfo.h"

namespace bean_notice {

// One reader of a notice scope: the user and whether the user has read and confirmed the notice.
class CNoticeUserResultInfo : public CGroupUserInfo {
public:
    CREATE_FUNC(CNoticeUserResultInfo);
    bool init() { return true; }

    bool read = false;
    bool confirmed = false;
};

}  // namespace bean_notice
