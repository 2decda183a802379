/*
 * Checks that temporary cards survive in a small text file, one card and student to a line. Each
 * test starts with an empty folder of its own, and Write puts raw text there to try Load on lines
 * that Save did not produce.
 */
#include "features/classroom/keypad/CSunvoteExamStatus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SunvoteExamStatusTest : public ::testing::Test {
protected:
    SunvoteExamStatusTest() {
        folder = ::testing::TempDir() + "exam-status-" + std::to_string(::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~SunvoteExamStatusTest() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before Load reads it.
        std::ofstream(folder + "/" + CSunvoteExamStatus::kFileName) << text;
    }
    std::string folder;
};

TEST_F(SunvoteExamStatusTest, TheTemporaryCardsComeBackAsSaved) {
    const std::map<std::string, int> cards{{"T1", 101}, {"A77", 2017}};
    ASSERT_TRUE(CSunvoteExamStatus::Save(folder, cards));
    EXPECT_EQ(CSunvoteExamStatus::Load(folder), cards);
    // Saving again replaces the file whole; no temporary file stays behind.
    ASSERT_TRUE(CSunvoteExamStatus::Save(folder, {{"T9", 5}}));
    EXPECT_EQ(CSunvoteExamStatus::Load(folder), (std::map<std::string, int>{{"T9", 5}}));
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + CSunvoteExamStatus::kFileName + ".tmp"));
    // Save does not create a missing folder but returns false.
    EXPECT_FALSE(CSunvoteExamStatus::Save(folder + "/missing", cards));
}

TEST_F(SunvoteExamStatusTest, LinesThatDoNotHoldACardAndAStudentAreSkipped) {
    // T1 and T7 remain, the last one without a line break. Overlong lines and cards, missing or
    // non-numeric students, ids of 0 or less and a third field each drop their own line and leave
    // the next intact.
    Write("T1 101\n" + std::string(300, 'x') + " 7\n" + "T2\n" + "T3 abc\n" + "T4 0\n" + "T5 -3\n" +
          "T6 6 extra\n" + std::string(65, 'y') + " 8\n" + "T7 7");
    EXPECT_EQ(CSunvoteExamStatus::Load(folder), (std::map<std::string, int>{{"T1", 101}, {"T7", 7}}));
    // A missing file reads as no cards, not as an error.
    EXPECT_TRUE(CSunvoteExamStatus::Load(folder + "/missing").empty());
}

}  // namespace
