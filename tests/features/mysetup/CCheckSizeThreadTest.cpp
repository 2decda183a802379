/*
 * Pins down the arithmetic behind the storage page: the size text, the folder walk and the disk
 * shares. The walk runs on a real temporary folder that the fixture makes before each test and
 * removes after it, with byte counts chosen so that a wrong total shows which file was missed or
 * added. The disk figures are plain numbers passed in, so these results do not depend on the
 * machine's disk.
 */
#include "features/mysetup/storage/CCheckSizeThread.h"
#include "features/mysetup/storage/FormatSizeKB.h"
#include "features/mysetup/storage/vqMySetupClearScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The unit is chosen before rounding: 1048575 KB is still below the GB limit, and 1023.999 MB
// prints as 1024.0MB. 5368709120 does not fit in 32 bits.
TEST(FormatSizeKB, PicksTheUnitByTheSize) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0.0KB"},          {1023, "1023.0KB"},       {1024, "1.0MB"},
        {1536, "1.5MB"},       {1048575, "1024.0MB"},    {1048576, "1.0GB"},
        {5368709120, "5120.0GB"},  // five terabytes stay positive
    };
    for (const auto& [kilobytes, text] : cases)
        EXPECT_EQ(text, FormatSizeKB(kilobytes)) << kilobytes;
}

class FolderSize : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vq-size-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& relative, size_t bytes) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test measures it.
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    }
    fs::path root;
};

// 100 + 20 + 3 + 4 = 127; the 5000 bytes under .cache would stand out at once. From sub the sum is
// 20 + 3 = 23.
TEST_F(FolderSize, CountsFilesBelowTheFolderButNotHiddenFolders) {
    write("a.bin", 100);
    write("sub/b.bin", 20);
    write("sub/deeper/c.bin", 3);
    write(".hidden.bin", 4);  // a hidden file counts
    write(".cache/d.bin", 5000);
    EXPECT_EQ(127u, CCheckSizeThread::GetFolderSize(root.string()));
    EXPECT_EQ(127u, CCheckSizeThread::GetFolderSize(root.string() + "/")) << "a trailing separator";
    EXPECT_EQ(23u, CCheckSizeThread::GetFolderSize((root / "sub").string()));
}

TEST_F(FolderSize, NeverFollowsLinksNorCountsAFileTwice) {
    write("a.bin", 100);
    // If followed, this link would lead the walk over the whole disk, and the next one back into
    // its own start.
    fs::create_directory_symlink("/", root / "to-root");
    fs::create_directory_symlink(root, root / "loop");
    fs::create_symlink(root / "a.bin", root / "link.bin");
    // Both names share one inode, so the total stays 100, not 200.
    fs::create_hard_link(root / "a.bin", root / "hard.bin");
    EXPECT_EQ(100u, CCheckSizeThread::GetFolderSize(root.string()));
    EXPECT_EQ(0u, CCheckSizeThread::GetFolderSize((root / "loop").string())) << "the folder itself a link";
}

TEST_F(FolderSize, NoFolderCountsNothingAndAStopEndsTheWalk) {
    write("a.bin", 100);
    EXPECT_EQ(0u, CCheckSizeThread::GetFolderSize((root / "missing").string()));
    EXPECT_EQ(0u, CCheckSizeThread::GetFolderSize((root / "a.bin").string()));
    // A callback that answers true at once leaves even a.bin uncounted.
    EXPECT_EQ(0u, CCheckSizeThread::GetFolderSize(root.string(), [] { return true; }));
}

TEST(DiskUsage, DifferencesNeverGoBelowZero) {
    struct Case {
        uint64_t total, free, app;
        // total - free - app, held at zero: 1000 - 300 - 200 = 500, while 1000 - 300 - 900 would
        // wrap round in unsigned arithmetic.
        uint64_t other;
    } const cases[] = {
        {1000, 300, 200, 500},
        {1000, 300, 900, 0},  // the folder counts more than the disk's used space
        {1000, 1200, 0, 0},   // free read after the disk emptied
        {0, 0, 200, 0},       // the disk could not be asked
    };
    for (const Case& c : cases) {
        // The cache size, 7, is handed through and does not lower the other share.
        const vqDiskUsage usage = CCheckSizeThread::MakeUsage(c.total, c.free, c.app, 7);
        EXPECT_EQ(c.other, usage.other) << c.total << " " << c.free << " " << c.app;
        EXPECT_EQ(c.app, usage.app);
        EXPECT_EQ(7u, usage.cache);
    }
}

// The share added to the app is taken from the free space: the app rises by 950,000 to 1,000,000
// and free falls from 59,950,000 to 59,000,000, so the parts still add up to the total.
TEST(DiskUsage, AClientFolderTooSmallToSeeIsDrawnAsOnePercent) {
    struct Case {
        uint64_t app, free;
        uint64_t drawnApp, drawnFree;
    } const cases[] = {
        {50'000, 59'950'000, 1'000'000, 59'000'000},          // 0.05 percent of the disk
        {20'000'000, 40'000'000, 20'000'000, 40'000'000},     // a fifth stays as measured
    };
    for (const Case& c : cases) {
        vqDiskUsage usage;
        usage.total = 100'000'000;
        usage.other = 40'000'000;
        usage.app = c.app;
        usage.free = c.free;
        const vqDiskUsage drawn = vqMySetupClearScene::ChartUsage(usage);
        EXPECT_EQ(c.drawnApp, drawn.app) << c.app;
        EXPECT_EQ(c.drawnFree, drawn.free) << c.app;
        EXPECT_EQ(usage.other, drawn.other);
    }
}

}  // namespace
