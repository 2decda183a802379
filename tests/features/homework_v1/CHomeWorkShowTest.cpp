#include "features/homework_v1/teacher/CHomeWorkShow.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "features/homework_v1/teacher/HWFullScreenSetting.h"
#include "features/homework_v1/teacher/HWStatCells.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTeacherFixture.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace hwtest;

struct ShareCase {
    int64_t part, whole;
    const char* rounded;
    const char* truncated;
};

TEST(HWStatCells, ShowsCountsWithTheirShareAndNeverDividesByZero) {
    HWTestTexts texts;
    const ShareCase cases[] = {
        {3, 4, "3(75%)", "3(75%)"},   {1, 3, "1(33%)", "1(33%)"}, {2, 3, "2(67%)", "2(66%)"},
        {15, 60, "15(25%)", "15(25%)"}, {4, 0, "4(0%)", "4(0%)"},   {0, 0, "0(0%)", "0(0%)"},
        {3000000000LL, 6000000000LL, "3000000000(50%)", "3000000000(50%)"},
        {-5, 10, "0(0%)", "0(0%)"},
    };
    for (const ShareCase& c : cases) {
        EXPECT_EQ(HWStatCells::Share(c.part, c.whole), c.rounded) << c.part << "/" << c.whole;
        EXPECT_EQ(HWStatCells::TruncatedShare(c.part, c.whole), c.truncated) << c.part << "/" << c.whole;
    }
    EXPECT_EQ(HWStatCells::AverageRate(250, 3), "83%");
    EXPECT_EQ(HWStatCells::AverageRate(250, 0), "none");
    // A server's rates beyond their range stay within it.
    EXPECT_EQ(HWStatCells::AverageRate(90000, 3), "100%");
    EXPECT_EQ(HWStatCells::AverageRate(-90, 3), "0%");
}

TEST_F(HWTeacherView, OpensOnlyAboveTheListWithARecord) {
    CSHWInfo* record = Record(kOneItem, 0);
    EXPECT_EQ(CHomeWorkShow::scene(), nullptr);
    RemoveGlobalParam("ForceUpdate");
    SetGlobalParam("HomeWorkInfo", record);
    EXPECT_EQ(CHomeWorkShow::scene(), nullptr);
    RemoveGlobalParam("HomeWorkInfo");
}

struct ContentCase {
    const char* name;
    const char* detail;
    int behf;
    int owner;
    int classId;
    bool delayed;
    std::vector<std::string> headings;
    bool deleteButton;
    bool statTable;
};

class HWTeacherViewContent : public HWTeacherView, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(HWTeacherViewContent, ShowsHeadingsTablesAndButtonsOfItsRecord) {
    const ContentCase& c = GetParam();
    CSHWInfo* record = Record(c.detail, c.behf, c.owner);
    record->delayed = c.delayed;
    record->SelectClass(c.classId);
    CHomeWorkShow* view = open(record);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Headings(view), c.headings) << c.name;
    const bool hasDelete =
        std::find(view->buttonOrder.begin(), view->buttonOrder.end(), CCommonScene::kDelete) != view->buttonOrder.end();
    EXPECT_EQ(hasDelete, c.deleteButton) << c.name;
    EXPECT_EQ(view->statTable != nullptr, c.statTable) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Records, HWTeacherViewContent,
    ::testing::Values(ContentCase{"one item, no hand-in", kOneItem, 0, kTeacher, 0, false, {}, true, true},
                      ContentCase{"one item, hand-in", kOneItem, 8, kTeacher, 0, false, {"1."}, true, true},
                      ContentCase{"two items", kTwoClasses, 0, kTeacher, 0, false, {"1.", "2."}, true, true},
                      ContentCase{"another sender's", kTwoClasses, 0, 99, 0, false, {"1.", "2."}, false, true},
                      ContentCase{"one class", kTwoClasses, 0, kTeacher, 7, false, {"1.", "2."}, false, true},
                      ContentCase{"delayed", kOneItem, 0, kTeacher, 0, true, {}, true, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(HWTeacherView, StatisticsRowsShowSharesAndTheTotalDividesTheSums) {
    CHomeWorkShow* view = open(Record(kTwoClasses, 8));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->statTable, nullptr);
    ASSERT_EQ(view->statTable->rowCount, 3);
    // Names are fetched by the name service; the counts follow.
    auto counts = [&](int row) {
        std::vector<std::string> cells = Row(view->statTable, row);
        cells.erase(cells.begin());
        return cells;
    };
    EXPECT_EQ(counts(0), (std::vector<std::string>{"4", "3(75%)", "3(75%)", "83%"}));
    EXPECT_EQ(counts(1), (std::vector<std::string>{"3", "1(33%)", "1(33%)", "100%"}));
    EXPECT_EQ(Row(view->statTable, 2), (std::vector<std::string>{"Total", "7", "4(57%)", "4(57%)", "87%"}));
}

TEST_F(HWTeacherView, OneRowHasNoTotalAndARowOfIdZeroOpensNothing) {
    CHomeWorkShow* one = open(Record(kOneItem, 0));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->statTable->rowCount, 1);
    CHomeWorkShow* provinces = open(Record(kProvinces, 0));
    ASSERT_NE(provinces, nullptr);
    EXPECT_EQ(Row(provinces->statTable, 0)[0], "Whole country");
    EXPECT_TRUE(provinces->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr));
    EXPECT_TRUE(provinces->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(3), nullptr, nullptr));
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/hw2/list_view_hw.ashx").empty());
}

