/*
 * Turns the typed band rows into numbers and stops at the first row that breaks the rules, leaving
 * the rows accepted before it in the output.
 */
#include "features/scores/stats/vqScoreBandRows.h"

#include <cstdlib>

int vqScoreBandRows::Bound(const std::string& text) {
    return std::atoi(text.c_str());
}

bool vqScoreBandRows::Check(const std::vector<Row>& rows, std::vector<Band>* bands) {
    bands->clear();
    for (const Row& row : rows) {
        const int start = Bound(row.start);
        const int stop = Bound(row.stop);
        if (start >= stop || start < 0 || stop < 0)
            return false;
        for (const Band& band : *bands) {
            // After 60-80, a row 70-90 is refused because 70 lies inside, while 80-100 passes
            // since a shared bound is allowed.
            const bool startInside = band.start < start && start < band.stop;
            const bool stopInside = band.start < stop && stop < band.stop;
            if (startInside || stopInside)
                return false;
        }
        bands->push_back({start, stop, row.label});
    }
    return true;
}
