#include "app/public/CFriendUserInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/contacts/person/vqFriendNewPersonInfoScene.h"
#include "features/contacts/person/vqFriendNickNameEditScene.h"
#include "features/contacts/requests/vqFriendNewFriendListView.h"
#include "features/contacts/vqContactsRegistration.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "testing/ListRows.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kTeacherZhao = 1003;
constexpr int kPupil01 = 2001;
constexpr int kTeacherLi = 1002;

class DemoPersonPage : public vqtest::DemoPlatformShell {
protected:
    DemoPersonPage() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        const std::string root = std::string(source ? source : ".") + "/res/";
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(root);
        // The shipped texts, which the page's rows are told apart by.
        std::ifstream tables(root + "TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    void signInAsWang() {
        ASSERT_TRUE(signIn("teacher.wang", "teach123"));
        ASSERT_TRUE(app->ShowMainScene());
        harness.step();
        stores->ReadFriendList();
        ASSERT_TRUE(harness.stepUntil([&] { return isFriend(kPupil01); }));
        // Which values a page shows depends on the teacher's own school, known once her zones are read.
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolZoneId() == 501; }));
    }
    bool isFriend(int userId) {
        const auto friends = stores->GetFriendList();
        return std::any_of(friends.begin(), friends.end(),
                           [userId](CFriendUserInfo* f) { return f->m_nUserId == userId; });
    }
    // Opens the page as any screen's avatar does and waits for its rows.
    vqFriendNewPersonInfoScene* open(int userId) {
        if (!GetPersonInfoServices().OpenPersonInfo(userId))
            return nullptr;
        harness.step();
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        auto* page = scene ? dynamic_cast<vqFriendNewPersonInfoScene*>(scene->getUserObject()) : nullptr;
        if (!page || !harness.stepUntil([&] { return page->IsBuilt(); }))
            return nullptr;
        return page;
    }
    static std::string valueOfRow(vqFriendNewPersonInfoScene* page, const std::string& caption) {
        return vqtest::ListRowValue(page->GetList(), caption, "Label_89", "Label_89_0");
    }
    static CLCBase* findInRows(vqFriendNewPersonInfoScene* page, const char* name) {
        return vqtest::FindInListRows(page->GetList(), name);
    }
    void click(vqFriendNewPersonInfoScene* page, const char* name) {
        CLCBase* button = findInRows(page, name);
        if (!button && page->GetPopup())
            button = page->GetPopup()->FindByName(name);
        ASSERT_NE(button, nullptr) << name;
        button->event.Fire(vqEvents::kClicked, button, nullptr);
        harness.step();
    }
    std::string dbValue(const char* sql) { return platform.db().selectOne(sql, {}, "<none>"); }

    vqtest::LoginSessionStores stores;
    vqContactsRegistration contacts;
};

// A teacher opens a colleague's page: the record, school and profile arrive in one chain, the account of a
// colleague of the same school shows, and a friend request goes out without its blanks and tells the
// colleague through the chat; another colleague's open request is accepted from that colleague's page; then
// the teacher gives a pupil a remark, which the page shows at once, and ends
// the friendship with that pupil, who leaves the friend list.
TEST_F(DemoPersonPage, ATeacherAsksAColleagueForFriendshipAndEndsAnother) {
    ASSERT_NO_FATAL_FAILURE(signInAsWang());
    vqFriendNewPersonInfoScene* page = open(kTeacherZhao);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetUserInfo().m_nUserRole, 3);
    EXPECT_EQ(page->GetPageData().schoolId, 501);
    EXPECT_EQ(valueOfRow(page, GetRscString("@personinfo_phonenum", "")), "teacher.zhao");
    ASSERT_EQ(findInRows(page, "Button_20_0"), nullptr) << "no end of a friendship not made";

    click(page, "Button_20");
    ASSERT_TRUE(page->GetPopup()->isVisible());
    auto* message = FindChildAs<CLCEdit>(page->GetPopup(), "i_am");
    ASSERT_NE(message, nullptr);
    message->SetText(" Shall we  share notes ");
    click(page, "button_send_out");
    ASSERT_TRUE(harness.stepUntil([&] { return !page->GetPopup()->isVisible(); }));
    EXPECT_EQ(dbValue("SELECT remark FROM friend_requests WHERE from_id = 1001 AND to_id = 1003"),
              "Shallwesharenotes");
    EXPECT_TRUE(std::any_of(chat.sent.begin(), chat.sent.end(), [](const std::string& sent) {
        return sent.find("FriendNotify") != std::string::npos;
    }));

    page->keyBackClicked();
    harness.step();
    // A colleague's open request is accepted at once from the colleague's page, which then gives way.
    ASSERT_TRUE(
        platform.db().run("INSERT INTO friend_requests (from_id, to_id, state, remark, in_time) "
                          "VALUES (1002, 1001, 0, 'Hi', 1700000000)"));
    ASSERT_TRUE(stores->ReadFriendRequestsFor(nullptr, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetFriendRequests().empty(); }));
    page = open(kTeacherLi);
    ASSERT_NE(page, nullptr);
    cocos2d::CCScene* liScene = harness.director().getRunningScene();
    click(page, "Button_20");
    // No request form: the page may have given way (and gone) within the click's frame already.
    if (harness.director().getRunningScene() == liScene) {
        EXPECT_FALSE(page->GetPopup()->isVisible());
    }
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != liScene; }));
    EXPECT_TRUE(isFriend(kTeacherLi));
    page = open(kPupil01);
    ASSERT_NE(page, nullptr);
    cocos2d::CCScene* pageScene = harness.director().getRunningScene();
    page->OnRemarkClicked(nullptr, kTouchNodeTapped);
    harness.step();
    auto* editor =
        dynamic_cast<vqFriendNickNameEditScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(editor, nullptr);
    editor->GetEdit()->SetPlainText("Ada");
    CLCBase* save = CLCBase::AsControl(editor->FindControl("Button_4"));
    ASSERT_NE(save, nullptr);
    save->event.Fire(vqEvents::kClicked, save, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == pageScene; }));
    harness.step();
    EXPECT_EQ(valueOfRow(page, GetRscString("@personinfo_remark", "")), "Ada");
    EXPECT_EQ(dbValue("SELECT remark FROM friend_links WHERE user_id = 1001 AND friend_id = 2001"), "Ada");

    click(page, "Button_20_0");
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != pageScene; }));
    EXPECT_FALSE(isFriend(kPupil01));
    EXPECT_EQ(dbValue("SELECT removed FROM friend_links WHERE user_id = 1001 AND friend_id = 2001"), "1");
}

