/*
 * Runs vqReadingProgressFile against a real file in a temporary home directory. The fixture ties
 * one path to one such object; put lays down raw text without going through it and contents reads
 * the raw bytes back, so the tests can compare Write and Read with what the file holds.
 */
#include "features/homework/record/vqReadingProgressFile.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

class HomeworkProgressFile : public ::testing::Test {
protected:
    std::string contents() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // An ofstream makes no directories, so the parent comes first; the temporary stream closes at
    // the end of its statement, so the text has reached the file before the next Read.
    void put(const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }

    // Must stay first: members are initialised in this order, and path is built from home, then
    // file from path.
    vqtest::TempHome home;
    std::string path = (home.root() / "user" / "hwnotice.json").string();
    vqReadingProgressFile file{path};
};

TEST_F(HomeworkProgressFile, FirstWriteMakesAPrivateFileAndLaterOnesKeepTheOthers) {
    ASSERT_TRUE(file.Write("123", {601, 2001, 12.34}));
    EXPECT_EQ(contents(), R"({"weike":{"123":{"class_id":601,"user_id":2001,"progress":12.340000}}})");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_TRUE(file.Write("a\"b", {602, 2002, 50}));
    // Replaces the entry for 123 while another key is present; the reads below find both.
    ASSERT_TRUE(file.Write("123", {601, 2001, 99.5}));
    vqReadingProgressFile::Entry entry;
    ASSERT_TRUE(file.Read("123", &entry));
    EXPECT_EQ(entry.classId, 601);
    EXPECT_EQ(entry.userId, 2001);
    EXPECT_DOUBLE_EQ(entry.progress, 99.5);
    ASSERT_TRUE(file.Read("a\"b", &entry)) << "an id with a quote is a key like any other";
    EXPECT_EQ(entry.classId, 602);
}

TEST_F(HomeworkProgressFile, MissingBrokenOrMistypedContentReadsAsEmpty) {
    vqReadingProgressFile::Entry entry;
    EXPECT_FALSE(file.Read("123", &entry)) << "no file";
    // The texts fail at different depths, from no JSON at all to a single member missing or of the
    // wrong type.
    const char* texts[] = {
        "not json",
        "[1,2]",
        R"({"weike":[]})",
        R"({"weike":{"123":{"class_id":"601","user_id":2001,"progress":1}}})",
        R"({"weike":{"123":{"class_id":601,"progress":1}}})",
        R"({"weike":{"123":{"class_id":601,"user_id":2001,"progress":"1"}}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        put(text);
        EXPECT_FALSE(file.Read("123", &entry));
        ASSERT_TRUE(file.Write("123", {601, 2001, 1.5})) << "what cannot be read is replaced";
        ASSERT_TRUE(file.Read("123", &entry));
        EXPECT_DOUBLE_EQ(entry.progress, 1.5);
    }
}

}  // namespace
