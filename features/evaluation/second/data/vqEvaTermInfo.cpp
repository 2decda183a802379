/*
 * Reads a term from a reply element and derives its code for the score service, which needs type
 * and begin to be set first.
 */
#include "features/evaluation/second/data/vqEvaTermInfo.h"

#include "base/vqJson.h"

vqEvaTermInfo* vqEvaTermInfo::createFrom(vqJson* element, int index) {
    vqJson* info = element ? element->getObject("termInfo", false) : nullptr;
    if (!info)
        return nullptr;
    auto* term = new vqEvaTermInfo();
    term->autorelease();
    term->title = info->getString("termTitle", "");
    term->type = info->getInt("termType", 0);
    term->begin = info->getInt("termBegin", 0);
    term->end = info->getInt("termEnd", 0);
    term->evaluationCount = element->getInt("count", 0);
    term->listIndex = index;
    term->ComputeCourseStepCode();
    return term;
}

void vqEvaTermInfo::ComputeCourseStepCode() {
    if (type != 1 && type != 2)
        return;
    if (begin <= 0) {
        courseStepCode = 0;
        return;
    }
    // A begin is yyyymm; the code is a year followed by the month "01" or "11".
    const int year = begin / 100;
    // With begin 202409, type 1 gives 2024 * 100 + 1 = 202401 and type 2 gives 2023 * 100 + 11 =
    // 202311.
    courseStepCode = type == 1 ? year * 100 + 1 : (year - 1) * 100 + 11;
}
