#pragma once

class AppDelegateBase;

// Opens the signed-in user's chat record store ("ChatList.dat" in the user's share folder) with the
// user's id and the names others mention in each zone; false without a user or a store.
bool vqOpenUserChatStore(AppDelegateBase& app);
