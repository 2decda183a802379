#pragma once

#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

namespace vqtest {

// The row controls of a list of controls, made on screen or not yet, in list order.
inline std::vector<CLCBase*> ListRowControls(CLCListView* list) {
    std::vector<CLCBase*> rows;
    for (int i = 0; list && i < list->GetCellCount(); ++i)
        if (CLCBase* row = CLCBase::AsControl(list->GetCellAt(i)->GetNode()))
            rows.push_back(row);
    return rows;
}

// The first control of that name in any row; null when none has one.
inline CLCBase* FindInListRows(CLCListView* list, const char* name) {
    for (CLCBase* row : ListRowControls(list))
        if (CLCBase* hit = row->FindByName(name))
            return hit;
    return nullptr;
}

// The text of valueName in the first row whose captionName text is caption; "<no row>" without one.
inline std::string ListRowValue(CLCListView* list, const std::string& caption, const char* captionName,
                                const char* valueName) {
    for (CLCBase* row : ListRowControls(list)) {
        CLCText* title = FindChildAs<CLCText>(row, captionName);
        CLCText* value = FindChildAs<CLCText>(row, valueName);
        if (title && value && title->text == caption)
            return value->text;
    }
    return "<no row>";
}

}  // namespace vqtest
