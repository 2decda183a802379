#include "features/classtools/CRedFlowerReasons.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "testing/AppTestFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Numbered(const char* prefix, int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i)
        texts.push_back(prefix + std::to_string(i));
    return texts;
}

std::string Quoted(const std::vector<std::string>& texts) {
    std::string json;
    for (const std::string& text : texts)
        json += (json.empty() ? "\"" : ",\"") + text + "\"";
    return "[" + json + "]";
}

class RedFlowerReasons : public vqtest::AppTestFixture {
protected:
    void start(const std::string& redflower) {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"})" +
                      (redflower.empty() ? std::string() : ",\"redflower\":" + redflower) + "}");
        std::string tables = R"({"RscStrings":{},"MsgStrings":{)";
        for (int i = 1; i <= 10; ++i) {
            tables += (i > 1 ? "," : "") + std::string("\"mygift_msg") + std::to_string(i) + "\":\"good " +
                      std::to_string(i) + "\",\"mygift_negmsg" + std::to_string(i) + "\":\"bad " + std::to_string(i) +
                      "\"";
        }
        installTextTables((tables + "}}").c_str());
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
    // The next case's "redflower" member in the running document.
    void replaceReasons(const std::string& redflower) {
        vqJson* settings = vqApp::GetShareSettings();
        ASSERT_NE(settings, nullptr);
        settings->remove("redflower", true);
        ASSERT_TRUE(settings->parse(("{\"redflower\":" + redflower + "}").c_str()));
        ASSERT_TRUE(vqApp::SaveShareSettings());
    }
    // The list as the file holds it now.
    std::vector<std::string> stored(const char* key) {
        std::vector<std::string> texts;
        std::unique_ptr<vqJson> settings = readSettings();
        vqJson* object = settings ? settings->getObject("redflower", false) : nullptr;
        if (const std::vector<vqJsonNode*>* list = object ? object->getArray(key) : nullptr) {
            for (vqJsonNode* node : *list)
                texts.emplace_back(node->text ? node->text : "?");
        }
        return texts;
    }

    vqtest::TestAppBase app;
};

TEST_F(RedFlowerReasons, AnEmptyStoreShowsTheTenDefaultsOfItsSignAndWritesThem) {
    start("");
    EXPECT_EQ(CRedFlowerReasons::ReadForDisplay(3), Numbered("good ", 10));
    EXPECT_EQ(stored("reasonlist"), Numbered("good ", 10));
    EXPECT_TRUE(stored("neg_reasonlist").empty());
    EXPECT_EQ(CRedFlowerReasons::ReadForDisplay(0), Numbered("bad ", 10)) << "a count of 0 takes flowers away";
    EXPECT_EQ(stored("neg_reasonlist"), Numbered("bad ", 10));
}

TEST_F(RedFlowerReasons, DamagedStoresKeepTheirTextsOnly) {
    struct Case {
        std::string redflower;
        std::vector<std::string> shown;
    } cases[] = {
        {R"("not an object")", Numbered("good ", 10)},
        {R"({"reasonlist":"not a list"})", Numbered("good ", 10)},
        {R"({"reasonlist":[1,"kept",null,{"a":1},"also kept"]})", {"kept", "also kept"}},
    };
    start("");
    for (const Case& c : cases) {
        replaceReasons(c.redflower);
        EXPECT_EQ(CRedFlowerReasons::ReadForDisplay(1), c.shown) << c.redflower;
    }
}

TEST_F(RedFlowerReasons, AUsedReasonMovesToTheFrontOfAtMostFifty) {
    const std::vector<std::string> ten = Numbered("r", 10);
    std::vector<std::string> seventhFirst = ten;
    seventhFirst.erase(seventhFirst.begin() + 6);
    seventhFirst.insert(seventhFirst.begin(), "r7");
    std::vector<std::string> fifty = Numbered("r", 50);
    std::vector<std::string> newOnFifty = fifty;
    newOnFifty.pop_back();
    newOnFifty.insert(newOnFifty.begin(), "new");
    std::vector<std::string> upperSeventh = seventhFirst;
    upperSeventh[0] = "R7";
    struct Case {
        std::vector<std::string> before;
        std::string used;
        bool written;
        std::vector<std::string> after;
    } cases[] = {
        {ten, "r1", false, ten},
        {ten, "r7", true, seventhFirst},
        {ten, "R7", true, upperSeventh},  // the same reason in other ASCII case
        {{"x", "Art"}, "aRT", true, {"aRT", "x"}},
        {fifty, "new", true, newOnFifty},
    };
    start("");
    for (const Case& c : cases) {
        replaceReasons(R"({"reasonlist":)" + Quoted(c.before) + "}");
        const auto before = std::filesystem::last_write_time(settingsFile());
        EXPECT_EQ(CRedFlowerReasons::MoveReasonToTop(c.used, 5), c.written) << c.used;
        EXPECT_EQ(stored("reasonlist"), c.after) << c.used;
        if (!c.written) {
            EXPECT_EQ(std::filesystem::last_write_time(settingsFile()), before) << "nothing written";
        }
    }
}

TEST_F(RedFlowerReasons, StoringCutsLongListsAndReportsAFailedWrite) {
    start("");
    ASSERT_TRUE(CRedFlowerReasons::Store("neg_reasonlist", Numbered("x", 10000)));
    EXPECT_EQ(stored("neg_reasonlist"), Numbered("x", 50));
    // A folder where the file goes: the document cannot be written.
    std::filesystem::remove(settingsFile());
    std::filesystem::create_directories(settingsFile() / "blocked");
    EXPECT_FALSE(CRedFlowerReasons::Store("neg_reasonlist", {"kept in memory only"}));
}

}  // namespace
