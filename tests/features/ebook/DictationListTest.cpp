/*
 * Checks how a dictation word list is read from a text file and how a voice file is found for each
 * word. Both tests work on real files in a temporary folder that is made before each test and
 * removed after it.
 */
#include "base/vqFileSystem.h"
#include "features/ebook/edit/vqDictationListReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DictationList : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("vq-dictation-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // A name may contain a subfolder, but that folder must exist first. The length is passed
    // along, so text with a zero byte is written whole.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        EXPECT_TRUE(vq_write_file(path.c_str(), text.data(), static_cast<int64_t>(text.size())));
        return path;
    }
    fs::path folder;
};

TEST_F(DictationList, TheFileGivesOneWordALine) {
    // The first text splits its literal after the byte-order mark because a hex escape would
    // swallow the "c" of "cat" as another digit. The endless line keeps 1024 of its 5000
    // characters and drops the rest, so the next word is "end" and not a leftover piece. The
    // binary text states its length of 5 so that the zero byte stays in.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> words;
        bool readable;
    } cases[] = {
        {"bom and comments",
         "\xEF\xBB\xBF"
         "cat\r\n;animals\r\ndog\r\n\r\n",
         {"cat", "dog"},
         true},
        {"no newline at the end", "apple\nbanana", {"apple", "banana"}, true},
        {"byte-order mark only on the first line",
         "one\n\xEF\xBB\xBFtwo\n",
         {"one", "\xEF\xBB\xBFtwo"},
         true},
        {"endless line", std::string(5000, 'w') + "\nend\n", {std::string(1024, 'w'), "end"}, true},
        {"binary", std::string("ca\0t\n", 5), {}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        EXPECT_EQ(c.readable, vqDictationListReader::ReadWords(write("list.txt", c.text), &words)) << c.name;
        EXPECT_EQ(c.words, words) << c.name;
    }
    std::vector<std::string> words;
    EXPECT_FALSE(vqDictationListReader::ReadWords((folder / "missing.txt").string(), &words));
}

TEST_F(DictationList, AWordTakesItsMp3WhenItPlaysElseItsWmaAndNeverAFileElsewhere) {
    write("cat.mp3", "ID3");
    write("dog.mp3", "broken");
    write("dog.wma", "wma");
    write("bird.wma", "wma");
    fs::create_directories(folder / "sub");
    // This file and the hidden one exist, so an empty answer for their words means that the name
    // was refused, not that nothing was found.
    write("sub/fish.mp3", "ID3");
    write(".hidden.mp3", "ID3");
    // Stands in for the player: a length of 0 means the file doesn't play. It returns 0 for
    // dog.wma too, yet that file is still chosen, so the wma is taken without a playable length.
    const auto duration = [](const std::string& path) {
        return path.find("dog") != std::string::npos ? 0 : 900;
    };
    const std::string base = folder.string() + "/";
    const struct {
        const char* word;
        std::string voice;
    } cases[] = {
        {"cat", base + "cat.mp3"},
        {"dog", base + "dog.wma"},
        {"bird", base + "bird.wma"},
        {"cow", ""},
        {"sub/fish", ""},
        {"sub\\fish", ""},
        {".hidden", ""},
        {"../cat", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.voice, vqDictationListReader::FindVoice(folder.string(), c.word, duration)) << c.word;
}

}  // namespace
