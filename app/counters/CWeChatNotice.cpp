#include "app/counters/CWeChatNotice.h"

#include "app/services/vqChatServices.h"

int CWeChatNotice::GetCount() {
    return GetChatServices().GetUnreadChatCount();
}
