#include "features/notices/current/CNewNoticeListScene.h"
#include "features/notices/older/CNoticeBaseInfo.h"
#include "features/notices/older/CNoticeEdit.h"
#include "features/notices/older/CNoticeTopic.h"
#include "features/notices/older/CNoticeListScene.h"
#include "features/notices/older/CNoticeListView.h"
#include "features/notices/older/CShowNoticeScene.h"
#include "features/notices/current/RequestBuilder.h"

#include "features/classtools/CExpandableSwitch.h"
#include "features/classtools/CSelectCellInfo.h"
#include "features/classtools/CSelectZone.h"
#include "features/classtools/CSelectZoneUser.h"
#include "features/classtools/vqSelectZoneProvider.h"

#include "app/shell/AppDelegate.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/public/vqAppEntry.h"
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
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectEventStudent.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/views/CGridView.h"
#include "engine/core/ui/Button.h"
#include "ui/widgets/popups/CButtonSelectView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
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
        return pushApp(CNewNoticeListScene::kAppId) ? running<CNoticeListScene>() : nullptr;
    }

    // Signs in with the notices app in its older design.
    bool signInToOlderDesign(const char* loginName) {
        return platform.db().run("UPDATE apps SET version = 99 WHERE id = 1005") && signIn(loginName, "teach123") &&
               harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); });
    }
    // The composer from the older list's send button; the list through listOut.
    CNoticeEdit* openComposer(CNoticeListScene** listOut = nullptr) {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        CNoticeListScene* list = openOlderList();
        if (listOut)
            *listOut = list;
        if (!list)
            return nullptr;
        list->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
        return running<CNoticeEdit>();
    }
    // The sheet of choices a control shows on the running scene; null while there is none.
    CButtonSelectView* sheet() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* found = dynamic_cast<CButtonSelectView*>(children->objectAtIndex(i)))
                return found;
        }
        return nullptr;
    }
    cocos2d::ui::Button* sheetEntry(const std::string& title) {
        CButtonSelectView* shown = sheet();
        for (int i = 0; shown && i < shown->GetButtonCount(); ++i) {
            if (shown->GetButton(i)->getTitleText() == title)
                return shown->GetButton(i);
        }
        return nullptr;
    }
    // A selector of the class tools on the top scene, which holds it as its user data.
    template <typename Selector>
    Selector* selectorOnTop() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        return top ? dynamic_cast<Selector*>(static_cast<cocos2d::CCLayer*>(top->getUserData())) : nullptr;
    }
    CSelectZone* zoneSelector() { return selectorOnTop<CSelectZone>(); }
    // The program's own texts.
    void installProgramTexts() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
    }

    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    vqSelectZoneProvider classTools;
    vqtest::ScopedService<vqClassToolServices> classToolsRegistered{&classTools};
};

// With the notices app at version 99 a pupil gets the older design: his inbox, newest first, from the
// platform and into the cache file; opening the unread notice marks it read there, and his answer is
// recorded and greys the choices.
TEST_F(DemoOlderNotices, APupilReadsAndAnswersANoticeOfTheOlderDesign) {
    ASSERT_TRUE(platform.db().run("UPDATE apps SET version = 99 WHERE id = 1005"));
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_TRUE(openNoticesApp());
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
    ASSERT_TRUE(signInToOlderDesign("teacher.wang"));
    CNoticeListScene* list = nullptr;
    CNoticeEdit* composer = openComposer(&list);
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

// A teacher who manages the lobby of her city writes to one of its counties: the receivers field offers
// the city's branch areas, the zone selector lists the city's counties and opens one to its school from
// the platform; ticking that only school ticks the county, which is sent as a whole area, so that the
// pupils of the county's school receive the notice.
TEST_F(DemoOlderNotices, ATeacherPicksACountyOfHerAreaByItsSchoolAndItsPupilsReceiveTheNotice) {
    ASSERT_TRUE(platform.db().run(
        "UPDATE documents SET body = ? WHERE name = 'app_powers' AND owner_id = 1002",
        {std::string(R"({"ver":4,"data":[{"app_id":1005,"role":1,"area":"[440100]"},)"
                     R"({"app_id":11,"role":1,"area":"[440100]"}]})")}));
    installProgramTexts();
    ASSERT_TRUE(signInToOlderDesign("teacher.li"));
    stores->LoadAppPrivileges();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return GetSessionUserServices().GetFirstPowerZone(CSelectZone::kAreaAppId) == 440100; }));
    // The policies name the version of the national area list, which is then fetched.
    stores->RequestMetaPolicy();
    stores->RequestUserPolicy();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetArea(440100) != nullptr; }));
    CNoticeEdit* composer = openComposer();
    ASSERT_NE(composer, nullptr);

    // The field's "Choose" tag opens its sheet.
    tapNode(composer->GetReceivers()->tagNode);
    ASSERT_NE(sheet(), nullptr);
    cocos2d::ui::Button* branches = sheetEntry("Guangzhou and its branch areas");
    for (int i = 0; !branches && i < sheet()->GetButtonCount(); ++i)
        ADD_FAILURE() << sheet()->GetButton(i)->getTitleText();
    ASSERT_NE(branches, nullptr) << "the own area is offered";
    tapNode(branches);
    // The sheet slides away before its choice is taken.
    harness.advance(0.5f);
    ASSERT_TRUE(harness.stepUntil([&] { return zoneSelector() != nullptr; }));
    CSelectZone* selector = zoneSelector();
    ASSERT_EQ(selector->TopNodes().size(), 2u) << "the city's counties";
    CSelectCellInfo* tianhe = selector->TopNodes()[1];
    EXPECT_EQ(tianhe->id, 440106);
    ASSERT_NE(tianhe->row, nullptr);
    tapNode(tianhe->row->GetExpander());
    ASSERT_TRUE(harness.stepUntil([&] { return !tianhe->Children().empty(); }))
        << "the county's schools from the platform";
    ASSERT_EQ(tianhe->Children().size(), 1u);
    CSelectCellInfo* school = tianhe->Children()[0];
    EXPECT_EQ(school->id, 501);
    EXPECT_EQ(school->name, "Quillan Demo School");
    harness.step();
    tapNode(school->row->GetItem(0)->node);
    ASSERT_TRUE(school->IsChecked());
    EXPECT_TRUE(tianhe->IsChecked()) << "the county's only school ticks the county";
    tapNode(selector->GetWidget("bottom", "ok"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CNoticeEdit>() == composer; }));
    harness.advance(0.2f);
    CLCSelectRecvObject* receivers = composer->GetReceivers();
    EXPECT_EQ(receivers->range, CLCSelectRecvObject::kAreas);
    EXPECT_EQ(receivers->selectedIds, std::vector<int>{440106});
    EXPECT_STREQ(receivers->GetText(), "Tianhe");

    composer->GetTopic(0)->GetEditor()->SetPlainText("The school photo is on Monday");
    composer->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    const std::string id = platform.db().selectOne(
        "SELECT id FROM older_notices WHERE publisher = 1002 AND body LIKE '%school photo%'", {}, "");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(platform.db().selectOne("SELECT recv_range FROM older_notices WHERE id = ?", {id}, ""), "100");
    EXPECT_EQ(receiverState(id.c_str(), 2001), "0/0") << "a pupil of the county's school";
    EXPECT_EQ(receiverState(id.c_str(), 3001), "0/0") << "his parent";
}

