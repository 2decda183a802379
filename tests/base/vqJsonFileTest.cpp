/*
 * Saves documents to a temporary home folder and loads them back, both as real files and through
 * the file store. The file mode outlives a single test, so the fixture resets it after each one.
 */
#include "base/vqFile.h"
#include "base/vqJson.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class JsonFile : public vqtest::TempHomeTest {
protected:
    // Without the reset, mode 1 set by one test would keep later tests from finding their files on
    // disk.
    void TearDown() override { vq_set_file_mode(0); }
};

TEST_F(JsonFile, SavesTheCompactTextAndLoadsItBack) {
    const std::string path = (home.root() / "cfg" / "settings.json").string();
    vqJson json;
    json.setString("name", "值");
    json.setChildInt("net", "timeout", 30);
    ASSERT_TRUE(json.saveToFile(path.c_str()));
    EXPECT_EQ(home.readFile("cfg/settings.json"), R"({"name":"值","net":{"timeout":30}})");

    vqJson loaded;
    ASSERT_TRUE(loaded.loadFromFile(path.c_str()));
    EXPECT_EQ(loaded.getChildInt("net", "timeout", 0), 30);
    EXPECT_EQ(loaded.getPath(), path);

    loaded.setInt("extra", 1);
    // A null path reuses the one loadFromFile recorded, so this save overwrites the same file,
    // with the new member at the end.
    ASSERT_TRUE(loaded.saveToFile(nullptr));  // the remembered path
    EXPECT_EQ(home.readFile("cfg/settings.json"), R"({"name":"值","net":{"timeout":30},"extra":1})");
}

TEST_F(JsonFile, GoesThroughTheFileStore) {
    const std::string path = (home.root() / "state.json").string();
    vq_set_file_mode(1);
    vqJson json;
    json.setInt("offline", 1);
    ASSERT_TRUE(json.saveToFile(path.c_str()));
    // In mode 1 the save succeeds without creating a file at the path; the load below finds the
    // text by the same path because the mode is still set.
    EXPECT_FALSE(std::filesystem::exists(path));
    vqJson loaded;
    ASSERT_TRUE(loaded.loadFromFile(path.c_str()));
    EXPECT_EQ(loaded.getInt("offline", 0), 1);
}

TEST_F(JsonFile, BadOrMissingFilesLeaveTheDocumentAlone) {
    vqJson json;
    json.setInt("keep", 1);
    // Every failed load, whether the file is missing, cut short, empty or a folder, must return
    // false before it changes any member.
    EXPECT_FALSE(json.loadFromFile((home.root() / "missing.json").c_str()));
    EXPECT_FALSE(json.loadFromFile(home.writeFile("bad.json", "{\"a\":").c_str()));
    EXPECT_FALSE(json.loadFromFile(home.writeFile("empty.json", "").c_str()));
    EXPECT_FALSE(json.loadFromFile(home.root().c_str())) << "a folder";
    std::string text;
    json.toString(&text);
    EXPECT_EQ(text, R"({"keep":1})");

    vqJson unnamed;
    // This document was neither loaded nor saved, so there is no remembered path to fall back on.
    EXPECT_FALSE(unnamed.saveToFile(nullptr));
}

}  // namespace
