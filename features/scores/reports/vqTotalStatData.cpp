/*
 * Merges the replies of five forms into one table, with a record per row key and a value list per
 * group. AddFormReply reorders each row's values, then stores them as the group's totals or in the
 * record that RecordOf finds or makes. When the reply has rows but no summary, SumGroup computes
 * the totals. Csv prints the merged result and lets Fit pad or cut each list, so stored lists may
 * have other lengths than the header. The records and recordIndex change together, because the
 * index holds positions in the vector.
 */
#include "features/scores/reports/vqTotalStatData.h"

#include "base/vqCsvField.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kSummaryRow = 1;
constexpr int kClass = 2;
constexpr int kSchool = 4;
constexpr int kCity = 102;
constexpr int kCounty = 103;
// At most this many values of a row are read.
constexpr size_t kMaxValues = 100;

// The key's number, or nothing for a text that is not one.
bool KeyOf(const std::string& text, int64_t* key) {
    // A 64-bit number has at most 19 digits, and those that still overflow are caught by errno
    // below. Text after the number, as in "12a", also fails the check of end.
    if (text.empty() || text.size() > 19)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    *key = value;
    return true;
}

// Reads the leading integer for the sums: "12.5" counts as 12, while an empty text, "-" or an
// overflowing number counts as 0.
int64_t NumberOf(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != text.c_str() ? value : 0;
}

std::vector<std::string> ValuesOf(vqJson* row) {
    std::vector<std::string> values;
    std::vector<vqJsonNode*>* fields = row->getArray("fields");
    // Starts at 1 because field 0 is the row's name, which AddFormReply reads itself. A null field
    // still adds an empty text, so that later values keep their positions.
    for (size_t i = 1; fields && i < fields->size() && values.size() < kMaxValues; ++i) {
        vqJsonNode* field = (*fields)[i];
        if (!field)
            values.emplace_back();
        else if (field->kind == vqJsonNode::kString)
            values.emplace_back(field->text ? field->text : "");
        else
            values.push_back(field->toString());
    }
    return values;
}

void AppendField(const std::string& text, std::string* out) {
    out->append(vqCsvField::Of(text));
    out->push_back(',');
}

}  // namespace

int vqTotalStatData::GroupOf(int form) {
    switch (form) {
        case 11:
            return 0;
        case 1166:
            return 3;
        case 1033:
            return 4;
        case 1036:
            return 5;
        case 1032:
            return 8;
        default:
            return -1;
    }
}

std::vector<std::string> vqTotalStatData::Reorder(int form, int rowLevel, bool ownSchoolRows,
                                                  std::vector<std::string> v) {
    switch (form) {
        case 11:
            // The rules below index fixed positions, so a list of another length is passed through
            // untouched.
            if (v.size() != 5)
                return v;
            // Tested before the swap further down, which would also match a county row. The first
            // value is dropped and the last two change places: a, b, c, d, e becomes b, c, e, d.
            if ((ownSchoolRows && rowLevel == kCounty) || rowLevel == kSchool)
                return {v[1], v[2], v[4], v[3]};
            // A class row keeps two of the five values, the third and then the first.
            if (rowLevel == kClass)
                return {v[2], v[0]};
            // All five stay here and just the last two change places: a, b, c, d, e becomes a, b,
            // c, e, d.
            if (rowLevel == kCity || rowLevel == kCounty)
                std::swap(v[3], v[4]);
            return v;
        case 1166:
            return v.size() == 4 ? std::vector<std::string>{v[0], v[3]} : v;
        case 1033:
        case 1032:
            if (v.size() == 2)
                std::swap(v[0], v[1]);
            return v;
        case 1036:
            if (v.size() == 3)
                std::swap(v[1], v[2]);
            return v;
        default:
            return v;
    }
}

std::vector<std::string> vqTotalStatData::Fit(const std::vector<std::string>* values, size_t columns) {
    // With 3 columns the list {"5"} becomes "5", "0", "0". A value that is present but empty stays
    // empty, and a null list gives zeros throughout.
    std::vector<std::string> shown(columns, "0");
    for (size_t i = 0; values && i < columns && i < values->size(); ++i)
        shown[i] = (*values)[i];
    return shown;
}

// Finds or makes the record of a key; the name of the first reply that brought the key stays. The
// reference points into the vector, so it must not be kept past the next call, which may move the
// records.
vqTotalStatRow& vqTotalStatData::RecordOf(int64_t key, const std::string& text) {
    auto found = recordIndex.find(key);
    if (found != recordIndex.end())
        return records[found->second];
    // Taken before the push, when the size equals the position the new record will get.
    recordIndex[key] = records.size();
    records.push_back({key, text, {}});
    return records.back();
}

