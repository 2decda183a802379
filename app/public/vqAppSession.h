#pragma once

// The application's face for features, the signed-in user and session. Every header of the face offers
// free functions of namespace vqApp under the names the application object has; without that object
// (before it is built and after it is gone) they answer null, empty, false or 0 and do nothing.

#include "app/public/CUserLoginInfo.h"

#include <string>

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
// The second option of the login screen; off until a login screen sets it.
bool GetLoginOptionFlag();
void SetLoginOptionFlag(bool on);
// The device's first permissions are still to be asked for; asking clears the flag.
bool IsInitialAccessPromptAsked();
void ShowInitialAccessPrompt();
// The session's login token, which the platform takes as the cookie "sc1"; "" without a session.
std::string GetSessionValue();
// Refreshes the session's data (zones, friends, ...); false without a user.
bool RefreshUserData(bool full);
// Ends the session: nothing of this login is left for the next one.
void Logout(bool kickedOut, bool forgetPassword, bool exchangeUser);
// Ends the login state and shows the login scene when forced or when no saved login can be restored;
// with userName and authCode (or userToken) the scene signs in by itself. False when no scene was made.
bool ShowLoginScene(bool force, bool flag, const char* userName, const char* authCode, const char* reserved,
                    bool flag2, const char* userToken);

}  // namespace vqApp
