#pragma once

#include "features/homework/wrongbook/older/vqWrongViewer.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The ranges the older wrong-question book lists by, and the list request's fields for one of them.
namespace vqWrongRanges {

enum Kind {
    kAll = 0,
    kSelf = 1,
    kClass = 2,
    kChild = 3,
    kForcedClass = 4,
    kFavourites = 5,
    kGrade = 6,
    kHelp = 7,
    kArea = 8
};
constexpr int kPageSize = 20;

struct Range {
    int kind = kAll;
    int id = 0;
    // A "RscStrings" key; with a leading "@" it formats name.
    std::string textKey;
    std::string name;
    bool operator==(const Range&) const = default;
};

struct Named {
    int id = 0;
    std::string name;
};
struct Child {
    int userId = 0;
    std::string name;
    int classId = 0;
};
// An administrative area: level 1 a province, 2 a city, 3 a county.
struct Area {
    int id = 0;
    int level = 0;
    int provinceId = 0;
    int cityId = 0;
};

// What the menu and the requests are made of.
struct Source {
    vqWrongViewer viewer;
    std::vector<Named> classes;
    std::vector<Child> children;
    std::vector<Named> grades;
    // The areas of the book's powers; empty without the power.
    std::vector<Named> areas;
    Named forcedClass;
    Named forcedUser;
};

std::vector<Range> BuildRangeMenu(const Source& source);

using Fields = std::vector<std::pair<std::string, std::string>>;

// What a list request asks for.
struct Query {
    int course = 0;
    int state = 0;
    int page = 1;
    int wrongId = 0;
};

// Null when the range's child or area is not known.
std::optional<Fields> ListFields(const Range& range, const Query& query, const Source& source,
                                 const std::optional<Area>& area);
// Whether the questions of the range show their owners.
bool ShowsOwner(int kind);

}  // namespace vqWrongRanges
