#include "features/live/vqLiveWidgets.h"

#include "ui/widgets/base/CLCBase.h"

namespace vqLiveVideoV2 {

void HideFareWidgets(CLCBase* layout) {
    if (!layout)
        return;
    for (const char* name : {"fare_rmb_1", "fare_rmb_2"})
        if (CLCBase* widget = layout->FindByName(name))
            widget->removeFromParent();
    if (CLCBase* fare = layout->FindByName("fare_rmb"))
        fare->setVisible(false);
}

}  // namespace vqLiveVideoV2
