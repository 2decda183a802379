#pragma once

#include "features/organization/vqOrgChangedFlag.h"

#include <string>

// How the organisation screens open each other. Each pushes the screen with the flag it sets after a
// change, or tells the user that the screen is not in this version.
namespace vqOrgScreens {

void OpenHome(int departId, const vqOrgChangedFlag& parentChanged);
void OpenDepartmentDetail(int departId, const vqOrgChangedFlag& openerChanged);
void OpenMemberList(int departId, const std::string& title, const vqOrgChangedFlag& changedFlag);
// Ids of 0 or less open nothing.
void OpenMemberDetail(int userId, const vqOrgChangedFlag& changedFlag);
void OpenMemberSearch(const std::string& text);
void OpenSubDepartments(int departId, const vqOrgChangedFlag& changedFlag);
void OpenJobTitles();
void OpenAddMember();

}  // namespace vqOrgScreens
