/*
 * Checks the list of wrongly answered questions for an area: what its requests carry, how a
 * question's counts are shown, and how questions are gathered in the homework box and sent on. A
 * fake server records each request and answers with the shared reply, which is guarded by a mutex.
 * A test sets up areas, settings or the reply first and then calls show, since the first load
 * already depends on them. The box tests act through the records' menu entries and read the result
 * from the session's box. Some of the state touched is global, and TearDown puts it back.
 */
#include "features/homework_v1/wrongbook/CHWWrongZoneDetail.h"
#include "features/homework_v1/wrongbook/CHWWrongZoneInfo.h"
#include "features/homework_v1/wrongbook/vqHWHomeworkBox.h"
#include "features/homework_v1/wrongbook/vqHWWrongFilters.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"

#include "app/public/CAreaInfo.h"

#include "app/public/vqAppSettings.h"
#include "app/public/vqHomeworkOpenedAsApp.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kZoneItems = "/rest/item/list.ashx";

// Noon lies twelve hours from either midnight, so the day arithmetic under test stays clear of a
// date boundary.
int64_t PinnedNoon() {
    return vqtest::PinnedLocalTime::kTodayStart + 12 * 3600;
}

// The counts are raw JSON members without a leading comma; an empty string leaves them out. The
// item_context value is itself JSON inside a string, hence its escaped quotes. The md5 is pasted
// in unescaped, so it must not contain quotes.
std::string Item(const std::string& md5, const std::string& counts) {
    return R"({"hw_id":"h","item_md5":")" + md5 + R"(","item_id":1,"item_type":4,"options_count":4,)" +
           R"("correct_answer":"2","item_context":"{\"list\":[{\"type\":1,\"text\":\"Q\"}]}")" +
           (counts.empty() ? "" : "," + counts) + "}";
}

class HWZoneWrongList : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", kZoneItems, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(reply);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7)));
        scene = runScene();
    }
    // Both values outlive the fixture. Left alone, the composer hook would keep a reference to a
    // local variable of a finished test, and later tests would start as if opened as the app.
    void TearDown() override {
        g_hwOpenedAsApp = false;
        HWV1Screens::Get() = HWV1Screens();
    }
    // Two frames run before the wait because the loader may still be idle just after the list is
    // added, and the wait would then end before any request was sent.
    CHWWrongZoneDetail* show(const CHWWrongExtraInfo& record) {
        CHWWrongZoneDetail* list = CHWWrongZoneDetail::create();
        EXPECT_TRUE(list->Init(record, cocos2d::CCSize(1080, 1600)));
        scene->addChild(list);
        harness.steps(2);
        EXPECT_TRUE(harness.stepUntil([&] { return !list->load.IsLoading(); }));
        return list;
    }
    // The cast and the index are unchecked, so tests assert the record count before they use this.
    CHWWrongZoneInfo* item(CHWWrongZoneDetail* list, unsigned index) {
        return static_cast<CHWWrongZoneInfo*>(list->GetRecords()->objectAtIndex(index));
    }
    std::vector<vqtest::RecordedRequest> requests() { return server.requestsTo(kZoneItems); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    cocos2d::CCScene* scene = nullptr;
    std::mutex mutex;
    // Tests that only look at requests keep this empty but successful reply.
    std::string reply = R"({"result":0,"data":[]})";
};

