#pragma once

#include <vector>

// School years as mask bits: grades 1 to 12 are bits 0 to 11, the codes 101 to 104 bits 12 to 15 and the
// codes 201 to 209 bits 16 to 24.
int GradeToMask(int grade);
// Appends the grade of every set bit, lowest bit first.
void MaskToGradeList(int mask, std::vector<int>& grades);

// Whether the mask holds a grade of the school section, by the school system of the school (when it is not
// set, the default says whether primary school has six years).
bool IsPrimaryGradeIn(int mask, bool sixYearsDefault);
bool IsUpperPrimaryGradeIn(int mask);
bool IsJuniorGradeIn(int mask, bool sixYearsDefault);
bool IsSeniorGradeIn(int mask);
// The same for one grade.
bool IsJuniorGrade(int grade, bool sixYearsDefault);
bool IsSeniorGrade(int grade);
