/*
 * Builds the item lists of a menu mode from fixed ids, starting from a refused, empty result that
 * the known modes fill in.
 */
#include "features/teachtool/menu/vqMenuModeTable.h"

namespace {

constexpr int kEndCap = 99999;

// Both ends are included: Range(7000, 7007) gives eight ids. A last below first gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

}  // namespace

vqMenuModeItems vqMenuModeItems::ForMode(int mode) {
    vqMenuModeItems items;
    // Modes outside 1 to 13 keep the default Bars::Refused.
    if (mode < 1 || mode > 13)
        return items;
    // Modes 7 and 12 return before the lists are filled, so only their bars value carries meaning.
    if (mode == 7) {
        items.bars = Bars::HideBottom;
        return items;
    }
    if (mode == 12) {
        items.bars = Bars::Unchanged;
        return items;
    }
    items.bars = Bars::Show;
    // The common eraser list; modes 2 and 3 replace it with one that also has 7008.
    items.eraser = Range(7000, 7007);
    switch (mode) {
        case 2:
            items.bottom = {kEndCap, 2000, 2001, 7007, 2002, 2003,   2005,
                            2007,    2009, 2500, 2502, 2501, kEndCap};
            items.bookMore = {3030, 3031, 3032, 3033, 3034};
            items.eraser = Range(7000, 7008);
            break;
        case 3:
            items.bottom = {kEndCap, 2000, 2001, 7007, 2002, 3000,   3001,
                            3002,    3003, 3004, 2007, 2009, kEndCap};
            items.bookMore = Range(3010, 3017);
            items.bookMore.push_back(3032);
            items.eraser = Range(7000, 7008);
            break;
        case 8:
            items.bottom = {kEndCap, 2000, 2001, 7007, 2002, 2003, 2006, 2008, 2009, kEndCap};
            break;
        case 9:
            items.bottom = {kEndCap, 2000, 2001, 7007, 2002, 2003,   2006,
                            2008,    2009, 2500, 2502, 2501, kEndCap};
            break;
        // Modes 1, 4, 5, 6, 10, 11 and 13 share this short bar and are the only ones with desktop
        // set.
        default:
            items.bottom = {kEndCap, 2000, 2001, 7007, 2002, 2006, kEndCap};
            items.desktop = true;
            break;
    }
    return items;
}
