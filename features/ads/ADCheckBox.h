#pragma once

#include "ui/widgets/controls/CLCCheckButton.h"

namespace AD {

// The check button of an ad video's sound; while locked it keeps its opacity when the video fades.
class ADCheckBox : public CLCCheckButton {
public:
    CREATE_FUNC(ADCheckBox);
    void setOpacity(cocos2d::GLubyte opacity) override;

    bool opacityLocked = false;
};

}  // namespace AD
