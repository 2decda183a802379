#include "platform/win/vqFileManager.h"

#include "os/FileManager.h"
#include "testing/TempHome.h"
#include "tests/os/RecordedStart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class RecordingFileManager : public os::FileManager {
public:
    bool showItems(const std::vector<std::string>& uris) override {
        asked.push_back(uris);
        return answers;
    }
    std::vector<std::vector<std::string>> asked;
    bool answers = true;
};

class FileManagerShow : public vqtest::TempHomeTest {
protected:
    RecordingFileManager fileManager;
    vqFileManager shell{fileManager, OS_TEST_HELPER};
};

TEST_F(FileManagerShow, TheFileManagerIsAskedToSelectTheFileByItsEncodedUri) {
    const std::string path = home.writeFile("docs/a b&c#新.txt", "x").string();
    ASSERT_TRUE(shell.ShowInFileManager(path));
    ASSERT_EQ(fileManager.asked.size(), 1u);
    ASSERT_EQ(fileManager.asked[0].size(), 1u);
    const std::string uri = fileManager.asked[0][0];
    EXPECT_EQ(uri.rfind("file:///", 0), 0u) << uri;
    EXPECT_NE(uri.find("/docs/a%20b%26c%23%E6%96%B0.txt"), std::string::npos) << uri;

    EXPECT_FALSE(shell.ShowInFileManager((home.root() / "missing.txt").string()));
    EXPECT_FALSE(shell.ShowInFileManager(""));
    EXPECT_EQ(fileManager.asked.size(), 1u) << "nothing to show, nothing asked";
}

TEST_F(FileManagerShow, WithoutAFileManagerTheFolderOpensAsTheOpenersOneArgument) {
    fileManager.answers = false;
    const std::string path = home.writeFile("docs/--help; rm x.txt", "x").string();
    ostest::RecordedStart recorded(home.root() / "opened.txt");
    ASSERT_TRUE(shell.ShowInFileManager(path));
    const std::vector<std::string> lines = recorded.lines(10s);
    std::vector<std::string> arguments;
    for (const std::string& line : lines) {
        if (line.rfind("arg:", 0) == 0)
            arguments.push_back(line);
    }
    EXPECT_EQ(arguments, std::vector<std::string>{"arg:" + (home.root() / "docs").string()});
}

}  // namespace
