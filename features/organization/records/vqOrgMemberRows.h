#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/CallbackInfo.h"

class CLCBase;
class CLCListView;
class vqNewOrganizationMemberInfo;

// The member rows of the organisation lists: a copy of the list's row template showing a member's picture,
// name, job title and administrator mark, whose button opens the member's page.
namespace vqOrgMemberRows {

struct Names {
    const char* adminMark;
    const char* button;
};

// The row (autoreleased) for the member, its user data the record; null when no copy can be made.
CLCBase* MakeRow(CLCBase* rowTemplate, vqNewOrganizationMemberInfo* member, const Names& names,
                 cocos2d::CCObject* target, SEL_EventHandler onOpen);
// Shows the member's title; a title not read yet is hidden while the record reads it for the requester
// (titlesKnown: the list's reply carried the titles).
void ShowTitle(CLCBase* row, vqNewOrganizationMemberInfo* member, bool titlesKnown,
               cocos2d::CCObject* requester, SEL_CallbackInfo onTitle);
// The row of the list still showing the record; null when none does.
CLCBase* RowShowing(CLCListView* list, void* record);

}  // namespace vqOrgMemberRows
