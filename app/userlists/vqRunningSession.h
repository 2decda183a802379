#pragma once

#include "app/names/vqDisplayNames.h"
#include "app/zones/vqSessionStoreHost.h"

#include <functional>
#include <memory>

class vqZoneList;

// The user data stores' view of the running application object: the logged-in user, his folders and the
// API client.
std::shared_ptr<const vqSessionStoreHost> MakeRunningStoreHost();
// The names' view of it, with the user's zone list.
vqNameHost MakeRunningNameHost(std::function<vqZoneList&()> zones);
