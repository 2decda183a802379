#include "ui/widgets/popups/CSetTimeNode.h"

#include "base/vqClock.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedTimeZone.h"
#include "ui/common/vqActiveEditor.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

constexpr time_t kDay = 86400;
// 2023-11-15 06:13:20 in Shanghai, a Wednesday.
constexpr time_t kNow = 1700000000;
int64_t PinnedNow() {
    return kNow;
}

// Remembers whether the picker had left its parent when it reported.
class PickerEvents : public popupstest::Events {
public:
    bool OnEvent(int id, void* p1, void* p2, void* data) override {
        auto* picker = static_cast<CSetTimeNode*>(p1);
        leftParent.push_back(picker->getParent() == nullptr);
        selected.push_back(picker->GetSelectedTime());
        return Events::OnEvent(id, p1, p2, data);
    }
    std::vector<bool> leftParent;
    std::vector<time_t> selected;
};

class TimePickerTest : public popupstest::PopupScene {
protected:
    TimePickerTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"labeltxt_timeMDW":"%d/%d %s","btntxt_ok":"OK","btntxt_cancel":"Cancel"},
                          "MsgStrings":{}})");
        vqSetTextTables(std::move(tables));
        vq_set_now_source(PinnedNow);
    }
    ~TimePickerTest() override {
        vq_set_now_source(nullptr);
        vqSetTextTables(nullptr);
    }
    popupstest::Events* MakeEvents() override { return new PickerEvents(); }
    PickerEvents* Recorded() { return static_cast<PickerEvents*>(events); }

    CSetTimeNode* Picker() {
        CSetTimeNode* picker = CSetTimeNode::create();
        picker->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        return picker;
    }
    static std::string RowText(CListView* list, int index) {
        return static_cast<cocos2d::CCLabelTTF*>(list->GetNodeAt(index))->getString();
    }
    static CLCMultiNodeButton* ButtonBar(CSetTimeNode* picker) {
        for (unsigned i = 0; i < picker->getChildrenCount(); ++i) {
            if (auto* bar = dynamic_cast<CLCMultiNodeButton*>(picker->getChildren()->objectAtIndex(i)))
                return bar;
        }
        return nullptr;
    }
    static CCPoint Centre(CCNode* node) {
        return node->convertToWorldSpace(ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // The row's centre in the list's content coordinates (the row is brought into view to be laid out).
    static float RowCentreY(CListView* list, int index) {
        list->EnsureIndexVisible(index);
        CCNode* row = list->GetNodeAt(index);
        return list->getContainer()
            ->convertToNodeSpace(row->convertToWorldSpace(ccp(0, row->getContentSize().height / 2)))
            .y;
    }

    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
    vqtest::FakeScreenApp app;
};

struct RangeCase {
    const char* name;
    time_t current, min, max;
    int rows, dayIndex;
    const char* firstRow;
    time_t selected;
};

const RangeCase kRangeCases[] = {
    {"DefaultsShowThirtyDaysFromToday", 0, 0, 0, 30, 0, "11/15 星期三", kNow - 20},
    {"CurrentAfterMaxIsClampedToMax", kNow + 40 * kDay, kNow, kNow + 10 * kDay, 10, 10, "11/15 星期三",
     kNow + 10 * kDay - 20},
    {"CurrentBeforeMinIsClampedToMin", kNow - 5 * kDay, kNow, kNow + 2 * kDay, 2, 0, "11/15 星期三", kNow - 20},
    {"ExactlyOneDayShowsOneRow", kNow, kNow, kNow + kDay, 1, 0, "11/15 星期三", kNow - 20},
    {"HundredYearsAreCutToTenAroundToday", kNow, kNow - 50 * 365 * kDay, kNow + 50 * 365 * kDay, 3660, 1830,
     nullptr, kNow - 20},
};

class TimePickerRange : public TimePickerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(TimePickerRange, ShowsTheDaysAroundTheClampedTime) {
    const RangeCase& c = GetParam();
    CSetTimeNode* picker = Picker();
    ASSERT_TRUE(picker->ShowRange(c.current, c.min, c.max));
    harness.step();
    EXPECT_EQ(picker->getParent(), scene);
    EXPECT_EQ(picker->GetDayList()->GetCellCount(), c.rows);
    EXPECT_EQ(picker->GetDayIndex(), c.dayIndex);
    EXPECT_EQ(picker->GetHour(), 6);
    EXPECT_EQ(picker->GetMinute(), 13);
    EXPECT_EQ(picker->GetHourList()->GetCellCount(), 24);
    EXPECT_EQ(picker->GetMinuteList()->GetCellCount(), 60);
    if (c.firstRow) {
        EXPECT_EQ(RowText(picker->GetDayList(), 0), c.firstRow);
    }
    if (c.dayIndex < c.rows) {
        EXPECT_EQ(RowText(picker->GetDayList(), c.dayIndex), "11/15 星期三");
    }
    EXPECT_EQ(picker->GetSelectedTime(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimePickerRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimePickerTest, RefusesEmptyOrNegativeRangesWithoutBuilding) {
    struct Case {
        const char* what;
        bool (*show)(CSetTimeNode*);
    } cases[] = {
        {"negative days before", [](CSetTimeNode* p) { return p->Show(kNow, -1, 3); }},
        {"negative days after", [](CSetTimeNode* p) { return p->Show(kNow, 3, -1); }},
        {"no days at all", [](CSetTimeNode* p) { return p->Show(kNow, 0, 0); }},
        {"max before min", [](CSetTimeNode* p) { return p->ShowRange(kNow, kNow, kNow - 3 * kDay); }},
    };
    for (const Case& c : cases) {
        CSetTimeNode* picker = Picker();
        EXPECT_FALSE(c.show(picker)) << c.what;
        EXPECT_EQ(picker->getParent(), nullptr) << c.what;
        EXPECT_EQ(picker->getChildrenCount(), 0u) << c.what;
        EXPECT_EQ(picker->GetDayList(), nullptr) << c.what;
    }
}

TEST_F(TimePickerTest, SelectedHourFollowsTheScrolledColumn) {
    CSetTimeNode* picker = Picker();
    ASSERT_TRUE(picker->ShowRange(0, 0, 0));
    harness.step();
    CListView* hours = picker->GetHourList();
    const float viewHeight = hours->getViewSize().height;

    // The window's top cuts row 10 in half: hour 6 left at the top, 11 is the topmost whole row.
    const float row10 = RowCentreY(hours, 10);
    hours->setContentOffset(ccp(0, viewHeight - row10), false);
    harness.step();
    EXPECT_EQ(picker->GetHour(), 11);

    // The window's bottom cuts row 5 in half: hour 11 left at the bottom, 4 is the lowest whole row.
    const float row5 = RowCentreY(hours, 5);
    hours->setContentOffset(ccp(0, -row5), false);
    harness.step();
    EXPECT_EQ(picker->GetHour(), 4);
    EXPECT_EQ(picker->GetMinute(), 13);
}

TEST_F(TimePickerTest, OkReportsTheTappedDayHourAndMinuteAfterLeaving) {
    CSetTimeNode* picker = Picker();
    ASSERT_TRUE(picker->ShowRange(0, 0, 0));
    harness.step();
    Tap(Centre(picker->GetDayList()->GetNodeAt(2)));
    Tap(Centre(picker->GetHourList()->GetNodeAt(7)));
    EXPECT_EQ(picker->GetDayIndex(), 2);
    EXPECT_EQ(picker->GetHour(), 7);
    EXPECT_EQ(below->touches, 0);

    picker->retain();
    CLCMultiNodeButton* bar = ButtonBar(picker);
    ASSERT_NE(bar, nullptr);
    Tap(Centre(bar->GetItem(0)));
    EXPECT_EQ(events->ids, std::vector<int>{CSetTimeNode::kOk});
    EXPECT_EQ(Recorded()->leftParent, std::vector<bool>{true});
    // 2023-11-17 07:13:00 in Shanghai.
    EXPECT_EQ(Recorded()->selected, std::vector<time_t>{kNow - 20 + 2 * kDay + kDay / 24});
    EXPECT_EQ(picker->getParent(), nullptr);
    picker->release();
}

TEST_F(TimePickerTest, CancelReportsAfterLeaving) {
    CSetTimeNode* picker = Picker();
    ASSERT_TRUE(picker->ShowRange(0, 0, 0));
    harness.step();
    Tap(Centre(ButtonBar(picker)->GetItem(1)));
    EXPECT_EQ(events->ids, std::vector<int>{CSetTimeNode::kCancel});
    EXPECT_EQ(Recorded()->leftParent, std::vector<bool>{true});
}

TEST_F(TimePickerTest, DaysStepByTheCalendarAcrossADaylightSavingChange) {
    vqtest::ScopedTimeZone berlin("Europe/Berlin");
    // 2024-03-30 10:00 in Berlin; clocks go forward in the night to 31 March.
    const time_t saturday = 1711789200;
    CSetTimeNode* picker = Picker();
    ASSERT_TRUE(picker->Show(saturday, 0, 5));
    harness.step();
    EXPECT_EQ(RowText(picker->GetDayList(), 0), "3/30 星期六");
    EXPECT_EQ(RowText(picker->GetDayList(), 1), "3/31 星期日");
    EXPECT_EQ(RowText(picker->GetDayList(), 2), "4/1 星期一");
    Tap(Centre(picker->GetDayList()->GetNodeAt(2)));
    // 2024-04-01 10:00 in Berlin (summer time) is 08:00 UTC.
    EXPECT_EQ(picker->GetSelectedTime(), 1711958400);
}

TEST_F(TimePickerTest, ShowingDetachesTheActiveEditor) {
    int detached = 0;
    vqSetActiveEditorDetach([&] { ++detached; });
    EXPECT_FALSE(Picker()->Show(kNow, 0, 0));
    EXPECT_EQ(detached, 0);
    EXPECT_TRUE(Picker()->Show(kNow, 0, 1));
    EXPECT_EQ(detached, 1);
    vqSetActiveEditorDetach(nullptr);
}

TEST_F(TimePickerTest, TouchesOutsideTheColumnsAndBarReachTheScreenBelow) {
    CSetTimeNode* picker = Picker();
    ASSERT_TRUE(picker->ShowRange(0, 0, 0));
    harness.step();
    Tap(ccp(10, 10));  // the dimmed screen
    const CCPoint panel = picker->getPosition();
    Tap(ccp(panel.x + 5, panel.y + picker->getContentSize().height - 5));  // the panel's corner
    EXPECT_EQ(below->touches, 2);
    EXPECT_EQ(picker->getParent(), scene);
    EXPECT_TRUE(events->ids.empty());
}

}  // namespace
