#pragma once

#include <map>
#include <string>
#include <vector>

class vqJson;

// What the server's check of an uploaded score sheet returned: the sheet's table as the server read it
// (the header row first) and the error texts by row (0 the sheet as a whole, 1 the first data row). The
// client never reads the workbook itself; this is the only view of its cells. Bounded: at most kMaxRows
// rows of kMaxColumns cells are kept (cut() tells that more came) and a row's text at most kMaxErrorBytes.
class vqScoreCheckResult {
public:
    static constexpr int kTable = 1;
    static constexpr int kRowError = 2;
    static constexpr size_t kMaxRows = 5000;
    static constexpr size_t kMaxColumns = 200;
    static constexpr size_t kMaxErrorBytes = 4000;

    // Every item of the result's "error" array, in order; nothing for a result without one.
    void Read(vqJson* result);
    // One item's "ex_msg": a table (type 1), a row's errors (type 2); another type is skipped. A text that is
    // not a JSON object is an error of the sheet: the result could not be read.
    void ReadItem(const char* exMsg);

    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }
    bool hasTable() const { return !m_rows.empty(); }
    // The rows under the header.
    int dataRows() const { return m_rows.empty() ? 0 : static_cast<int>(m_rows.size()) - 1; }
    bool cut() const { return m_cut; }
    const std::map<int, std::string>& rowErrors() const { return m_rowErrors; }

private:
    void ReadTable(vqJson* table);
    void ReadRowError(vqJson* item);
    void AddError(int row, const std::string& text);

    std::vector<std::vector<std::string>> m_rows;
    std::map<int, std::string> m_rowErrors;
    bool m_cut = false;
};
