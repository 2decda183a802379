#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <string>

class CAreaInfo;
class CLCBase;
class CLCText;
class vqAuthInfo;
class vqSchoolDepartmentInfo;
class vqSchoolInfo;

// Shared functions of the management pages: role and stage texts and the area the user manages. They keep
// no state; UI thread only.

// The role text of the first role bit found (principal, deputy, manager, director, teacher, party
// secretary, in this order) and its index; null, and the index left alone, when no bit is known.
const char* GetSchoolRoleText(unsigned flags, int* outIndex);
// The role bit of a role index of GetSchoolRoleText; 0 for any other index.
int SchoolRoleIndexToFlag(int index);
// A bureau role text and its index; the ordinary officer (index 0) when no bit is known.
const char* GetBureauRoleText(unsigned flags, int* outIndex);
// The text of a school stage 0 (pre-school) to 5 (college); null for any other value.
const char* GetSchoolStageText(int stage);
// The grade bit of a school stage; 0 for any other value. Senior (3) is 16 and pro-senior (4) is 8.
int SchoolStageToFlag(int stage);
// The area the user manages in bureau (1) or school (2) management: the first area of the app's powers,
// else that of the first organisation the powers name or of the user's own bureau or school; null for
// another mode and when none is known.
CAreaInfo* GetManagedArea(int mode);
// Every character is a decimal digit; an empty text is.
bool IsAllDigits(const char* text);
// Shows the text in the label; a text taller than the label is cut to the most characters that, with the
// suffix, fit it.
void SetTextWithEllipsis(const std::string& text, CLCText* label, const char* suffix);
// A department, group or child bureau row: "Label_85" its name (cut with ".."), "Label_27_1" its members.
void FillDepartmentCell(int mode, CLCBase* cell, vqSchoolDepartmentInfo* department);
// A school or app row: "Label_85" its name, "Label_27" (else "Label_27_1") its members or administrators.
void FillCountCell(CLCBase* cell, vqSchoolInfo* school);
void FillCountCell(CLCBase* cell, vqAuthInfo* app);
// The named image shows the user's logo; for a user id other than 0 a tap opens the user's person page.
void SetUserLogoWithTap(CLCBase* parent, const char* imageName, int userId);
// A member row's actions by the management level: a user who may manage (level below 2, or forceManage) gets
// the "Button_12" action (click to target) and no other; a read-only user gets only a tap on "Image_85"
// (hidden too when hideDetailIcon). userData travels with the tapped control.
void ConfigureMemberRowActions(CLCBase* cell, void* userData, cocos2d::CCObject* target,
                               SEL_EventHandler clickCallback, int unused, SEL_TouchNodeHandler tapCallback,
                               bool hideDetailIcon, bool forceManage);
