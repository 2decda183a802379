/*
 * Feeds check results to vqScoreCheckResult and compares the table and the errors it collects.
 * RowError and Entry build error items as JSON text, and kTable is an item with a table. ReadItem
 * adds to what earlier items left, so each case starts from a new result and the order of its
 * items shows in the joined text. Read handles the error array of a whole result.
 */
#include "features/scores/upload/vqScoreCheckResult.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::string RowError(int row, const std::string& entries) {
    return R"({"err_type":2,"row_index":)" + std::to_string(row) + R"(,"col_error":[)" + entries + "]}";
}

// The text goes into the JSON as it stands, so it must hold no quotes or backslashes.
std::string Entry(int level, const std::string& text) {
    return R"({"err_level":)" + std::to_string(level) + R"(,"errinfo":")" + text + R"("})";
}

constexpr const char* kTable = R"({"err_type":1,"Rows":[["No","Name","Maths"],["1","Ada","90"],["2","Ben",88]]})";
constexpr const char* kUnreadable = "scorequery_check_unreadable";

// Items read in order: the table, the errors of a row joined with ";" across items, the sheet's errors, and
// what the result skips or counts as unreadable.
TEST(ScoreCheckResult, ItemsGiveTheTableAndTheErrorsByRow) {
    // Row 0 collects the errors of the whole sheet, and dataRows leaves out the header, so kTable
    // counts 2. Entries of level 0, an unknown err_type and a non-text errinfo add nothing. An
    // unreadable item puts its message under row 0, once per item. Row numbers outside the table,
    // such as -4 and 99, are kept as they come.
    const struct {
        std::vector<std::string> items;
        int dataRows;
        std::map<int, std::string> errors;
    } cases[] = {
        {{kTable, RowError(3, Entry(1, "A") + "," + Entry(0, "ignored") + "," + Entry(2, "B")),
          RowError(3, Entry(1, "C"))},
         2,
         {{3, "A;B;C"}}},
        {{R"({"err_type":1,"Rows":[["No","Name"]]})"}, 0, {}},
        {{kTable, RowError(0, Entry(1, "Wrong template"))}, 2, {{0, "Wrong template"}}},
        {{RowError(2, ""), RowError(2, Entry(0, "x")), R"({"err_type":7,"row_index":1})"}, 0, {}},
        {{"{", "[1,2]", "not json", ""}, 0, {{0, std::string(kUnreadable) + ";" + kUnreadable + ";" +
                                              kUnreadable + ";" + kUnreadable}}},
        {{RowError(-4, Entry(1, "below")), RowError(99, Entry(1, "beyond"))}, 0, {{-4, "below"}, {99, "beyond"}}},
        {{R"({"err_type":2,"row_index":1,"col_error":[{"err_level":1,"errinfo":5},7]})"}, 0, {}},
    };
    for (const auto& c : cases) {
        vqScoreCheckResult result;
        for (const std::string& item : c.items)
            result.ReadItem(item.c_str());
        EXPECT_EQ(result.dataRows(), c.dataRows) << c.items.front();
        EXPECT_EQ(result.rowErrors(), c.errors) << c.items.front();
    }
}

// The result's "error" array: its items' "ex_msg" texts, a non-text one unreadable; non-text cells show empty.
TEST(ScoreCheckResult, TheErrorArrayIsReadInOrder) {
    vqJson result;
    // The object given as ex_msg causes the one unreadable message under row 0; the bare 7 at the
    // end adds nothing.
    ASSERT_TRUE(result.parse(R"({"error":[{"ex_msg":"{\"err_type\":1,\"Rows\":[[\"No\"],[1,null,\"x\"]]}"},)"
                             R"({"ex_msg":{"err_type":2}},{"ex_msg":"{\"err_type\":2,\"row_index\":1,)"
                             R"(\"col_error\":[{\"err_level\":1,\"errinfo\":\"bad\"}]}"},7]})"));
    vqScoreCheckResult read;
    read.Read(&result);
    ASSERT_EQ(read.rows().size(), 2u);
    // The number and the null leave empty cells, so x stays in the third column.
    EXPECT_EQ(read.rows()[1], (std::vector<std::string>{"", "", "x"}));
    EXPECT_EQ(read.rowErrors(), (std::map<int, std::string>{{0, kUnreadable}, {1, "bad"}}));
    EXPECT_FALSE(read.cut());
}

// Huge or hostile items stay bounded: rows and cells are cut (and said to be), deep nesting is unreadable,
// a row's text is held to its limit.
TEST(ScoreCheckResult, HostileItemsStayBounded) {
    std::string rows = R"({"err_type":1,"Rows":[[)";
    for (int c = 0; c < 1000; ++c)
        rows += std::string(c ? "," : "") + "\"h\"";
    rows += "]";
    for (int r = 1; r < 6000; ++r)
        rows += R"(,["1","2"])";
    rows += "]}";
    vqScoreCheckResult result;
    result.ReadItem(rows.c_str());
    EXPECT_EQ(result.rows().size(), vqScoreCheckResult::kMaxRows);
    EXPECT_EQ(result.rows()[0].size(), vqScoreCheckResult::kMaxColumns);
    EXPECT_TRUE(result.cut());

    // 100,000 arrays are opened and none is closed: the item has to end as one unreadable message
    // instead of using up the stack.
    std::string deep(100000, '[');
    deep = "{\"a\":" + deep;
    vqScoreCheckResult nested;
    nested.ReadItem(deep.c_str());
    EXPECT_EQ(nested.rowErrors(), (std::map<int, std::string>{{0, kUnreadable}}));

    std::string entries;
    // One item carries 10,000 texts of 14 bytes, about 150,000 bytes with separators. It is read
    // twice because the limit covers the row's text across items, and the lower bound shows that
    // the text is cut rather than dropped.
    for (int i = 0; i < 10000; ++i)
        entries += std::string(i ? "," : "") + Entry(1, "too many marks");
    vqScoreCheckResult many;
    many.ReadItem(RowError(2, entries).c_str());
    many.ReadItem(RowError(2, entries).c_str());
    ASSERT_EQ(many.rowErrors().size(), 1u);
    EXPECT_LE(many.rowErrors().at(2).size(), vqScoreCheckResult::kMaxErrorBytes);
    EXPECT_GT(many.rowErrors().at(2).size(), vqScoreCheckResult::kMaxErrorBytes / 2);
}

}  // namespace
