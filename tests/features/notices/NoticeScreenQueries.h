#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <vector>

namespace vqtest {

// The screen the running scene holds as its user object, when it is of that kind.
template <typename Screen>
Screen* RunningScreen(cocos2d::CCDirector& director) {
    cocos2d::CCScene* top = director.getRunningScene();
    return top ? dynamic_cast<Screen*>(top->getUserObject()) : nullptr;
}

// The rows of a list, top to bottom.
inline std::vector<CLCBase*> ListRows(CListView* list) {
    std::vector<CLCBase*> found;
    for (int i = 0; i < list->GetCellCount(); ++i)
        found.push_back(CLCBase::AsControl(list->GetCellAt(i)->GetData()->GetNode()));
    return found;
}

}  // namespace vqtest
