/*
 * Tests a series' sub-lessons at two levels: the plain rules for overlap and order, then the list
 * screen together with the editor it opens on top. Completing the editor changes the list's own
 * copy of the lessons, and completing the list writes that copy to the record. Both screens share
 * the director's scene stack, so the helpers ask which type is running before they act. The test
 * clock is moved between taps because a button takes one click per moment.
 */
#include "features/live/vqLiveEditSeriesListScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveEditSerieScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveSeriesRules.h"
#include "tests/features/live/LiveFixture.h"
#include "tests/ui/UiTestClock.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::SubLiveInfo;
using vqLiveVideoV2::vqLiveEditSerieScene;
using vqLiveVideoV2::vqLiveEditSeriesListScene;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

// A base start time; offsets from it are in seconds, so a lesson from kDay to kDay + 3600 lasts
// one hour.
constexpr int64_t kDay = 1800000000;

// Sets the name and the span; the remaining fields keep the defaults of SubLiveInfo.
SubLiveInfo Sub(const char* name, int64_t begin, int64_t end) {
    SubLiveInfo sub;
    sub.name = name;
    sub.beginT = begin;
    sub.endT = end;
    return sub;
}

std::vector<std::string> Names(const std::vector<SubLiveInfo>& subs) {
    std::vector<std::string> names;
    for (const SubLiveInfo& sub : subs)
        names.push_back(sub.name);
    return names;
}

TEST(LiveSeriesRules, SpansConflictWhenEitherStartsBeforeTheOtherEnds) {
    const struct {
        int64_t begin, end;
        bool conflict;
        const char* why;
    } cases[] = {
        {100, 200, true, "the same span"},
        {120, 180, true, "inside the other"},
        {50, 250, true, "around the other"},
        {150, 260, true, "overlapping its end"},
        {200, 300, false, "starting as the other ends"},
        {0, 100, false, "ending as the other starts"},
        {300, 400, false, "after it"},
    };
    // The first span stays 100 to 200. Two spans conflict when each begins before the other ends:
    // 150 to 260 does, as 150 < 200 and 100 < 260, but 200 to 300 does not, as 200 < 200 is false.
    // Touching ends are therefore allowed.
    for (const auto& c : cases)
        EXPECT_EQ(c.conflict, vqLiveVideoV2::LiveSpansOverlap(100, 200, c.begin, c.end)) << c.why;
}

TEST(LiveSeriesRules, AnAdditionGoesAfterEveryLessonStartingNoLater) {
    std::vector<SubLiveInfo> subs = {Sub("A", 100, 200), Sub("B", 300, 400)};
    EXPECT_EQ(0u, vqLiveVideoV2::InsertSubLesson(&subs, Sub("first", 50, 60)));
    // The result is the index of insertion. The list now starts at 50, 100 and 300, and an equal
    // start goes behind the one already there, so the new lesson lands at 3.
    EXPECT_EQ(3u, vqLiveVideoV2::InsertSubLesson(&subs, Sub("same as B", 300, 350)));
    EXPECT_EQ((std::vector<std::string>{"first", "A", "B", "same as B"}), Names(subs));
    // A thousand equal starts keep the order they came in.
    std::vector<SubLiveInfo> equal;
    // A short list might keep its order by chance even under a sort that is not stable, hence the
    // large number.
    for (int i = 0; i < 1000; ++i)
        vqLiveVideoV2::InsertSubLesson(&equal, Sub(std::to_string(i).c_str(), 100, 200));
    vqLiveVideoV2::SortSubLessons(&equal);
    EXPECT_EQ("0", equal.front().name);
    EXPECT_EQ("999", equal.back().name);
}

