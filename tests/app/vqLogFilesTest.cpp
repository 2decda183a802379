/*
 * Checks the log writer with a clock and a console that the tests control. Text is written to a
 * raw or a net log, stays buffered until Flush finds the file idle long enough, and is moved to a
 * file named after the time by Archive. Moving the clock by hand takes the place of waiting.
 */
#include "app/logs/vqLogFiles.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds a time from local calendar values. The C structure counts years from 1900 and months from
// 0, so 2023 and 3 become 123 and 2; a tm_isdst of -1 lets mktime work out daylight saving itself.
time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return mktime(&parts);
}

class LogFilesTest : public vqtest::TempHomeTest {
protected:
    std::string folder() { return (home.root() / "tmp" / "login").string(); }
    std::string read(const char* name) { return home.readFile(std::string("tmp/login/") + name); }
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no fixed order, so they are sorted before being
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    time_t now = localTime(2023, 3, 28, 9, 5, 7);
    std::vector<size_t> echoed;
    // The callbacks use now and echoed. As the last member, the log writer is destroyed first,
    // while both still exist.
    vqLogFiles logs{[this] { return folder(); }, [this] { return now; },
                    [this](const char*, size_t length) { echoed.push_back(length); }};
};

TEST_F(LogFilesTest, NewFilesStartWithTheByteOrderMarkAndLongLinesAreWrittenWhole) {
    std::string line(10000, 'x');
    // A length of 0 means that the text runs up to its terminating null, so all 10000 characters
    // are written.
    logs.Write(vqLogFiles::kRaw, line.c_str(), 0);
    logs.Write(vqLogFiles::kNet, "net", 3);
    now += 5;
    logs.Flush();
    EXPECT_EQ(read("socketraw.txt"), "\xEF\xBB\xBF" + line);
    EXPECT_EQ(read("netlog.txt"), "\xEF\xBB\xBFnet");
    // The file gets the whole line, but the console is handed no more than kEchoBytes of it.
    EXPECT_EQ(echoed, (std::vector<size_t>{vqLogFiles::kEchoBytes, 3}));
}

TEST_F(LogFilesTest, AFileIsFlushedOnlyAfterMoreThanFourIdleSeconds) {
    logs.Write(vqLogFiles::kRaw, "first", 0);
    // Exactly four idle seconds are not enough; the fifth one lets the flush through. Until then
    // even the byte order mark is missing from the file.
    now += 4;
    logs.Flush();
    EXPECT_EQ(read("socketraw.txt"), "") << "still within the burst";
    now += 1;
    logs.Flush();
    EXPECT_EQ(read("socketraw.txt"),
              "\xEF\xBB\xBF"
              "first");
}

TEST_F(LogFilesTest, ArchiveCopiesEachFileUnderTheTimeAndRemovesIt) {
    logs.Write(vqLogFiles::kRaw, "raw line", 0);
    logs.Write(vqLogFiles::kNet, "net line", 0);
    logs.Archive();
    // The numbers in the name are not padded, so 09:05:07 appears as 9-5-7. The list has no other
    // names, which shows that the two source files are gone.
    EXPECT_EQ(files(), (std::vector<std::string>{"netlogSocket2023-3-28 9-5-7.log.txt",
                                                 "socketSocket2023-3-28 9-5-7.log.txt"}));
    EXPECT_EQ(read("socketSocket2023-3-28 9-5-7.log.txt"),
              "\xEF\xBB\xBF"
              "raw line");
    now += 60;
    logs.Write(vqLogFiles::kRaw, "again", 0);
    now += 5;
    logs.Flush();
    EXPECT_EQ(read("socketraw.txt"),
              "\xEF\xBB\xBF"
              "again");
}

TEST_F(LogFilesTest, ALogLeftByACrashedRunIsKeptBeforeANewOneStarts) {
    home.writeFile("tmp/login/socketraw.txt",
                   "\xEF\xBB\xBF"
                   "before the crash");
    logs.Write(vqLogFiles::kRaw, "after", 0);
    // The old text is already complete here without a flush, because it is moved aside before the
    // first new line is written.
    EXPECT_EQ(read("socketSocket2023-3-28 9-5-7.log.txt"),
              "\xEF\xBB\xBF"
              "before the crash");
}

TEST_F(LogFilesTest, WithoutALoginFolderNothingIsWrittenAnywhere) {
    std::vector<std::string> console;
    // Joining an empty folder with a file name would give "/socketraw.txt", a path in the root.
    vqLogFiles noFolder{[] { return std::string(); }, [this] { return now; },
                        [&](const char* text, size_t length) { console.emplace_back(text, length); }};
    noFolder.Write(vqLogFiles::kRaw, "lost", 0);
    noFolder.Write(vqLogFiles::kNet, "lost", 0);
    // The single bar evaluates both sides, so both files are removed even if the first one
    // existed.
    bool written = std::filesystem::remove("/socketraw.txt") | std::filesystem::remove("/netlog.txt");
    EXPECT_FALSE(written) << "a log landed in the filesystem's root";
    ASSERT_EQ(console.size(), 2u);
    // Searching backwards from position 0 can match at the start only, which makes this a prefix
    // test.
    EXPECT_EQ(console[0].rfind("can not create file", 0), 0u);
}

}  // namespace
