#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class vqJson;

// What the class statistics and class subject screens share of their band pie: the count request's bounds,
// the counts of its reply written into the band settings, the slices, the legend's grid and shares, and the
// band colours.
class vqScoreBandPie {
public:
    // At most this many bands of a settings object are used.
    static constexpr int kMaxBands = 100;
    static constexpr int kColourCount = 23;
    // Band labels longer than the settings panel takes are cut to its length.
    static constexpr int kLabelLength = 9;

    struct Slice {
        float ratio = 0;
        int colour = 0;
    };
    struct LegendGrid {
        int perRow = 1;
        int rows = 0;
        float gap = 0;
    };

    // Start and stop of every object band in order (start0, stop0, start1, stop1, ...).
    static std::vector<int> Bounds(vqJson* settings);
    // Writes the counts of a count reply's "v" into the bands: every band 0, then each "(a-b)" period's count
    // into the bands of that start and stop (negative counts as 0); "students" becomes their total when it is
    // positive. False, with the settings untouched, for a reply without results or settings without bands.
    static bool ApplyCounts(vqJson* settings, vqJson* v);
    // One slice for each band with a positive count, of its share of "students", with the band's colour
    // index. Empty when no band counts or the counts exceed "students", and the chart shows the notice.
    static std::vector<Slice> Slices(vqJson* settings);
    // Items per row, rows and the gap between items for n items of itemWidth in width; an item wider than
    // the width gets a row of its own, and one item a row has no gap.
    static LegendGrid Grid(float width, float itemWidth, int n, float singleGap);
    // " %.1f%%" of count in students, " 0.0%" for a count below 1 or above students.
    static std::string ShareText(int count, int students);
    // The band's label as the panel and the legend show it: at most kLabelLength characters.
    static std::string Label(vqJson* band);
    // The colour of band k; beyond the table it repeats from its start.
    static cocos2d::ccColor3B Colour(int k);
};
