#pragma once

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCSelectKP;
class CNewRscInfo;
struct CKPPathInfo;

// The row of a resource in the library's list, copied from the list's cell template: title or preview
// picture, row number, use count and rating, kind tags, textbook line, author and last reviser, audit state
// and the select or set-top button. Panels that do not apply are taken away and the cell is shorter by
// their heights.
class vqRscListCell {
public:
    static constexpr float kTagGap = 5;
    // What the home lends its cells: the template, the chosen textbook node and the picker holding it.
    struct Home {
        CLCBase* cellTemplate = nullptr;
        const CKPPathInfo* path = nullptr;
        CLCSelectKP* picker = nullptr;
    };

    // A new cell (autoreleased); its taps go to the record.
    static CLCBase* Build(CNewRscInfo* record, const Home& home, bool selectMode);
    // The height of the record's built cell, or what Build gives it before it is built.
    static float Height(CNewRscInfo* record, CLCBase* cellTemplate, bool selectMode);
    // How deep the record's node matches the chosen one: 0 none, 1 the course ... 4 down to the unit.
    static int MatchDepth(const CNewRscInfo* record, const CKPPathInfo* path);
};
