/*
 * Runs the label list, the label page and the member picker through their flows, with a session
 * that keeps its labels in a JSON file in the test's own folder. A page works on its own state:
 * the held label and the file change on saving or deleting, not while a name is typed or a member
 * removed. Tests therefore look at the rows and cells shown, at the labels the session holds and
 * at the file's text. Labels have to be written and loaded before a screen is opened on them.
 * Users 11 and 12 are friends, while 40 appears in a label without being one.
 */
#include "features/contacts/labels/vqFriendLabelInfoScene.h"
#include "features/contacts/labels/vqFriendLabelListScene.h"

#include "app/public/CFriendLabelInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/labels/vqFriendLabelListView.h"
#include "features/contacts/labels/vqFriendLabelPanelItem.h"
#include "features/contacts/labels/vqFriendLabelUserCell.h"
#include "features/contacts/labels/vqLabelObject.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kTexts = R"({"RscStrings":{"selectuser_confirm":"OK"},
  "MsgStrings":{"msg_group_LabelChanged_confirm":"Leave unsaved?","msg_group_DeleteLabel_confirm":"Delete?"}})";
// Numbers handed to dialogs.press() to answer the confirm boxes.
constexpr int kOk = 1000;
constexpr int kCancel = 1001;

class FriendLabels : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom"), kTexts));
        auto host = std::make_shared<vqSessionStoreHost>();
        // Tests run side by side: each has its own folder.
        folder = ::testing::TempDir() + "labels-" + std::to_string(::getpid()) + "/";
        // A folder left behind under the same process number would bring old labels into the test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The callbacks hold their own copy of the folder and no pointer to the fixture, because
        // the host is shared with the session.
        host->userFolder = [dir = folder] { return dir; };
        host->groupFolder = [dir = folder] { return dir; };
        host->userId = [] { return 7; };
        host->apiClient = [] { return GetApiServerServices().GetApiClient(); };
        session.host = host;
        session.addFriend(11)->m_strUserName = "Ann";
        session.addFriend(12)->m_strUserName = "Ben";
        below = runScene();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void writeLabels(const std::string& json) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the session reads it.
        std::ofstream(folder + "friendlabellist.json") << json;
        session.LoadFriendLabelsFromCache();
    }
    // A file that cannot be opened gives an empty string.
    std::string labelFile() {
        std::ifstream in(folder + "friendlabellist.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The ids in the order the session holds them; saving a label changes that order.
    std::vector<int> heldIds() {
        std::vector<int> ids;
        for (CFriendLabelInfo* label : session.GetFriendLabels())
            ids.push_back(label->m_nLabelId);
        return ids;
    }
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        // The screen builds itself on entering, so a frame is stepped before the caller looks at
        // it. A scene whose user object is not a Screen gives null.
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    vqFriendLabelListScene* openList() {
        return push<vqFriendLabelListScene>(vqFriendLabelListScene::scene());
    }
    // The label is looked up in the session, so writeLabels() has to come first and the id must be
    // one of its labels.
    vqFriendLabelInfoScene* openPage(int labelId) {
        return push<vqFriendLabelInfoScene>(
            vqFriendLabelInfoScene::SceneFor(session.FindFriendLabel(labelId)));
    }
    // The texts of the label rows as the user reads them (the spacer left out).
    std::vector<std::string> rowTexts(vqFriendLabelListScene* screen) {
        std::vector<std::string> texts;
        vqFriendLabelListView* list = screen->List();
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            if (list->RecordAt(i)->kind != vqLabelObject::kLabel)
                continue;
            // Loaded explicitly, so that the row's node exists even when the row lies outside the
            // visible part.
            list->LoadCellAt(i);
            auto* row = dynamic_cast<vqFriendLabelPanelItem*>(list->GetCellAt(i)->GetNode());
            auto* text = row ? dynamic_cast<CLCText*>(row->FindByName("_Tag name")) : nullptr;
            texts.push_back(text ? text->text : "<none>");
        }
        return texts;
    }
    // Searches for the name inside the given panel, not the whole layout, and reads the widget's
    // own visible flag; a missing widget counts as not shown.
    bool shown(cocos2d::CCNode* root, const char* panel, const char* name) {
        auto* screen = dynamic_cast<CEasyScene*>(root);
        cocos2d::ui::Widget* widget = vqFindWidget(vqFindWidget(screen->layoutRoot, panel), name);
        return widget && widget->isVisible();
    }
    // The grid's cells: member ids, 0 for the add and the remove cell, which come last.
    std::vector<vqFriendLabelUserCell*> cells(vqFriendLabelInfoScene* page) {
        std::vector<vqFriendLabelUserCell*> found;
        // The grid may have no cell array yet; the loop then ends at once and the result is empty.
        cocos2d::CCArray* all = page->Grid()->GetCells();
        for (unsigned i = 0; all && i < all->count(); ++i)
            found.push_back(
                dynamic_cast<vqFriendLabelUserCell*>(page->Grid()->CellAt(static_cast<int>(i))->m_pNode));
        return found;
    }
    // Turns the grid into comparable numbers: a member gives its user id, another cell its kind
    // negated. A page with members 11 and 12 reads 11, 12, -1, -2, so the closing cells cannot be
    // taken for members.
    std::vector<int> cellKinds(vqFriendLabelInfoScene* page) {
        std::vector<int> kinds;
        for (vqFriendLabelUserCell* cell : cells(page))
            kinds.push_back(cell->Kind() == vqFriendLabelUserCell::kMember ? cell->UserId() : -cell->Kind());
        return kinds;
    }
    // Takes the numbers cellKinds() gives: 11 finds that member's cell, minus kRemove the remove
    // cell. Null when none matches.
    vqFriendLabelUserCell* cellOf(vqFriendLabelInfoScene* page, int kindOrUser) {
        for (vqFriendLabelUserCell* cell : cells(page))
            if ((cell->Kind() == vqFriendLabelUserCell::kMember ? cell->UserId() : -cell->Kind()) ==
                kindOrUser)
                return cell;
        return nullptr;
    }
    // The page compares names on the change event, so it is fired by hand after the text is set.
    void typeName(vqFriendLabelInfoScene* page, const char* text) {
        page->NameEdit()->SetPlainText(text);
        page->NameEdit()->event.Fire(CLCEdit::kEventChanged, page->NameEdit(), nullptr);
    }
    // The title's colour tells whether there is something to save: white with a change, grey
    // without.
    cocos2d::ccColor3B saveColour(vqFriendLabelInfoScene* page) {
        return dynamic_cast<cocos2d::ui::Button*>(page->SaveButton())->getTitleColor();
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingPersonInfo persons;
    vqtest::ScopedService<vqPersonInfoServices> personsRegistered{persons};
    vqtest::TestAppBase app;
    std::string folder;
    cocos2d::CCScene* below = nullptr;
};

// One label with a member who is no friend, one without members and one with a single member. The
// tests rely on ids 1, 2 and 3 and on this order.
constexpr const char* kThree =
    R"({"uis":[{"label_id":1,"label_name":"Team","label_lm":[11,12,40]},)"
    R"({"label_id":2,"label_name":"Empty","label_lm":[]},{"label_id":3,"label_name":"Solo","label_lm":[11]}]})";

TEST_F(FriendLabels, TheListShowsEveryLabelWithItsCountOrTheEmptyState) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> rows;
        bool empty;
    } cases[] = {
        {"no file", nullptr, {}, true},
        {"labels in their order", kThree, {"Team(3)", "Empty(0)", "Solo(1)"}, false},
        {"a damaged file", "{\"uis\":[", {}, true},
    };
    for (const Case& c : cases) {
        // The load runs with and without a file, so the session drops the labels of the case
        // before. After the damaged file none of the three labels may be left.
        std::filesystem::remove(folder + "friendlabellist.json");
        if (c.file)
            writeLabels(c.file);
        else
            session.LoadFriendLabelsFromCache();
        vqFriendLabelListScene* list = openList();
        ASSERT_NE(list, nullptr) << c.what;
        EXPECT_EQ(rowTexts(list), c.rows) << c.what;
        EXPECT_EQ(shown(list, "panel_space", "tag_1"), c.empty) << c.what;
        EXPECT_EQ(shown(list, "panel_space", "new_tag"), c.empty) << c.what;
        // A spacer stands first even in an empty list, so the first label has index 1.
        EXPECT_EQ(list->List()->RecordAt(0)->kind, vqLabelObject::kSpacer) << c.what;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(FriendLabels, ANewLabelFromThePickerIsNamedOnItsPageSavedAndListedLast) {
    writeLabels(kThree);
    vqFriendLabelListScene* list = openList();
    ASSERT_NE(list, nullptr);
    tap(named("upload"));
    auto* picker = running<vqFriendSelectUserScene>();
    ASSERT_NE(picker, nullptr);
    // Chosen in the order 12, 11 to prove that this order survives: the page's cells and the saved
    // label_lm both keep it instead of sorting by id.
    picker->SetChosen(12, true, true);
    picker->SetChosen(11, true, true);
    picker->OnConfirm(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();

    auto* page = running<vqFriendLabelInfoScene>();
    ASSERT_NE(page, nullptr) << "the page takes the picker's place";
    EXPECT_TRUE(page->IsNewLabel());
    EXPECT_FALSE(page->DeleteButton()->isVisible());
    EXPECT_EQ(cellKinds(page), (std::vector<int>{12, 11, -1, -2}));
    typeName(page, "Family");
    EXPECT_TRUE(page->IsChanged());
    page->OnSaveTapped(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    // Saving leaves both the page and the picker, so the list runs again.
    EXPECT_EQ(running<vqFriendLabelInfoScene>(), nullptr);
    EXPECT_EQ(running<vqFriendSelectUserScene>(), nullptr);

    EXPECT_EQ(running<vqFriendLabelListScene>(), list) << "back below the picker";
    // The list below was open all the time and has to show the new label without being opened
    // again.
    EXPECT_EQ(rowTexts(list), (std::vector<std::string>{"Team(3)", "Empty(0)", "Solo(1)", "Family(2)"}));
    EXPECT_NE(labelFile().find(R"("label_name":"Family","label_lm":[12,11])"), std::string::npos)
        << labelFile();
}

TEST_F(FriendLabels, TheNameMarksAChangeOnlyWhenItDiffersBeyondLetterCase) {
    writeLabels(kThree);
    const cocos2d::ccColor3B white(255, 255, 255), grey(170, 170, 170);
    struct Case {
        const char* typed;
        bool changed;
        cocos2d::ccColor3B colour;
    } cases[] = {{"TEAM", false, grey}, {"Teams", true, white}, {"", false, grey}};
    // One page serves all cases, so a name is compared with the stored "Team" and not with the
    // text typed before: "TEAM" is no change, "Teams" is one, and the empty name turns the button
    // grey again.
    vqFriendLabelInfoScene* page = openPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->DeleteButton()->isVisible());
    EXPECT_EQ(saveColour(page), grey);
    for (const Case& c : cases) {
        typeName(page, c.typed);
        EXPECT_EQ(page->IsChanged(), c.changed) << c.typed;
        EXPECT_EQ(saveColour(page), c.colour) << c.typed;
    }
    // The name left empty: back leaves without asking and nothing is written.
    const std::string before = labelFile();
    page->keyBackClicked();
    harness.step();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(harness.director().getRunningScene(), below);
    EXPECT_EQ(labelFile(), before);
}

TEST_F(FriendLabels, RemovingMembersInDeleteModeAndLeavingAsksAndOkDropsTheChange) {
    writeLabels(kThree);
    vqFriendLabelInfoScene* page = openPage(3);
    ASSERT_NE(page, nullptr);
    // The remove cell switches delete mode on; members then carry a badge, and tapping the badge
    // takes the member out.
    tap(cellOf(page, -vqFriendLabelUserCell::kRemove));
    ASSERT_TRUE(page->InDeleteMode());
    ASSERT_NE(cellOf(page, 11)->Badge(), nullptr);
    tap(cellOf(page, 11)->Badge());
    EXPECT_EQ(cellKinds(page), (std::vector<int>{-1, -2}))
        << "the last member gone, the add and remove cells stay";
    EXPECT_TRUE(page->IsChanged());

    harness.backKey();
    harness.step();
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Leave unsaved?"});
    // Cancel keeps the same page with its change, so going back a second time asks again; this
    // time OK leaves.
    dialogs.press(kCancel);
    harness.step();
    EXPECT_EQ(running<vqFriendLabelInfoScene>(), page);
    page->keyBackClicked();
    dialogs.press(kOk);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
    // The removal touched the page's members alone, so dropping it needs no restoring.
    EXPECT_EQ(session.FindFriendLabel(3)->m_members, std::vector<int>{11}) << "the held label is untouched";
}

TEST_F(FriendLabels, AMemberTapOpensThePersonPageOutsideTheBadgeEvenInDeleteMode) {
    writeLabels(kThree);
    vqFriendLabelInfoScene* page = openPage(1);
    ASSERT_NE(page, nullptr);
    tap(cellOf(page, 11));
    tap(cellOf(page, -vqFriendLabelUserCell::kRemove));
    ASSERT_TRUE(page->InDeleteMode());
    tap(cellOf(page, 40));
    // 40 is no friend: the page is asked for with the id negated.
    EXPECT_EQ(persons.opened, (std::vector<int>{11, -40}));
    // Taps beside the badge open the person page and remove nobody.
    EXPECT_EQ(cellKinds(page), (std::vector<int>{11, 12, 40, -1, -2}));
}

TEST_F(FriendLabels, ASavedLabelMovesToTheEndAndADeletedOneIsGone) {
    writeLabels(kThree);
    vqFriendLabelListScene* list = openList();
    ASSERT_NE(list, nullptr);
    // Index 1 is "Team", since the spacer has index 0. The cell is loaded first because the click
    // is passed the row's node.
    list->List()->LoadCellAt(1);
    ASSERT_TRUE(list->List()->onCellClicked(list->List()->GetCellAt(1)->GetNode()));
    harness.step();
    vqFriendLabelInfoScene* page = running<vqFriendLabelInfoScene>();
    ASSERT_NE(page, nullptr);
    typeName(page, "Crew");
    page->OnSaveTapped(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    // The renamed label is taken from its first place and put last, with its three members kept.
    EXPECT_EQ(rowTexts(list), (std::vector<std::string>{"Empty(0)", "Solo(1)", "Crew(3)"}));

    // Opened straight above the list, so a confirmed delete has to return to that list and refresh
    // its rows.
    page = openPage(2);
    ASSERT_NE(page, nullptr);
    click(page->DeleteButton());
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Delete?"});
    dialogs.press(kOk);
    harness.step();
    EXPECT_EQ(running<vqFriendLabelListScene>(), list);
    EXPECT_EQ(rowTexts(list), (std::vector<std::string>{"Solo(1)", "Crew(3)"}));
    EXPECT_EQ(labelFile().find("Empty"), std::string::npos);
    EXPECT_NE(labelFile().find("Crew"), std::string::npos);
}

TEST_F(FriendLabels, AFailedWriteStillClosesThePageAndTheHeldListKeepsTheChange) {
    writeLabels(kThree);
    // A folder where the file should be: no write can replace it.
    std::filesystem::remove(folder + "friendlabellist.json");
    std::filesystem::create_directory(folder + "friendlabellist.json");
    vqFriendLabelInfoScene* page = openPage(2);
    ASSERT_NE(page, nullptr);
    typeName(page, "Kept");
    page->OnSaveTapped(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
    // Label 2 has moved behind 3 as after a successful save: the held list is changed whether or
    // not the file could be written.
    EXPECT_EQ(heldIds(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(session.FindFriendLabel(2)->m_strLabelName, "Kept");
}

TEST_F(FriendLabels, TheAddCellPicksTheMembersWithTheOldOnesChosen) {
    writeLabels(kThree);
    vqFriendLabelInfoScene* page = openPage(3);
    ASSERT_NE(page, nullptr);
    tap(cellOf(page, -vqFriendLabelUserCell::kAdd));
    auto* picker = running<vqFriendSelectUserScene>();
    ASSERT_NE(picker, nullptr);
    // The picker starts with the label's present members chosen, so confirming adds 12 to 11 and
    // does not replace it.
    EXPECT_TRUE(picker->IsChosen(11));
    picker->SetChosen(12, true, true);
    picker->OnConfirm(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    // The same page object comes back, so changes made before picking are not lost with it.
    EXPECT_EQ(running<vqFriendLabelInfoScene>(), page);
    EXPECT_EQ(cellKinds(page), (std::vector<int>{11, 12, -1, -2}));
    EXPECT_TRUE(page->IsChanged());
    EXPECT_EQ(session.FindFriendLabel(3)->m_members, std::vector<int>{11}) << "kept only on saving";
}

}  // namespace