// For types 1 to 3 the request names the area and its parents: county 100101 also sends city 1001
// and province 10, found through the session's area tree. Types 4 and 5 send just their own id, as
// sch or cls. Area 77 is not in the tree, so neither province nor city is sent for it.
TEST_F(HWZoneWrongList, TheAreaFieldsFollowTheAreaType) {
    CAreaInfo* province = session.addArea(10, 1, "Province");
    CAreaInfo* city = session.addArea(1001, 2, "City", province);
    session.addArea(100101, 3, "County", city);
    struct Case {
        CHWWrongExtraInfo record;
        std::map<std::string, std::string> fields;
        std::vector<std::string> absent;
    } cases[] = {
        {{10, 1, "P", true, 0}, {{"province", "10"}}, {"city", "county", "sch", "cls"}},
        {{1001, 2, "C", true, 0}, {{"province", "10"}, {"city", "1001"}}, {"county", "sch", "cls"}},
        {{100101, 3, "K", true, 0}, {{"province", "10"}, {"city", "1001"}, {"county", "100101"}}, {"sch", "cls"}},
        {{501, 4, "S", true, 0}, {{"sch", "501"}}, {"province", "cls"}},
        {{601, 5, "Cl", true, 0}, {{"cls", "601"}}, {"province", "sch", "city"}},
        {{77, 2, "Unknown", true, 0}, {}, {"province", "city"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.areaName);
        CHWWrongZoneDetail* list = show(c.record);
        ASSERT_FALSE(requests().empty());
        // The server keeps the requests of earlier cases too, so the last one belongs to the list
        // just shown.
        const vqtest::RecordedRequest last = requests().back();
        EXPECT_EQ(last.queryValue("page"), "1");
        EXPECT_EQ(last.queryValue("page_size"), "20");
        for (const auto& [name, value] : c.fields)
            EXPECT_EQ(last.formValue(name), value) << name;
        for (const std::string& name : c.absent)
            EXPECT_EQ(last.formValue(name), "") << name;
        list->removeFromParent();
    }
}

// The range ends on the pinned day, 28 March 2023, and begins statdays earlier: 30 days back is 26
// February. Zero days sends no range at all, while a minimum of 0 submissions is still sent. The
// highest right rate is 100 minus the lowest wrong rate, so 40 becomes 60.
TEST_F(HWZoneWrongList, FiltersSendTheDayRangeSubmissionsAndHighestRightRate) {
    vqtest::PinnedLocalTime pinned(&PinnedNoon);
    struct Case {
        int days, minSubmit, minWrongRate;
        const char* begin;
        const char* end;
        const char* maxRate;
    } cases[] = {
        {30, 10, 40, "20230226", "20230328", "60"},
        {0, 0, 100, "", "", "0"},
        {7, 500, 0, "20230321", "20230328", "100"},
        {365, 3000, 80, "20220328", "20230328", "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // The settings are written before the list is made, because its first request already has
        // to carry them.
        vqJson* section = vqApp::GetUserSettings()->getObject("hwswrong", true);
        section->setInt("statdays", c.days);
        section->setInt("minsubmit", c.minSubmit);
        section->setInt("minwrongrate", c.minWrongRate);
        CHWWrongZoneDetail* list = show(CHWWrongExtraInfo(601, 5, "Class", true, 0));
        const vqtest::RecordedRequest last = requests().back();
        EXPECT_EQ(last.formValue("begin_day"), c.begin);
        EXPECT_EQ(last.formValue("end_day"), c.end);
        EXPECT_EQ(last.formValue("min_submit"), std::to_string(c.minSubmit));
        EXPECT_EQ(last.formValue("max_rate"), c.maxRate);
        list->removeFromParent();
    }
}

TEST_F(HWZoneWrongList, AFilterChangeIsStoredAndReloadsAndTheCurrentValueDoesNothing) {
    CHWWrongZoneDetail* list = show(CHWWrongExtraInfo(601, 5, "Class", true, 0));
    ASSERT_EQ(requests().size(), 1u);
    // OnFilterChosen receives only a value; the open column tells it which filter that value
    // belongs to.
    list->openColumn = CHWWrongZoneDetail::kRateColumn;
    // 40 is the rate already in force here, so choosing it must send nothing. The frames that
    // follow give an unwanted reload time to show up.
    list->OnFilterChosen(40);
    harness.steps(5);
    EXPECT_EQ(requests().size(), 1u);
    list->OnFilterChosen(60);
    ASSERT_TRUE(harness.stepUntil([&] { return requests().size() == 2 && !list->load.IsLoading(); }));
    // A lowest wrong rate of 60 is sent as a highest right rate of 100 - 60 = 40.
    EXPECT_EQ(requests()[1].formValue("max_rate"), "40");
    EXPECT_EQ(vqHWZoneFilters::Read().minWrongRate, 60);
    // The other filter keeps its value, so storing one does not overwrite the rest.
    EXPECT_EQ(vqHWZoneFilters::Read().statDays, 30);
}

// The rate is right / (right + wrong), so 1 right and 2 wrong give 33.3%. Ten submissions with
// neither right nor wrong answers give no percentage, which also avoids dividing by zero. A
// negative count from the server must not put a minus sign in the line.
TEST_F(HWZoneWrongList, TheCountsLineShowsTheRightRateOnlyWhenAnyWasRightOrWrong) {
    struct Case {
        const char* counts;
        const char* rate;
    } cases[] = {
        {R"("cnt_pub":5,"cnt_sub":10,"cnt_right":8,"cnt_wrong":2)", "(80.0%)"},
        {R"("cnt_pub":5,"cnt_sub":10,"cnt_right":0,"cnt_wrong":0)", nullptr},
        {R"("cnt_pub":-5,"cnt_sub":3,"cnt_right":1,"cnt_wrong":2)", "(33.3%)"},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(Item("m", c.counts).c_str()));
        CHWWrongZoneInfo* zoneItem = CHWWrongZoneInfo::create();
        ASSERT_TRUE(zoneItem->ParseJson(&json));
        const std::string line = zoneItem->CountsLine();
        EXPECT_EQ(line.find("-"), std::string::npos) << line;
        if (c.rate)
            EXPECT_NE(line.find(c.rate), std::string::npos) << line;
        else
            EXPECT_EQ(line.find("%"), std::string::npos) << line;
    }
}

// Entry 1 gives way to 2 once the record itself is in the box. Entry 3 needs a box that is not
// empty, and entry 4 needs that as well as g_hwOpenedAsApp. A record with an empty digest does not
// get entry 0.
TEST_F(HWZoneWrongList, TheBoxMenuOffersWhatTheBoxAllowsAndSendOnlyWhenOpenedAsTheApp) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        reply = "{\"result\":0,\"data\":[" + Item("a", "") + "," + Item("a", "") + "," + Item("", "") +
                R"(,{"item_md5":"x","item_context":""}]})";
    }
    CHWWrongZoneDetail* list = show(CHWWrongExtraInfo(601, 5, "Class", true, 0));
    // Four elements are sent but three are kept: the one with an empty item_context is dropped,
    // while the repeated digest is not.
    ASSERT_EQ(list->GetRecords()->count(), 3u);
    CHWWrongZoneInfo* first = item(list, 0);
    CHWWrongZoneInfo* repeat = item(list, 1);
    CHWWrongZoneInfo* noDigest = item(list, 2);
    using Entries = std::vector<std::pair<std::string, int>>;
    // Reduces the entries to their numbers, so these checks do not depend on the menu texts.
    auto values = [](const Entries& entries) {
        std::vector<int> out;
        for (const auto& entry : entries)
            out.push_back(entry.second);
        return out;
    };
    EXPECT_EQ(values(first->BoxMenuEntries()), (std::vector<int>{0, 1}));
    EXPECT_EQ(values(noDigest->BoxMenuEntries()), (std::vector<int>{1}));
    first->ChooseBoxEntry(CHWWrongZoneInfo::kBoxAdd);
    EXPECT_EQ(values(first->BoxMenuEntries()), (std::vector<int>{0, 2, 3}));
    // The same question loaded again is another record and can be added too.
    EXPECT_EQ(values(repeat->BoxMenuEntries()), (std::vector<int>{0, 1, 3}));
    g_hwOpenedAsApp = true;
    repeat->ChooseBoxEntry(CHWWrongZoneInfo::kBoxAdd);
    const Entries entries = repeat->BoxMenuEntries();
    EXPECT_EQ(values(entries), (std::vector<int>{0, 2, 3, 4}));
    char send[64];
    // The send entry shows the box's count, 2 here, because first and repeat were both added
    // despite sharing a digest.
    std::snprintf(send, sizeof send, GetRscString("@hw_box_send", "%d"), 2);
    EXPECT_EQ(entries.back().first, send);

    first->ChooseBoxEntry(CHWWrongZoneInfo::kBoxRemove);
    // Removing first leaves repeat in the box, so removal goes by record and not by digest.
    EXPECT_EQ(vqHWHomeworkBox::OfSession()->Count(), 1u);
    // Clearing works from a record that is no longer in the box itself. The program still counts
    // as opened as the app afterwards, yet entries 3 and 4 are gone because the box is empty.
    first->ChooseBoxEntry(CHWWrongZoneInfo::kBoxClear);
    EXPECT_EQ(vqHWHomeworkBox::OfSession()->Record(), nullptr);
    EXPECT_EQ(values(first->BoxMenuEntries()), (std::vector<int>{0, 1}));
}

