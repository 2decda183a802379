/*
 * Builds small spreadsheet archives in memory and checks which rows
 * DemoSpreadsheet::FirstSheetRows reads from them. Its numbers are the columns kept and the most
 * rows allowed; it returns either the rows or nothing along with an error text. The tests cover
 * how cells find their column, how the first sheet is found and which files are refused.
 */
#include "tools/demo-server/DemoSpreadsheet.h"

#include "testing/SpreadsheetFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using demo::DemoSpreadsheet;
using Rows = DemoSpreadsheet::Rows;

// Wraps row markup in the least a worksheet needs, so that a case shows only its cells.
std::string Sheet(const std::string& rows) {
    return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

// A file with the sheet as its first and only worksheet and the shared strings, when given.
std::string FileWith(const std::string& sheet, const std::string& shared = "") {
    // There is no workbook part, so files built here also show that the sheet is found without
    // one.
    vqtest::ZipParts parts{{"xl/worksheets/sheet1.xml", sheet}};
    if (!shared.empty())
        parts.emplace_back("xl/sharedStrings.xml", "<sst>" + shared + "</sst>");
    return vqtest::StoredZip(parts);
}

// Rows come back filled up to the three kept columns, hence the empty third text after "Name" and
// "Gender". Shared strings count from 0: index 1 joins the runs "Xiao" and "hong", index 0 is
// "Wang". A cell without a reference follows the one before it, so the 4 after C1 falls in the
// fourth column and is dropped.
TEST(DemoSpreadsheet, ReadsTheCellsOfTheFirstSheetByColumn) {
    struct Case {
        const char* what;
        std::string file;
        Rows rows;
    };
    const Case cases[] = {
        {"inline texts, as the template writes them",
         vqtest::XlsxOfRows({{"Name", "Gender"}, {"Li & Co", "2", "13912345678"}}),
         {{"Name", "Gender", ""}, {"Li & Co", "2", "13912345678"}}},
        {"shared strings, rich runs and numbers",
         FileWith(Sheet(R"(<row><c r="A1" t="s"><v>1</v></c><c r="B1"><v>13912345678</v></c>)"
                        R"(<c r="C1" t="s"><v>0</v></c></row>)"),
                  "<si><t>Wang</t></si><si><r><t>Xiao</t></r><r><t>hong</t></r></si>"),
         {{"Xiaohong", "13912345678", "Wang"}}},
        {"cells placed by their reference, those past the kept columns dropped",
         FileWith(Sheet(R"(<row><c r="C1" t="inlineStr"><is><t>c</t></is></c><c><v>4</v></c>)"
                        R"(<c r="AA1" t="inlineStr"><is><t>far</t></is></c></row>)")),
         {{"", "", "c"}}},
        {"blank rows left out",
         FileWith(Sheet(R"(<row><c r="A1" t="inlineStr"><is><t> </t></is></c></row><row/>)"
                        R"(<row><c r="B3"><v>7</v></c></row>)")),
         {{"", "7", ""}}},
        {"a shared string that is not there reads as empty",
         FileWith(Sheet(R"(<row><c r="A1" t="s"><v>9</v></c><c r="B1" t="s"><v>x</v></c>)"
                        R"(<c r="C1"><v>1</v></c></row>)"),
                  "<si><t>only</t></si>"),
         {{"", "", "1"}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Rows> rows = DemoSpreadsheet::FirstSheetRows(c.file, 3, 10, &error);
        // Stops here on failure, as the next line reads the value.
        ASSERT_TRUE(rows.has_value()) << c.what << ": " << error;
        EXPECT_EQ(c.rows, *rows) << c.what;
    }
}

// The workbook names rId7 first, although rId1 comes first among the relationships and points to
// sheet1.xml. Only a reader that keeps the workbook's order gets "first".
TEST(DemoSpreadsheet, FindsTheFirstSheetThroughTheWorkbook) {
    const std::string workbook =
        R"(<workbook xmlns:r="r"><sheets><sheet r:id="rId7"/><sheet r:id="rId1"/></sheets></workbook>)";
    // Builds the same archive around a different target for rId7. Each sheet holds its own word,
    // so the cell that is read tells which sheet was chosen.
    auto file = [&](const std::string& target) {
        return vqtest::StoredZip({
            {"xl/workbook.xml", workbook},
            {"xl/_rels/workbook.xml.rels",
             R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/>)"
             R"(<Relationship Id="rId7" Target=")" +
                 target + R"("/></Relationships>)"},
            {"xl/worksheets/sheet1.xml", Sheet(R"(<row><c><v>second</v></c></row>)")},
            {"xl/worksheets/pupils.xml", Sheet(R"(<row><c><v>first</v></c></row>)")},
            {"pupils.xml", Sheet(R"(<row><c><v>outside</v></c></row>)")},
        });
    };
    // A target is relative to the xl folder or, with a leading slash, to the archive's root. The
    // last one would reach the pupils.xml beside that folder and read "outside".
    const std::pair<std::string, std::string> cases[] = {
        {"worksheets/pupils.xml", "first"},
        {"/xl/worksheets/pupils.xml", "first"},
        // A target leading out of the workbook's folder is not followed.
        {"../pupils.xml", "second"},
    };
    for (const auto& [target, cell] : cases) {
        std::string error;
        const std::optional<Rows> rows = DemoSpreadsheet::FirstSheetRows(file(target), 1, 10, &error);
        ASSERT_TRUE(rows.has_value()) << target << ": " << error;
        EXPECT_EQ((Rows{{cell}}), *rows) << target;
    }
}

// The limit is 2 rows in each refused case, which only the last one, with 3, is meant to exceed.
// The cut archive loses its end, where a zip file keeps its directory.
TEST(DemoSpreadsheet, FilesThatCannotBeReadOrHoldTooManyRowsAreRefused) {
    const std::string threeRows = Sheet(
        "<row><c><v>1</v></c></row><row><c><v>2</v></c></row>"
        "<row><c><v>3</v></c></row>");
    const std::string archive = FileWith(threeRows);
    const std::pair<const char*, std::string> cases[] = {
        {"not a zip archive", "Name,Gender\nLi,1\n"},
        {"an archive without a sheet", vqtest::StoredZip({{"word/document.xml", "<document/>"}})},
        {"a sheet that is no XML", FileWith("<worksheet><sheetData><row>")},
        {"a cut archive", archive.substr(0, archive.size() / 2)},
        {"more rows than allowed", archive},
    };
    for (const auto& [what, file] : cases) {
        std::string error;
        EXPECT_FALSE(DemoSpreadsheet::FirstSheetRows(file, 1, 2, &error).has_value()) << what;
        // A refusal must also say why.
        EXPECT_FALSE(error.empty()) << what;
    }
    std::string error;
    // The same archive passes with a limit of 3, so the limit itself is still allowed.
    EXPECT_TRUE(DemoSpreadsheet::FirstSheetRows(archive, 1, 3, &error).has_value()) << "exactly as many rows";
}

}  // namespace
