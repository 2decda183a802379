#pragma once

#include <string>
#include <vector>

class vqJson;

// A score table as content carries it: a header row whose non-empty cells start column groups (empty
// cells add columns to the group before them), an optional second header row naming those columns, and
// the rows, whose first cell is the number that decides who may see the row.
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
    // The indexes of the rows the reader may see, in row order.
    std::vector<int> VisibleRows(const Reader& reader) const;
    // The first cell as a whole number that fits an int; 0 for anything else.
    static int RowNumber(const std::vector<std::string>& row);
    // The texts of the row for each column, in column order, matched from the end backwards: a longer row
    // loses its first cells, a shorter one leaves the first columns empty.
    std::vector<std::string> CellsByColumn(int row) const;

    int columnCount = 0;
    std::vector<Group> groups;
    std::vector<std::vector<std::string>> rows;
};