class LiveEditSeries : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        runScene();
        record.liveType = 4;
        record.isDraft = true;
        // The rows show this as 2, so the price is held in hundredths of what is displayed.
        record.livePriceOne = 200;
        record.reviewPriceOne = -1;
        record.isReview = false;
        record.liveState = 1;
    }
    vqLiveEditSeriesListScene* open() {
        cocos2d::CCScene* scene = vqLiveEditSeriesListScene::scene(&record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveEditSeriesListScene*>(scene->getUserObject());
    }
    template <class Screen>
    Screen* running() {
        // Null when another kind of screen is on top, so the same call also serves to check which
        // screen is shown.
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Fills the running sub-lesson editor and completes it.
    void complete(const char* name, int64_t begin, const char* hours, const char* minutes) {
        auto* editor = running<vqLiveEditSerieScene>();
        // Asserts in a helper return from the helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(nullptr, editor);
        editor->titleEdit()->SetPlainText(name);
        // Written straight into the control, without going through the picking of a time.
        editor->timeRange()->begin = begin;
        CLCBase* duration = static_cast<CLCBase*>(named("Panel_live_end_tame"));
        // The duration's fields are told apart by their order among the panel's children: hours
        // first, then minutes. The count below guards that assumption against a changed layout.
        std::vector<CLCEdit*> fields;
        cocos2d::CCArray* children = duration->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* field = dynamic_cast<CLCEdit*>(children->objectAtIndex(i)))
                fields.push_back(field);
        ASSERT_EQ(2u, fields.size());
        fields[0]->SetPlainText(hours);
        fields[1]->SetPlainText(minutes);
        clock.advance(1000);
        tap("Button_complete");
    }
    bool listShown(vqLiveEditSeriesListScene* list) {
        // Compares the address, so another list screen on top would not count as a return to this
        // one.
        return harness.stepUntil([&] { return running<vqLiveEditSeriesListScene>() == list; });
    }
    void add(vqLiveEditSeriesListScene* list, const char* name, int64_t begin) {
        // Taken before the tap, since completing the editor makes the list one longer.
        const size_t count = list->subs().size() + 1;
        clock.advance(1000);
        tap("Button_16");
        ASSERT_NE(nullptr, running<vqLiveEditSerieScene>());
        complete(name, begin, "1", "0");
        ASSERT_TRUE(listShown(list));
        // The rows can lag behind the return to the list, so the wait is for the rows themselves,
        // which tests read next.
        ASSERT_TRUE(harness.stepUntil([&] { return list->rows().size() == count; }));
    }

    UiTestClock clock;
    vqLiveItemInfo record;
};

TEST_F(LiveEditSeries, AdditionsAreSortedByStartAndOnlyCompletionWritesTheRecord) {
    vqLiveEditSeriesListScene* list = open();
    ASSERT_NE(nullptr, list);
    // This panel is visible while the list is empty and goes once a lesson is added.
    EXPECT_TRUE(named("Panel_13")->isVisible());
    ASSERT_NO_FATAL_FAILURE(add(list, "Second", kDay + 7200));
    EXPECT_FALSE(named("Panel_13")->isVisible());
    // Added later but starting 7200 seconds earlier, so it must move to the front.
    ASSERT_NO_FATAL_FAILURE(add(list, "First", kDay));
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), Names(list->subs()));
    EXPECT_EQ(1, list->subs()[0].livePrice) << "an addition is charged";
    // A charged part costs the series' price of one lesson; the series offers no replay.
    auto text = [&](const char* label) {
        return static_cast<CLCText*>(list->rows()[0]->FindByName(label))->text;
    };
    EXPECT_EQ("Live: 2", text("Label_22"));
    EXPECT_EQ("Replay: none", text("Label_24"));
    // Two completed editors have not touched the record; the list's own completion at the end
    // does.
    EXPECT_TRUE(record.subLive.empty());

    // The next addition offers the last one's values.
    clock.advance(1000);
    tap("Button_16");
    auto* editor = running<vqLiveEditSerieScene>();
    ASSERT_NE(nullptr, editor);
    // The last one added, not the last in the list: "Second" stands at the end, but "First" was
    // entered after it.
    EXPECT_EQ(std::string("First"), editor->titleEdit()->GetText());
    EXPECT_EQ(kDay, editor->timeRange()->begin);
    tap("return");
    ASSERT_TRUE(listShown(list));
    // The back key leaves the sub-lesson's editor as "return" does.
    clock.advance(1000);
    tap("Button_16");
    ASSERT_NE(nullptr, running<vqLiveEditSerieScene>());
    EXPECT_TRUE(harness.backKey());
    harness.step();
    ASSERT_TRUE(listShown(list));

    clock.advance(1000);
    tap("Button_complete");
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), Names(record.subLive));
    EXPECT_EQ(2, record.subCount);
}

