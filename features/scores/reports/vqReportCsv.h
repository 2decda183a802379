#pragma once

#include <string>
#include <vector>

class vqJson;

// The CSV export of a report's kept pages: UTF-8 with a byte-order mark, each field written as spreadsheet
// programs read it back, lines ending in "\n". Summary rows come only from the last page; the fields of
// every row are written as the service sent them (no column filter, no digit grouping).
class vqReportCsv {
public:
    std::string DetailText() const;

    bool hasHeader = false;
    std::string title;
    std::string period;
    std::vector<std::string> columns;
    // Every page in order; a page not kept is null.
    std::vector<vqJson*> pages;
};
