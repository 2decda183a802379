/*
 * Checks that the login token is sealed on its way to disk and opened again when the document is
 * read back. TextForDisk makes the text to be saved from a document it leaves unchanged, and
 * OpenToken works in place on the parsed text, reporting whether the token was found in clear. A
 * fake protector stands in for the platform's, and can be made unavailable to see what happens
 * when sealing fails.
 */
#include "app/accounts/vqLoginTokenSeal.h"

#include "base/vqJson.h"
#include "testing/FakeProtection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kSettings =
    R"({"version":3,"LoginUserInfo":{"uid":42,"username":"ann","logintoken":"tok-1","sign":"hi"},)"
    R"("setting":{"LoginServer":"127.0.0.1:1"}})";

std::unique_ptr<vqJson> parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

class LoginTokenSeal : public ::testing::Test {
protected:
    // The document as the next start reads it back from disk.
    std::unique_ptr<vqJson> roundTrip(const vqJson& settings, bool* tokenWasClear = nullptr) {
        std::string text;
        EXPECT_TRUE(seal.TextForDisk(settings, &text));
        // Kept so that a test can search the saved text itself for a clear token.
        onDisk = text;
        auto back = parsed(text);
        bool clear = seal.OpenToken(back.get());
        if (tokenWasClear)
            *tokenWasClear = clear;
        return back;
    }

    // The seal holds a pointer to the protector, so the protector is declared first and destroyed
    // last.
    vqtest::FakeProtection protector;
    vqLoginTokenSeal seal{&protector};
    std::string onDisk;
};

TEST_F(LoginTokenSeal, DiskTextHoldsOnlyTheSealedTokenAndEveryOtherMemberAsItWas) {
    auto settings = parsed(kSettings);
    bool clear = false;
    auto back = roundTrip(*settings, &clear);
    EXPECT_EQ(onDisk.find("tok-1"), std::string::npos) << onDisk;
    // The clear member stays in the file as an empty text; it is not removed.
    EXPECT_NE(onDisk.find(R"("logintoken":"")"), std::string::npos) << onDisk;
    EXPECT_FALSE(clear);
    EXPECT_STREQ(back->getChildString("LoginUserInfo", "logintoken", ""), "tok-1");
    // Opening removes the sealed member again. Without that, the comparison of the two texts below
    // would fail.
    EXPECT_EQ(back->getObject("LoginUserInfo", false)->findNode("logintoken_sealed", false), nullptr);
    std::string before, after;
    settings->toString(&before);
    back->toString(&after);
    EXPECT_EQ(after, before);
    // The document in memory keeps its token in clear.
    EXPECT_STREQ(settings->getChildString("LoginUserInfo", "logintoken", ""), "tok-1");
}

TEST_F(LoginTokenSeal, ClearTokenOfAnOlderFileIsReadAndAskedToBeSealed) {
    auto settings = parsed(kSettings);
    // True tells the caller that the token was in clear, so the file should be saved again.
    EXPECT_TRUE(seal.OpenToken(settings.get()));
    EXPECT_STREQ(settings->getChildString("LoginUserInfo", "logintoken", ""), "tok-1");
    bool clear = true;
    roundTrip(*settings, &clear);
    EXPECT_FALSE(clear);
}

TEST_F(LoginTokenSeal, TokensThatCannotBeSealedOrOpenedAreDropped) {
    struct Case {
        const char* name;
        const char* userInfo;
        bool protectorAvailable;
    };
    // In the first case the token cannot be sealed, so it is left out of the saved text rather
    // than written in clear. In the other two the sealed text cannot be opened. The third uses
    // "tok-1" as its sealed text, so the search below also shows that the unusable text is not
    // written back.
    const Case cases[] = {
        {"protector unavailable", R"({"uid":1,"logintoken":"tok-1"})", false},
        {"sealed by another key", R"({"uid":1,"logintoken":"","logintoken_sealed":"00FF"})", true},
        {"sealed text not hex", R"({"uid":1,"logintoken":"","logintoken_sealed":"tok-1"})", true},
    };
    for (const Case& c : cases) {
        protector.unavailable = !c.protectorAvailable;
        auto settings = parsed(std::string(R"({"LoginUserInfo":)") + c.userInfo + "}");
        seal.OpenToken(settings.get());
        auto back = roundTrip(*settings);
        EXPECT_EQ(onDisk.find("tok-1"), std::string::npos) << c.name << ": " << onDisk;
        // The default "x" tells an empty token from a missing member.
        EXPECT_STREQ(back->getChildString("LoginUserInfo", "logintoken", "x"), "") << c.name;
        // Losing the token must not cost the rest of the user's data.
        EXPECT_EQ(back->getChildInt("LoginUserInfo", "uid", 0), 1) << c.name;
    }
}

TEST_F(LoginTokenSeal, DocumentsWithoutAUserAreLeftAlone) {
    for (const char* text : {R"({"version":3})", R"({"LoginUserInfo":{}})"}) {
        auto settings = parsed(text);
        // There is no token to seal, so no new save is asked for.
        EXPECT_FALSE(seal.OpenToken(settings.get())) << text;
        std::string written;
        ASSERT_TRUE(seal.TextForDisk(*settings, &written));
        std::string original;
        settings->toString(&original);
        // The saved text equals the plain output, which means no empty token members were added.
        EXPECT_EQ(written, original) << text;
    }
}

}  // namespace
