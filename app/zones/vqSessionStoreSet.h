#pragma once

#include "app/session/vqSessionInfo.h"
#include "app/session/vqSessionParts.h"
#include "app/session/vqSessionUser.h"
#include "app/zones/vqSessionDataStores.h"
#include "runtime/vqNameServices.h"

#include <memory>
#include <string>

// The data stores of one login and the providers that answer from them (session data, names, the user for
// the controls, the records for web pages), registered for as long as the login lasts. The providers go
// before the stores, so a store's last callers find the defaults answering.
class vqSessionStoreSet : public vqSessionParts {
public:
    vqSessionStoreSet();
    ~vqSessionStoreSet() override;

    vqSessionDataStores& Stores() { return m_stores; }
    // The interfaces a store set provides while its session lasts.
    static bool Provides(const std::string& serviceName);

private:
    vqSessionDataStores m_stores;
    vqSessionUser m_user;
    vqSessionInfo m_info;
    vqServiceRegistration<vqSessionDataServices> m_storesRegistered;
    vqServiceRegistration<vqNameServices> m_namesRegistered;
    vqServiceRegistration<vqSessionUserServices> m_userRegistered;
    vqServiceRegistration<vqSessionInfoServices> m_infoRegistered;
};

// The stores of the signed-in session when they are a store set's; null otherwise.
vqSessionDataStores* CurrentSessionStores();

// What the program makes for each login: a store set of its own.
class vqSessionStoreMaker : public vqSessionPartsMaker {
public:
    std::unique_ptr<vqSessionParts> MakeParts() override { return std::make_unique<vqSessionStoreSet>(); }
};
