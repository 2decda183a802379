/*
 * Searches the session's friend list from the front for a user id, passing over null entries.
 */
#include "features/schoolmgr/helpers/vqSchoolFriends.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"

bool IsFriend(int userId) {
    for (const CFriendUserInfo* person : GetSessionDataServices().GetFriendList()) {
        if (person && person->m_nUserId == userId)
            return true;
    }
    return false;
}
