/*
 * Builds lists of grade codes from fixed ranges, in order of stage and not of number: 101 to 104
 * come before 1.
 */
#include "features/homework_v1/composing/vqHWGradeCodes.h"

namespace {

void AddRange(std::vector<int>* codes, int first, int last) {
    for (int code = first; code <= last; ++code)
        codes->push_back(code);
}

}  // namespace

std::vector<int> vqHWGradeCodes::Area() {
    std::vector<int> codes;
    AddRange(&codes, 101, 104);
    AddRange(&codes, 1, 12);
    AddRange(&codes, 201, 204);
    return codes;
}

std::vector<int> vqHWGradeCodes::School(int stageFlags, int primaryYears) {
    const bool sixYearPrimary = primaryYears == 6;
    std::vector<int> codes;
    if (stageFlags & 1)
        AddRange(&codes, 101, 104);
    if (stageFlags & 2)
        AddRange(&codes, 1, sixYearPrimary ? 6 : 5);
    // Starts right after the primary range, so grade 6 is listed once: flags 6 give 1 to 6 and 7
    // to 9 with six primary years, otherwise 1 to 5 and 6 to 9.
    if (stageFlags & 4)
        AddRange(&codes, sixYearPrimary ? 7 : 6, 9);
    if (stageFlags & 16)
        AddRange(&codes, 10, 12);
    if (stageFlags & 32)
        AddRange(&codes, 201, 204);
    return codes;
}
