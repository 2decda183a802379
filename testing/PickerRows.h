#pragma once

#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

namespace vqtest {

// The names of a picker's shown rows, letter headers included, in list order.
inline std::vector<std::string> PickerRowNames(vqPickerScene* picker) {
    std::vector<std::string> names;
    CListView* list = picker->GetList()->listView;
    for (int i = 0; i < list->GetLayoutCount(); ++i)
        names.push_back(static_cast<vqPickerNode*>(list->GetLayoutCell(i)->GetData()->GetObject())->name);
    return names;
}

// Opens a node as its arrow does; false when the picker's tree has no such node.
inline bool OpenPickerNode(vqPickerScene* picker, int level, int id) {
    vqPickerNode* node = picker->GetRoot()->Find(level, id);
    if (!node)
        return false;
    node->expanded = true;
    picker->Expand(node);
    return true;
}

}  // namespace vqtest
