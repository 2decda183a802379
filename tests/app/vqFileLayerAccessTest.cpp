/*
 * Checks how file prefixes and version stamps behave while the file layer runs in mode 0 and mode
 * 1. The test writes a file through the engine's own file calls, reads it back through the access
 * object, then overwrites it and compares stamps. The file mode is shared by the whole process, so
 * it is put back to 0 after each test.
 */
#include "app/start/vqFileLayerAccess.h"

#include "base/vqFile.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class FileLayerAccess : public vqtest::TempHomeTest {
protected:
    // A failed ASSERT leaves the test body early, so the mode is reset here and not just at the
    // end of the test.
    void TearDown() override { vq_set_file_mode(0); }

    static bool write(const std::string& path, const std::string& bytes) {
        VQFILE* file = vq_fopen(path.c_str(), "wb");
        if (file == nullptr)
            return false;
        const bool written = vq_fwrite(bytes.data(), 1, static_cast<int64_t>(bytes.size()), file) ==
                             static_cast<int64_t>(bytes.size());
        // The close comes first in the condition, so the file is closed even after a short write.
        return vq_fclose(file) && written;
    }
    std::string prefix(const std::string& path, std::size_t bytes) {
        std::vector<std::uint8_t> out;
        return access.readPrefix(path, bytes, out) ? std::string(out.begin(), out.end()) : "<none>";
    }

    vqFileLayerAccess access;
};

// The engine's format test reads only a file's first bytes, and a rewritten file shows a new version, on
// disk and in memory alike; folders and missing files give neither.
TEST_F(FileLayerAccess, PrefixesAndVersionsOfDiskAndMemoryFiles) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        vq_set_file_mode(mode);
        // The mode is part of the name, so the second pass cannot find the file of the first.
        const std::string path = (home.root() / ("picture" + std::to_string(mode))).string();
        ASSERT_TRUE(write(path, "GIF89a and the rest"));
        EXPECT_EQ(prefix(path, 6), "GIF89a");
        EXPECT_EQ(prefix(path, 100), "GIF89a and the rest");
        cocos2d::FileStamp before;
        ASSERT_TRUE(access.stamp(path, before));
        EXPECT_EQ(before.size, 19);
        cocos2d::FileStamp same;
        ASSERT_TRUE(access.stamp(path, same));
        EXPECT_EQ(same, before);

        // The new content has 4 bytes instead of 19, so the two writes differ in size even within
        // one clock tick.
        ASSERT_TRUE(write(path, "\x89PNG"));
        cocos2d::FileStamp after;
        ASSERT_TRUE(access.stamp(path, after));
        EXPECT_NE(after, before);

        EXPECT_EQ(prefix(path + ".missing", 6), "<none>");
        EXPECT_FALSE(access.stamp(path + ".missing", after));
    }
    vq_set_file_mode(0);
    EXPECT_EQ(prefix(home.root().string(), 6), "<none>");
    cocos2d::FileStamp folder;
    EXPECT_FALSE(access.stamp(home.root().string(), folder));
}

}  // namespace
