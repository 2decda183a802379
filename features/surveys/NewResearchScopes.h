#pragma once

#include <vector>

class NewResearchInfo;
class vqJson;

// The audience of a survey as the publish request names it: the scopes by type, the participant roles
// and the grades; and the sorting of the bureau-level codes a selector hands back.
class NewResearchScopes {
public:
    enum ScopeType {
        kProvinces = 1,
        kCities = 2,
        kCounties = 4,
        kAreas = 8,
        kSchools = 16,
        kClasses = 32,
        kGroups = 64
    };
    static constexpr int kProvinceBase = 1000000;
    static constexpr int kCityBase = 2000000;
    static constexpr int kCountyBase = 3000000;
    static constexpr int kStaffRoles[] = {11, 12, 13, 14};

    // Appends to the array "scopes" of request one {"scopetype", "scopeids"} per kind the survey names.
    static void AppendScopes(const NewResearchInfo& survey, vqJson* request);
    // The ids of a bureau level: each code less its base, or for the bare level the user's own area
    // (all the national root's child areas when that is the root); none without the power to address it.
    static std::vector<int> LevelIds(const std::vector<int>& codes, int base);
    // The roles of the participant boxes (bits of the editor's boxes, in the boxes' order).
    static std::vector<int> RolesOf(bool pupils, bool teachers, bool parents, bool staff);
    // Classes alone reach the staff of the classes' schools through the teacher role.
    static void AddClassStaffRoles(NewResearchInfo* survey);
    // Grades 1 to 12 set in the grade filter, ascending.
    static std::vector<int> GradesOf(int gradeFilter);
    // Sorts the selector's codes into the survey's province, city and county lists; smaller values go.
    static void SortCodes(const std::vector<int>& codes, NewResearchInfo* survey);
};
