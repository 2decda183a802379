#pragma once

#include <string>
#include <vector>

class CHWWrongStatInfo;

// The statistics page as "report.csv": the area's name and an empty line, the header, one line per sub-area
// in the table's order and the total line when there are two or more. UTF-8 with the byte-order mark,
// every text field through the CSV field rule; a rate of nothing submitted is an empty field.
struct vqHWWrongStatCsv {
    static constexpr const char* kFileName = "report.csv";
    static std::string Build(const std::string& areaName, const std::vector<CHWWrongStatInfo*>& rows);
};
