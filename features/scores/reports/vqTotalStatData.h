#pragma once

#include "features/scores/reports/BaseHeaderInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class vqJson;

// One line of the totals report: its key, its name as the reply gave it and its values per group.
struct vqTotalStatRow {
    int64_t key = 0;
    std::string text;
    std::map<int, std::vector<std::string>> values;
};

// The rows, values and totals of the totals report, merged from the five features' form replies. Every
// group shows and exports exactly its sub-columns: extra values are left out and missing ones read "0".
class vqTotalStatData {
public:
    static constexpr int kForms[] = {11, 1166, 1033, 1036, 1032};
    // The group of a form; -1 for another.
    static int GroupOf(int form);
    // The values in their group's sub-column order; unchanged when their count is not the rule's.
    // ownSchoolRows: the user's own school reported as itself.
    static std::vector<std::string> Reorder(int form, int rowLevel, bool ownSchoolRows,
                                            std::vector<std::string> values);
    // The group's values as shown: exactly `columns` of them, "0" where there is none.
    static std::vector<std::string> Fit(const std::vector<std::string>* values, size_t columns);

    // Takes one form's reply ("rows"): the summary row (row_type 1) as the group's totals, other rows whose
    // numeric key isKnown as row values; without a summary the totals are the sums of the rows holding the
    // group, position by position (in 64 bits). columns: the group's sub-column count.
    void AddFormReply(int form, vqJson* reply, int rowLevel, bool ownSchoolRows, size_t columns,
                      const std::function<bool(int64_t)>& isKnown);
    // Drops the values and totals; rows and names stay.
    void ClearValues();

    // The export: title and date range, the two header lines, the totals line and one line per row, each
    // ending in "\r\n"; UTF-8 with a byte-order mark.
    std::string Csv(const std::string& title, const std::string& firstCaption,
                    const vqTotalStatGroups& groups, const std::string& totalCaption) const;
    // The name of a row: the name listed for its key, else the reply's.
    std::string NameOf(const vqTotalStatRow& row) const;

    std::vector<int64_t> rowIds;
    std::map<int64_t, std::string> rowNames;
    std::vector<vqTotalStatRow> records;
    std::map<int64_t, size_t> recordIndex;
    std::map<int, std::vector<std::string>> totals;

private:
    vqTotalStatRow& RecordOf(int64_t key, const std::string& text);
    void SumGroup(int group, size_t columns);
};
