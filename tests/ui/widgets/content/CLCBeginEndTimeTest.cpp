/*
 * Exercises the control that shows a begin time and an optional end time and lets the user change
 * them in a picker. Clock, time zone and texts are pinned, so labels can be compared word for
 * word. Make sets up a control in the scene, a tap on a value label opens the picker, and
 * WindowEvents sees the range offered and may narrow it before the picker is built. PressOk then
 * confirms, and the tests check that begin and end stay in order.
 */
#include "ui/widgets/content/CLCBeginEndTime.h"

#include "base/vqClock.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedTimeZone.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CSetTimeNode.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

// Times are in seconds. Shanghai has no clock change in the weeks used here, so adding a day moves
// the date and keeps 06:13.
constexpr int64_t kDay = 86400;
// 2023-11-15 06:13:20 in Shanghai, a Wednesday.
constexpr int64_t kNow = 1700000000;
// The clock hook takes a function and not a value, hence this wrapper around the constant.
int64_t PinnedNow() {
    return kNow;
}

// Records the window each picker event offers and may replace it.
class WindowEvents : public cocos2d::CCObject {
public:
    // Both arguments point at the control's own range, so writing through them changes what the
    // picker will offer. The range is recorded before it is replaced, which keeps the control's
    // own proposal visible to the test. Other events are declined with false.
    bool OnEvent(int id, void* p1, void* p2, void*) {
        if (id != CLCBeginEndTime::kEventBeginPicker && id != CLCBeginEndTime::kEventEndPicker)
            return false;
        auto* first = static_cast<int64_t*>(p1);
        auto* last = static_cast<int64_t*>(p2);
        ids.push_back(id);
        windows.push_back({*first, *last});
        if (replacement) {
            *first = replacement->first;
            *last = replacement->second;
        }
        return true;
    }
    std::vector<int> ids;
    std::vector<std::pair<int64_t, int64_t>> windows;
    std::optional<std::pair<int64_t, int64_t>> replacement;
};

