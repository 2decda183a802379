#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

// Checks a photographed sheet of arithmetic for a page: the base keeps the vendor and the task and
// posts the report (return buffer kind 3000); a vendor's evaluator makes the call.
class vqMathEvaluator : public cocos2d::CCObject {
public:
    static constexpr int kReportKind = 3000;

    struct Topic {
        std::string formula;
        bool correct = false;
        float x = 0, y = 0, width = 0, height = 0;
    };

    // Keeps "vendor" (-1 without one); false, with the report (-1, "malformated json string"), for a text
    // that is not JSON.
    virtual bool Start(const std::string& requestText);
    // Posts {"code", "msg" ("success" for 0), "vendor", "image", "topics"}.
    virtual void Report(int code, const std::string& message);

protected:
    int m_nVendor = -1;
    std::string m_image;
    std::vector<Topic> m_topics;
};
