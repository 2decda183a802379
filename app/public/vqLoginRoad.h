#pragma once

// The application's face for the login feature: the road from the login screens to a session, the saved
// accounts and the data wipe (the home page also signs a restored session in, uploads the user's picture
// and reads the file-log switch, and the launch modes that sign in by themselves take the login reply).
// Every header of the face offers free functions of namespace vqApp under the names the application
// object has; without that object (before it is built and after it is gone) they answer null, empty,
// false or 0 and do nothing, unless a line says otherwise.

#include "app/public/vqCallBackParam.h"

#include <string>

class vqHttpResponse;

namespace vqApp {

// The password typed on the login screens, saved with the account after a good login.
std::string GetPasswordText();
void SetPasswordText(const std::string& password);
// The switches of the login screen's options.
bool IsFileLogOn();
void SetFileLogOn(bool on);
bool IsChatOff();
void SetChatOff(bool off);
// True without the application: nothing says the storage is read-only.
bool CheckStorageWritable();
void PromptPendingRotation();
void ArchiveLogs();

// The five saved-account slots.
std::string GetSavedUserName(int slot);
std::string GetSavedPassword(int slot);
std::string GetSavedNickName(int slot);
int GetSavedUserId(int slot);
// The partner-account id the slot's account signed in with ("" for none).
std::string GetSavedExternalId(int slot);
// -1 when no slot holds the name, or without the application.
int FindSavedSlot(const std::string& loginName);
bool GetSavePwd(int slot);
void SetSavePwd(int slot, bool remember);
void ForgetSlotPassword(int slot);
// The saved account holding oldName exactly takes the new login name; false when none does.
bool RenameSavedAccount(const std::string& oldName, const std::string& newName);
// The saved account holding loginName exactly takes the nickname; false when none does.
bool SetSavedNickName(const std::string& loginName, const std::string& nickName);
// Writes the signed-in user's record into the settings' "LoginUserInfo" and saves the settings.
void SaveLoginUserInfo();
bool ClearSavedAccounts();

// Every login path ends in OnLoginReply; true when the user is installed.
bool OnLoginReply(int status, vqHttpResponse* response, bool silent, const char* loginName,
                  const char* externalId);
bool OnLoginSucceeded();
// Ends the installed sign-in, if any.
void EndLoginSession();
// Signs the user out and shows the login screen. With the user's setting "ClearAfterUnlogin" the saved
// password goes, and the user's folders after the sign-out that still writes to them.
void SignOutToLoginScreen();
// Clears the signed-in flag alone, so that a registration never takes an earlier sign-in's login name.
void ClearLoggedInFlag();
void SetFirstRunInSystem(bool flag);
void ContinueLaunch();
// A new picture of the user (or a group): callback(result, id) on the scene later.
bool UploadAvatar(int id, bool isGroup, const char* imagePath, int width, int height, cocos2d::CCObject* scene,
                  SEL_vqCallBack callback);

// The data wipe: what writes into the data folder in the background takes no new work while paused.
void PauseBackgroundWriters(bool paused);
// True without the application: nothing writes then.
bool AreBackgroundWritersIdle();
bool AreBackgroundTransfersRunning();

}  // namespace vqApp
