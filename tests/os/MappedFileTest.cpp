#include "os/MappedFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace {

class MappedFileTest : public ::testing::Test {
protected:
    MappedFileTest() {
        folder = std::filesystem::temp_directory_path() / ("mapped-file-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~MappedFileTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(MappedFileTest, TheFileIsSetToTheMappedSizeWhateverItHeld) {
    constexpr std::size_t kSize = 0x10000;
    struct {
        const char* name;
        std::size_t before;  // 0: no file
        bool created;
    } const cases[] = {
        {"new", 0, true}, {"short", 10, false}, {"empty", 1, false}, {"long", 3 * kSize, false}};
    for (const auto& c : cases) {
        const std::filesystem::path path = folder / c.name;
        if (c.before > 0)
            std::ofstream(path, std::ios::binary) << std::string(c.before == 1 ? 0 : c.before, 'a');
        os::MappedFile file;
        bool created = false;
        std::string error;
        ASSERT_TRUE(file.open(path.string(), kSize, &created, &error)) << c.name << ": " << error;
        EXPECT_EQ(created, c.created) << c.name;
        EXPECT_EQ(std::filesystem::file_size(path), kSize) << c.name;
        // The whole view can be read and cleared.
        EXPECT_EQ(file.data()[kSize - 1], c.before > kSize ? 'a' : 0) << c.name;
        std::fill(file.data(), file.data() + kSize, 0);
        EXPECT_TRUE(file.flush(kSize)) << c.name;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        if (c.created) {
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
        }
    }
}

TEST_F(MappedFileTest, WritesReachTheFile) {
    const std::filesystem::path path = folder / "cache";
    {
        os::MappedFile file;
        bool created = false;
        std::string error;
        ASSERT_TRUE(file.open(path.string(), 16, &created, &error)) << error;
        std::memcpy(file.data(), "kept", 5);
        file.flush(5);
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(16, '\0');
    in.read(text.data(), 16);
    EXPECT_STREQ(text.c_str(), "kept");
}

TEST_F(MappedFileTest, AFolderInThePlaceOfTheFileIsRefused) {
    os::MappedFile file;
    bool created = false;
    std::string error;
    EXPECT_FALSE(file.open(folder.string(), 16, &created, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(file.data(), nullptr);
}

}  // namespace
