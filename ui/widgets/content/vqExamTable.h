#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class vqJson;

// A score table as content carries it: a header row whose non-empty cells start column groups (empty
// cells add columns to the group before them), an optional second header row naming those columns, and
// the rows, whose first cell is the number that decides who may see the row. The cells of all rows are
// kept in one text, so a table of many thousand rows costs a few allocations.
class vqExamTable {
public:
    struct Group {
        std::string name;
        // One per column; the first is the header text, the rest are named by the second header row.
        std::vector<std::string> subNames;
    };
    // Who reads the table: type 1 sees nothing, type 2 only the rows of its classes, others every
    // numbered row.
    struct Reader {
        int userType = 0;
        std::vector<int> classIds;
    };

    // Reads "field" and "data"; cells that are not text count as empty, rows that are not arrays stay empty.
    void Parse(vqJson* table);
    // Larger attachment files are refused: the cells' offsets are 32 bits, and a file this size already
    // holds millions of rows.
    static constexpr size_t kLargestAttachment = 256u << 20;

    // An attachment file's text: its "attachmentlist" must hold exactly one table object. False (the table
    // unchanged) for any other text and for a text above kLargestAttachment.
    bool ReadAttachment(const char* text, size_t length);
    // The two header rows' texts (the second may be absent) make the groups.
    void SetHeader(const std::vector<std::string>& first, const std::vector<std::string>* second);

    int RowCount() const { return static_cast<int>(rowStarts.size()); }
    int CellCount(int row) const;
    // Empty outside the row.
    std::string_view Cell(int row, int cell) const;
    // The indexes of the rows the reader may see, in row order.
    std::vector<int> VisibleRows(const Reader& reader) const;
    // A first cell as a whole number that fits an int; 0 for anything else.
    static int RowNumber(std::string_view firstCell);
    // The texts of the row for each column, in column order, matched from the end backwards: a longer row
    // loses its first cells, a shorter one leaves the first columns empty.
    std::vector<std::string> CellsByColumn(int row) const;

    int columnCount = 0;
    std::vector<Group> groups;

private:
    class RowWriter;
    void ClearRows();

    std::string cellText;
    std::vector<uint32_t> cellEnds;   // where each cell's text ends in cellText
    std::vector<uint32_t> rowStarts;  // each row's first cell in cellEnds
};