// The friend requests screen lists two colleagues' open requests, newest first: one is accepted with its
// add button and the colleague becomes a friend; the other is swiped open and deleted.
TEST_F(DemoPersonPage, TheFriendRequestsScreenAcceptsOneRequestAndDeletesAnother) {
    ASSERT_NO_FATAL_FAILURE(signInAsWang());
    ASSERT_TRUE(
        platform.db().run("INSERT INTO friend_requests (from_id, to_id, state, remark, in_time) VALUES "
                          "(1002, 1001, 0, 'Hi', 1700000000), (1003, 1001, 0, 'Notes?', 1700000100)"));
    cocos2d::CCScene* scene = vqFriendNewFriendListScene::scene();
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* screen = dynamic_cast<vqFriendNewFriendListScene*>(scene->getUserObject());
    ASSERT_NE(screen, nullptr);
    auto* list = screen->GetList();
    ASSERT_NE(list, nullptr);
    auto rowOf = [&](int userId) -> CLCBase* {
        for (const vqFriendRequest& request : stores->GetFriendRequests())
            if (request.oppUserId == userId && request.tag != 4)
                return list->RowOf(request.askId);
        return nullptr;
    };
    // Rows may stand from the stores before the screen's own read, which makes them again when it ends
    // and hides the box the screen showed on entry.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return rowOf(kTeacherLi) && rowOf(kTeacherZhao) && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_LT(list->GetNodeIndex(rowOf(kTeacherZhao)), list->GetNodeIndex(rowOf(kTeacherLi)))
        << "newest first";

    CLCBase* add = rowOf(kTeacherLi)->FindByName("button_add_friends");
    ASSERT_NE(add, nullptr);
    add->event.Fire(vqEvents::kClicked, add, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return isFriend(kTeacherLi); }));
    CLCBase* added = rowOf(kTeacherLi)->FindByName("been_added");
    EXPECT_TRUE(added && added->isVisible());
    EXPECT_EQ(dbValue("SELECT state FROM friend_requests WHERE from_id = 1002 AND to_id = 1001"), "1");

    CLCBase* zhao = rowOf(kTeacherZhao);
    const cocos2d::CCPoint from = zhao->convertToWorldSpace(
        cocos2d::CCPoint(zhao->getContentSize().width / 2, zhao->getContentSize().height / 2));
    harness.touchBegin(from);
    for (int i = 1; i <= 4; ++i)
        harness.touchMove(cocos2d::CCPoint(from.x - 75 * i, from.y));
    harness.touchEnd(cocos2d::CCPoint(from.x - 300, from.y));
    harness.advance(0.3f);
    ASSERT_NE(list->GetOpenRequest(), 0);
    CLCBase* remove = zhao->FindByName("button_delete_friends");
    ASSERT_NE(remove, nullptr);
    remove->event.Fire(vqEvents::kClicked, remove, nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return !rowOf(kTeacherZhao) && list->GetCellCount() >= 1; }));
    EXPECT_EQ(dbValue("SELECT state FROM friend_requests WHERE from_id = 1003 AND to_id = 1001"), "4");
}

}  // namespace
