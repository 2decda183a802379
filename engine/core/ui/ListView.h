#pragma once

#include "engine/core/ui/ScrollView.h"

namespace cocos2d::ui {

// A scroll view whose children are the rows of a list.
class ListView : public ScrollView {
public:
    CREATE_FUNC(ListView);
    std::string getDescription() const override { return "ListView"; }
    CCArray* getItems() { return getChildren(); }
};

}  // namespace cocos2d::ui
