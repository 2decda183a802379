#pragma once

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CNewRscInfo;

// The row of a resource in the library's list, copied from the list's cell template: title, row number,
// use count and rating, kind tags, author and last reviser, audit state and the select or set-top
// button. Panels that do not apply are taken away and the cell is shorter by their heights.
class vqRscListCell {
public:
    static constexpr float kTagGap = 5;

    // A new cell (autoreleased); its taps go to the record.
    static CLCBase* Build(CNewRscInfo* record, CLCBase* cellTemplate, bool selectMode);
    // The height Build gives the record's cell.
    static float Height(CNewRscInfo* record, CLCBase* cellTemplate, bool selectMode);
};
