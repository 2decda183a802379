#pragma once

#include "app/names/vqDisplayNames.h"
#include "app/common/vqSessionStoreHost.h"

#include <functional>
#include <memory>

class vqZoneList;

// The user data stores' view of the running application object: the logged-in user, his folders and the
// API client.
std::shared_ptr<const vqSessionStoreHost> MakeRunningStoreHost();
// The names' view of it, with the user's zone list.
vqNameHost MakeRunningNameHost(std::function<vqZoneList&()> zones);

class vqClientSwitches;
struct vqClientSwitchHost;

// The switches' view of it: the settings document, the user's app switches, the page activity and launch
// advertising; the rest comes from the other stores.
vqClientSwitchHost MakeRunningSwitchHost();
// Asks the key-value store for the app extension switches of this device kind, answered to switches.
void RequestRunningAppExtInfo(vqClientSwitches* switches);
// The logged-in user's balances of gold coins and coins.
void SetRunningUserBalances(int goldCoins, int coins);
// The task messages are asked a moment from now, on the application's tick.
void StampRunningTaskMessageTime();
