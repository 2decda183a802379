/*
 * Checks sending one text to many receivers and the history file that remembers it. The list
 * screen shows the file's entries, the compose screen sends through the recording chat service and
 * adds an entry, and the history class is read directly to compare the two. Screens read a file
 * written by the test, so it has to be in place before the screen is pushed. An entry is known by
 * its position in the file's list, and that number links a cell, a deletion and a repeated send.
 */
#include "features/contacts/aides/vqFriendAidesChatScene.h"
#include "features/contacts/aides/vqFriendAidesListScene.h"
#include "features/contacts/aides/vqMassSendHistory.h"

#include "app/public/vqChatServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The title is a format string: an entry with two receivers reads "2 receivers".
constexpr const char* kTexts = R"({"RscStrings":{"groupchat_list_title":"%d receivers"},
  "MsgStrings":{"error_connectfail":"No network"}})";

class GroupSend : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        // The path is asked for after sign-in and must not be empty, because the directory and
        // remove calls below work on it.
        file = vqMassSendHistory::File();
        ASSERT_FALSE(file.empty());
        // An output stream does not create missing folders, so writeHistory needs the folder made
        // beforehand. Removing the file then gives each test a start without history.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::remove(file);
        below = runScene();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a screen reads it.
    void writeHistory(const std::string& json) { std::ofstream(file) << json; }
    // Reads the history file unless another path is given. A missing file reads as an empty
    // string.
    std::string history(const std::string& path = "") {
        std::ifstream in(path.empty() ? file : path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    template <class Screen>
    Screen* running() {
        // Null also means that a different screen is running, so the caller learns both whether a
        // screen is up and of which type.
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Gives the file positions of the shown entries, which can have gaps where an element was not
    // valid.
    std::vector<int> cellEntries(vqFriendAidesListScene* screen) {
        std::vector<int> entries;
        for (const auto& [cell, index] : screen->Cells())
            entries.push_back(index);
        return entries;
    }
    // The cell number is not checked here and must be below the number of cells. It counts shown
    // cells, not positions in the file.
    std::string cellText(vqFriendAidesListScene* screen, size_t cell, const char* name) {
        auto* text = dynamic_cast<CLCText*>(screen->Cells()[cell].first->FindByName(name));
        return text ? text->text : "<none>";
    }
    void type(vqFriendAidesChatScene* compose, const char* text) { compose->Edit()->SetPlainText(text); }

    // Destruction runs in reverse: the app goes before the chat registration, and the registration
    // before the chat object it refers to.
    vqtest::FakeHttpServer server;
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::TestAppBase app;
    std::string file;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(GroupSend, TheHistoryShowsWhatIsValidOfTheFile) {
    // A valid but empty list is not the empty state: that one stands for a file that is missing,
    // cannot be parsed or has no array. In the last case 5 and "x" occupy places 1 and 2, so the
    // valid entries keep 0 and 3.
    struct Case {
        const char* what;
        const char* file;
        bool emptyState;
        std::vector<int> entries;
    } cases[] = {
        {"no file", nullptr, true, {}},
        {"not JSON", "{\"list\":[", true, {}},
        {"list not an array", R"({"list":{"a":1}})", true, {}},
        {"an empty list", R"({"list":[]})", false, {}},
        {"elements of the wrong type keep their places",
         R"({"list":[{"send_content":"a"},5,"x",{"send_content":"b","list_user":[11,"12",13]}]})",
         false,
         {0, 3}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (c.file)
            writeHistory(c.file);
        auto* screen = push<vqFriendAidesListScene>(vqFriendAidesListScene::scene());
        ASSERT_NE(screen, nullptr) << c.what;
        EXPECT_EQ(screen->IsEmptyStateShown(), c.emptyState) << c.what;
        EXPECT_EQ(cellEntries(screen), c.entries) << c.what;
        harness.director().popScene();
        harness.step();
    }
    // Only the second case has text that cannot be parsed. The loop removes the history file but
    // not this copy, so it still holds that case's text at the end.
    EXPECT_EQ(history(file + ".bad"), "{\"list\":[") << "the damaged file is kept beside";
}

TEST_F(GroupSend, ACellCountsItsReceiversAndAnEntryWithoutThemHasNone) {
    writeHistory(R"({"list":[{"send_time":"2026-12-01 08:00","send_content":"hello"},)"
                 R"({"send_content":"two","list_user":[11,12]}]})");
    auto* screen = push<vqFriendAidesListScene>(vqFriendAidesListScene::scene());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Cells().size(), 2u);
    EXPECT_EQ(cellText(screen, 0, "_Tag name_0"), "0 receivers");
    EXPECT_EQ(cellText(screen, 0, "_Tag name_0_1_2"), "hello");
    EXPECT_EQ(cellText(screen, 1, "_Tag name_0"), "2 receivers");
}

TEST_F(GroupSend, DeletingTheSecondOfThreeEntriesLeavesTheFirstAndTheThird) {
    writeHistory(R"({"list":[{"send_content":"one"},{"send_content":"two"},{"send_content":"three"}]})");
    auto* screen = push<vqFriendAidesListScene>(vqFriendAidesListScene::scene());
    ASSERT_NE(screen, nullptr);
    screen->DeleteEntry(1);
    // Positions close up after a deletion: "three" moves from 2 to 1, so a number noted earlier
    // may now mean another entry.
    EXPECT_EQ(cellEntries(screen), (std::vector<int>{0, 1}));
    EXPECT_EQ(cellText(screen, 0, "_Tag name_0_1_2"), "one");
    EXPECT_EQ(cellText(screen, 1, "_Tag name_0_1_2"), "three");
    // The file is read as well, because correct cells alone would not show that the deletion was
    // saved.
    const std::string text = history();
    EXPECT_EQ(text.find("two"), std::string::npos);
    EXPECT_LT(text.find("one"), text.find("three"));
}

TEST_F(GroupSend, ASendDeliversOnceToEachReceiverAndIsAddedToTheHistory) {
    writeHistory(R"({"list":[{"send_content":"old","list_user":[11]}]})");
    // Of the six ids, the second 11 is a duplicate, 7 is the signed-in user, and 0 and -3 are not
    // positive, which leaves 11 and 12.
    auto* compose =
        push<vqFriendAidesChatScene>(vqFriendAidesChatScene::SceneForPicked({11, 11, 7, 12, 0, -3}));
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->Receivers(), (std::vector<int>{11, 12})) << "each once, never the user";

    type(compose, " \n\t ");
    compose->OnSendClicked();
    EXPECT_TRUE(chat.texts.empty()) << "blanks are not sent";
    EXPECT_STREQ(compose->Edit()->GetText(), "");

    type(compose, "  Bring your books\n");
    compose->OnSendClicked();
    // The second click comes before any step, while the screen is still up. Two texts and not four
    // prove that it sent nothing.
    compose->OnSendClicked();
    EXPECT_EQ(chat.texts, (std::vector<std::string>{"11: Bring your books", "12: Bring your books"}));
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);

    std::vector<vqMassSendHistory::Entry> entries;
    ASSERT_EQ(vqMassSendHistory::Read(&entries), vqMassSendHistory::State::Listed);
    ASSERT_EQ(entries.size(), 2u);
    // The new entry goes after the old one and holds the trimmed text, the same as was delivered.
    EXPECT_EQ(entries[1].content, "Bring your books");
    EXPECT_EQ(entries[1].users, (std::vector<int>{11, 12}));
    // The time depends on the clock, so only its length of 16 characters is compared.
    EXPECT_EQ(entries[1].time.size(), std::string("2026-12-31 16:20").size());
}

TEST_F(GroupSend, WithoutTheChatServiceTheTextStaysAndNothingIsRecorded) {
    // Makes the chat service refuse to start. The send must then leave everything as it was, so
    // that the user can try again without typing the text anew.
    chat.starts = false;
    auto* compose = push<vqFriendAidesChatScene>(vqFriendAidesChatScene::SceneForPicked({11}));
    ASSERT_NE(compose, nullptr);
    type(compose, "Hello");
    compose->OnSendClicked();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"No network"});
    EXPECT_STREQ(compose->Edit()->GetText(), "Hello");
    EXPECT_FALSE(compose->HasSent());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(running<vqFriendAidesChatScene>(), compose);
}

