/*
 * Drives the screens for joining and making profession spaces against the demo platform, pressing
 * the controls by name as a user would. Replies arrive while the harness steps, so a press is
 * followed by a stepUntil on the state it should bring about, and only then are results read.
 * Recording services take the place of the contacts, class tools and shell, and their lists show
 * what the screens asked for. The second fixture builds on the first and adds the session's stores
 * and the walk from the spaces page through the new-space screen to the confirmed code. The
 * outcome is checked on screen and in the platform's database.
 */
#include "features/login/spaces/vqJoinSpace.h"
#include "features/login/spaces/vqNewSpace.h"
#include "features/login/spaces/vqProfessionSpace.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "features/login/spaces/vqSuccessSpace.h"

#include "app/public/CGroupInfo.h"
#include "app/names/vqDisplayNames.h"
#include "app/userdb/vqUserListDB.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqEventIds.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingClassTools.h"
#include "testing/RecordingShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqTextEntry.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingContacts.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A teacher looks up the demo platform's profession space by its number and gets its group page; a number
// of no zone finds none.
class DemoProfessionSpace : public vqtest::DemoPlatformSession {
protected:
    // The resource root has to be known before a screen is built. Without VQ_SOURCE_DIR it becomes
    // "./res/", which works only when the run starts in the source directory.
    DemoProfessionSpace() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // Assertions in this helper end only the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void join(vqJoinSpace* screen, const char* number) {
        dynamic_cast<CLCEdit*>(screen->FindControl("shuru"))->SetPlainText(number);
        CLCBase::AsControl(screen->FindControl("quer"))->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        // The waiting box is also down when no request has begun, so the click gets a frame to
        // take effect before the wait looks at it.
        harness.step();
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
    }
    // Declared before its registration, because members are destroyed in reverse order and the
    // registration must go before the object it refers to.
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
};

TEST_F(DemoProfessionSpace, ATeacherFindsTheSpaceByItsNumberAndAnUnknownNumberFindsNone) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // An empty scene at the bottom of the stack gives a later popScene something to return to.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* scene = vqJoinSpace::scene();
    ASSERT_NE(scene, nullptr);
    auto* screen = static_cast<vqJoinSpace*>(scene->getUserData());
    harness.director().pushScene(scene);
    harness.step();

    ASSERT_NO_FATAL_FAILURE(join(screen, "880001"));
    // The message carries the last toast, so a refused look-up shows its reason in the failure
    // output.
    ASSERT_EQ(contacts.groupPages.size(), 1u) << (dialogs.toasts.empty() ? "" : dialogs.toasts.back().text);
    EXPECT_EQ(contacts.groupPages[0].zoneId, 880001);
    EXPECT_EQ(contacts.groupPages[0].zoneName, "Maths teachers of Tianhe");
    EXPECT_TRUE(contacts.groupPages[0].needsPassword);
    harness.director().popScene();
    harness.steps(2);

    // Emptied so that the single toast expected below can come only from the second look-up. The
    // recorded group pages are not cleared, so their count staying at 1 proves that no further
    // page was opened.
    dialogs.toasts.clear();
    ASSERT_NO_FATAL_FAILURE(join(screen, "601000"));
    EXPECT_EQ(contacts.groupPages.size(), 1u);
    EXPECT_EQ(dialogs.toasts.size(), 1u) << "no such space";
}

}  // namespace

