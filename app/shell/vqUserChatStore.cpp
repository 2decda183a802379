/*
 * Works out the path of the signed-in user's chat records and opens them with a callback that
 * gives the user's name in a zone.
 */
#include "app/shell/vqUserChatStore.h"

#include "app/AppDelegateBase.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqChatRecordServices.h"
#include "app/public/vqSessionDataServices.h"

#include <string>

bool vqOpenUserChatStore(AppDelegateBase& app) {
    CUserLoginInfo* user = app.GetLoginUserInfo();
    const std::string share = app.GetUserShareDir();
    if (!user || share.empty())
        return false;
    const int userId = user->m_nUserID;
    const std::string ownName = user->m_strUserName;
    // Holds copies of the id and name, so a later call does not depend on the user record. A
    // missing zone, member or display name falls back to the user's own name.
    auto nameInZone = [userId, ownName](int zoneId) {
        CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
        CGroupUserInfo* member = zone ? zone->FindMember(userId) : nullptr;
        const std::string name = member ? member->GetDisplayName() : std::string();
        return name.empty() ? ownName : name;
    };
    std::string path = share;
    // The folder is known not to be empty here, as back() requires; "/u/share" becomes
    // "/u/share/ChatList.dat".
    if (path.back() != '/')
        path += '/';
    return GetChatRecordServices().OpenStore(path + "ChatList.dat", userId, nameInZone);
}
