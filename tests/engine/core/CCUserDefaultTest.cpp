/*
 * Checks the key and value store that is kept in an XML file. Values written through one instance
 * are read back through another on the same path, which proves that they went through the file and
 * not just through memory. Most tests build their own instances on a file in the temporary home.
 * The last two use the shared store, whose file name depends on whether an application object
 * exists.
 */
#include "engine/core/CCUserDefault.h"

#include "engine/core/CCApplication.h"
#include "engine/core/CCFileUtils.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

namespace cocos2d {
namespace {

class UserDefaultTest : public ::vqtest::TempHomeTest {
protected:
    void TearDown() override {
        // The shared store and the file utilities are process-wide, so they are dropped here and
        // the next test builds its own.
        CCUserDefault::purgeSharedUserDefault();
        CCFileUtils::purgeFileUtils();
    }
    std::string path() const { return (home.root() / "store.xml").string(); }
};

// The format must hold exactly one integer placeholder: "UserID%d" with slot 3 gives "UserID3".
// Text beyond 31 characters would be cut off by snprintf.
std::string key(const char* format, int slot) {
    char text[32];
    std::snprintf(text, sizeof text, format, slot);
    return text;
}

TEST_F(UserDefaultTest, SavedAccountsSurviveAFreshInstance) {
    {
        CCUserDefault store(path());
        for (int slot = 0; slot < 5; ++slot) {
            // The markup characters, quotes and a non-ASCII letter all have to survive being
            // written to XML and parsed again.
            store.setStringForKey(key("UserName%d", slot).c_str(), "user<" + std::to_string(slot) + ">&\"名\"");
            store.setStringForKey(key("Pass%d", slot).c_str(), slot == 2 ? "" : "0A1B2C");
            store.setIntegerForKey(key("UserID%d", slot).c_str(), 100000 + slot);
            store.setBoolForKey(key("SavePwd%d", slot).c_str(), slot % 2 == 0);
        }
        store.setDoubleForKey("ratio", 0.1 + 0.2);
        store.setFloatForKey("scale", 1.25f);
        EXPECT_TRUE(store.flush());
    }
    // The writing instance was destroyed at the end of the block above, so this one has just the
    // file to go by.
    CCUserDefault reloaded(path());
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(reloaded.getStringForKey(key("UserName%d", slot).c_str()),
                  "user<" + std::to_string(slot) + ">&\"名\"");
        // The default "absent" tells an empty string that was stored, as in slot 2, from a key
        // that was not found.
        EXPECT_EQ(reloaded.getStringForKey(key("Pass%d", slot).c_str(), "absent"), slot == 2 ? "" : "0A1B2C");
        EXPECT_EQ(reloaded.getIntegerForKey(key("UserID%d", slot).c_str()), 100000 + slot);
        // With true as the default, the odd slots pass only if their stored false was really read.
        EXPECT_EQ(reloaded.getBoolForKey(key("SavePwd%d", slot).c_str(), true), slot % 2 == 0);
    }
    // The sum is 0.30000000000000004 as a double. Exact equality holds only if the file keeps all
    // 17 significant digits.
    EXPECT_EQ(reloaded.getDoubleForKey("ratio"), 0.1 + 0.2);
    EXPECT_EQ(reloaded.getFloatForKey("scale"), 1.25f);
}

TEST_F(UserDefaultTest, MissingKeysGiveTheCallersDefault) {
    CCUserDefault store(path());
    EXPECT_EQ(store.getStringForKey("3tpID0", "none"), "none");
    EXPECT_EQ(store.getIntegerForKey("UserID0", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("SavePwd0", true));
    EXPECT_EQ(store.getDoubleForKey("x", 2.5), 2.5);
}

TEST_F(UserDefaultTest, ChangesReachTheFileWithoutFlushAndStayPrivate) {
    CCUserDefault store(path());
    store.setStringForKey("NickName0", "Ann");
    // A second instance opens the file while the first is still alive and unflushed, so the setter
    // itself must have written it.
    EXPECT_EQ(CCUserDefault(path()).getStringForKey("NickName0"), "Ann");
    struct stat st {};
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultTest, BrokenFileStartsEmptyAndIsReplacedOnWrite) {
    // In turn, XML that is cut off, text that is no XML, and well-formed XML with a different root
    // element.
    for (const char* broken : {"<userDefaultRoot><entry key=", "not xml at all", "<other/>"}) {
        SCOPED_TRACE(broken);
        home.writeFile("store.xml", broken);
        CCUserDefault store(path());
        EXPECT_EQ(store.getStringForKey("UserName0", "none"), "none");
        store.setStringForKey("UserName0", "kept");
        EXPECT_EQ(CCUserDefault(path()).getStringForKey("UserName0"), "kept");
    }
}

// The student program names its store.
class StudentApplication : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    const char* GetUserDefaultFileName() override { return "vqstudent.xml"; }
};

TEST_F(UserDefaultTest, SharedStoreWithoutAnApplicationUsesTheEngineName) {
    EXPECT_EQ(CCUserDefault::getXMLFilePath(), (home.dataRoot() / "UserDefault.xml").string());
}

TEST_F(UserDefaultTest, SharedStoreUsesTheProgramsFileNameInTheDataRoot) {
    // Constructing the application is enough to register it, and the shared store then asks it for
    // the file name.
    StudentApplication application;
    EXPECT_EQ(CCUserDefault::getXMLFilePath(), (home.dataRoot() / "vqstudent.xml").string());
    // Asking for the path does not create the file; the first write below does.
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
    CCUserDefault::sharedUserDefault()->setIntegerForKey("UserID0", 42);
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
    // Dropping the shared instance forces the next call to load from disk, so the 42 cannot come
    // from memory.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("UserID0"), 42);
}

}  // namespace
}  // namespace cocos2d
