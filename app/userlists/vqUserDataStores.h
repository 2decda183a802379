#pragma once

#include "app/services/vqSessionDataServices.h"

#include <memory>

class vqDisplayNames;
class vqFriends;
class vqZoneList;

// The user's names, friends and small per-user lists behind the application object: the part of the
// session's data stores that is built on the zone list. Each answers for whichever user is logged in.
class vqUserDataStores : public vqSessionDataServices {
public:
    vqUserDataStores();
    ~vqUserDataStores() override;
    vqUserDataStores(const vqUserDataStores&) = delete;
    vqUserDataStores& operator=(const vqUserDataStores&) = delete;

    void ReadFriendList() override;

    vqDisplayNames& Names() { return *m_pNames; }
    vqFriends& Friends() { return *m_pFriends; }
    virtual vqZoneList& Zones() = 0;

private:
    std::unique_ptr<vqDisplayNames> m_pNames;
    vqFriends* m_pFriends = nullptr;  // retained
};