TEST_F(GroupSend, SendingAgainTakesThatEntrysReceiversOrNoneWhenItIsGone) {
    writeHistory(
        R"({"list":[{"send_content":"a","list_user":[11]},7,{"send_content":"b","list_user":[12,13]}]})");
    struct Case {
        int index;
        std::vector<int> receivers;
        // Index 1 is the number 7 and not an entry, and 9 lies past the end. Both still open the
        // screen, but with no receivers and the send button hidden.
        bool sendShown;
    } cases[] = {{2, {12, 13}, true}, {0, {11}, true}, {1, {}, false}, {9, {}, false}};
    for (const Case& c : cases) {
        auto* compose = push<vqFriendAidesChatScene>(vqFriendAidesChatScene::SceneForEntry(c.index));
        ASSERT_NE(compose, nullptr);
        EXPECT_EQ(compose->Mode(), vqFriendAidesChatScene::kSendAgain);
        EXPECT_EQ(compose->Receivers(), c.receivers) << c.index;
        EXPECT_EQ(compose->SendButton()->isVisible(), c.sendShown) << c.index;
        harness.director().popScene();
        harness.step();
    }
}

// Starts without a history file, so the button has to work from the empty state too.
TEST_F(GroupSend, ANewGroupSendPicksItsReceiversInTheGroupMemberPicker) {
    auto* screen = push<vqFriendAidesListScene>(vqFriendAidesListScene::scene());
    ASSERT_NE(screen, nullptr);
    tap(named("new_group_0"));
    EXPECT_NE(running<vqFriendAidesSelectUserScene>(), nullptr);
}

}  // namespace
