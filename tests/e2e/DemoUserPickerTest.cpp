/*
 * Drives the friend picker in its two uses: making a group chat and making a label. Both tests
 * sign in, wait for the friend list, choose the first friend row and press the confirm button. The
 * group path then goes through a code dialog and ends in the platform's database and the zone
 * list. The label path passes to a page that names and saves the label, and ends in the label list
 * and its stored copy. The friend list must have arrived before the picker opens, because the row
 * lookup does not wait.
 */
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "app/public/CFriendLabelInfo.h"
#include "features/contacts/labels/vqFriendLabelInfoScene.h"
#include "features/contacts/labels/vqFriendLabelListScene.h"
#include "features/contacts/labels/vqFriendLabelListView.h"
#include "features/contacts/labels/vqLabelObject.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "features/contacts/picker/vqSelectUserSearchPanel.h"
#include "features/contacts/vqContactsFeature.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/vqTextEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A teacher picks a friend for a new group chat, confirms it with the code the platform sent to her
// phone, and the platform holds the group with both of them, which her zone list now lists.
class DemoUserPicker : public vqtest::DemoPlatformSession {
protected:
    // The resource root falls back to "./res/" when VQ_SOURCE_DIR is unset, which ties the run to
    // the source directory.
    DemoUserPicker() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // Taps the middle of the widget and runs one step so that its handler takes effect. The null
    // check is fatal only to this helper: it marks the test as failed, but the calling test goes
    // on with its next line.
    void tapButton(cocos2d::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        const cocos2d::CCSize& size = button->getContentSize();
        harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The list mixes friends with rows of other kinds, so the kind is tested before a row is
    // taken. Null means that there is no list or no friend in it.
    vqFriendObject* firstFriendRow(vqFriendSelectUserScene* picker) {
        vqFriendListView* list = picker->List();
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            if (vqFriendObject::IsFriendRow(list->RecordAt(i)->kind))
                return list->RecordAt(i);
        }
        return nullptr;
    }

    vqtest::LoginSessionStores stores;
    vqtest::RecordingShell shell;
    // Declared after `shell` because it refers to it. Members are destroyed in reverse order, so
    // the registration ends while the shell still exists.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqContactsFeature contacts;
};

TEST_F(DemoUserPicker, ATeacherMakesAGroupChatWithAFriendAfterTheSmsCode) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetFriendList().empty(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // The callback captures this vector by reference, so it is declared before the scene and must
    // outlive any call. It stays empty until the group exists, which is what the later wait polls.
    std::vector<int> created;
    cocos2d::CCScene* scene =
        contacts.CreateFriendSelectUserScene([&](int zoneId) { created.push_back(zoneId); });
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* picker = dynamic_cast<vqFriendSelectUserScene*>(scene->getUserObject());
    ASSERT_NE(picker, nullptr);
    vqFriendObject* row = firstFriendRow(picker);
    ASSERT_NE(row, nullptr);
    // The id is copied because the checks at the end need it after the picker, and its rows with
    // it, has gone.
    const int friendId = row->id;
    picker->OnFriendClicked(row);
    harness.step();
    ASSERT_TRUE(picker->IsChosen(friendId));

    // Confirming the choice does not make the group yet: it brings up the code dialog, and the
    // group follows once the code has been sent and entered.
    tapButton(picker->TopMenu()->getChildByName(vqFriendSelectUserScene::kConfirmName));
    vqSpaceCodeDialog* dialog = picker->CodeDialog();
    ASSERT_NE(dialog, nullptr);
    tapButton(dialog->GetSendButton());
    // The request for the code is under way while the waiting box shows. The code is typed only
    // after that box has closed and no message has appeared.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxTexts().front();
    dialog->GetCodeEntry()->SetText("2468");
    tapButton(dialog->GetConfirmButton());
    // This wait can fail with no box on screen, so the message checks for that before it takes the
    // last text.
    ASSERT_TRUE(harness.stepUntil([&] { return !created.empty(); }))
        << (dialogs.boxes.empty() ? "" : dialogs.boxTexts().back());

    const int zoneId = created.front();
    EXPECT_GT(zoneId, 0);
    // Counts the teacher, 1001, and the chosen friend among the members, so "2" means that both
    // rows were stored.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM chat_group_members WHERE group_id = ? AND user_id IN (1001, ?)",
                      {int64_t{zoneId}, int64_t{friendId}}),
              "2");
    CGroupInfo* zone = stores->FindZone(zoneId);
    ASSERT_NE(zone, nullptr) << "the zone list was read again";
    EXPECT_NE(zone->FindMember(friendId), nullptr) << "and the new group's members";
    // Comparing the whole vector also proves that the shell was told once and of no other group.
    EXPECT_EQ(shell.groupNotices, (std::vector<std::string>{std::to_string(zoneId) + " zone 0 0"}));
    EXPECT_NE(harness.director().getRunningScene(), scene) << "the picker has gone";
}

// A teacher makes a label of one friend from the label list: the picker chooses, the label's page names
// and saves it, and the list shows it last; the label file in her folder holds it.
TEST_F(DemoUserPicker, ALabelMadeFromThePickerIsSavedAndListedLast) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetFriendList().empty(); }));
    // The labels are loaded before the list scene is made, so that the new one is appended to what
    // the session already holds.
    stores->LoadFriendLabelsFromCache();
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* scene = vqFriendLabelListScene::scene();
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* list = dynamic_cast<vqFriendLabelListScene*>(scene->getUserObject());
    ASSERT_NE(list, nullptr);
    tapButton(list->TopMenu()->getChildByName("upload"));

    auto* picker =
        dynamic_cast<vqFriendSelectUserScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(picker, nullptr);
    vqFriendObject* row = firstFriendRow(picker);
    ASSERT_NE(row, nullptr);
    const int friendId = row->id;
    picker->OnFriendClicked(row);
    tapButton(picker->TopMenu()->getChildByName(vqFriendSelectUserScene::kConfirmName));

    auto* page = dynamic_cast<vqFriendLabelInfoScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(page, nullptr);
    page->NameEdit()->SetPlainText("Readers");
    // The text is set from code, so the change event is fired by hand, as an edit by the user
    // would do, before the save button is pressed.
    page->NameEdit()->event.Fire(CLCEdit::kEventChanged, page->NameEdit(), nullptr);
    tapButton(page->SaveButton());

    // Saving closes both the label page and the picker, leaving the list scene that was pushed at
    // the start.
    EXPECT_EQ(harness.director().getRunningScene(), scene);
    const std::vector<CFriendLabelInfo*> labels = stores->GetFriendLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back()->m_strLabelName, "Readers");
    EXPECT_EQ(labels.back()->m_members, std::vector<int>{friendId});
    // The on-screen list is checked apart from the store: its last cell must show the new label
    // without the scene being opened again.
    vqLabelObject* last = list->List()->RecordAt(list->List()->GetCellCount() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name, "Readers");
    EXPECT_EQ(last->memberCount, 1);

    // What was written is what the next sign-in reads.
    stores->LoadFriendLabelsFromCache();
    ASSERT_FALSE(stores->GetFriendLabels().empty());
    EXPECT_EQ(stores->GetFriendLabels().back()->m_strLabelName, "Readers");
}

}  // namespace
