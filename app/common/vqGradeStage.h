#pragma once

// School-stage bits of a grade number.
enum : int {
    kGradeStageKindergarten = 1,
    kGradeStagePrimary = 2,
    kGradeStageJunior = 4,
    kGradeStageSenior = 16,
    kGradeStageOther = 32,
};

// The stage bit of a grade: primary runs to grade 6 with a six-year primary school, else to 5; junior
// to 9, senior to 12; 101 to 104 are kindergarten and 201 to 209 the other stage; 0 for anything else.
int GetGradeStageMask(int grade, bool sixYearPrimary);
