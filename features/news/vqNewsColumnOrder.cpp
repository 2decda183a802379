/*
 * Turns the user's column order into text and back, and applies it to the columns the server
 * sends. Store and Stored go through one settings key, while Parse, MakeText and Apply work on
 * their arguments alone. Apply returns indices, so the column list itself is not reordered.
 */
#include "features/news/vqNewsColumnOrder.h"

#include "base/vqJson.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr int kPortalSortId = 100;
// Stored orders longer than this are not ours.
constexpr size_t kLargestStoredBytes = 64 * 1024;

}  // namespace

std::string vqNewsColumnOrder::SettingsKey() {
    char key[32];
    std::snprintf(key, sizeof key, "news_column_sort_%d", kPortalSortId);
    return key;
}

std::string vqNewsColumnOrder::Stored() {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    return settings ? settings->getString(SettingsKey().c_str(), "") : "";
}

bool vqNewsColumnOrder::Store(const std::vector<int>& columnIds) {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    if (!settings)
        return false;
    settings->setStdString(SettingsKey().c_str(), MakeText(columnIds));
    return GetSettingsDocumentServices().SaveUserSettingsDocument();
}

// Text over the size limit gives an empty list, which Apply treats as no stored order.
std::vector<int> vqNewsColumnOrder::Parse(const std::string& text) {
    std::vector<int> ids;
    if (text.size() > kLargestStoredBytes)
        return ids;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        int id = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        // The whole piece has to be a number: "7a" stops early, " 7" does not start with a digit,
        // and a value too large for int reports an error; all three are skipped.
        auto [stop, error] = std::from_chars(first, last, id);
        if (first != last && error == std::errc() && stop == last)
            ids.push_back(id);
        // MakeText ends with a comma, so after the last id start equals the size and the loop
        // ends.
        start = end + 1;
    }
    return ids;
}

std::string vqNewsColumnOrder::MakeText(const std::vector<int>& columnIds) {
    std::string text;
    for (int id : columnIds)
        text += std::to_string(id) + ",";
    return text;
}

// With columns 5, 7, 9 and stored "9,5,9,4," the result is 2, 0, 1: the second 9 is already
// placed, 4 names no column, and 7 follows as unplaced.
std::vector<size_t> vqNewsColumnOrder::Apply(const std::vector<vqNewsColumn>& columns,
                                             const std::string& stored) {
    std::vector<size_t> order;
    std::vector<bool> placed(columns.size(), false);
    for (int id : Parse(stored)) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].columnid == id) {
                if (!placed[i]) {
                    placed[i] = true;
                    order.push_back(i);
                }
                break;
            }
        }
    }
    for (size_t i = 0; i < columns.size(); ++i)
        if (!placed[i])
            order.push_back(i);
    return order;
}
