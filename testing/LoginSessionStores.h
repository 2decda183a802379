#pragma once

#include "app/session/vqSessionParts.h"
#include "app/zones/vqSessionStoreSet.h"
#include "testing/ScopedService.h"

namespace vqtest {

// The program's own stores for each login, registered for as long as the test lives: every sign-in makes
// a store set with its providers (session data, names, the user, the session's records), and the sign-out
// or the next user's sign-in ends it, as in the program. Reached only while a user is signed in.
class LoginSessionStores {
public:
    vqSessionDataStores* operator->() const { return CurrentSessionStores(); }
    vqSessionDataStores& operator*() const { return *CurrentSessionStores(); }

private:
    vqSessionStoreMaker maker_;
    ScopedService<vqSessionPartsMaker> makerRegistered_{maker_};
};

}  // namespace vqtest
