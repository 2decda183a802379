/*
 * Looks the user up in the session's friend list, skipping null entries, and picks the sign of the
 * id from the result: 25 stays 25 for a friend and becomes -25 otherwise.
 */
#include "features/teaching_resources/older/vqRscPersonPage.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "runtime/vqPersonInfoServices.h"

void vqRscPersonPage::Open(int userId) {
    bool friendOfMine = false;
    for (CFriendUserInfo* person : GetSessionDataServices().GetFriendList())
        friendOfMine = friendOfMine || (person && person->m_nUserId == userId);
    GetPersonInfoServices().OpenPersonInfo(friendOfMine ? userId : -userId);
}
