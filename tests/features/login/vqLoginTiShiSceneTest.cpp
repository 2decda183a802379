/*
 * Shows the consent screen in its first-run and registration modes and checks what each button
 * changes. The fixture launches the program, resets the stored version and pushes the screen;
 * tests then tap widgets by name and look at the settings, the caller's flag, and whether the
 * screen or the program has ended. Agreement buttons are followed through a recording scene
 * service, which collects the opened pages and documents instead of showing them. The last test
 * checks the document paths without a screen.
 */
#include "features/login/signin/vqLoginTiShiScene.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "features/login/vqAgreementPages.h"
#include "engine/core/CCDirector.h"
#include "testing/RecordingSceneServices.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Consent : public vqtest::SideScreenFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launch()); }

    void show(bool firstRunMode, int* flag) {
        // The version is stored by the consent only: start from an older one.
        app.SetFirstRunInSystem(true);
        ASSERT_NO_FATAL_FAILURE(push(vqLoginTiShiScene::scene(firstRunMode, flag)));
        screen = static_cast<vqLoginTiShiScene*>(harness.director().getRunningScene()->getUserData());
        ASSERT_NE(screen, nullptr);
    }
    // The default of -1 keeps an absent entry apart from a stored 0, which is the state before
    // consent.
    int storedVersion() { return readSettings()->getInt("firstruninsystem", -1); }

    vqtest::RecordingSceneServices pages;
    vqtest::ScopedService<vqSceneServices> pagesRegistered{pages};
    vqLoginTiShiScene* screen = nullptr;
};

TEST_F(Consent, FirstRunAgreementStoresTheVersionAndClosesTheScreen) {
    ASSERT_NO_FATAL_FAILURE(show(true, nullptr));
    // Checked before the tap, so that the version found afterwards must have been written by the
    // agreement.
    ASSERT_EQ(storedVersion(), 0);
    tap(screen->GetWidget(nullptr, "tongy"));
    EXPECT_EQ(storedVersion(), app.GetClientVersion());
    EXPECT_FALSE(app.IsFirstRunInSystem());
    EXPECT_FALSE(isShown());
    EXPECT_FALSE(harness.director().hasEnded());
}

TEST_F(Consent, FirstRunRefusalQuitsWithoutConsentAndTheBackKeyIsNoAnswer) {
    ASSERT_NO_FATAL_FAILURE(show(true, nullptr));
    // The back key comes first, while the screen is still open; the refusal after it ends the
    // program.
    harness.backKey();
    harness.step();
    EXPECT_TRUE(isShown()) << "the back key neither agrees nor refuses";
    tap(screen->GetWidget(nullptr, "jujue"));
    EXPECT_TRUE(harness.director().hasEnded());
    EXPECT_EQ(storedVersion(), 0) << "a refusal is never taken as consent";
}

TEST_F(Consent, RegistrationModeSetsTheFlagOnAgreementAndOnlyClosesOnRefusal) {
    // One flag serves both rounds: the refusal must leave it at 0, and the agreement on a second
    // screen then sets it to 1.
    int flag = 0;
    ASSERT_NO_FATAL_FAILURE(show(false, &flag));
    tap(screen->GetWidget(nullptr, "jujue"));
    EXPECT_FALSE(isShown());
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(harness.director().hasEnded()) << "refusing before registration keeps the program";

    ASSERT_NO_FATAL_FAILURE(show(false, &flag));
    tap(screen->GetWidget(nullptr, "tongy"));
    EXPECT_FALSE(isShown());
    EXPECT_EQ(flag, 1);
    // Agreement here is remembered under its own entry, apart from the first-run version, which
    // stays at 0.
    EXPECT_EQ(readSettings()->getInt("Register_Show_LoginTiShi", -1), 0);
    EXPECT_EQ(storedVersion(), 0) << "agreeing before registration is not the first-run consent";
}

TEST_F(Consent, EachAgreementButtonOpensItsPublicPage) {
    struct Case {
        const char* button;
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"xiey", "userservice_x.html", "用户服务协议"},
        {"xiey_0", "userprivacy_x.html", "用户隐私保护政策"},
        {"xiey_0_0", "children.html", "学生隐私保护协议"},
        {"xiey_0_0_1", "schooluser.html", "学校服务及隐私保护协议"},
    };
    ASSERT_NO_FATAL_FAILURE(show(true, nullptr));
    for (const Case& c : cases) {
        // Cleared for each button, so a size of one proves that this tap opened exactly one page.
        pages.pages.clear();
        tap(screen->GetWidget(nullptr, c.button));
        ASSERT_EQ(pages.pages.size(), 1u) << c.button;
        EXPECT_EQ(pages.pages[0].path, c.path);
        EXPECT_EQ(pages.pages[0].title, c.title);
    }
    EXPECT_TRUE(isShown()) << "reading an agreement is no answer";
}

// The parent program opens the documents themselves, without a framing page or title.
TEST_F(Consent, TheParentProgramOpensTheDocumentsThemselves) {
    // Set before the screen is shown and in force until the test ends, so both building the screen
    // and the taps run under the parent edition.
    const vqEdition::ScopedForTest parent(Edition::Parent);
    const struct {
        const char* button;
        const char* path;
    } cases[] = {{"xiey", "userservice.html"},
                 {"xiey_0", "userprivacy.html"},
                 {"xiey_0_0", "children.html"},
                 {"xiey_0_0_1", "schooluser.html"}};
    ASSERT_NO_FATAL_FAILURE(show(true, nullptr));
    for (const auto& c : cases) {
        pages.documents.clear();
        tap(screen->GetWidget(nullptr, c.button));
        // The whole list is compared, so a second document opened by the same tap would fail too.
        EXPECT_EQ(pages.documents, std::vector<std::string>{c.path}) << c.button;
    }
    EXPECT_TRUE(pages.pages.empty());
}

// Only the market named exactly takes the documents' variants.
TEST(AgreementPages, TheParentPathFollowsTheMarketExactly) {
    // A capital first letter or a trailing space is enough to miss the market and get the plain
    // path, as an empty market does.
    const struct {
        const char* document;
        const char* market;
        const char* path;
    } cases[] = {
        {"userservice", "", "userservice.html"},      {"userservice", "huawei", "userservice_l.html"},
        {"children", "huawei", "children_l.html"},    {"userprivacy", "Huawei", "userprivacy.html"},
        {"schooluser", "huawei ", "schooluser.html"}, {"schooluser", "other", "schooluser.html"}};
    for (const auto& c : cases)
        EXPECT_EQ(vqAgreementPages::ParentPath(c.document, c.market), c.path)
            << c.document << " " << c.market;
}

}  // namespace