TEST_F(HWZoneWrongList, SendingTheBoxOpensTheComposerWithItsItemsAndKeepsThem) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        reply = "{\"result\":0,\"data\":[" + Item("a", "") + "," + Item("b", "") + "," + Item("c", "") + "]}";
    }
    CHWWrongZoneDetail* list = show(CHWWrongExtraInfo(501, 4, "School", true, 0));
    ASSERT_EQ(list->GetRecords()->count(), 3u);
    // Nothing has been added yet and the program is not opened as the app, so sending must report
    // failure.
    EXPECT_FALSE(SendHomeworkBox());
    std::vector<unsigned> handed;
    // The record has to be read inside the hook, because the global parameter is set only while
    // the composer is being created and is gone once sending returns. A missing record is noted as
    // 0 items, which fails the later comparison instead of crashing.
    HWV1Screens::Get().composer = [&handed]() -> cocos2d::CCScene* {
        auto* record = static_cast<CSHWInfo*>(GetGlobalParam("HomeWorkInfo"));
        handed.push_back(record ? record->items->count() : 0);
        return cocos2d::CCScene::create();
    };
    g_hwOpenedAsApp = true;
    for (unsigned i = 0; i < 3; ++i)
        item(list, i)->ChooseBoxEntry(CHWWrongZoneInfo::kBoxAdd);
    item(list, 0)->ChooseBoxEntry(CHWWrongZoneInfo::kBoxSend);
    // A single 3 shows both that the composer was opened exactly once and that it received all
    // three items.
    EXPECT_EQ(handed, std::vector<unsigned>{3});
    EXPECT_EQ(GetGlobalParam("HomeWorkInfo"), nullptr);
    EXPECT_EQ(vqHWHomeworkBox::OfSession()->Count(), 3u);
}

