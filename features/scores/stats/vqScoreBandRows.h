#pragma once

#include <string>
#include <vector>

// The rows of the band settings panel as typed: lower score, upper score and label texts.
class vqScoreBandRows {
public:
    struct Row {
        std::string start;
        std::string stop;
        std::string label;
    };
    struct Band {
        int start = 0;
        int stop = 0;
        std::string label;
    };

    // A bound as the C library reads it: leading digits, 0 for an empty text.
    static int Bound(const std::string& text);
    // The bands of the rows in order; false at the first wrong row: start not below stop, a negative bound,
    // or a bound strictly inside a band accepted before (bands may share a bound).
    static bool Check(const std::vector<Row>& rows, std::vector<Band>* bands);
};
