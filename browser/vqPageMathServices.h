#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The judging of a photographed sheet of arithmetic for pages: the evaluator posts its report as a return
// buffer of kind 3000 with request id 0. Until the speech services register, nothing judges. UI thread.
class vqPageMathServices {
public:
    static constexpr const char* kServiceName = "vqPageMathServices";
    virtual ~vqPageMathServices() = default;

    // {"vendor","image"}; false when nothing judges it, else a report always comes.
    virtual bool StartMathEvaluation(const std::string& /*requestText*/) { return false; }
};

inline vqPageMathServices& GetPageMathServices() {
    return vqServiceSlot<vqPageMathServices>::get();
}