TEST_F(HWTeacherView, ADrillDownPushesANewLevelAndTheViewBelowKeepsItsItems) {
    CSHWInfo* record = Record(kProvinces, 0);
    CHomeWorkShow* provinces = open(record);
    ASSERT_NE(provinces, nullptr);
    cocos2d::CCObject* provinceItem = provinces->Items()->objectAtIndex(0);
    provinceItem->retain();
    provinces->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running() != provinces; }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw.ashx")[0].query, "hw_id=H+1%26x&province=31&tag_data=1");
    CHomeWorkShow* cities = running();
    EXPECT_EQ(cities->level, 5);
    EXPECT_EQ(static_cast<CHWItemInfo*>(cities->Items()->objectAtIndex(0))->item_id, 22);
    // The record holds the city's items now; the province view still holds and shows its own.
    EXPECT_EQ(provinces->level, 6);
    ASSERT_EQ(provinces->Items()->count(), 1u);
    EXPECT_EQ(provinces->Items()->objectAtIndex(0), provinceItem);
    EXPECT_EQ(static_cast<CHWItemInfo*>(provinceItem)->item_id, 21);
    provinceItem->release();
}

struct DrillCase {
    int level;
    int rowId;
    const char* query;
};

TEST_F(HWTeacherView, EachLevelsRowAsksForItsAreaAndASchoolBecomesTheRecordsSchool) {
    const DrillCase cases[] = {
        {6, 31, "hw_id=H+1%26x&province=31&tag_data=1"}, {5, 41, "hw_id=H+1%26x&city=41&tag_data=1"},
        {4, 51, "hw_id=H+1%26x&county=51&tag_data=1"},   {3, 61, "hw_id=H+1%26x&sch_id=61&tag_data=1"},
        {2, 3, "hw_id=H+1%26x&grade=3&sch_id=61&tag_data=7"},
    };
    // Each reply is one level below the row tapped, ending at the classes.
    const char* const replies[] = {
        R"({"result":0,"hw_list_type":5,"hw_class_array":[{"class_id":41,"cnt_stu":5}]})",
        R"({"result":0,"hw_list_type":4,"hw_class_array":[{"class_id":51,"cnt_stu":5}]})",
        R"({"result":0,"hw_list_type":3,"hw_class_array":[{"class_id":61,"cnt_stu":5}]})",
        R"({"result":0,"hw_list_type":2,"hw_class_array":[{"class_id":3,"cnt_stu":5}]})",
        R"({"result":0,"hw_list_type":1,"hw_class_array":[{"class_id":7,"cnt_stu":5}]})",
    };
    size_t step = 0;
    server.on("GET", "/hw2/list_view_hw.ashx",
              [&](const vqtest::RecordedRequest&) { return vqtest::jsonReply(replies[std::min<size_t>(step, 4)]); });
    CHomeWorkShow* view = open(Record(kProvinces, 0));
    ASSERT_NE(view, nullptr);
    for (const DrillCase& c : cases) {
        ASSERT_EQ(view->level, c.level);
        int index = -1;
        for (unsigned i = 0; i < view->StatRows()->count(); ++i)
            if (static_cast<CHWClassStatInfo*>(view->StatRows()->objectAtIndex(i))->class_id == c.rowId)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << c.level;
        view->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(static_cast<intptr_t>(index)), nullptr,
                              nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return running() != view && running() != nullptr; })) << c.level;
        EXPECT_EQ(server.requestsTo("/hw2/list_view_hw.ashx").at(step).query, c.query);
        ++step;
        view = running();
    }
    EXPECT_EQ(view->level, 1);
    EXPECT_EQ(view->record->schId, 61);
}