namespace {

// A teacher sees her space on the spaces page, makes a new one with a colleague and her class, confirmed by
// the code the platform sent to her phone, and finds it on the page with its code.
class DemoNewProfessionSpace : public DemoProfessionSpace {
protected:
    // Gives the screen on top if it is a Screen, and null if the running scene carries no user
    // data or belongs to another screen. That makes it usable both as a wait condition and as a
    // check of where the navigation ended. A void pointer cannot be cast dynamically, so it goes
    // through CEasyScene first.
    template <class Screen>
    Screen* running() {
        void* shown = harness.director().getRunningScene()->getUserData();
        return shown ? dynamic_cast<Screen*>(static_cast<CEasyScene*>(shown)) : nullptr;
    }
    // Fires the click event on the control itself, with no touch and no position involved;
    // tapButton below sends a real touch instead.
    void click(CLCBase* button) {
        ASSERT_NE(button, nullptr);
        button->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
    }
    void tapButton(cocos2d::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        // The touch goes to the button's middle, turned from its own coordinates into world ones:
        // a button of 100 by 40 is tapped at its point (50, 20), wherever its parents have put it.
        const cocos2d::CCSize& size = button->getContentSize();
        harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    vqProfessionSpace* openPage() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        harness.director().pushScene(vqProfessionSpace::scene());
        harness.step();
        return running<vqProfessionSpace>();
    }
    // The page's add button, then the menu's "new space".
    vqNewSpace* openNewSpace(vqProfessionSpace* page) {
        // Both buttons are named "xinjian", so they are looked up inside their own parents: the
        // one in "jia1" opens the menu, the one in "jia2" opens the new-space screen. Clicking
        // them in the other order would press a menu item before its menu was opened.
        harness.advance(0.4f);
        click(CLCBase::AsControl(page->FindControl("jia1"))->FindByName("xinjian"));
        harness.advance(0.4f);
        click(CLCBase::AsControl(page->FindControl("jia2"))->FindByName("xinjian"));
        return running<vqNewSpace>();
    }
    // Confirms the new space with the code the platform sent to the account's phone.
    void confirmWithTheSentCode(vqNewSpace* screen) {
        // The order matters: the dialog is taken from the screen after the confirm button was
        // clicked, the code is requested before it is typed, and the success screen is awaited
        // last. Callers rely on vqSuccessSpace being the running screen on return.
        click(CLCBase::AsControl(screen->FindControl("quer")));
        vqSpaceCodeDialog* dialog = screen->GetCodeDialog();
        ASSERT_NE(dialog, nullptr);
        tapButton(dialog->GetSendButton());
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        // The text after << is evaluated only when the check fails, which is when a box exists, so
        // front() is not reached on an empty list.
        ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxTexts().front();
        dialog->GetCodeEntry()->SetText("2468");
        tapButton(dialog->GetConfirmButton());
        ASSERT_TRUE(harness.stepUntil([&] { return running<vqSuccessSpace>() != nullptr; }))
            << (dialogs.boxes.empty() ? "" : dialogs.boxTexts().back());
    }
    // The page's cell of the space once its owner and member count are in.
    CLCText* memberCount(vqProfessionSpace* page, int zoneId) {
        // Null while the page has no such cell or the cell has no "no" text yet. The waits
        // therefore test the pointer before they read its text.
        CLCBase* cell = page->FindCell(zoneId);
        return cell ? dynamic_cast<CLCText*>(cell->FindByName("no")) : nullptr;
    }

    vqtest::LoginSessionStores stores;
    vqtest::RecordingClassTools classTools;
    vqtest::RecordingShell shell;
    // Must stay below shell, which has to outlive its registration.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

TEST_F(DemoNewProfessionSpace, ATeacherMakesASpaceWithAColleagueAndHerClassAndFindsItOnHerPage) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // The page is opened only once the zone list holds space 880001, so that its cell can be
    // expected there.
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(880001) != nullptr; }));
    vqProfessionSpace* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return memberCount(page, 880001) && memberCount(page, 880001)->text == "2"; }));
    EXPECT_EQ(dynamic_cast<CLCText*>(page->FindCell(880001)->FindByName("name"))->userId, 1001) << "the owner";

    vqNewSpace* screen = openNewSpace(page);
    ASSERT_NE(screen, nullptr);
    dynamic_cast<CLCEdit*>(screen->FindControl("shuru"))->SetPlainText("Open lessons");
    click(CLCBase::AsControl(screen->FindControl("jiaren")));
    ASSERT_EQ(classTools.groupSelectors.size(), 1u);
    // The recorder answers in place of the real selector: the whole of class 601 and, as a single
    // person, user 1002.
    classTools.ChooseGroups({601}, {1002});
    // The colleague alone makes one member, so a count above 1 shows that the class's members have
    // been added too.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && screen->GetMembers().size() > 1; }));
    const std::vector<int> members = screen->GetMembers();
    // The person picked singly comes before the members taken from the class. Teacher 1001 belongs
    // to class 601 herself, which is why her absence from the list is worth checking.
    EXPECT_EQ(members.front(), 1002);
    EXPECT_EQ(std::count(members.begin(), members.end(), 1001), 0) << "not the teacher herself";
    EXPECT_EQ(std::count(members.begin(), members.end(), vqEvents::kClicked), 1) << "a pupil of her class";

    ASSERT_NO_FATAL_FAILURE(confirmWithTheSentCode(screen));
    auto* success = running<vqSuccessSpace>();
    // The space already there is 880001, so the new one gets the next number, 880002.
    const std::string id = dbValue("SELECT MAX(id) FROM spaces", {});
    EXPECT_EQ(id, "880002");
    EXPECT_EQ(dbValue("SELECT name FROM spaces WHERE id = 880002", {}), "Open lessons");
    // The screen's list leaves out the maker, while the platform stores her as a member too, hence
    // one more row than the list has entries.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM space_members WHERE space_id = 880002", {}),
              std::to_string(members.size() + 1));
    EXPECT_EQ(shell.groupNotices, (std::vector<std::string>{"880002 zone 0 0"}));
    ASSERT_NE(success->GetCode(), nullptr);
    EXPECT_EQ(success->GetCode()->GetText(),
              "vqshell://group?id=880002&action=add&count=3&groupType=330&mode_open=8");

    // A single pop leads back to the very page object opened at the start, so neither the
    // new-space screen nor the success screen may remain between them on the stack.
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(running<vqProfessionSpace>(), page);
    // The page was not reopened, so the cell of the new space and its count have to appear on the
    // existing page by themselves.
    ASSERT_TRUE(harness.stepUntil([&] {
        return memberCount(page, 880002) && memberCount(page, 880002)->text == std::to_string(members.size() + 1);
    }));
    EXPECT_EQ(page->GetList()->listView->GetCellCount(), 3) << "the header and both spaces";
}

