/*
 * Searches the session's friend list: 42 stays 42 when listed and becomes -42 otherwise.
 */
#include "features/contacts/vqPersonPageId.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"

int vqPersonPageId(int userId) {
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        if (info->m_nUserId == userId)
            return userId;
    return -userId;
}
