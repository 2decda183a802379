/*
 * Runs a JSON-backed store of values kept by program and name against real files in the fixture's
 * home. The tests either fill registry.json through setValue or place raw text there with
 * writeFile, then look at what value returns or at the bytes left on disk. Reading is lenient and
 * gives nullopt for content it can't use, while writing refuses to replace such content.
 */
#include "os/AppRegistry.h"

#include "os/UserFolders.h"
#include "testing/TempHome.h"
#include "tests/os/FileMode.h"

#include <gtest/gtest.h>

namespace {

using os::AppRegistry;

class AppRegistryTest : public vqtest::TempHomeTest {};

TEST_F(AppRegistryTest, LivesInTheConfigFolder) {
    EXPECT_EQ(AppRegistry::defaultFile(), os::UserFolders::configRoot() / "registry.json");
    // Spells the folder out, because the check above would still pass if configRoot itself moved.
    EXPECT_EQ(AppRegistry::defaultFile().parent_path(), home.root() / "config" / "quillan");
}

TEST_F(AppRegistryTest, ValuesReadBackWhateverTheCaseOfTheNames) {
    AppRegistry registry;
    EXPECT_EQ(registry.value("vqclasstool", "Version"), std::nullopt) << "no file yet";
    std::string error;
    ASSERT_TRUE(registry.setValue("VQClassTool", "Version", "12", &error)) << error;
    ASSERT_TRUE(registry.setValue("vqclasstool", "Path", "/opt/vq/class tool", &error)) << error;
    ASSERT_TRUE(registry.setValue("other", "version", "3", &error)) << error;
    // Same program and name as the first write in another case, so 13 has to replace 12, not sit
    // beside it as a second entry.
    ASSERT_TRUE(registry.setValue("vqClassTool", "VERSION", "13", &error)) << error;

    struct Case {
        const char* program;
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"vqclasstool", "Version", "13"},
        {"VQCLASSTOOL", "version", "13"},
        {"VqClassTool", "path", "/opt/vq/class tool"},
        {"other", "Version", "3"},
        {"other", "Path", std::nullopt},
        {"unknown", "Version", std::nullopt},
    };
    // A new object has no members filled by the writes above, so the values have to come from what
    // was stored.
    AppRegistry reread;
    for (const Case& c : cases) {
        EXPECT_EQ(reread.value(c.program, c.name), c.expected) << c.program << " " << c.name;
    }
    EXPECT_EQ(ostest::modeOf(AppRegistry::defaultFile()), 0600u);
}

TEST_F(AppRegistryTest, ReadsFilesWrittenByInstallers) {
    struct Case {
        const char* file;
        std::optional<std::string> version;
    };
    // A whole number and a string both read as "7". A boolean, a fraction, a wrong type at any
    // level, a cut-off document and an empty file all count as no value.
    const Case cases[] = {
        {R"({"programs":{"tool":{"Version":7,"Path":"/opt/tool"}}})", "7"},
        {R"({"programs":{"tool":{"Version":"7"}}})", "7"},
        {R"({"programs":{"tool":{"Version":true}}})", std::nullopt},
        {R"({"programs":{"tool":{"Version":1.5}}})", std::nullopt},
        {R"({"programs":{"tool":"not an object"}})", std::nullopt},
        {R"({"programs":[]})", std::nullopt},
        {R"([1,2])", std::nullopt},
        {R"({"programs":{"tool":{"Version":"7")", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        home.writeFile("config/quillan/registry.json", c.file);
        EXPECT_EQ(AppRegistry().value("tool", "Version"), c.version) << c.file;
    }
}

TEST_F(AppRegistryTest, DamagedFileIsNeverOverwritten) {
    // Three reasons to refuse: JSON that breaks off, a program entry that is a number, and
    // well-formed JSON with 2 << 20 = 2097152 bytes of padding, which is turned down for its size.
    for (const std::string& damaged :
         {std::string(R"({"programs":{"tool":{"Version":"7")"), std::string(R"({"programs":{"tool":5}})"),
          std::string(R"({"padding":")") + std::string(2 << 20, 'x') + "\"}"}) {
        home.writeFile("config/quillan/registry.json", damaged);
        std::string error;
        EXPECT_FALSE(AppRegistry().setValue("tool", "Version", "8", &error));
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        EXPECT_EQ(home.readFile("config/quillan/registry.json"), damaged);
    }
}

}  // namespace
