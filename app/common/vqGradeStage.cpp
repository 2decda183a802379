#include "app/common/vqGradeStage.h"

int GetGradeStageMask(int grade, bool sixYearPrimary) {
    if (grade <= 0)
        return 0;
    if (grade <= (sixYearPrimary ? 6 : 5))
        return kGradeStagePrimary;
    if (grade <= 9)
        return kGradeStageJunior;
    if (grade <= 12)
        return kGradeStageSenior;
    if (grade >= 101 && grade <= 104)
        return kGradeStageKindergarten;
    if (grade >= 201 && grade <= 209)
        return kGradeStageOther;
    return 0;
}
