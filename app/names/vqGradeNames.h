#pragma once

#include <string>

// Grade labels of the user's school. The school-system code's units digit is the number of primary years
// (6 or 5), its tens digit that of junior-middle years; school-mode bit 3 picks the other senior labels.
class vqGradeNames {
public:
    static constexpr int kSeniorLabelsBit = 8;

    vqGradeNames(int schoolSystemCode, int schoolModeFlags)
        : m_nCode(schoolSystemCode), m_nModeFlags(schoolModeFlags) {}

    // The label of a grade or grade group; "" when the number is not one.
    std::string GetGradeName(int grade) const;
    // 6 when the code is 0.
    int GetPrimarySchoolYears() const { return m_nCode == 0 ? 6 : m_nCode % 10; }
    static bool IsGradeNumber(int number) {
        return (number >= 0 && number <= 12) || (number >= 101 && number <= 104) ||
               (number >= 201 && number <= 209);
    }

private:
    int m_nCode;
    int m_nModeFlags;
};
