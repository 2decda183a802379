/*
 * Drives the friend picker of a signed-in session through its label tags and the member screen
 * behind each tag. The fixture writes a label cache file, has the session load it, pushes the
 * picker as a scene and fires the search field's events by hand. The tests then read which state
 * the picker is in (list, tags or results) and which friends a member screen hands back. Labels
 * have to be written before the picker opens. Both screens are found through their scene's user
 * object.
 */
#include "features/contacts/labels/vqFriendSelectLabelUserScene.h"
#include "features/contacts/picker/vqFriendLabelTagPanel.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/picker/vqLabelPickRecord.h"
#include "features/contacts/picker/vqSelectUserSearchPanel.h"
#include "features/contacts/vqFriendListView.h"
#include "runtime/vqApiServerServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Label 1 names user 7, who is the signed-in user, so a test can see that id left out of the rows.
// Label 2 has no members and serves the empty case.
constexpr const char* kLabels =
    R"({"uis":[{"label_id":1,"label_name":"Twelve chars","label_lm":[11,7,12,13]},)"
    R"({"label_id":2,"label_name":"A name much longer than twenty","label_lm":[]}]})";

class PickerLabelTags : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // startSignedIn may fail inside its own body, which would only leave that function; the
        // wrapper also stops SetUp, so nothing below runs without a session.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom")));
        auto host = std::make_shared<vqSessionStoreHost>();
        // The process id keeps test processes that run side by side out of each other's folder; a
        // leftover with the same name is removed before use.
        folder = ::testing::TempDir() + "tags-" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Each lambda holds its own copy of the path, so the host does not depend on the fixture's
        // member staying alive.
        host->userFolder = [dir = folder] { return dir; };
        host->groupFolder = [dir = folder] { return dir; };
        // Must be the id given to startSignedIn above, or the session and its host would disagree
        // about who the user is.
        host->userId = [] { return 7; };
        host->apiClient = [] { return GetApiServerServices().GetApiClient(); };
        session.host = host;
        // These are the members of label 1 apart from the user, so each of its remaining ids
        // belongs to a known friend.
        for (int id : {11, 12, 13})
            session.addFriend(id)->m_strUserName = "Friend" + std::to_string(id);
        // A scene at the bottom of the stack: popping the picker then returns to it, where popping
        // the last scene would end the director.
        below = runScene();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary that closes at the end of its statement, so the whole text is on
    // disk before the session reads the file.
    void writeLabels(const char* json) {
        std::ofstream(folder + "friendlabellist.json") << json;
        session.LoadFriendLabelsFromCache();
    }
    // A pushed scene starts running only with the next frame, hence the step. The result is null
    // when the user object is not a picker, which callers assert against.
    vqFriendSelectUserScene* openPicker() {
        cocos2d::CCScene* scene = vqFriendSelectUserScene::SceneForNewGroup(0, [](int) {});
        EXPECT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<vqFriendSelectUserScene*>(scene->getUserObject());
    }
    CLCEdit* field(vqFriendSelectUserScene* picker) {
        return dynamic_cast<CLCEdit*>(picker->SearchPanel()->Field());
    }
    void focus(vqFriendSelectUserScene* picker) {
        field(picker)->event.Fire(CLCEdit::kEventFocus, field(picker), nullptr);
    }
    void blur(vqFriendSelectUserScene* picker) {
        field(picker)->event.Fire(CLCEdit::kEventBlur, field(picker), nullptr);
    }
    // The text goes in before the event fires, so a listener that reads the field finds the new
    // text.
    void typeSearch(vqFriendSelectUserScene* picker, const char* text) {
        field(picker)->SetPlainText(text);
        field(picker)->event.Fire(CLCEdit::kEventChanged, field(picker), nullptr);
    }
    // Opens the member screen of the tag at a zero-based position, not of a label id. Focus comes
    // first because tags show only while the search is edited. If the tap opens nothing, the
    // picker is still the running scene and the cast gives null.
    vqFriendSelectLabelUserScene* openTag(vqFriendSelectUserScene* picker, size_t index) {
        focus(picker);
        EXPECT_LT(index, picker->TagPanel()->Tags().size());
        click(picker->TagPanel()->Tags()[index]);
        harness.step();
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<vqFriendSelectLabelUserScene*>(scene->getUserObject()) : nullptr;
    }
    // Writes each row as its friend id plus the state of its box, in screen order: a ticked,
    // disabled box for friend 12 reads "12 checked locked", an open one just "12".
    std::vector<std::string> rows(vqFriendSelectLabelUserScene* screen) {
        std::vector<std::string> found;
        for (const auto& [row, id] : screen->Rows()) {
            auto* box = dynamic_cast<CLCCheckButton*>(row->FindByName("Choice"));
            found.push_back(std::to_string(id) + (box && box->checked ? " checked" : "") +
                            (box && box->disabled ? " locked" : ""));
        }
        return found;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    std::string folder;
    cocos2d::CCScene* below = nullptr;
};

