#include "os/KeyFileProtection.h"

#include "os/UserFolders.h"
#include "testing/TempHome.h"
#include "tests/os/FileMode.h"

#include <gtest/gtest.h>

namespace {

using os::KeyFileProtection;
using ostest::modeOf;

class KeyFileProtectionTest : public vqtest::TempHomeTest {};

TEST_F(KeyFileProtectionTest, ProtectedTextsReadBackThroughTheSameUsersKeyOnly) {
    const std::string texts[] = {"", "secret", std::string(100, 'p'), std::string("a\0b\xff", 4), "密码"};
    KeyFileProtection protection;
    for (const std::string& text : texts) {
        std::optional<std::string> sealed = protection.protect(text);
        ASSERT_TRUE(sealed) << protection.lastError();
        if (!text.empty()) {
            EXPECT_EQ(sealed->find(text), std::string::npos) << "stored in the clear";
        }
        EXPECT_EQ(KeyFileProtection().unprotect(*sealed), text) << "a later start reads it back";
        EXPECT_EQ(KeyFileProtection(home.root() / "other.key").unprotect(*sealed), std::nullopt);
    }
    EXPECT_NE(protection.protect("same"), protection.protect("same")) << "each text gets its own nonce";

    const auto key = KeyFileProtection::defaultKeyFile();
    EXPECT_EQ(key.parent_path(), os::UserFolders::configRoot());
    EXPECT_EQ(std::filesystem::file_size(key), 32u);
    EXPECT_EQ(modeOf(key), 0600u);
    EXPECT_EQ(modeOf(key.parent_path()), 0700u);
}

TEST_F(KeyFileProtectionTest, ChangedOrForeignTextsAreRefused) {
    KeyFileProtection protection;
    const std::string sealed = protection.protect("password").value();
    std::vector<std::string> bad = {"", "4142434445", sealed.substr(0, sealed.size() - 1),
                                    sealed.substr(0, 1 + 24 + 15)};
    for (size_t at : {size_t{0}, size_t{1}, size_t{30}, sealed.size() - 1}) {
        std::string changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        bad.push_back(changed);
    }
    for (const std::string& text : bad) {
        EXPECT_EQ(protection.unprotect(text), std::nullopt) << text.size();
        EXPECT_FALSE(protection.lastError().empty());
    }
}

TEST_F(KeyFileProtectionTest, ReadingNeverMakesAKey) {
    KeyFileProtection protection;
    EXPECT_EQ(protection.unprotect(std::string(1, '\1') + std::string(60, 'x')), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(KeyFileProtection::defaultKeyFile()));
}

TEST_F(KeyFileProtectionTest, DamagedKeyIsKeptAndProtectionRefused) {
    const std::string damaged = "short key";
    home.writeFile("config/quillan/secret.key", damaged);
    KeyFileProtection protection;
    EXPECT_EQ(protection.protect("password"), std::nullopt);
    EXPECT_NE(protection.lastError().find("damaged"), std::string::npos) << protection.lastError();
    EXPECT_EQ(home.readFile("config/quillan/secret.key"), damaged);
}

TEST_F(KeyFileProtectionTest, KeyOthersCouldReadIsMadePrivate) {
    const std::string sealed = KeyFileProtection().protect("password").value();
    std::filesystem::permissions(KeyFileProtection::defaultKeyFile(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    EXPECT_EQ(KeyFileProtection().unprotect(sealed), "password");
    EXPECT_EQ(modeOf(KeyFileProtection::defaultKeyFile()), 0600u);
}

}  // namespace
