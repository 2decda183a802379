#pragma once

#include "ui/widgets/popups/vqNoticeWindowServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the desktop's notice window: keeps the texts of the short notices shown.
class RecordingNotices : public vqNoticeWindowServices {
public:
    bool ShowNotice(const std::string& text, float, cocos2d::ccColor3B) override {
        texts.push_back(text);
        return true;
    }
    std::vector<std::string> texts;
};

}  // namespace vqtest
