#pragma once

#include <string>
#include <vector>

class CNewArtShowLimit;
class vqHttpParams;

// One entry of the home scene's menus: for ranges kind is the range kind and id its id; for types kind is
// the type code; for grades kind is the grade-range mask.
struct ArtShowMenuItem {
    std::string text;
    int id = 0;
    int kind = 0;
};

// What the home scene lists: a range, a type and a grade range.
struct vqArtShowFilter {
    enum RangeKind {
        kAll = 0,
        kUser = 1,
        kClass = 2,
        kSchool = 3,
        kAwarded = 4,
        kCounty = 5,
        kCity = 6,
        kProvince = 7
    };
    int rangeKind = kAll;
    int rangeId = 0;
    int typeFilter = 100;
    int gradeRange = 0;
    int talentId = 0;
};

namespace vqArtShowFilters {

// The range entries the signed-in user may choose, or one entry per id of a set limit.
std::vector<ArtShowMenuItem> BuildRangeItems(const CNewArtShowLimit* limit);
// "all", then the work types in menu order.
std::vector<ArtShowMenuItem> BuildTypeItems();
// The grade ranges; the senior label is the professional one when the school stages hold bit 8.
std::vector<ArtShowMenuItem> BuildGradeItems(int schoolStageMask);
// The grade numbers a grade range sends; false for the range that sends none.
bool GradeNumbers(int gradeRange, int* start, int* end);
// The filter's form fields in the order the talent service reads them, without the paging.
void AddFilterParams(const vqArtShowFilter& filter, vqHttpParams* params);
std::vector<std::string> Texts(const std::vector<ArtShowMenuItem>& items);

}  // namespace vqArtShowFilters
