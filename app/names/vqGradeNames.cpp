#include "app/names/vqGradeNames.h"

#include "runtime/vqTextTables.h"

namespace {

std::string grade(int number) {
    return GetRscString(("@btntxt_common_grade" + std::to_string(number)).c_str());
}

std::string gradex(int number) {
    return GetRscString(("@btntxt_common_gradex" + std::to_string(number)).c_str());
}

}  // namespace

std::string vqGradeNames::GetGradeName(int number) const {
    const int primaryYears = m_nCode % 10;
    const int juniorYears = (m_nCode / 10) % 10;
    const bool seniorLabels = (m_nModeFlags & kSeniorLabelsBit) != 0;
    // Junior grades are numbered 20 to 23 after however many primary years the school has.
    const int juniorShift = primaryYears == 6 ? 6 : 5;
    if (number == 0)
        return GetRscString("@btntxt_common_fullschool");
    if (number >= 1 && number <= 12 && m_nCode == 0)
        return grade(number);
    if (number >= 1 && number <= 5)
        return grade(number);
    if (number == 6)
        return grade(primaryYears == 6 ? 6 : 20);
    if (number == 7 || number == 8)
        return grade(number - juniorShift + 19);
    if (number == 9) {
        if (primaryYears + juniorYears == 9)
            return grade(28 - juniorShift);
        return seniorLabels ? gradex(10) : grade(10);
    }
    if (number >= 10 && number <= 12) {
        const int senior = number + 9 - primaryYears - juniorYears;
        return seniorLabels ? gradex(senior) : grade(senior);
    }
    if ((number >= 101 && number <= 104) || (number >= 201 && number <= 209))
        return grade(number);
    return std::string();
}