TEST_F(LiveEditSeries, TheSubLessonChecksRefuseBeforeWritingAnything) {
    record.subLive = {Sub("Morning", kDay, kDay + 3600), Sub("Noon", kDay + 7200, kDay + 10800)};
    vqLiveEditSeriesListScene* list = open();
    ASSERT_NE(nullptr, list);
    // Four and 481 minutes fall just outside the limits of 5 and 480. "Inside" runs from +600 to
    // +2400, within Morning. "Across" runs from +3000 to +6600: it passes Morning's end at +3600
    // but stops before Noon at +7200, so Morning is the one named.
    const struct {
        const char* name;
        int64_t start;
        const char* hours;
        const char* minutes;
        const char* message;  // none: a flashed control
    } refused[] = {
        {"", kDay + 20000, "1", "0", nullptr},
        {"Late", 0, "1", "0", nullptr},
        {"Late", kDay + 20000, "0", "4", "5 min to 8 h"},
        {"Late", kDay + 20000, "8", "1", "5 min to 8 h"},
        {"Inside", kDay + 600, "0", "30", "overlaps Morning"},
        {"Across", kDay + 3000, "1", "0", "overlaps Morning"},
    };
    for (const auto& c : refused) {
        // Boxes pile up between cases, and the comparison below expects those of one case.
        dialogs.boxes.clear();
        clock.advance(1000);
        tap("Button_16");
        ASSERT_NO_FATAL_FAILURE(complete(c.name, c.start, c.hours, c.minutes));
        // A refusal keeps the editor open, so each case leaves it by "return", which must add
        // nothing to the list.
        EXPECT_NE(nullptr, running<vqLiveEditSerieScene>()) << c.name << c.hours << c.minutes;
        EXPECT_EQ(c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{},
                  dialogs.boxTexts())
            << c.name;
        tap("return");
        ASSERT_TRUE(listShown(list));
        EXPECT_EQ(2u, list->subs().size());
    }
    // Touching ends and eight hours pass.
    ASSERT_NO_FATAL_FAILURE(add(list, "Between", kDay + 3600));
    EXPECT_EQ((std::vector<std::string>{"Morning", "Between", "Noon"}), Names(list->subs()));
}

TEST_F(LiveEditSeries, AnEditedLessonIsNotComparedWithItselfAndIsSortedAgain) {
    record.subLive = {Sub("Morning", kDay, kDay + 3600), Sub("Noon", kDay + 7200, kDay + 10800)};
    vqLiveEditSeriesListScene* list = open();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2u, list->rows().size());
    clock.advance(1000);
    tap(list->rows()[0]->FindByName("Button_edit"));
    // Later on the same span it had, then past the other lesson.
    ASSERT_NO_FATAL_FAILURE(complete("Evening", kDay + 20000, "1", "0"));
    ASSERT_TRUE(listShown(list));
    // The edited lesson held place 0. Its new start at +20000 lies behind Noon's +7200, so the
    // list has to be sorted again and Noon comes first.
    ASSERT_TRUE(harness.stepUntil([&] { return list->subs()[0].name == "Noon"; }));
    EXPECT_EQ((std::vector<std::string>{"Noon", "Evening"}), Names(list->subs()));
}

TEST_F(LiveEditSeries, AStartedSeriesTakesNoAdditionsAndAnEndedOneStillDeletes) {
    record.isDraft = false;
    // With the draft flag off, the state decides: 2 refuses both adding and deleting, while 3
    // still deletes after a question.
    record.liveState = 2;
    record.subLive = {Sub("Morning", kDay, kDay + 3600)};
    vqLiveEditSeriesListScene* list = open();
    ASSERT_NE(nullptr, list);
    tap("Button_16");
    EXPECT_EQ(list, running<vqLiveEditSeriesListScene>());
    tap(list->rows()[0]->FindByName("Button_delete"));
    // Refused without even asking, so no dialog may have been opened.
    EXPECT_TRUE(dialogs.boxes.empty()) << "a lesson on air keeps its parts";
    tap("return");
    harness.step();

    record.liveState = 3;
    // A fresh screen over the same record, which still holds its one lesson after the refused
    // deletion.
    list = open();
    ASSERT_NE(nullptr, list);
    clock.advance(1000);
    tap(list->rows()[0]->FindByName("Button_delete"));
    ASSERT_EQ(1u, dialogs.boxes.size());
    // The lesson goes from the list after this answer, and the test waits for that because it need
    // not happen at once.
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return list->subs().empty(); }));
    EXPECT_EQ(1u, record.subLive.size()) << "written only on completion";
}

}  // namespace
