#pragma once

// The application's face for features, the signed-in user and session. Every header of the face offers
// free functions of namespace vqApp under the names the application object has; without that object
// (before it is built and after it is gone) they answer null, empty, false or 0 and do nothing.

#include "app/public/CUserLoginInfo.h"

namespace vqApp {

// The signed-in user; null while nobody is signed in.
CUserLoginInfo* GetLoginUserInfo();
bool IsLoggedIn();
// The user's login name; "" without a user.
const char* GetLoginName();
// Counts the sessions of this run: a reply that comes back under another number belongs to an ended one.
int GetSessionCounter();
// The platform demands a new password before the user goes on; the home page asks for it once.
bool IsForceChangePassword();
void SetForceChangePassword(bool force);
// The device's first permissions are still to be asked for; asking clears the flag.
bool IsInitialAccessPromptAsked();
void ShowInitialAccessPrompt();

}  // namespace vqApp
