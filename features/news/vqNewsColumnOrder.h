#pragma once

#include "features/news/vqNewsRecords.h"

#include <string>
#include <vector>

// The user's own order of the portal's columns, kept in the user's settings document as the column ids
// each followed by ",".
class vqNewsColumnOrder {
public:
    // The settings member of the portal's order.
    static std::string SettingsKey();
    // The stored text; "" when there is none.
    static std::string Stored();
    // Writes and saves the order; false when the settings could not be saved.
    static bool Store(const std::vector<int>& columnIds);

    // The column ids of a stored text; pieces that are not decimal numbers are skipped.
    static std::vector<int> Parse(const std::string& text);
    static std::string MakeText(const std::vector<int>& columnIds);
    // The indices of the columns in the order shown: those named by the stored text first, in its order
    // (an id that names no column is skipped, a repeated one counts once), then the others in server order.
    static std::vector<size_t> Apply(const std::vector<vqNewsColumn>& columns, const std::string& stored);
};
