// The shared settings file on disk: private to its user from the moment it exists, the login token sealed.
#include "app/accounts/vqLoginTokenSeal.h"
#include "os/KeyFileProtection.h"
#include "testing/AppTestFixture.h"
#include "testing/TestAppBase.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

std::atomic<bool> g_watchRenames{false};
std::mutex g_renamesMutex;
// The target of each rename and the mode its file had just before it took that name.
std::vector<std::pair<std::string, mode_t>> g_renames;

}  // namespace

// Every rename of this test program passes here first, so a test sees the mode a file had before it
// took its final name: a chmod after the rename would come too late.
extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (g_watchRenames.load()) {
        struct stat info {};
        if (::stat(from, &info) == 0) {
            std::lock_guard<std::mutex> lock(g_renamesMutex);
            g_renames.emplace_back(to, info.st_mode & 0777);
        }
    }
    return next(from, to);
}

namespace {

class ShareSettingsFile : public vqtest::AppTestFixture {
protected:
    ShareSettingsFile() {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1"},)"
                      R"("LoginUserInfo":{"uid":42,"user_role":1,"username":"ann","logintoken":""}})");
    }

    std::string settingsText() {
        std::ifstream in(settingsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(ShareSettingsFile, IsPrivateBeforeItTakesItsNameAndNeverHoldsTheClearToken) {
    vqtest::TestAppBase app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    app.GetShareSettings()->setChildString("LoginUserInfo", "logintoken", "tok-9");
    // A readable old file and a permissive umask change nothing.
    ASSERT_EQ(::chmod(settingsFile().c_str(), 0644), 0);
    const mode_t umaskBefore = ::umask(0);
    g_renames.clear();
    g_watchRenames = true;
    const bool saved = app.SaveShareSettings();
    g_watchRenames = false;
    ::umask(umaskBefore);
    ASSERT_TRUE(saved);

    std::vector<mode_t> modes;
    for (const auto& [target, mode] : g_renames) {
        if (target == settingsFile().string())
            modes.push_back(mode);
    }
    EXPECT_EQ(modes, std::vector<mode_t>{0600});
    struct stat info {};
    ASSERT_EQ(::stat(settingsFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string text = settingsText();
    EXPECT_EQ(text.find("tok-9"), std::string::npos) << text;
    auto back = readSettings();
    os::KeyFileProtection protector;
    vqLoginTokenSeal(&protector).OpenToken(back.get());
    EXPECT_STREQ(back->getChildString("LoginUserInfo", "logintoken", ""), "tok-9");
    EXPECT_EQ(back->getChildInt("LoginUserInfo", "uid", 0), 42);
}

}  // namespace
