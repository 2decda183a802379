#pragma once

#include <cstdint>
#include <string>

class CHWClassStatInfo;

// The texts of the statistics tables: counts with their share in whole percent and average correct
// rates. Sums run in 64 bits; a share of nobody is 0 % and an average over no submitter is "none"; a
// negative count shows as 0 and an average rate stays within 0 to 100 %.
struct HWStatCells {
    // "3(75%)": the count and its share of whole, rounded to a whole percent.
    static std::string Share(int64_t part, int64_t whole);
    // "15(25%)": the count and its share of whole, truncated.
    static std::string TruncatedShare(int64_t part, int64_t whole);
    // "83%": the summed rates over the submitters, truncated; the text of "btntxt_common_none" for none.
    static std::string AverageRate(int64_t sumCorrectRate, int64_t submitters);

    // The sums a total row shows.
    struct Sums {
        int64_t pupils = 0, read = 0, submitted = 0, approved = 0, correctRate = 0;
        void Add(const CHWClassStatInfo& row);
    };
};