// A level of -1 counts as unchosen and is left out, whereas 0 is a real choice and is sent, as
// course shows. The chapter travels under the name unit.
TEST_F(HWZoneWrongList, ThePickersChosenLevelsAreSentUnderTheirNamesAndUnchosenOnesNot) {
    CHWWrongZoneDetail* list = show(CHWWrongExtraInfo(601, 5, "Class", true, 0));
    ASSERT_NE(list->picker, nullptr);
    list->picker->courseId = 0;
    list->picker->versionId = 12;
    list->picker->volumeId = -1;
    list->picker->chapterId = 3;
    list->picker->sectionId = -1;
    // The levels are set directly on the picker, so the list learns of them only through this
    // event, which starts the second request.
    list->OnPickerChanged(3003, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return requests().size() == 2 && !list->load.IsLoading(); }));
    const vqtest::RecordedRequest last = requests().back();
    EXPECT_EQ(last.formValue("course"), "0");
    EXPECT_EQ(last.formValue("book_version"), "12");
    EXPECT_EQ(last.formValue("unit"), "3");
    for (const char* absent : {"vol", "section", "node_unit"})
        EXPECT_EQ(last.formValue(absent), "") << absent;
    // Events of the picker other than a level change reload nothing.
    list->OnPickerChanged(3006, nullptr, nullptr, nullptr);
    harness.steps(5);
    EXPECT_EQ(requests().size(), 2u);
}

}  // namespace
