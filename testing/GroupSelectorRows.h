#pragma once

#include "engine/core/extensions/CCTableViewCell.h"
#include "features/classtools/CGroupSelectorOpt.h"
#include "ui/widgets/controls/CLCCheckButton.h"

namespace vqtest {

// The row view the range selector's table shows for a node, or null while the node has no row in view.
inline CLCBase* RowViewOf(CGroupSelectorOpt* panel, CGroupSelectorOpt::CCellData* node) {
    const unsigned count = panel->numberOfCellsInTableView(panel->GetTable());
    for (unsigned i = 0; i < count; ++i) {
        cocos2d::extension::CCTableViewCell* cell = panel->GetTable()->cellAtIndex(i);
        if (cell && cell->getChildrenCount() == 1) {
            auto* view = CLCBase::AsControl(cell->getChildren()->objectAtIndex(0));
            if (view && view->getUserData() == node)
                return view;
        }
    }
    return nullptr;
}

// The check button of a user row's chip k (0 to 2) in its row view, or null.
inline CLCCheckButton* UserChipOf(CGroupSelectorOpt* panel, CGroupSelectorOpt::CUsersCell* row, unsigned k) {
    CLCBase* view = RowViewOf(panel, row);
    CLCBase* first = view ? view->FindByName("p1") : nullptr;
    if (!first || k >= first->getParent()->getChildrenCount())
        return nullptr;
    CLCBase* chip = CLCBase::AsControl(first->getParent()->getChildren()->objectAtIndex(k));
    return chip ? dynamic_cast<CLCCheckButton*>(chip->FindByName("ren1")) : nullptr;
}

}  // namespace vqtest
