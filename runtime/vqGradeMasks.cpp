/*
 * Converts grades to mask bits and back through one range table, and tests whether a mask holds a
 * grade of a school section. The section tests ask for the school system code on each call and
 * treat 0 as not set. The single-grade tests turn the grade into a mask and use the mask tests.
 */
#include "runtime/vqGradeMasks.h"

#include "runtime/vqSchoolTableServices.h"

#include <algorithm>

namespace {

struct GradeRange {
    int first;
    int last;
    int firstBit;
};

// The bit blocks must not overlap: 101 to 104 take bits 12 to 15, so the next block starts at 16.
// Grade 103 becomes bit 12 + 103 - 101 = 14.
constexpr GradeRange kRanges[] = {{1, 12, 0}, {101, 104, 12}, {201, 209, 16}};

bool HoldsAnyOf(int mask, int firstGrade, int lastGrade) {
    for (int grade = firstGrade; grade <= lastGrade; ++grade) {
        if (mask & GradeToMask(grade))
            return true;
    }
    return false;
}

// Whether the mask holds one of the grades candidates[start] up to, not including, candidates[end].
bool HoldsCandidate(int mask, const int (&candidates)[4], int start, int end) {
    // The bounds may come from digits of the school system code, so they are clamped to the array;
    // an empty range gives false.
    for (int i = std::max(start, 0); i < std::min(end, 4); ++i) {
        if (mask & GradeToMask(candidates[i]))
            return true;
    }
    return false;
}

}  // namespace

int GradeToMask(int grade) {
    for (const GradeRange& range : kRanges) {
        if (grade >= range.first && grade <= range.last)
            return 1 << (range.firstBit + grade - range.first);
    }
    // An unknown grade has no bits, so every test on its mask answers false.
    return 0;
}

void MaskToGradeList(int mask, std::vector<int>& grades) {
    for (const GradeRange& range : kRanges) {
        for (int grade = range.first; grade <= range.last; ++grade) {
            if (mask & GradeToMask(grade))
                grades.push_back(grade);
        }
    }
}

bool IsPrimaryGradeIn(int mask, bool sixYearsDefault) {
    const int code = GetSchoolTableServices().GetSchoolSystemCode();
    // The units digit is read as the years of primary school: code 36 tests grades 1 to 6, code 45
    // grades 1 to 5. The default counts only when the code is 0.
    const bool sixYears = code != 0 ? code % 10 == 6 : sixYearsDefault;
    return HoldsAnyOf(mask, 1, sixYears ? 6 : 5);
}

bool IsUpperPrimaryGradeIn(int mask) {
    const int code = GetSchoolTableServices().GetSchoolSystemCode();
    // With no default to ask for, an unset code counts as six years, which tests grades 4 to 6.
    const bool sixYears = code == 0 || code % 10 == 6;
    return HoldsAnyOf(mask, 4, sixYears ? 6 : 5);
}

bool IsJuniorGradeIn(int mask, bool sixYearsDefault) {
    static constexpr int kCandidates[4] = {6, 7, 8, 9};
    const int code = GetSchoolTableServices().GetSchoolSystemCode();
    if (code == 0)
        return sixYearsDefault ? HoldsCandidate(mask, kCandidates, 1, 3)
                               : HoldsCandidate(mask, kCandidates, 0, 4);
    return HoldsCandidate(mask, kCandidates, code % 10 == 5 ? 0 : 1, code / 10 % 10);
}

bool IsSeniorGradeIn(int mask) {
    static constexpr int kCandidates[4] = {9, 10, 11, 12};
    const int code = GetSchoolTableServices().GetSchoolSystemCode();
    if (code == 0 || code % 10 + code / 10 % 10 == 9)
        return HoldsCandidate(mask, kCandidates, 1, 3);
    return HoldsCandidate(mask, kCandidates, 0, 4);
}

bool IsJuniorGrade(int grade, bool sixYearsDefault) {
    return IsJuniorGradeIn(GradeToMask(grade), sixYearsDefault);
}

bool IsSeniorGrade(int grade) {
    return IsSeniorGradeIn(GradeToMask(grade));
}
