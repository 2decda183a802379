#pragma once

#include <string>

// School stages as grade-code masks (bit 0 = year 1, bits 12 to 15 = the preschool years 101 to 104).
namespace vqMoocGrades {
constexpr int kPrimary = 0x3F;
constexpr int kJunior = 0x1C0;
constexpr int kSenior = 0xE00;
constexpr int kPreschool = 0xF000;

// The year of a grade-code bit (0 to 15), as the grade names know it.
int YearOfBit(int bit);
// Every whole stage that holds a set bit of the code.
int WholeStagesOf(int gradeCode);
}  // namespace vqMoocGrades

// One word for a grade code: a whole stage's key ("@btntxt_common_primary", ...), else the name of the
// lowest year it holds, else "".
std::string GetGradeCodeName(int gradeCode);
