#include "features/notices/CNewNoticeListScene.h"
#include "features/notices/CNoticeBaseInfo.h"
#include "features/notices/CNoticeEdit.h"
#include "features/notices/CNoticeTopic.h"
#include "features/notices/CNoticeListScene.h"
#include "features/notices/CNoticeListView.h"
#include "features/notices/CShowNoticeScene.h"
#include "features/notices/RequestBuilder.h"

#include "app/shell/AppDelegate.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/shell/vqAppEntry.h"
#include "app/shell/vqAppList.h"
#include "app/names/vqDisplayNames.h"
#include "app/userdb/vqUserListDB.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/vqWidgetControlServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The student client's notices app in its older design against the demo platform.
class DemoOlderNotices : public vqtest::DemoNoticesShell {
protected:
    std::string receiverState(const char* notice, int user) {
        return platform.db().selectOne("SELECT (read_time > 0) || '/' || ack_value FROM older_notice_receivers "
                                       "WHERE notice_id = ? AND user_id = ?",
                                       {std::string(notice), static_cast<int64_t>(user)}, "(none)");
    }
    CNoticeListScene* openOlderList() {
        int handled = -1;
        cocos2d::CCScene* opened = app->OpenApp(CNewNoticeListScene::kAppId, true, nullptr, &handled);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        harness.step();
        return running<CNoticeListScene>();
    }

    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

// With the notices app at version 99 a pupil gets the older design: his inbox, newest first, from the
// platform and into the cache file; opening the unread notice marks it read there, and his answer is
// recorded and greys the choices.
TEST_F(DemoOlderNotices, APupilReadsAndAnswersANoticeOfTheOlderDesign) {
    ASSERT_TRUE(platform.db().run("UPDATE apps SET version = 99 WHERE id = 1005"));
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(CNewNoticeListScene::kAppId, true, nullptr, &handled);
    ASSERT_NE(opened, nullptr);
    harness.director().pushScene(opened);
    harness.step();
    auto* list = running<CNoticeListScene>();
    ASSERT_NE(list, nullptr) << "version 99 selects the older design";
    EXPECT_EQ(list->GetPageCount(), 1) << "a pupil only receives";
    CNoticeListView* inbox = list->GetInboxPage();
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !inbox->IsLoading() && inbox->GetRecords()->count() == 3; }));
    auto* trip = static_cast<CNoticeInboxInfo*>(inbox->GetRecords()->objectAtIndex(0));
    EXPECT_EQ(trip->notice_id, "o-601-trip");
    EXPECT_EQ(trip->ack_count, 2);
    EXPECT_FALSE(trip->IsRead());
    vqJson cache;
    ASSERT_TRUE(cache.loadFromFile(CNoticeListScene::InboxCachePath().c_str()));
    ASSERT_NE(cache.getArray("list"), nullptr);
    EXPECT_EQ(cache.getArray("list")->size(), 3u);
    EXPECT_EQ(receiverState("o-601-trip", 2001), "0/0");

    tapNode(rows(inbox)[1]);
    auto* display = running<CShowNoticeScene>();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return receiverState("o-601-trip", 2001) == "1/0"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return display->GetReplyControls()->count() == 1; }))
        << "the thread's one reply";
    cocos2d::ui::Widget* staysAtSchool = display->GetAnswerButton(1);
    ASSERT_NE(staysAtSchool->getParent(), nullptr);

    tapNode(staysAtSchool);
    ASSERT_TRUE(harness.stepUntil([&] { return receiverState("o-601-trip", 2001) == "1/2"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !staysAtSchool->isEnabled(); }));
    EXPECT_FALSE(display->GetAnswerButton(0)->isEnabled());
    EXPECT_EQ(trip->ack_value, 2);

    harness.director().popScene();
    harness.step();
    ASSERT_EQ(running<CNoticeListScene>(), list);
    EXPECT_EQ(list->GetUpdateFlag(), 0) << "the flag was taken on return";
}

// A teacher writes a notice to her class from the older list's send button: the platform delivers it to
// the class's pupils and their parents with the one choice she asked for, and her outbox lists it.
TEST_F(DemoOlderNotices, ATeacherSendsANoticeToHerClassThatItsPupilsAndParentsReceive) {
    ASSERT_TRUE(platform.db().run("UPDATE apps SET version = 99 WHERE id = 1005"));
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    CNoticeListScene* list = openOlderList();
    ASSERT_NE(list, nullptr);
    list->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    harness.step();
    auto* composer = running<CNoticeEdit>();
    ASSERT_NE(composer, nullptr);
    composer->GetReceivers()->range = CLCSelectRecvObject::kZones;
    composer->GetReceivers()->selectedIds = {601};
    composer->OnReceiversChanged();
    composer->OnOptionRowClicked(CNoticeEdit::kConfirmRow);
    composer->OnOptionChosen(1);
    composer->GetTopic(0)->GetEditor()->SetPlainText("Bring a coat on Friday");
    composer->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);

    // The reply comes once the platform stored the notice and its receivers.
    ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    const std::string id = platform.db().selectOne(
        "SELECT id FROM older_notices WHERE publisher = 1001 AND body LIKE '%Bring a coat%'", {}, "");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(receiverState(id.c_str(), 2001), "0/0") << "pupil01 of class 601";
    EXPECT_EQ(receiverState(id.c_str(), 3001), "0/0") << "his parent";
    EXPECT_EQ(receiverState(id.c_str(), 1003), "(none)") << "teachers were not chosen";
    EXPECT_EQ(platform.db().selectOne("SELECT tag_filter || '/' || json_array_length(ack_items) FROM older_notices "
                                      "WHERE id = ?",
                                      {id}, ""),
              "6/1")
        << "pupils and parents, one choice to confirm";
    EXPECT_EQ(list->GetUpdateFlag(), 1) << "the list reloads its outbox on return";
}

}  // namespace
