#pragma once

// The signed-in user's standing in class management. These are gates of this client only: the platform
// checks every request on its side.
namespace vqClassMgrRights {

// The signed-in user's id; 0 while nobody is signed in.
int GetLoginUserId();
// Pupil (1) and parent (2) accounts, whose "user_role" the management gates test.
bool IsPupilOrParentAccount();
// Organisation powers naming app 1121 or administering anything, or app powers of app 11 or 1121.
bool HasClassManagePower();
// The same test for the school management app 1130.
bool HasSchoolManagePower();
// The zone id of the user's school; 0 without one.
int GetSchoolZoneId();

}  // namespace vqClassMgrRights