TEST_F(HWTeacherView, AClassRowWithoutHandInOpensThePupilsAndASummaryRowItsItem) {
    std::vector<int> pupilsOpened;
    HWV1Screens::Get().classPupils = [&] {
        pupilsOpened.push_back(static_cast<CSHWInfo*>(GetGlobalParam("HomeWorkInfo"))->selectedClass);
        return static_cast<cocos2d::CCScene*>(nullptr);
    };
    server.on("GET", "/hw2/list_view_hw_stu_stat.ashx",
              vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":5},{"user_id":6}]})"));
    CHomeWorkShow* view = open(Record(kTwoClasses, 0));
    ASSERT_NE(view, nullptr);
    view->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, nullptr);
    // The class's pupils come first, once; a second tap opens the list at once.
    ASSERT_TRUE(harness.stepUntil([&] { return pupilsOpened.size() == 1; }));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").at(0).query, "hw_id=H+1%26x&class_id=8");
    view->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, nullptr);
    HWV1Screens::Get().classPupils = nullptr;
    EXPECT_EQ(pupilsOpened, (std::vector<int>{8, 8}));
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_stu_stat.ashx").size(), 1u);
    EXPECT_TRUE(server.requestsTo("/hw2/list_view_hw_item_stat.ashx").empty());

    CHomeWorkShow* handIn = open(Record(kOneItem, 8));
    ASSERT_NE(handIn->summaryTable, nullptr);
    EXPECT_FALSE(handIn->OnSummaryRowTapped(CLCTable::kEventPageChosen, nullptr, nullptr, nullptr));
    handIn->OnSummaryRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, nullptr);
    handIn->OnSummaryRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(-1), nullptr, nullptr);
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/hw2/list_view_hw_item_stu.ashx").empty());
    handIn->OnSummaryRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/hw2/list_view_hw_item_stu.ashx").empty(); }));
}

TEST_F(HWTeacherView, AClassRowOfAHandInWithTwoClassesLoadsItsItemStatisticsOnce) {
    CSHWInfo* record = Record(kTwoClasses, 8);
    CHomeWorkShow* all = open(record);
    ASSERT_NE(all, nullptr);
    all->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return running() != all; }));
    ASSERT_EQ(server.requestsTo("/hw2/list_view_hw_item_stat.ashx").size(), 1u);
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stat.ashx")[0].query, "hw_id=H+1%26x&class_id=7");
    CHomeWorkShow* classView = running();
    EXPECT_EQ(classView->classId, 7);
    ASSERT_NE(classView->summaryTable, nullptr);
    // 2 of the homework's 7 pupils answered the choice, 1 right; the notice shows only its number and kind.
    EXPECT_EQ(classView->summaryTable->GetCell(0, 2)->GetText(), "2(28%)");
    EXPECT_EQ(classView->summaryTable->GetCell(0, 3)->GetText(), "1");
    EXPECT_FLOAT_EQ(classView->summaryTable->GetCell(0, 4)->GetPercent(), 50);
    EXPECT_EQ(classView->summaryTable->GetCell(1, 2)->GetText(), "");
    EXPECT_EQ(classView->summaryTable->GetCell(1, 0)->GetColour().r, 80);
    // Back, the same row opens the class at once.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    EXPECT_EQ(record->selectedClass, 0);
    all->OnStatRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    harness.steps(3);
    EXPECT_NE(running(), all);
    EXPECT_EQ(server.requestsTo("/hw2/list_view_hw_item_stat.ashx").size(), 1u);
}

TEST_F(HWTeacherView, CancellingAsksTheServerMarksTheRecordAndCloses) {
    for (bool delayed : {false, true}) {
        CSHWInfo* record = Record(kOneItem, 0);
        record->delayed = delayed;
        CHomeWorkShow* view = open(record);
        ASSERT_NE(view, nullptr);
        const size_t before = server.requestsTo("/hw2/cancel_hw.ashx").size();
        view->OnCancelConfirmed(vqAnswers::kCancel, nullptr, nullptr, nullptr);
        view->OnCancelConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return record->removed; }));
        const auto sent = server.requestsTo("/hw2/cancel_hw.ashx");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().query, delayed ? "hw_id=H+1%26x&delay=1" : "hw_id=H+1%26x");
        view->OnCancelMessageClosed(0, nullptr, nullptr, nullptr);
        harness.steps(3);
        EXPECT_NE(running(), view);
    }
}

