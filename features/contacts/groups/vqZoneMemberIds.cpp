/*
 * Keeps the order of the member list and skips null entries; a null zone gives an empty list, and
 * without a signed-in user nobody is left out.
 */
#include "features/contacts/groups/vqZoneMemberIds.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"

std::vector<int> vqOtherMemberIds(CGroupInfo* zone) {
    std::vector<int> ids;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    for (CGroupUserInfo* member : zone ? zone->Members() : std::vector<CGroupUserInfo*>()) {
        if (member && (!user || member->m_nUserId != user->m_nUserID))
            ids.push_back(member->m_nUserId);
    }
    return ids;
}
