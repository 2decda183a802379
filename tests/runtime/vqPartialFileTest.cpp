#include "runtime/vqPartialFile.h"

#include "testing/TempHome.h"
#include "tests/base/CompressFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

vqPartialHeader serverState() {
    vqPartialHeader header;
    header.contentLength = (int64_t{3} << 30) + 10;  // past 2 GiB
    header.originalLength = 100;
    header.lastModified = 1790000000;
    header.eTag = "\"abc\"";
    return header;
}

TEST(PartialFile, KeepsItsDataOnlyForTheSameServerState) {
    vqtest::TempHome home;
    std::string path = (home.root() / "cachefile" / "k.par").string();
    {
        vqPartialFile file;
        ASSERT_TRUE(file.Open(path, serverState()));
        ASSERT_TRUE(file.Append("hello", 5));
        ASSERT_TRUE(file.Append(" world", 6));
    }
    struct Case {
        const char* name;
        void (*change)(vqPartialHeader*);
        int64_t kept;
    };
    const Case cases[] = {
        {"same", [](vqPartialHeader*) {}, 11},
        {"etag", [](vqPartialHeader* h) { h->eTag = "\"abd\""; }, 0},
        {"modified", [](vqPartialHeader* h) { h->lastModified += 1; }, 0},
        {"length", [](vqPartialHeader* h) { h->contentLength += 1; }, 0},
    };
    for (const Case& c : cases) {
        vqPartialHeader expected = serverState();
        c.change(&expected);
        vqPartialFile file;
        ASSERT_TRUE(file.Open(path, expected)) << c.name;
        EXPECT_EQ(c.kept, file.Downloaded()) << c.name;
        file.Close();
        // Put the original back for the next case.
        vqPartialFile again;
        ASSERT_TRUE(again.Open(path, serverState()));
        if (again.Downloaded() == 0) {
            ASSERT_TRUE(again.Append("hello world", 11));
        }
    }
}

TEST(PartialFile, NeverGrowsPastTheAnnouncedLengthAndSavesWhole) {
    vqtest::TempHome home;
    vqPartialHeader header;
    header.contentLength = 4;
    header.eTag = "t";
    vqPartialFile file;
    ASSERT_TRUE(file.Open((home.root() / "p.par").string(), header));
    ASSERT_TRUE(file.Append("abc", 3));
    EXPECT_FALSE(file.Append("de", 2));
    ASSERT_TRUE(file.Append("d", 1));
    std::string target = (home.root() / "out" / "file.bin").string();
    ASSERT_TRUE(file.SaveTo(target));
    EXPECT_EQ("abcd", home.readFile("out/file.bin"));
}

// The header trails the data: after a crash the file may hold bytes past its count, which are written over.
TEST(PartialFile, BytesPastTheCountAreWrittenOver) {
    vqtest::TempHome home;
    std::string path = (home.root() / "k.par").string();
    vqPartialHeader header;
    header.contentLength = 6;
    header.eTag = "e";
    {
        vqPartialFile file;
        ASSERT_TRUE(file.Open(path, header));
        ASSERT_TRUE(file.Append("abc", 3));
    }
    std::ofstream(path, std::ios::binary | std::ios::app) << "XY";
    // Moving would keep the bytes past the count: the data is copied instead.
    {
        vqPartialFile longer;
        ASSERT_TRUE(longer.Open(path, header));
        ASSERT_TRUE(longer.MoveTo((home.root() / "three.bin").string()));
        EXPECT_EQ("abc", home.readFile("three.bin"));
    }
    vqPartialFile file;
    ASSERT_TRUE(file.Open(path, header));
    EXPECT_EQ(3, file.Downloaded());
    ASSERT_TRUE(file.Append("def", 3));
    ASSERT_TRUE(file.SaveTo((home.root() / "out.bin").string()));
    EXPECT_EQ("abcdef", home.readFile("out.bin"));
}

// A finished download becomes its target without a copy, and leaves nothing behind; a gzip one is inflated.
TEST(PartialFile, MovingAFinishedDownloadLeavesNoPartialFile) {
    vqtest::TempHome home;
    struct Case {
        const char* name;
        bool gzip;
    };
    for (const Case c : {Case{"plain", false}, Case{"gzip", true}}) {
        std::string path = (home.root() / "cachefile" / (std::string(c.name) + ".par")).string();
        std::string data = c.gzip ? fixture::compress("file text", true) : "file text";
        vqPartialHeader header;
        header.contentLength = static_cast<int64_t>(data.size());
        header.eTag = "e";
        vqPartialFile file;
        ASSERT_TRUE(file.Open(path, header));
        file.Header().gzip = c.gzip;
        ASSERT_TRUE(file.Append(data.data(), static_cast<int64_t>(data.size())));
        std::string target = (home.root() / "out" / c.name).string();
        ASSERT_TRUE(file.MoveTo(target)) << c.name;
        file.Remove();
        EXPECT_EQ("file text", home.readFile(std::string("out/") + c.name)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path + ".head")) << c.name;
    }
}

// The encoding comes only with the GET's answer: a gzip file finished before a crash is still inflated
// when a later run, which only asked HEAD, saves it.
TEST(PartialFile, GzipDataFinishedBeforeACrashIsInflatedWhenSaved) {
    vqtest::TempHome home;
    std::string path = (home.root() / "k.par").string();
    std::string packed = fixture::compress("the whole picture", true);
    vqPartialHeader header;
    header.contentLength = static_cast<int64_t>(packed.size());
    header.eTag = "e";
    {
        vqPartialFile file;
        ASSERT_TRUE(file.Open(path, header));
        file.Header().gzip = true;
        ASSERT_TRUE(file.Append(packed.data(), static_cast<int64_t>(packed.size())));
    }
    vqPartialFile file;
    ASSERT_TRUE(file.Open(path, header));
    ASSERT_EQ(header.contentLength, file.Downloaded());
    ASSERT_TRUE(file.SaveTo((home.root() / "out.bin").string()));
    EXPECT_EQ("the whole picture", home.readFile("out.bin"));
}

}  // namespace
