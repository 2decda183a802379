/*
 * Fills copies of a row template from member records and finds them again in the list. The
 * record's pointer ties the steps together: MakeRow stores it as the row's user data, ShowTitle
 * passes it along with the title read, and RowShowing finds the row by it when the answer comes.
 * MakeRow takes no reference to the record.
 */
#include "features/organization/records/vqOrgMemberRows.h"

#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/vqOrgWidgets.h"
#include "features/organization/vqOrganizationTexts.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

namespace vqOrgMemberRows {

CLCBase* MakeRow(CLCBase* rowTemplate, vqNewOrganizationMemberInfo* member, const Names& names,
                 cocos2d::CCObject* target, SEL_EventHandler onOpen) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->setUserData(member);
    if (auto* avatar = FindChildAs<CLCImage>(row, "Image_29"))
        avatar->SetUserLogo(member->userId, false);
    if (auto* name = FindChildAs<CLCText>(row, "Label_30"))
        name->SetNickName(member->userId, false, "%s");
    vqOrgWidgets::SetVisible(row, names.adminMark, member->isAdmin);
    vqOrgWidgets::BindClick(row, names.button, target, onOpen, vqOrgWidgets::IdValue(member->userId));
    return row;
}

void ShowTitle(CLCBase* row, vqNewOrganizationMemberInfo* member, bool titlesKnown,
               cocos2d::CCObject* requester, SEL_CallbackInfo onTitle) {
    auto* title = FindChildAs<CLCText>(row, "Label_30_0");
    if (!title)
        return;
    // A title read earlier serves a rebuilt row without another request.
    if (titlesKnown || member->titleLoaded) {
        title->setVisible(true);
        vqShowTitleName(title, member->title);
        return;
    }
    title->setVisible(false);
    // Does nothing while a read is on its way, so the requester of that first read is the one
    // answered.
    member->loadMemberData(requester, onTitle, member);
}

CLCBase* RowShowing(CLCListView* list, void* record) {
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        // The pointers are only compared; the record itself is not read.
        if (row && row->getUserData() == record)
            return row;
    }
    return nullptr;
}

}  // namespace vqOrgMemberRows
