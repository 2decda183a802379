#include "features/evaluation/first/common/vqEvaluationDigits.h"

bool IsAllDigits(const std::string& text) {
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}