// A teacher names a pupil of her class in a notice: the event-students field opens the member selector on
// her one class, whose members come from the platform without her and the class's teachers; the ticked
// pupil is written into the field's sentence, which the notice carries.
TEST_F(DemoOlderNotices, ATeacherNamesAPupilOfHerClassFromItsMembersInANotice) {
    installProgramTexts();
    ASSERT_TRUE(signInToOlderDesign("teacher.wang"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return !GetSessionUserServices().GetClassZones().empty(); }));
    CNoticeEdit* composer = openComposer();
    ASSERT_NE(composer, nullptr);
    composer->GetReceivers()->range = CLCSelectRecvObject::kZones;
    composer->GetReceivers()->selectedIds = {601};
    composer->GetTopic(0)->AddEventStudents();
    harness.step();
    auto* students = dynamic_cast<CLCSelectEventStudent*>(composer->GetTopic(0)->GetAttachments()->objectAtIndex(0));
    ASSERT_NE(students, nullptr);

    students->OnDefaultClick();
    cocos2d::ui::Button* choose = sheetEntry("Choose students");
    ASSERT_NE(choose, nullptr);
    tapNode(choose);
    harness.advance(0.5f);
    ASSERT_TRUE(harness.stepUntil([&] { return selectorOnTop<CSelectZoneUser>() != nullptr; }))
        << "her one class opens at once";
    auto* picker = selectorOnTop<CSelectZoneUser>();
    ASSERT_TRUE(harness.stepUntil([&] { return picker->GetGrid()->GetCells()->count() > 0; }))
        << "the class's members from the platform";
    CGridView* grid = picker->GetGrid();
    EXPECT_EQ(grid->GetHeaders()->count(), 1u);
    cocos2d::CCNode* ada = nullptr;
    for (unsigned i = 0; i < grid->GetCells()->count(); ++i) {
        auto* cell = static_cast<CSelectZoneUserCell*>(grid->CellAt(static_cast<int>(i))->m_pNode);
        EXPECT_NE(cell->GetUserId(), 1001) << "not the teacher herself";
        EXPECT_NE(cell->GetUserId(), 1002) << "nor the class's other teacher";
        if (cell->GetUserId() == 2001)
            ada = cell;
    }
    ASSERT_NE(ada, nullptr);
    harness.step();
    tapNode(ada);
    tapNode(picker->GetWidget("top", "ok"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CNoticeEdit>() == composer; }));
    harness.step();
    EXPECT_EQ(students->students, std::vector<int>{2001});
    // The pupil's name comes from the platform.
    EXPECT_TRUE(harness.stepUntil(
        [&] { return std::string(students->GetText()).find("Ada Pupil") != std::string::npos; }))
        << students->GetText();

    composer->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    EXPECT_FALSE(platform.db()
                     .selectOne("SELECT id FROM older_notices WHERE publisher = 1001 AND body LIKE '%Ada Pupil%'", {},
                                "")
                     .empty())
        << "the notice names the pupil";
}

}  // namespace
