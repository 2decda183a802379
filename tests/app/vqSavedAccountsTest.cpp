#include "app/accounts/vqSavedAccounts.h"

#include "engine/core/CCUserDefault.h"
#include "testing/FakeProtection.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vqtest::FakeProtection;

class SavedAccountsTest : public vqtest::TempHomeTest {
protected:
    void save(const std::string& name, const std::string& password, int userId, const std::string& external = "") {
        ASSERT_TRUE(accounts.SaveAccount(name.c_str(), ("nick " + name).c_str(), password.c_str(), external.c_str(),
                                         userId));
    }
    std::vector<std::string> names() {
        std::vector<std::string> result;
        for (int slot = 0; slot < vqSavedAccounts::kSlotCount; ++slot)
            result.push_back(accounts.GetSavedUserName(slot));
        return result;
    }
    std::string storeFile() {
        std::ifstream in(store.filePath());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    cocos2d::CCUserDefault store{(home.root() / "UserDefault.xml").string()};
    FakeProtection protector;
    vqSavedAccounts accounts{&store, &protector};
};

TEST_F(SavedAccountsTest, SixLoginsKeepTheNewestFiveMostRecentFirst) {
    for (int i = 1; i <= 6; ++i)
        save("user" + std::to_string(i), "pw" + std::to_string(i), 100 + i);
    EXPECT_EQ(names(), (std::vector<std::string>{"user6", "user5", "user4", "user3", "user2"}));
    for (int slot = 0; slot < vqSavedAccounts::kSlotCount; ++slot) {
        EXPECT_EQ(accounts.GetSavedPassword(slot), "pw" + std::to_string(6 - slot));
        EXPECT_EQ(accounts.GetSavedUserId(slot), 106 - slot);
        EXPECT_EQ(accounts.GetSavedNickName(slot), "nick user" + std::to_string(6 - slot));
    }
}

TEST_F(SavedAccountsTest, LoginAgainMovesTheAccountToTheFrontAndKeepsTheRestInOrder) {
    for (int i = 1; i <= 5; ++i)
        save("user" + std::to_string(i), "pw" + std::to_string(i), i);
    accounts.SetSavePwd(1, false);  // user4
    save("USER2", "new", 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"USER2", "user5", "user4", "user3", "user1"}));
    EXPECT_EQ(accounts.GetSavedPassword(0), "new");
    EXPECT_FALSE(accounts.GetSavePwd(2)) << "an account's remember flag moves with it";
    EXPECT_TRUE(accounts.GetSavePwd(3));
    EXPECT_EQ(accounts.GetSavedUserId(2), 4);
    EXPECT_EQ(accounts.GetSavedUserId(4), 1);
}

TEST_F(SavedAccountsTest, EmptyPasswordKeepsTheRememberedPasswordAndExternalId) {
    save("alice", "secret", 1, "ext-1");
    save("bob", "pw", 2);
    save("Alice", "", 1, "other");
    EXPECT_EQ(accounts.GetSavedUserName(0), "Alice");
    EXPECT_EQ(accounts.GetSavedPassword(0), "secret");
    EXPECT_EQ(accounts.GetSavedExternalId(0), "ext-1");
    EXPECT_EQ(storeFile().find("secret"), std::string::npos) << "the password is never stored readable";
}

TEST_F(SavedAccountsTest, RefusedPasswordsChangeNothing) {
    save("alice", "secret", 1);
    EXPECT_FALSE(accounts.SaveAccount("bob", "b", std::string(101, 'x').c_str(), "", 2));
    protector.unavailable = true;
    EXPECT_FALSE(accounts.SaveAccount("carol", "c", "pw", "", 3));
    EXPECT_EQ(names(), (std::vector<std::string>{"alice", "", "", "", ""}));
    EXPECT_EQ(accounts.GetSavedPassword(0), "secret");
}

TEST_F(SavedAccountsTest, ForgettingClearsOnlyThatAccountsPassword) {
    save("alice", "pa", 1, "ext-a");
    save("bob", "pb", 2);
    save("carol", "pc", 3);
    std::string external;
    EXPECT_TRUE(accounts.ForgetSavedPassword("BOB", &external));
    EXPECT_EQ(names(), (std::vector<std::string>{"carol", "bob", "alice", "", ""}));
    EXPECT_EQ(accounts.GetSavedPassword(0), "pc");
    EXPECT_EQ(accounts.GetSavedPassword(1), "");
    EXPECT_EQ(accounts.GetSavedPassword(2), "pa");
    EXPECT_EQ(external, "");
}

TEST_F(SavedAccountsTest, StoredPasswordTextsThatAreNotOursReadAsEmpty) {
    save("alice", "pa", 1);
    const char* stored[] = {"", "ABC", "zz", "4142", "0G"};
    for (const char* text : stored) {
        store.setStringForKey("Pass0", text);
        EXPECT_EQ(accounts.GetSavedPassword(0), "") << text;
    }
    EXPECT_EQ(accounts.GetSavedUserName(7), "");
    EXPECT_TRUE(accounts.GetSavePwd(7));
}

}  // namespace
