#pragma once

#include "runtime/CReminderObject.h"

// The unread messages behind the chat tab, as the chat service counts them.
class CWeChatNotice : public CReminderObject {
public:
    int GetCount() override;
};