class BeginEndTimeTest : public popupstest::PopupScene {
protected:
    // Members are constructed before this body runs, so the time zone is already set when the
    // texts and the clock are installed.
    BeginEndTimeTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"btntxt_common_begintime":"Begin","btntxt_common_endtime":"End",
                          "btntxt_begintime":"Choose the begin","btntxt_endtime":"Choose the end",
                          "labeltxt_timeMDW":"%d/%d %s","btntxt_ok":"OK","btntxt_cancel":"Cancel"},
                          "MsgStrings":{}})");
        vqSetTextTables(std::move(tables));
        vq_set_now_source(PinnedNow);
    }
    // Both were installed through free functions and don't end with the fixture by themselves.
    // Left in place, they would reach into whatever test runs next.
    ~BeginEndTimeTest() override {
        vq_set_now_source(nullptr);
        vqSetTextTables(nullptr);
    }

    // The layout fields are set before Setup, which builds the rows from them. With zero borders
    // and a gap of 20, label positions follow from the caption sizes alone. The scene owns the
    // returned control.
    CLCBeginEndTime* Make(int64_t begin, int64_t end, bool editable) {
        CLCBeginEndTime* control = CLCBeginEndTime::create();
        control->editable = editable;
        control->fontSize = 30;
        control->gap = 20;
        control->lrBorderGap = control->tbBorderGap = 0;
        control->event.SetHandler(&window, event_selector(WindowEvents::OnEvent), nullptr);
        scene->addChild(control);
        EXPECT_TRUE(control->Setup(begin, end, 900));
        harness.step();
        return control;
    }
    // An open picker is a direct child of the scene, not of the control. Null means that none is
    // open, which some tests expect.
    CSetTimeNode* OpenPicker() {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i) {
            if (auto* picker = dynamic_cast<CSetTimeNode*>(scene->getChildren()->objectAtIndex(i)))
                return picker;
        }
        return nullptr;
    }
    static CCPoint Centre(CCNode* node) {
        return node->convertToWorldSpace(ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // The first item of the button bar confirms. The button is tapped on screen, so the press
    // takes the same way as a user's.
    void PressOk(CSetTimeNode* picker) {
        for (unsigned i = 0; i < picker->getChildrenCount(); ++i) {
            if (auto* bar = dynamic_cast<CLCMultiNodeButton*>(picker->getChildren()->objectAtIndex(i))) {
                Tap(Centre(bar->GetItem(0)));
                return;
            }
        }
        ADD_FAILURE() << "the picker has no button bar";
    }

    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
    vqtest::FakeScreenApp app;
    WindowEvents window;
};

TEST_F(BeginEndTimeTest, SetupShowsTheRowsAndKeepsTheEndFromPrecedingTheBegin) {
    // An end of -1 means that there is no end row at all, while 0 means a row with nothing chosen
    // yet. An end before the begin, such as a day earlier, is raised to the begin; a 0 isn't
    // treated as an early time and stays 0.
    struct Case {
        const char* what;
        int64_t begin, end;
        int64_t storedEnd;
        bool hasEnd;
        const char* beginText;
        const char* endText;
    } cases[] = {
        {"no end row", 0, -1, 0, false, "Choose the begin", nullptr},
        {"nothing chosen", 0, 0, 0, true, "Choose the begin", "Choose the end"},
        {"both chosen", kNow, kNow + kDay, kNow + kDay, true, "11月15日(星期三) 06:13", "11月16日(星期四) 06:13"},
        {"end before begin", kNow, kNow - kDay, kNow, true, "11月15日(星期三) 06:13", "11月15日(星期三) 06:13"},
        {"an unchosen end stays unchosen", kNow, 0, 0, true, "11月15日(星期三) 06:13", "Choose the end"},
    };
    for (const Case& c : cases) {
        CLCBeginEndTime* control = Make(c.begin, c.end, true);
        EXPECT_EQ(control->end, c.storedEnd) << c.what;
        EXPECT_EQ(control->hasEnd, c.hasEnd) << c.what;
        ASSERT_NE(control->beginValueLabel, nullptr) << c.what;
        EXPECT_STREQ(control->beginCaptionLabel->getString(), "Begin") << c.what;
        EXPECT_STREQ(control->beginValueLabel->getString(), c.beginText) << c.what;
        const cocos2d::ccColor3B beginColour = control->beginValueLabel->getColor();
        // A chosen time is drawn darker (red part 33) than the prompt shown when nothing is chosen
        // (166).
        EXPECT_EQ(beginColour.r, c.begin ? 33 : 166) << c.what;
        if (!c.endText) {
            EXPECT_EQ(control->endValueLabel, nullptr) << c.what;
            // Without an end row, the begin's caption and value are the only children of the
            // content.
            EXPECT_EQ(control->contentNode->getChildrenCount(), 2u) << c.what;
            continue;
        }
        ASSERT_NE(control->endValueLabel, nullptr) << c.what;
        EXPECT_STREQ(control->endValueLabel->getString(), c.endText) << c.what;
        // The begin row sits above the end row, the gap between them.
        EXPECT_FLOAT_EQ(control->beginValueLabel->getPositionY() - control->endValueLabel->getPositionY(),
                        control->endCaptionLabel->getContentSize().height + 20)
            << c.what;
        // The value starts where its caption ends plus the gap of 20; the borders add nothing, as
        // they are zero.
        EXPECT_FLOAT_EQ(control->endValueLabel->getPositionX(), control->endCaptionLabel->getContentSize().width + 20)
            << c.what;
        control->removeFromParent();
    }
}

TEST_F(BeginEndTimeTest, ReadOnlyShowsOnlyTheBeginArrowAndOpensNoPicker) {
    CLCBeginEndTime* control = Make(kNow, kNow + kDay, false);
    // The arrow is a child of the value label, so counting children tells whether a row has one.
    EXPECT_EQ(control->beginValueLabel->getChildrenCount(), 1u);
    EXPECT_EQ(control->endValueLabel->getChildrenCount(), 0u);
    for (CCNode* value : {control->beginValueLabel, control->endValueLabel})
        Tap(Centre(value));
    EXPECT_EQ(OpenPicker(), nullptr);
    EXPECT_TRUE(window.ids.empty());

    // The same times in an editable control give the end row its arrow, so its absence above comes
    // from the read-only state.
    CLCBeginEndTime* editable = Make(kNow, kNow + kDay, true);
    EXPECT_EQ(editable->endValueLabel->getChildrenCount(), 1u);
}

TEST_F(BeginEndTimeTest, PickersOfferAWindowAroundTheBeginThatContainsTheEnd) {
    // Half of a 31-day span is 15.5 days, which the window reaches to each side of the begin, or
    // of now if no begin is chosen. In the last case the end lies 40 days ahead, beyond those
    // 15.5, so the upper edge moves out to the end and the lower one stays.
    constexpr int64_t kHalf = CLCBeginEndTime::kDefaultPickerSpan / 2;
    struct Case {
        const char* what;
        int64_t begin, end;
        bool endRow;
        int eventId;
        int64_t first, last;
    } cases[] = {
        {"begin, none chosen: 31 days centred on now", 0, 0, false, 1101, kNow - kHalf, kNow + kHalf},
        {"begin chosen", kNow + 10 * kDay, 0, false, 1101, kNow + 10 * kDay - kHalf, kNow + 10 * kDay + kHalf},
        {"end, none chosen", 0, 0, true, 1102, kNow - kHalf, kNow + kHalf},
        {"end around the begin", kNow, kNow + kDay, true, 1102, kNow - kHalf, kNow + kHalf},
        {"end far after the begin widens the window", kNow, kNow + 40 * kDay, true, 1102, kNow - kHalf,
         kNow + 40 * kDay},
    };
    for (const Case& c : cases) {
        // The recorder is shared by the cases, and each one expects exactly one event.
        window.ids.clear();
        window.windows.clear();
        CLCBeginEndTime* control = Make(c.begin, c.end, true);
        Tap(Centre(c.endRow ? control->endValueLabel : control->beginValueLabel));
        ASSERT_EQ(window.ids, std::vector<int>{c.eventId}) << c.what;
        EXPECT_EQ(window.windows[0], std::make_pair(c.first, c.last)) << c.what;
        CSetTimeNode* picker = OpenPicker();
        ASSERT_NE(picker, nullptr) << c.what;
        // A picker left in the scene would be found by OpenPicker in the next case and hide a
        // failure to open a new one.
        picker->removeFromParent();
        control->removeFromParent();
    }
}

TEST_F(BeginEndTimeTest, APickedTimeMovesTheOtherSoTheyNeverCross) {
    // The picker works in whole minutes, so the 20 seconds of 06:13:20 are lost. In the first case
    // the begin kNow is raised to the lower edge, three days later, and comes back as that minus
    // 20. This is past the end at one day, so the end is set to the same time. The last case moves
    // the begin back, and the end has no need to follow.
    struct Case {
        const char* what;
        bool endRow;
        std::pair<int64_t, int64_t> screenWindow;  // the screen narrows the window to the one day
        int64_t begin, end;
    } cases[] = {
        // The value is clamped to the nearest end of the one-day window, at its hour and minute.
        {"begin after the end moves the end", false, {kNow + 3 * kDay, kNow + 4 * kDay}, kNow + 3 * kDay - 20,
         kNow + 3 * kDay - 20},
        {"end before the begin moves the begin", true, {kNow - 5 * kDay, kNow - 4 * kDay}, kNow - 4 * kDay - 20,
         kNow - 4 * kDay - 20},
        {"a begin before the end keeps the end", false, {kNow - 2 * kDay, kNow - kDay}, kNow - kDay - 20,
         kNow + kDay},
    };
    for (const Case& c : cases) {
        // Has to be set before the tap, since the range is asked for while the picker is being
        // opened.
        window.replacement = c.screenWindow;
        CLCBeginEndTime* control = Make(kNow, kNow + kDay, true);
        Tap(Centre(c.endRow ? control->endValueLabel : control->beginValueLabel));
        CSetTimeNode* picker = OpenPicker();
        ASSERT_NE(picker, nullptr) << c.what;
        // A single day in the list shows that the picker took the narrowed range and not the
        // default of 31 days.
        EXPECT_EQ(picker->GetDayList()->GetCellCount(), 1) << c.what;
        PressOk(picker);
        // Confirming also closes the picker; the new times are read from the control afterwards.
        EXPECT_EQ(OpenPicker(), nullptr) << c.what;
        EXPECT_EQ(control->begin, c.begin) << c.what;
        EXPECT_EQ(control->end, c.end) << c.what;
        EXPECT_LE(control->begin, control->end) << c.what;
        control->removeFromParent();
    }
}

}  // namespace
