#pragma once

#include "features/organization/vqOrgChangedFlag.h"

#include <string>
#include <vector>

// How the organisation screens open each other. Each pushes the screen with the flag it sets after a
// change, or tells the user that the screen cannot be shown.
namespace vqOrgScreens {

void OpenHome(int departId, const vqOrgChangedFlag& parentChanged);
void OpenDepartmentDetail(int departId, const vqOrgChangedFlag& openerChanged);
void OpenMemberList(int departId, const std::string& title, const vqOrgChangedFlag& changedFlag);
// Ids of 0 or less open nothing.
void OpenMemberDetail(int userId, const vqOrgChangedFlag& changedFlag);
// The search of the keyword, marking the opener when it saw a change.
void OpenMemberSearch(const std::string& text, const vqOrgChangedFlag& openerChanged);
void OpenSubDepartments(int departId, const vqOrgChangedFlag& changedFlag);
// A new department under the parent.
void OpenNewDepartment(int parentId, const vqOrgChangedFlag& changedFlag);
// The member selection: the whole organisation to choose the department's members from, or the
// department's members to choose its administrator from.
void OpenMemberSelection(int departId, const std::vector<int>& memberIds,
                         const vqOrgChangedFlag& changedFlag);
void OpenAdministratorSelection(int departId, int adminId, const vqOrgChangedFlag& changedFlag);
// The member selection over the whole organisation that hands its choice back, read as the starting
// choice and written on confirm: several members, or one administrator.
void OpenMembersChoice(std::vector<int>* memberIds);
void OpenAdministratorChoice(int* adminId);
// The department picker that moves the department under another.
void OpenDepartmentPicker(int departId, const vqOrgChangedFlag& changedFlag);
// The list of the school's job titles, marking the opener after a change.
void OpenJobTitles(const vqOrgChangedFlag& changedFlag);
// The member's page's pickers and its removal: the departments and the job title chosen for it (written on
// confirm), the removal from the school (setting removed).
void OpenDepartmentChoice(std::vector<int>* departments, const vqOrgChangedFlag& changedFlag);
void OpenTitleChoice(int* titleId, const vqOrgChangedFlag& changedFlag);
void OpenMemberRemoval(int userId, const vqOrgChangedFlag& removed);
// The adding menu, marking the opener (when it keeps a flag) after an import added somebody.
void OpenAddMember(const vqOrgChangedFlag& changedFlag);
// The imports, each setting added when it added a teacher.
void OpenSingleTeacherImport(const vqOrgChangedFlag& added);
void OpenTeacherSheetImport(const vqOrgChangedFlag& added);
// The department picker choosing one department for a new teacher, written on confirm.
void OpenDepartmentChoiceOfOne(int* departId);

}  // namespace vqOrgScreens
