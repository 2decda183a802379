#pragma once

#include <vector>

class CNewRscInfo;

// The sharing scopes a teacher may give a resource, by the teacher's powers of the library (app 1062):
// a school's teacher without those powers shares anywhere, or only with themself without a school; an
// area's manager shares nationwide and down to the area's level, never with one school; organisation grants
// alone share anywhere.
class vqRscShareScope {
public:
    static constexpr int kLibraryApp = 1062;
    static constexpr int kNational = 3;
    static constexpr int kSchool = 1;
    static constexpr int kPrivate = 4;
    struct Item {
        const char* label;
        int value;
        bool selected;
    };

    // The items offered for the share value (the record's "tag_open", 3 for a new resource), with the
    // pre-selected one; record null for a new resource.
    static std::vector<Item> Offered(int shareValue, const CNewRscInfo* record);
    // What the submit sends: the selected item, else the share value when no item holds it, else the
    // first item; 0 without items.
    static int Submitted(const std::vector<Item>& items, int shareValue);
};
