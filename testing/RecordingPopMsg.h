#pragma once

#include "app/public/vqPopMsgServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the pop-up message window: records the texts it is given and takes them when `takes`.
class RecordingPopMsg : public vqPopMsgServices {
public:
    bool ShowPopMsg(const char* text) override {
        shown.push_back(text ? text : "");
        return takes;
    }

    std::vector<std::string> shown;
    bool takes = true;
};

}  // namespace vqtest
