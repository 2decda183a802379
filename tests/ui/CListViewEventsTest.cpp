/*
 * Plays taps and drags on a list of 100-point rows and checks which events come out, in which
 * order and for which node. Events leave on two channels: the handler set on the list itself, and
 * an owner's CVQEvent attached with SetOwner. What the owner consumes decides whether the list's
 * own handler still hears of a tap. Each log has to be attached before the gesture runs.
 */
#include "tests/ui/CListViewTestSupport.h"

#include <string>

using namespace cocos2d;

namespace {

struct Step {
    enum Kind { kTap, kDrag } kind;
    CCPoint from;
    CCPoint to;
};

// Heights from the top of the list view.
Step Tap(float y) {
    return {Step::kTap, CCPoint(0, y), CCPoint()};
}
Step Drag(float fromY, float toY) {
    return {Step::kDrag, CCPoint(0, fromY), CCPoint(0, toY)};
}

class ListViewEventsTest : public ListViewSceneTest {
protected:
    // A drag becomes ten equal moves: Drag(100, 400) begins at 100, moves to 130, 160 and so on up
    // to 400, and ends there. The list thus sees a gradual movement and not one jump.
    void Run(const Step& step) {
        if (step.kind == Step::kTap) {
            harness.tap(FromTop(step.from.y));
            return;
        }
        harness.touchBegin(FromTop(step.from.y));
        for (int i = 1; i <= 10; ++i)
            harness.touchMove(FromTop(step.from.y + (step.to.y - step.from.y) * i / 10));
        harness.touchEnd(FromTop(step.to.y));
    }

    // Reload and scroll events are left out of the log, so the expected ids name just what the
    // gesture caused.
    void ListenToList() {
        log.ignored = {CListView::kBeforeReload, CListView::kAfterReload, CListView::kScrollAction};
        log.Listen(list);
    }

    EventLog log;
};

}  // namespace

TEST_F(ListViewEventsTest, TouchesOutsideAndPullsGiveTheirEvents) {
    enum Paging { kNone, kPrev, kPrevThenNoNext };
    struct Case {
        const char* name;
        int rows;  // of 100 points
        Paging paging;
        Step gesture;
        std::vector<int> expected;
    };
    // The pulls travel 300 points and give one event, the short drag travels 50 and gives none.
    // The tap at 1100 lies below the 1000-point view.
    const Case cases[] = {
        {"touch outside the list", 20, kNone, Tap(1100), {43}},
        {"pull beyond the first row with ShowPrev", 50, kPrev, Drag(100, 400), {44}},
        {"pull beyond the first row with ShowPrev, ShowNext turned off after it", 50, kPrevThenNoNext,
         Drag(100, 400), {44}},
        {"drag short of the spinner with ShowPrev", 50, kPrev, Drag(100, 150), {}},
        {"tap with ShowPrev on", 50, kPrev, Tap(50), {41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeList(std::vector<float>(c.rows, 100));
        if (c.paging != kNone)
            list->EnableShowPrev(true);
        if (c.paging == kPrevThenNoNext)
            list->EnableShowNext(false);
        // The log belongs to the fixture and is shared by the cases, so what the last one recorded
        // has to go first.
        log.ids.clear();
        log.nodes.clear();
        ListenToList();
        Run(c.gesture);
        EXPECT_EQ(c.expected, log.ids);
        if (!log.ids.empty() && log.ids[0] == CListView::kRowTapped) {
            EXPECT_EQ(list->GetNodeAt(0), log.nodes[0]);
        }
        list->ClearHandler();
        advanceMs(1000);  // no double tap across cases
        DropList();
    }
}

// Three rows fill 300 of the view's 1000 points. The second of frames gives a check for more rows
// time to happen, so its absence means something.
TEST_F(ListViewEventsTest, ShortListHidesTheBottomSpinnerAndChecksNothing) {
    MakeList(std::vector<float>(3, 100));
    list->EnableShowNext(true);
    ListenToList();
    for (int i = 0; i < 10; ++i)
        advanceMs(100);
    EXPECT_EQ(0, log.Count(CListView::kShowNext));
    EXPECT_FALSE(list->GetBottomSpinner()->isVisible());
}

TEST_F(ListViewEventsTest, OwnerSeesTheRowTouchesAndMayTakeTheTap) {
    EventLog owner;
    CVQEvent ownerEvent;
    owner.ignored = {CListView::kOwnerRangeChanged};
    // Handling the touch-began asks for the rest of the touch.
    owner.consumed = {CListView::kOwnerTouchBegan, CListView::kOwnerTap};
    owner.Listen(&ownerEvent);
    MakeList(std::vector<float>(20, 100));
    list->SetOwner(&ownerEvent);
    ListenToList();

    // Height 250 falls into the third row, which covers 200 to 300, hence index 2 below.
    Run(Tap(250));
    const std::vector<int> expected{CListView::kOwnerTouchBegan, CListView::kOwnerTouchEnded,
                                    CListView::kOwnerTap};
    EXPECT_EQ(expected, owner.ids);
    EXPECT_EQ(list->GetNodeAt(2), owner.nodes.back());
    EXPECT_TRUE(log.ids.empty()) << "the owner handled the tap";
    // The owner's event is a local object, so the list has to let go of it before the test
    // returns.
    list->SetOwner(nullptr);
}

TEST_F(ListViewEventsTest, OwnerHearsOfEveryRangeChangeWithTheFirstVisibleRow) {
    // For a range change, p2 carries a row index packed into the pointer and is never
    // dereferenced. The call is then passed on to OnEvent, so counting and consuming work as in a
    // plain log.
    struct RangeLog : EventLog {
        bool OnRange(int id, void* p1, void* p2, void* user) {
            if (id == CListView::kOwnerRangeChanged)
                firstRows.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
            return OnEvent(id, p1, p2, user);
        }
        std::vector<int> firstRows;
    } owner;
    CVQEvent ownerEvent;
    ownerEvent.SetHandler(&owner, event_selector(RangeLog::OnRange), nullptr);
    MakeList(std::vector<float>(100, 100));
    list->SetOwner(&ownerEvent);
    owner.consumed = {CListView::kOwnerTouchBegan};

    // A drag that starts on row 2: the row hears the moves, and the owner each new range.
    Run(Drag(250, 150));
    EXPECT_GT(owner.Count(CListView::kOwnerTouchMoved), 0);
    EXPECT_EQ(1, owner.Count(CListView::kOwnerTouchEnded));
    // The view's top is at view height minus content height. Going 1250 points further hides
    // twelve whole rows and half of the next, so index 12 is the first visible.
    list->setContentOffset(CCPoint(0, kViewHeight - list->getContentSize().height + 1250));
    ASSERT_FALSE(owner.firstRows.empty());
    EXPECT_EQ(12, owner.firstRows.back());
    EXPECT_EQ(12, list->GetFirstVisible());
    list->SetOwner(nullptr);
}
