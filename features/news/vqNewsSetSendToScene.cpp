/*
 * Lets the user pick the one column an article goes to. BuildRows turns the home scene's columns
 * into choice rows, a tap moves the choice, and only OK writes it to the editor. The editor and
 * its home scene are used unchecked, so both must exist while the picker works.
 */
#include "features/news/vqNewsSetSendToScene.h"

#include "features/news/public/vqNewsFormatIdentity.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using SendTo = vqNewsVqzoEditScene::vqNewsSetSendToScene;

SendTo* SendTo::create(vqNewsVqzoEditScene* owner) {
    auto* picker = new vqNewsSetSendToScene(owner);
    if (!picker->init()) {
        picker->release();
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

CCScene* SendTo::scene(vqNewsVqzoEditScene* owner) {
    return vqNewsScreens::InScene(create(owner));
}

void SendTo::BuildRows() {
    AddRow("Panel_49", kChoiceHeading, 0);
    vqNewsVqzoHomeScene* home = m_pOwner->GetHome();
    const vqNewsColumn* current = m_pOwner->GetColumn();
    for (const vqNewsColumn& column : home->GetColumns()) {
        // Contribution columns take articles of auditors only.
        if (column.contribute == 1 && !home->HoldsAuditRight())
            continue;
        const bool chosen = current && current->columnid == column.columnid;
        CLCBase* row = AddChoiceRow("Panel_11_1_0", column.name, chosen);
        if (!row)
            continue;
        if (auto* identity = FindChildAs<CLCText>(row, "Label_21_0"))
            identity->SetText(vqNewsFormatIdentity(column.identity).c_str());
        // An id is added only for a row that was made, which keeps the ids in step with the index
        // onRowTouched gets: of columns 3, 5 and 8 with 5 left out, the ids are 3 and 8, and index
        // 1 means 8.
        m_columnIds.push_back(column.columnid);
        // A present column that got no row leaves the choice empty, so OK asks for one.
        if (chosen)
            m_chosen = column.columnid;
    }
}

void SendTo::onRowTouched(size_t index) {
    m_chosen = m_columnIds[index];
    for (size_t i = 0; i < GetChoiceBoxes().size(); ++i)
        GetChoiceBoxes()[i]->SetChecked(i == index);
}

void SendTo::onOkClicked() {
    if (!m_chosen) {
        vqNewsScreens::ShowNotice("@msg_news_choose_channel");
        return;
    }
    m_pOwner->SetColumn(*m_chosen);
    Close();
}
