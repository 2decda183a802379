#pragma once

#include "engine/core/CCArray.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/CBackgroundTask.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

namespace vqtest {

// The portal's article row shows its author's label picture, downloaded. Tests that open the portal wait
// for it, so that no picture is still on its way when the test ends.
inline bool NewsLabelShown(vqNewsVqzoHomeScene* home, const char* id) {
    CLCBase* stat = FindChildAs<CLCBase>(home->FindArticleRow(id), "Label_34_0_0_1_2_3_0");
    cocos2d::CCObject* item = nullptr;
    CCARRAY_FOREACH(stat ? stat->getParent()->getChildren() : nullptr, item) {
        auto* node = dynamic_cast<CDownloadImageNode*>(item);
        if (node && node->getZOrder() == 1000 && node->GetLastState() == CBackgroundTask::kDone)
            return true;
    }
    return false;
}

}  // namespace vqtest
