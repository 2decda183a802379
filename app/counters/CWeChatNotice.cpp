#include "app/counters/CWeChatNotice.h"

#include "app/public/vqChatServices.h"

int CWeChatNotice::GetCount() {
    return GetChatServices().GetUnreadChatCount();
}
