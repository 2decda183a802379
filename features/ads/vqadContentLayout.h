#pragma once

#include "ui/widgets/base/CLCLayout.h"

namespace AD {

// The layer inside an ad node that holds everything the ad shows. A zone drawn transparent keeps its
// content as it is while the node fades.
class vqadContentLayout : public CLCLayout {
public:
    CREATE_FUNC(vqadContentLayout);
    void setOpacity(cocos2d::GLubyte opacity) override;

    unsigned char transparent = 0;
};

}  // namespace AD
