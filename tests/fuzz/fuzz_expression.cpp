// Function texts of a coordinate system, typed by a teacher or read from a board file. A text either
// parses to terms or fails with code -1 and no terms; whatever parses evaluates without a crash, and the
// text written back parses to the same number of terms.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/teachtool/board/expression/CTTExpression.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CTTExpression* expression = CTTExpression::create();
    const bool parsed = expression->Parse(text.c_str());
    if (parsed != expression->HasTerms() || (!parsed && GetExpressionError() != -1))
        std::abort();
    if (parsed) {
        for (float x : {-2.5f, 0.0f, 1.0f, 1e30f})
            expression->Evaluate(x);
        vqJson record;
        CTTExpression* back = CTTExpression::create();
        if (!expression->WriteJson(&record) || !back->ReadJson(&record) ||
            back->GetTerms().size() != expression->GetTerms().size())
            std::abort();
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
