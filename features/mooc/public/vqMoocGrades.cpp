/*
 * Translates grade-code bits into year numbers, whole stages and a display word, without keeping
 * any state.
 */
#include "features/mooc/public/vqMoocGrades.h"

#include "runtime/vqNameServices.h"

namespace vqMoocGrades {

int YearOfBit(int bit) {
    return bit < 12 ? bit + 1 : 101 + (bit - 12);
}

int WholeStagesOf(int gradeCode) {
    int stages = 0;
    // One set bit is enough: 0x41, years 1 and 7, gives 0x3F | 0x1C0 = 0x1FF.
    for (int stage : {kPrimary, kJunior, kSenior, kPreschool})
        if (gradeCode & stage)
            stages |= stage;
    return stages;
}

}  // namespace vqMoocGrades

std::string GetGradeCodeName(int gradeCode) {
    using namespace vqMoocGrades;
    const struct {
        int mask;
        const char* key;
    } stages[] = {{kPreschool, "@btntxt_common_preschool"},
                  {kPrimary, "@btntxt_common_primary"},
                  {kJunior, "@btntxt_common_junior"},
                  {kSenior, "@btntxt_common_senior"}};
    // The first complete stage in table order wins, so 0x7F returns the primary key and year 7
    // goes unnamed.
    for (const auto& stage : stages)
        if ((gradeCode & stage.mask) == stage.mask)
            return stage.key;
    for (int bit = 0; bit < 16; ++bit)
        if (gradeCode & (1 << bit))
            return GetNameServices().GetGradeName(YearOfBit(bit));
    return std::string();
}