void vqTotalStatData::AddFormReply(int form, vqJson* reply, int rowLevel, bool ownSchoolRows, size_t columns,
                                   const std::function<bool(int64_t)>& isKnown) {
    // An unlisted form gives -1, which leaves rows null, so the reply changes nothing.
    const int group = GroupOf(form);
    std::vector<vqJsonNode*>* rows = reply && group >= 0 ? reply->getArray("rows") : nullptr;
    bool summary = false;
    bool anyValues = false;
    for (vqJsonNode* node : rows ? *rows : std::vector<vqJsonNode*>{}) {
        vqJson* row = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        std::vector<vqJsonNode*>* fields = row ? row->getArray("fields") : nullptr;
        if (!fields || fields->empty())
            continue;
        std::vector<std::string> values = Reorder(form, rowLevel, ownSchoolRows, ValuesOf(row));
        // Handled before the key is read, since a summary needs none. Its values have been
        // reordered like those of the other rows, so totals and rows share the same columns. Of
        // several summaries the last one stays.
        if (row->getInt("row_type", 0) == kSummaryRow) {
            totals[group] = std::move(values);
            summary = true;
            continue;
        }
        // The key may come under either name; "class_key" counts only when "row_key" is empty.
        std::string keyText = row->getString("row_key", "");
        if (keyText.empty())
            keyText = row->getString("class_key", "");
        int64_t key = 0;
        // Rows without a numeric key or with one the caller does not know are left out, and so add
        // nothing to the sums either.
        if (!KeyOf(keyText, &key) || !isKnown(key))
            continue;
        vqJsonNode* name = (*fields)[0];
        RecordOf(key, name && name->kind == vqJsonNode::kString && name->text ? name->text : "")
            .values[group] = std::move(values);
        anyValues = true;
    }
    // With neither a summary nor a usable row the group's totals stay as they were.
    if (!summary && anyValues)
        SumGroup(group, columns);
}

// Adds up the group over the stored records, not just the rows of the last reply. With 2 columns,
// {"3", "x"} and {"4"} give "7" and "0".
void vqTotalStatData::SumGroup(int group, size_t columns) {
    std::vector<int64_t> sums(columns, 0);
    for (const vqTotalStatRow& row : records) {
        auto values = row.values.find(group);
        if (values == row.values.end())
            continue;
        // A row adds only at the positions it has.
        for (size_t i = 0; i < columns && i < values->second.size(); ++i)
            sums[i] += NumberOf(values->second[i]);
    }
    std::vector<std::string>& line = totals[group];
    line.clear();
    for (int64_t sum : sums)
        line.push_back(std::to_string(sum));
}

void vqTotalStatData::ClearValues() {
    // The index goes with the records, as its positions would otherwise point past the emptied
    // vector.
    records.clear();
    recordIndex.clear();
    totals.clear();
}

std::string vqTotalStatData::NameOf(const vqTotalStatRow& row) const {
    auto named = rowNames.find(row.key);
    // An empty listed name does not hide the name from the reply.
    return named != rowNames.end() && !named->second.empty() ? named->second : row.text;
}

std::string vqTotalStatData::Csv(const std::string& title, const std::string& firstCaption,
                                 const vqTotalStatGroups& groups, const std::string& totalCaption) const {
    std::string out = vqCsvField::kByteOrderMark;
    out += vqCsvField::Of(title) + "\r\n";
    AppendField(firstCaption, &out);
    for (const auto& [group, header] : groups) {
        out += vqCsvField::Of(header->caption);
        // One comma per sub-column puts the caption over the first of them and leaves the others
        // blank: with 3 sub-captions it is followed by ",,,".
        out.append(header->subCaptions.size(), ',');
    }
    // The comma after the line break is the empty first cell, which keeps the sub-captions clear
    // of the name column.
    out += "\r\n,";
    for (const auto& [group, header] : groups)
        for (const std::string& caption : header->subCaptions)
            AppendField(caption, &out);
    out += "\r\n";
    AppendField(totalCaption, &out);
    for (const auto& [group, header] : groups) {
        auto line = totals.find(group);
        // A group without totals still prints a "0" for each sub-column, so the columns of later
        // groups do not shift.
        for (const std::string& value :
             Fit(line != totals.end() ? &line->second : nullptr, header->subCaptions.size()))
            AppendField(value, &out);
    }
    out += "\r\n";
    for (const vqTotalStatRow& row : records) {
        AppendField(NameOf(row), &out);
        for (const auto& [group, header] : groups) {
            auto values = row.values.find(group);
            for (const std::string& value :
                 Fit(values != row.values.end() ? &values->second : nullptr, header->subCaptions.size()))
                AppendField(value, &out);
        }
        out += "\r\n";
    }
    return out;
}