TEST_F(PickerLabelTags, EditingTheSearchShowsTheTagsOnlyWhenThereAreLabels) {
    struct Case {
        const char* what;
        const char* labels;
        int state;
    } cases[] = {{"no labels", R"({"uis":[]})", vqFriendSelectUserScene::kShowList},
                 {"two labels", kLabels, vqFriendSelectUserScene::kShowTags}};
    for (const Case& c : cases) {
        writeLabels(c.labels);
        vqFriendSelectUserScene* picker = openPicker();
        ASSERT_NE(picker, nullptr);
        focus(picker);
        EXPECT_EQ(picker->SearchState(), c.state) << c.what;
        EXPECT_EQ(picker->List()->isVisible(), c.state == vqFriendSelectUserScene::kShowList) << c.what;
        // Each case needs a picker opened after its own labels were written, so the old one is
        // popped and the frame run before the next round.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(PickerLabelTags, TagsCutLongNamesAndGiveWayToResultsOrToTheListAfterEditing) {
    writeLabels(kLabels);
    vqFriendSelectUserScene* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    focus(picker);
    ASSERT_EQ(picker->TagPanel()->Tags().size(), 2u);
    EXPECT_EQ(picker->TagPanel()->TagLabels(), (std::vector<int>{1, 2}));
    // Both letters start "Friend11" and its fellows, whatever the case. Clearing the text again
    // while the field still has focus must lead back to the tags, not to the list.
    typeSearch(picker, "fr");
    EXPECT_EQ(picker->SearchState(), vqFriendSelectUserScene::kShowResults);
    typeSearch(picker, "");
    EXPECT_EQ(picker->SearchState(), vqFriendSelectUserScene::kShowTags);
    // The two advances put the checks at 0.3 s and 0.5 s after the blur, on either side of the
    // delay.
    blur(picker);
    harness.advance(0.3f);
    EXPECT_EQ(picker->SearchState(), vqFriendSelectUserScene::kShowTags) << "not before 0.4 s";
    harness.advance(0.2f);
    EXPECT_EQ(picker->SearchState(), vqFriendSelectUserScene::kShowList);
    EXPECT_TRUE(picker->List()->isVisible());
}

TEST_F(PickerLabelTags, ALabelsFriendsJoinTheChoiceOnceAndReturnAddsNobody) {
    writeLabels(kLabels);
    vqFriendSelectUserScene* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Friend 12 is chosen before the member screen opens, so its row there must come up ticked and
    // locked.
    picker->SetChosen(12, true, true);
    vqFriendSelectLabelUserScene* members = openTag(picker, 0);
    ASSERT_NE(members, nullptr);
    // Twelve characters are already too many: the title keeps the first ten and adds two dots.
    EXPECT_EQ(members->Title(), "Twelve cha..");
    EXPECT_EQ(rows(members), (std::vector<std::string>{"11", "12 checked locked", "13"})) << "never the user";
    EXPECT_FALSE(members->OnRowTapped(members->Rows()[1].first)) << "a chosen friend stays chosen";
    // Row 2 is friend 13. Two taps tick and untick it, so the record must again hold only 12.
    EXPECT_TRUE(members->OnRowTapped(members->Rows()[2].first));
    EXPECT_TRUE(members->OnRowTapped(members->Rows()[2].first));
    EXPECT_EQ(picker->PickRecord()->userIds, std::vector<int>{12}) << "ticked and unticked: as it was";
    EXPECT_TRUE(members->OnRowTapped(members->Rows()[0].first));
    // Confirming closes the member screen and adds 11 behind the earlier choice, giving 12, 11.
    // The pick record lives only as long as the visit and is null afterwards.
    tap(named("upload"));
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), picker);
    EXPECT_EQ(picker->SearchPanel()->Chosen(), (std::vector<int>{12, 11}));
    EXPECT_EQ(picker->SearchState(), vqFriendSelectUserScene::kShowList);
    EXPECT_EQ(picker->PickRecord(), nullptr);

    // The second visit ticks 13 but leaves with the back key, so the tick must not reach the
    // choice.
    members = openTag(picker, 0);
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(members->OnRowTapped(members->Rows()[2].first));
    members->keyBackClicked();
    harness.step();
    EXPECT_EQ(picker->SearchPanel()->Chosen(), (std::vector<int>{12, 11})) << "return empties the list";
}

TEST_F(PickerLabelTags, ALabelWithoutMembersOrDeletedMeanwhileListsNobody) {
    writeLabels(kLabels);
    vqFriendSelectUserScene* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    vqFriendSelectLabelUserScene* members = openTag(picker, 1);
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(members->Rows().empty());
    members->keyBackClicked();
    harness.step();

    // Label 99 is not in the cache, as if deleted after its tag was shown. The screen must still
    // open, without rows, and leave the ids already in the record alone.
    vqLabelPickRecord gone{99, 0, {11}};
    cocos2d::CCScene* scene = vqFriendSelectLabelUserScene::SceneFor(&gone);
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* screen = dynamic_cast<vqFriendSelectLabelUserScene*>(scene->getUserObject());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Rows().empty());
    EXPECT_EQ(gone.userIds, std::vector<int>{11});
}

}  // namespace
