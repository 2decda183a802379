/*
 * Builds the report as one string: the area's name, the titles, then a line for each row while
 * four running sums are kept for the total. Names and titles go through the field rule, whereas
 * counts and rates are written as they are.
 */
#include "features/homework_v1/wrongbook/vqHWWrongStatCsv.h"

#include "base/vqCsvField.h"
#include "features/homework_v1/wrongbook/CHWWrongStatInfo.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <cstdio>

namespace {

std::string Rate(int64_t right, int64_t submitted) {
    double rate = 0;
    // No rate gives an empty field, so the line keeps its six columns.
    if (!CHWWrongStatInfo::RightRate(right, submitted, &rate))
        return "";
    char text[64];
    // Two decimals and a percent sign: a rate of 66.666 becomes "66.67%".
    std::snprintf(text, sizeof text, "%.2f%%", rate);
    return text;
}

// The order of the fields must match the titles in Build.
std::string Line(const std::string& name, int64_t published, int64_t submitted, int64_t right, int64_t wrong) {
    return vqCsvField::Of(name) + "," + std::to_string(published) + "," + std::to_string(submitted) + "," +
           std::to_string(right) + "," + std::to_string(wrong) + "," + Rate(right, submitted) + "\n";
}

}  // namespace

std::string vqHWWrongStatCsv::Build(const std::string& areaName, const std::vector<CHWWrongStatInfo*>& rows) {
    std::string text = std::string(vqCsvField::kByteOrderMark) + vqCsvField::Of(areaName) + "\n\n";
    const char* const titles[] = {"@rsh_view_name", "@common_public_problemcount", "@labeltxt_common_submit",
                                  "@common_right", "@common_wrong", "@hw_summary_correctrate"};
    // A comma follows each of the first five titles and a line break the sixth.
    for (size_t i = 0; i < std::size(titles); ++i)
        text += vqCsvField::Of(GetRscString(titles[i], "")) + (i + 1 < std::size(titles) ? "," : "\n");
    int64_t sums[4] = {0, 0, 0, 0};
    // Each pointer is used without a test, so the caller must pass no null rows.
    for (const CHWWrongStatInfo* row : rows) {
        text += Line(row->area.areaName, row->publishedCount, row->submittedCount, row->rightCount, row->wrongCount);
        sums[0] += row->publishedCount;
        sums[1] += row->submittedCount;
        sums[2] += row->rightCount;
        sums[3] += row->wrongCount;
    }
    // The total's rate comes from the sums, not from the mean of the rates: rows with 1 of 2 and 8
    // of 8 right pass 9 and 10 to Rate. A single row would only be repeated, so it gets no total.
    if (rows.size() > 1)
        text += Line(GetRscString("@hw_field_total", ""), sums[0], sums[1], sums[2], sums[3]);
    return text;
}