TEST_F(HWTeacherView, AFailedCancelLeavesTheRecord) {
    server.on("GET", "/hw2/cancel_hw.ashx", vqtest::jsonReply(R"({"result":5,"msg":"No."})"));
    CSHWInfo* record = Record(kOneItem, 0);
    CHomeWorkShow* view = open(record);
    view->OnCancelConfirmed(vqAnswers::kOk, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/hw2/cancel_hw.ashx").size() == 1; }));
    harness.steps(5);
    EXPECT_FALSE(record->removed);
    EXPECT_EQ(running(), view);
}

struct MenuCase {
    const char* name;
    std::vector<int> powerZones;
    int sendNotice;
    const char* detail;
    std::vector<int> ids;
};

class HWTeacherViewMenu : public HWTeacherView, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(HWTeacherViewMenu, OffersTheEntriesOfTheUser) {
    const MenuCase& c = GetParam();
    if (!c.powerZones.empty())
        session.powers[CHomeWorkShow::kAppId].zones = c.powerZones;
    session.permissions["notice_mgr/send_notice"] = c.sendNotice;
    CHomeWorkShow* view = open(Record(c.detail, 0));
    ASSERT_NE(view, nullptr);
    std::vector<int> ids;
    for (const CHomeWorkShow::MenuEntry& entry : view->MenuEntries())
        ids.push_back(entry.id);
    EXPECT_EQ(ids, c.ids) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Users, HWTeacherViewMenu,
    ::testing::Values(MenuCase{"teacher who sends notices", {}, 3, kTwoClasses, {4, 9, 2}},
                      MenuCase{"teacher without rights", {}, 1, kTwoClasses, {4}},
                      MenuCase{"power holder, two classes", {12}, 0, kTwoClasses, {4, 1, 2, 3}},
                      MenuCase{"power holder, one class", {0}, 0, kOneItem, {4, 1, 2, 3, 9, 5}}));

struct AreaCase {
    const char* reply;
    std::vector<std::string> boxes;
};

TEST_F(HWTeacherView, TheSendersAreaIsShownByItsKnownNamesOnly) {
    session.addArea(11, 1, "North");
    session.addArea(12, 2, "Harbour");
    const AreaCase cases[] = {
        {R"({"result":0,"area_prop":{"province_id":11,"city_id":12,"county_id":999}})", {"North Harbour"}},
        {R"({"result":0,"area_prop":{"province_id":998}})", {}},
        {R"({"result":0})", {}},
    };
    CHomeWorkShow* view = open(Record(kOneItem, 0));
    ASSERT_NE(view, nullptr);
    for (const AreaCase& c : cases) {
        server.on("GET", "/rest/userinfo/query_user_area_prop.ashx", vqtest::jsonReply(c.reply));
        const size_t asked = server.requestsTo("/rest/userinfo/query_user_area_prop.ashx").size();
        dialogs.boxes.clear();
        // The school list of a sender without a school shows his area instead.
        view->OnMenuSelected(CHomeWorkShow::kMenuSchoolList);
        ASSERT_TRUE(harness.stepUntil([&] {
            return server.requestsTo("/rest/userinfo/query_user_area_prop.ashx").size() == asked + 1 &&
                   !dialogs.waitingShown;
        })) << c.reply;
        EXPECT_EQ(server.requestsTo("/rest/userinfo/query_user_area_prop.ashx").back().query, "uid=50");
        harness.steps(3);
        EXPECT_EQ(dialogs.boxTexts(), c.boxes) << c.reply;
    }
}

TEST_F(HWTeacherView, FullScreenIsStoredAndTheViewReopensOnTheSameRecord) {
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> registered(platform);
    platform.workAreaSize = cocos2d::CCSize(1600, 1000);
    CSHWInfo* record = Record(kOneItem, 0);
    CHomeWorkShow* view = open(record);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->MenuEntries()[0].text, std::string("@g_enter_fullscreen"));
    view->OnMenuSelected(CHomeWorkShow::kMenuFullScreen);
    harness.steps(3);
    EXPECT_TRUE(HWFullScreenSetting::IsOn());
    CHomeWorkShow* again = running();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, view);
    EXPECT_EQ(again->record, record);
    EXPECT_EQ(again->windowPolicy, CCommonScene::kWorkArea);
    // The window filled the work area and gets its first size back when the view closes.
    ASSERT_FALSE(platform.resizes.empty());
    EXPECT_EQ(platform.resizes.back(), (vqtest::RecordingPlatform::Resize{true, 1600, 1000}));
    platform.viewFillsWorkArea = true;
    EXPECT_EQ(again->MenuEntries()[0].text, std::string("@g_cancel_fullscreen"));
    again->OnMenuSelected(CHomeWorkShow::kMenuFullScreen);
    harness.steps(3);
    EXPECT_FALSE(HWFullScreenSetting::IsOn());
    EXPECT_EQ(running()->windowPolicy, CCommonScene::kKeepWindow);
    const size_t resized = platform.resizes.size();
    running()->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_EQ(platform.resizes.size(), resized + 1);
    EXPECT_FALSE(platform.resizes.back().maximised);
}

}  // namespace
