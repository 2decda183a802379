/*
 * Drives the book mall's share and link helpers while recorders take the place of the platform and
 * the shell. A test installs the texts it needs, calls a helper, and then compares the returned
 * code, the dialog box and what the recorders noted. The recorders stay registered as services for
 * the whole life of the fixture, so the helpers reach them without being handed anything.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "app/public/vqUriOrigin.h"
#include "features/bookmall/common/vqBookMallLinks.h"
#include "features/bookmall/common/vqBookMallShare.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bookmall_test::BookMallFixture;

class BookMallShare : public BookMallFixture {
protected:
    // A recorder is declared before the ScopedService that refers to it. Members are destroyed in
    // reverse order, so the registration ends while its recorder still exists.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

TEST_F(BookMallShare, OnlyAPositiveAnswerCountsAsShared) {
    installTextTables(R"({"RscStrings":{"bookmall_share_des_single":"a book"},"MsgStrings":{
        "sharescene_tiptxt_wxnosupport":"not offered","sharescene_tiptxt_wxnoinstalled":"not installed"}})");
    struct Case {
        int answer;
        int result;
        const char* box;
    };
    // An answer of 0 is reported as -2 and shares its text, so a caller can test for a positive
    // result alone.
    const Case cases[] = {{0, -2, "not offered"}, {-2, -2, "not offered"}, {-1, -1, "not installed"}, {1, 1, ""}};
    for (const Case& c : cases) {
        platform.messengerAnswer = c.answer;
        // The boxes pile up over the cases, so a box counts only if the list grew. Without this,
        // answer 1 would read the "not installed" left by the case before it.
        const size_t boxes = dialogs.boxes.size();
        EXPECT_EQ(vqBookMallShareToMessenger("The small fox", "/tmp/poster.png", 1), c.result) << c.answer;
        EXPECT_EQ(dialogs.boxes.size() > boxes ? dialogs.boxes.back().text : std::string(), c.box) << c.answer;
    }
    ASSERT_FALSE(platform.messengerShares.empty());
    EXPECT_EQ(platform.messengerShares.back(), "1 1 The small fox | a book | /tmp/poster.png");
}

TEST_F(BookMallShare, LinksRunOnlyAsAMessageWouldAndTheRulesTitleIsEncoded) {
    installTextTables(R"({"RscStrings":{"bookmall_kj_rule":"Rules & tips"}})");
    vqBookMallOpenBargainRules();
    ASSERT_EQ(shell.uris.size(), 1u);
    // The title is form-encoded: a space becomes + and the ampersand %26, which keeps "Rules &
    // tips" from starting a new parameter.
    EXPECT_EQ(shell.uris.back(), "vqshell://blog?id=873877&showflag=4&scenetitle=Rules+%26+tips");
    const std::pair<const char*, bool> links[] = {
        {"vqshell://bookstore?bookid=3&action=detail", true}, {"https://books.example/a", true},
        {"HTTP://books.example/a", true},
        {"file:///etc/passwd", false},
        {"vqstudent://lobby?action=login", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& [link, runs] : links) {
        const size_t before = shell.uris.size();
        vqBookMallRunContentLink(link);
        EXPECT_EQ(shell.uris.size() > before, runs) << link;
        if (shell.uris.size() > before) {
            EXPECT_EQ(shell.uriOrigins.back(), vqUriOrigin::Message) << link;
        }
    }
}

}  // namespace
