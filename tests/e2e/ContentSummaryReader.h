#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}

namespace vqtest {

// The summaries of content references that a message centre would show: "result message|title|picture".
class ContentSummaryReader : public cocos2d::CCObject {
public:
    void OnSummary(int result, const std::string& message, const std::string& title, const std::string& image,
                   cocos2d::CCNode*, int) {
        answers.push_back(std::to_string(result) + " " + message + "|" + title + "|" + image);
    }
    std::vector<std::string> answers;
};

}  // namespace vqtest
