#include "app/userlists/vqUserDataStores.h"

#include "app/friends/vqFriends.h"
#include "app/names/vqDisplayNames.h"
#include "app/userlists/vqRunningSession.h"

vqUserDataStores::vqUserDataStores() {
    auto host = MakeRunningStoreHost();
    m_pNames = std::make_unique<vqDisplayNames>(MakeRunningNameHost([this]() -> vqZoneList& { return Zones(); }));
    vqFriendsHooks hooks;
    hooks.storeUser = [this](vqJson* user) { return m_pNames->StoreRecord(user, false); };
    hooks.refreshOwnLogos = [] { GetSessionDataServices().RefreshOwnLogoImages(); };
    m_pFriends = new vqFriends(host, hooks);
}

vqUserDataStores::~vqUserDataStores() {
    m_pFriends->release();
}

void vqUserDataStores::ReadFriendList() {
    m_pFriends->ReadFriendList(nullptr, nullptr, false);
}
