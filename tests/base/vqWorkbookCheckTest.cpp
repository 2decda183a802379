/*
 * Runs vqWorkbookCheck::Check over a table of real files in a temporary home and compares each
 * verdict. The path leads to the bytes while the name is passed separately, and both count: the
 * extension has to fit the content. The size cases start from accepted content, so only their
 * length can change the verdict.
 */
#include "base/vqWorkbookCheck.h"

#include "testing/SpreadsheetFiles.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The signature is followed by zeros up to 512 bytes. That is enough to be accepted as .xls, so
// the check does not need readable sheets inside.
const std::string kCompoundFile = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
const std::string kPicture = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(64, 'x');

// Picked files are checked before any upload: only real workbooks of their kind and size pass.
TEST(WorkbookCheck, OnlyWorkbooksOfTheirKindAndSizePass) {
    vqtest::TempHome home;
    const std::filesystem::path folder = home.root();
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned.
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    std::filesystem::create_directories(folder / "folder.xlsx");
    const std::string huge = write("huge.xls", kCompoundFile);
    // Growing a file keeps its first bytes and fills the rest with zeros. This size, 2147483648,
    // is one more than a signed 32-bit integer holds.
    std::filesystem::resize_file(huge, 2ull * 1024 * 1024 * 1024);
    const std::string largest = write("largest.xls", kCompoundFile);
    std::filesystem::resize_file(largest, vqWorkbookCheck::kMaxBytes);
    const std::string over = write("over.xls", kCompoundFile);
    std::filesystem::resize_file(over, vqWorkbookCheck::kMaxBytes + 1);
    // "Scores.XLSX" shows that the extension's case does not matter, "swapped.xls" that a good
    // .xlsx is refused under the other extension, and "noext" that good content without an
    // extension is refused. The limit is inclusive: kMaxBytes passes, one byte more is too large.
    const struct {
        std::string path;
        std::string name;
        vqWorkbookCheck::Verdict verdict;
    } files[] = {
        {write("scores.xlsx", vqtest::XlsxOfRows({{"No", "Name"}, {"1", "Ada"}})), "Scores.XLSX",
         vqWorkbookCheck::kAccepted},
        {write("scores.xls", kCompoundFile), "scores.xls", vqWorkbookCheck::kAccepted},
        {write("scores.csv", "No,Name\n1,Ada\n"), "scores.csv", vqWorkbookCheck::kNotAWorkbook},
        {write("empty.xls", ""), "empty.xls", vqWorkbookCheck::kNotAWorkbook},
        {(folder / "folder.xlsx").string(), "folder.xlsx", vqWorkbookCheck::kNotAWorkbook},
        {(folder / "missing.xls").string(), "missing.xls", vqWorkbookCheck::kNotAWorkbook},
        {write("picture.xls", kPicture), "picture.xls", vqWorkbookCheck::kNotAWorkbook},
        {write("picture.xlsx", kPicture), "picture.xlsx", vqWorkbookCheck::kNotAWorkbook},
        {write("other.xlsx", vqtest::StoredZip({{"word/document.xml", "<w/>"}})), "other.xlsx",
         vqWorkbookCheck::kNotAWorkbook},
        {write("swapped.xls", vqtest::XlsxOfRows({{"No"}})), "swapped.xls", vqWorkbookCheck::kNotAWorkbook},
        {huge, "huge.xls", vqWorkbookCheck::kTooLarge},
        {largest, "largest.xls", vqWorkbookCheck::kAccepted},
        {over, "over.xls", vqWorkbookCheck::kTooLarge},
        {write("noext", kCompoundFile), "noext", vqWorkbookCheck::kNotAWorkbook},
    };
    for (const auto& file : files)
        EXPECT_EQ(vqWorkbookCheck::Check(file.path, file.name), file.verdict) << file.name;
}

}  // namespace
