#pragma once

#include "ui/widgets/content/CLCImageTitle.h"

// A report kind's row of the list: its icon beside its name. The pictures shipped with the client are drawn
// from the resources at once; app logos come through the picture download of the base row.
class vqReportKindRow : public CLCImageTitle {
public:
    CREATE_FUNC(vqReportKindRow);
    cocos2d::CCNode* CreateImageNode(float width) override;
};
