/*
 * Formats counts, shares and average rates for the statistics tables and adds up class rows for a
 * total row. Each division first checks that its divisor is positive.
 */
#include "features/homework_v1/teacher/HWStatCells.h"

#include "features/homework_v1/public/CHWStatInfo.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string CountWithPercent(int64_t part, int64_t percent) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld(%lld%%)", static_cast<long long>(part), static_cast<long long>(percent));
    return text;
}

}  // namespace

std::string HWStatCells::Share(int64_t part, int64_t whole) {
    // Raised to 0 before the percentage is taken, so both halves of the text agree.
    part = std::max<int64_t>(part, 0);
    const float percent = whole > 0 ? static_cast<float>(part) * 100 / static_cast<float>(whole) : 0;
    char text[96];
    // The format does the rounding: 2 of 3 is 66.67 and shows as "2(67%)", where TruncatedShare
    // gives "2(66%)".
    std::snprintf(text, sizeof text, "%lld(%.0f%%)", static_cast<long long>(part), static_cast<double>(percent));
    return text;
}

std::string HWStatCells::TruncatedShare(int64_t part, int64_t whole) {
    part = std::max<int64_t>(part, 0);
    return CountWithPercent(part, whole > 0 ? part * 100 / whole : 0);
}

std::string HWStatCells::AverageRate(int64_t sumCorrectRate, int64_t submitters) {
    if (submitters <= 0)
        return GetRscString("@btntxt_common_none", "");
    // A server's rate above 100 or below 0 shows as the nearest bound.
    return std::to_string(std::clamp<int64_t>(sumCorrectRate / submitters, 0, 100)) + "%";
}

// Rates are summed, not averaged, so that dividing by the summed submitters weighs a large class
// more than a small one.
void HWStatCells::Sums::Add(const CHWClassStatInfo& row) {
    pupils += row.cnt_stu;
    read += row.cnt_read;
    submitted += row.cnt_submit;
    approved += row.cnt_approve;
    correctRate += row.sum_correct_rate;
}