// The names the member grid shows, by user id, as its name texts show them now.
void CollectGridNames(cocos2d::CCNode* node, std::map<int, std::string>* names) {
    // A node without children may have no array at all, hence the null test in the loop condition.
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
        auto* text = dynamic_cast<CLCText*>(child);
        // Only texts named "name" that carry a positive user id count. One whose label does not
        // exist yet is recorded as an empty string, so the caller sees the member as present but
        // still unnamed.
        if (text && text->name == "name" && text->userId > 0)
            (*names)[text->userId] = text->GetLabel() ? text->GetLabel()->getString() : "";
        // Goes down into the child whether or not it was a name text, since the texts sit at
        // differing depths inside the grid's cells.
        CollectGridNames(child, names);
    }
}

// The member grid shows every member by the name the platform gives, also the colleagues and parents the
// client knew no name of: each cell takes its name once it arrives.
TEST_F(DemoNewProfessionSpace, TheMemberGridNamesEveryMemberOnceTheNamesArrive) {
    // The user list is registered before the sign-in and opened before the page is built, so the
    // name look-ups of the grid find it ready. Its file lies in the harness's own home directory.
    vqUserListDB userList;
    vqtest::ScopedService<vqUserDatabaseServices> userListRegistered{&userList};
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(userList.Open((harness.home().root() / "names.db").string()));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    vqProfessionSpace* page = openPage();
    ASSERT_NE(page, nullptr);
    vqNewSpace* screen = openNewSpace(page);
    ASSERT_NE(screen, nullptr);
    click(CLCBase::AsControl(screen->FindControl("jiaren")));
    classTools.ChooseGroups({601}, {});
    // The class brings in well over ten people, so this waits for its members rather than for a
    // first few.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && screen->GetMembers().size() > 10; }));
    // A sample of the kinds of member: two teachers, a pupil and a parent.
    const std::map<int, std::string> expected = {
        {1001, "Wang Fang"}, {1003, "Zhao Lan"}, {2002, "Ben Pupil"}, {3002, "Ben's parent"}};
    // Kept outside the wait so that the last state seen is still there for the failure message and
    // for the final loop.
    std::map<int, std::string> shown;
    EXPECT_TRUE(harness.stepUntil([&] {
        shown.clear();
        CollectGridNames(screen->GetGrid(), &shown);
        for (const auto& [id, name] : expected) {
            // Indexing adds an empty entry for an id the grid does not show yet, which differs
            // from the expected name and keeps the wait going.
            if (shown[id] != name)
                return false;
        }
        return true;
    })) << "1003: " << shown[1003] << ", 3002: " << shown[3002];
    // Covers the members outside the sample as well: whatever the grid shows for them, no name may
    // contain "#(".
    for (const auto& [id, name] : shown)
        EXPECT_EQ(name.find("#("), std::string::npos) << id << " shows " << name;
}

// A pupil makes a space with a classmate the same way: the code goes to the phone on her account.
TEST_F(DemoNewProfessionSpace, APupilMakesASpaceConfirmedByTheCodeSentToHerPhone) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqProfessionSpace* page = openPage();
    ASSERT_NE(page, nullptr);
    vqNewSpace* screen = openNewSpace(page);
    ASSERT_NE(screen, nullptr);
    dynamic_cast<CLCEdit*>(screen->FindControl("shuru"))->SetPlainText("Reading club");
    click(CLCBase::AsControl(screen->FindControl("jiaren")));
    ASSERT_EQ(classTools.groupSelectors.size(), 1u);
    // No class this time, only one classmate, so a list that is not empty is enough to wait for.
    classTools.ChooseGroups({}, {2002});
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && !screen->GetMembers().empty(); }));

    ASSERT_NO_FATAL_FAILURE(confirmWithTheSentCode(screen));
    // Owner and name are joined into one column because dbValue is compared as a single text, here
    // "2001 Reading club".
    const char* kOwnerAndName = "SELECT owner_id || ' ' || name FROM spaces WHERE id = 880002";
    // The inner query sorts the ids, so the joined text has a predictable order. It gives
    // "2001,2002": the maker, who was not picked, and the classmate.
    const char* kMembers =
        "SELECT group_concat(user_id) FROM (SELECT user_id FROM space_members WHERE space_id = 880002 "
        "ORDER BY 1)";
    EXPECT_EQ(dbValue(kOwnerAndName, {}), "2001 Reading club");
    EXPECT_EQ(dbValue(kMembers, {}), "2001,2002");
}

}  // namespace
