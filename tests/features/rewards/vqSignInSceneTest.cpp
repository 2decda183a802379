/*
 * These tests drive the pupil's and parent's sign-in screen against a scripted HTTP server and
 * check both what it shows and what it sends. A test starts a session, registers replies, opens
 * the scene, acts on it and steps the harness until requests or screen state appear. Server
 * handlers run per request, so a reply can depend on its query or be held until release() to
 * create a chosen order of events. The clock is pinned through a file-level variable, which lets a
 * test move the time of day while the screen is open. Replies must be registered before open(),
 * because the screen begins loading there.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "base/vqJson.h"
#include "features/rewards/signin/vqSignInPupilChooser.h"
#include "features/rewards/signin/vqSignInScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/PinnedLocalTime.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using rewards_test::RewardsFixture;

// kReceiptPath is the one path here answered for POST; the others are registered for GET, so their
// parameters are read with queryValue() and the receipt's with formValue().
constexpr const char* kSummaryPath = "/rest/zonesign/getStuSingInfo.ashx";
constexpr const char* kSignPath = "/rest/zonesign/signForStuId.ashx";
constexpr const char* kTasksPath = "/rest/zonesign/getStuSignTaskInfo.ashx";
constexpr const char* kReceiptPath = "/rest/zonesign/receiveSignTaskReward.ashx";
constexpr const char* kRecordsPath = "/rest/zonesign/getStuSignDetailedInfo.ashx";
constexpr const char* kRankingPath = "/rest/zonesign/getZoneSignInfo.ashx";
constexpr const char* kLogPath = "/rest/zonesign/getZoneSignDetailedInfo.ashx";

// 2023-03-28 (a Tuesday) in the servers' zone, at the hour the test sets.
int64_t gNow = 0;
// PinnedLocalTime is handed this function's address, which leaves no room for a captured fixture;
// the variable it reads therefore has to live at namespace scope.
int64_t Now() {
    return gNow;
}

// Builds the server's date text: milliseconds since the epoch followed by the zone. Second
// 1679932800 becomes "/Date(1679932800000+0800)/". The suffix is required, since the date reader
// turns a text without it into time 0.
std::string Date(int64_t seconds) {
    return "/Date(" + std::to_string(seconds * 1000) + "+0800)/";
}

// One task of the tasks reply, open from today until 30 days later. The id is pasted into the JSON
// unescaped and is used in the name too, so it may hold "&" but no quote or backslash.
std::string Task(const std::string& id, int days, int qualified, int received = 0) {
    return R"({"task_id":")" + id + R"(","task_name":"Task )" + id + R"(","reward_name":"stars","reward_number":2,)" +
           R"("task_day":)" + std::to_string(days) + R"(,"qualified_day":)" + std::to_string(qualified) +
           R"(,"task_start_ymd":")" + Date(vqtest::PinnedLocalTime::kTodayStart) + R"(","task_end_ymd":")" +
           Date(vqtest::PinnedLocalTime::kTodayStart + 86400 * 30) + R"(","task_receive":)" + std::to_string(received) +
           "}";
}

class SignIn : public RewardsFixture {
protected:
    // Puts every test at 08:00, after the 06:00 opening, so signing works unless a test sets
    // another hour. The session is not started here because the tests sign in as different users.
    void SetUp() override { gNow = vqtest::PinnedLocalTime::kTodayStart + 8 * 3600; }
    // The summary names its pupil in "sign_cnt" (id less 2000), held for pupil 2001 when asked; the other
    // paths answer empty lists.
    void serveDefaults(bool holdFirstSummary = false) {
        // The count tells whose summary is on the screen: stuid 2001 gives 1 and 2002 gives 2.
        // std::stoi throws on an empty or non-numeric stuid, so the handler relies on the request
        // naming a pupil.
        server.on("GET", kSummaryPath, [holdFirstSummary](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply = vqtest::jsonReply(
                R"({"result":0,"data":{"sign_cnt":)" + std::to_string(std::stoi(request.queryValue("stuid")) - 2000) +
                R"(,"month_sign_cnt":3,"sign_continuous_days":2,"redstar_cnt":5,"supplement_days":2}})");
            // Holding pupil 2001's reply alone lets the summary of a later selection overtake it.
            reply.holdUntilReleased = holdFirstSummary && request.queryValue("stuid") == "2001";
            return reply;
        });
        server.on("GET", kSignPath, vqtest::jsonReply(R"({"result":0})"));
        server.on("GET", kTasksPath, vqtest::jsonReply(R"({"result":0,"data":[]})"));
        server.on("GET", kRecordsPath, vqtest::jsonReply(R"({"result":0,"data":[]})"));
    }
    // Returns the screen behind the scene, or null after recording a failure; callers must check
    // it before use. EXPECT is used because ASSERT returns without a value and would not compile
    // in a function that returns a pointer. The step after the push gives the scene a frame to run
    // before the test looks at it.
    vqSignInScene* open() {
        cocos2d::CCScene* scene = vqSignInScene::scene(false);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // The cast from the scene's user data is unchecked, so it holds only while the scene
        // stores exactly a vqSignInScene pointer there.
        return static_cast<vqSignInScene*>(scene->getUserData());
    }
    std::string text(vqSignInScene* screen, const char* name) {
        auto* label = dynamic_cast<CLCText*>(named(name, screen));
        return label ? label->GetDisplayText() : "<none>";
    }
    // Counts requests that have reached the server since the test began, including those whose
    // replies are still held. Tests that need only the new ones take a baseline first.
    size_t count(const char* path) { return server.requestsTo(path).size(); }
    // Succeeds on n requests or more, so it can't notice a surplus. Where the exact number
    // matters, the tests let things settle and then compare count() for equality.
    bool waitFor(const char* path, size_t n) {
        return harness.stepUntil([&] { return count(path) >= n; });
    }

    // Constructed before SetUp() runs, but it reads the time through Now(), so later changes of
    // gNow take effect.
    vqtest::PinnedLocalTime clock{&Now};
};

// Sign-in opens at 06:00 local time: a tap before tells the user and sends nothing.
TEST_F(SignIn, TheDaysSignOpensAtSix) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    serveDefaults();
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    // Both expected numbers are running totals over the loop, so the order of the cases matters.
    // At 05:59 there is one toast and no request; at 06:00 the request goes out and the toast
    // total stays at 1.
    struct Case {
        int minutes;
        size_t signs;
        size_t toasts;
    } cases[] = {{5 * 60 + 59, 0, 1}, {6 * 60, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        gNow = vqtest::PinnedLocalTime::kTodayStart + c.minutes * 60;
        screen->signIn();
        if (c.signs) {
            ASSERT_TRUE(waitFor(kSignPath, c.signs));
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(count(kSignPath), c.signs);
        EXPECT_EQ(dialogs.toasts.size(), c.toasts);
    }
    const vqtest::RecordedRequest sign = server.requestsTo(kSignPath).back();
    EXPECT_EQ(sign.queryValue("stuid"), "2001");
    // A pupil signs for himself, so the signing user and the signed pupil are the same id.
    EXPECT_EQ(sign.queryValue("uid"), "2001");
    EXPECT_EQ(sign.queryValue("signdt"), "2023-03-28");
    EXPECT_EQ(sign.queryValue("signtype"), "1");
}

// The closed chooser of children under the title leaves the screen's buttons their taps.
TEST_F(SignIn, TheSignButtonTakesATapBelowTheClosedChildChooser) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001)));
    serveDefaults();
    session.addFriend(2001, 201);
    session.addFriend(2002, 201);
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    ASSERT_NE(screen->selector(), nullptr);
    // The tap goes to the button by its name rather than through signIn(), so a chooser that took
    // the touch would leave the request count at 0. With two children no choice is needed and one
    // tap sends two signs.
    tap("Sign");
    ASSERT_TRUE(waitFor(kSignPath, 2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(kSignPath), 2u);
}

// A parent with three children signs all three at once; the counters and records are read again once,
// after the last reply.
TEST_F(SignIn, AParentSignsThreeChildrenAndReloadsOnceAfterTheLastReply) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001)));
    serveDefaults();
    for (int child : {2001, 2002, 2003})
        session.addFriend(child, 201)->m_nClassId = 601;
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // The total of 1 shows that the first child, 2001, is the selected one. The tasks request is
    // awaited as well so that the opening load is over before the baselines below are taken.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->summary().total == 1 && count(kTasksPath) == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->pupils(), (std::vector<int>{2001, 2002, 2003}));
    // The three children share class 601, which is listed once.
    EXPECT_EQ(screen->classes(), (std::vector<int>{601}));
    EXPECT_EQ(text(screen, "Total"), "1") << "the first child's counters";
    EXPECT_EQ(text(screen, "April"), "3");
    const size_t summaries = count(kSummaryPath);
    const size_t records = count(kRecordsPath);
    // Replaces the immediate reply from serveDefaults() with a held one, which keeps all three
    // signs pending at the same time.
    server.on("GET", kSignPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply = vqtest::jsonReply(R"({"result":0})");
        reply.holdUntilReleased = true;
        return reply;
    });
    screen->signIn();
    ASSERT_TRUE(waitFor(kSignPath, 3));
    // These extra steps give a premature reload the chance to show itself; checking at once could
    // pass merely because nothing had run yet.
    harness.steps(3);
    EXPECT_EQ(screen->pendingSigns(), 3);
    EXPECT_EQ(count(kSummaryPath), summaries) << "nothing reloads while signs are out";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->pendingSigns() == 0; }));
    ASSERT_TRUE(waitFor(kRecordsPath, records + 1));
    ASSERT_TRUE(waitFor(kSummaryPath, summaries + 1));
    ASSERT_TRUE(settle());
    std::vector<std::string> signed_;
    for (const vqtest::RecordedRequest& request : server.requestsTo(kSignPath))
        signed_.push_back(request.queryValue("stuid"));
    // Sorted because the order in which the three signs reach the server is not part of what is
    // tested.
    std::sort(signed_.begin(), signed_.end());
    EXPECT_EQ(signed_, (std::vector<std::string>{"2001", "2002", "2003"}));
    // waitFor() above accepts more than one reload; only this equality, after settling, shows that
    // three replies caused a single one.
    EXPECT_EQ(count(kSummaryPath), summaries + 1);
    EXPECT_EQ(count(kRecordsPath), records + 1);
}

// With four children the chooser opens: one to three checked children are signed, a fourth check and an
// empty choice are told.
TEST_F(SignIn, AParentOfFourChoosesOneToThreeChildren) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001)));
    serveDefaults();
    for (int child : {2001, 2002, 2003, 2004})
        session.addFriend(child, 201);
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    screen->signIn();
    vqSignInPupilChooser* chooser = screen->chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->IsShown());
    EXPECT_EQ(count(kSignPath), 0u);
    chooser->TapSend();
    EXPECT_EQ(dialogs.toasts.size(), 1u) << "nobody chosen";
    // Rows 0 to 2 are accepted. Row 3 would make four, so it stays unchecked and raises the second
    // toast.
    for (int row : {0, 1, 2, 3})
        chooser->TapRow(row);
    EXPECT_EQ(chooser->Chosen(), (std::vector<int>{2001, 2002, 2003}));
    EXPECT_EQ(dialogs.toasts.size(), 2u) << "a fourth";
    // A tap on a checked row unchecks it. With rows 0 and 1 off, pupil 2003 alone remains to be
    // sent.
    chooser->TapRow(0);
    chooser->TapRow(1);
    chooser->TapSend();
    EXPECT_FALSE(chooser->IsShown());
    ASSERT_TRUE(waitFor(kSignPath, 1));
    ASSERT_TRUE(settle());
    ASSERT_EQ(count(kSignPath), 1u);
    EXPECT_EQ(server.requestsTo(kSignPath)[0].queryValue("stuid"), "2003");
    // The same chooser object is shown again, so its earlier choice has to be cleared on opening;
    // otherwise 2003 would still be checked.
    screen->signIn();
    EXPECT_TRUE(chooser->IsShown());
    EXPECT_TRUE(chooser->Chosen().empty()) << "every row unchecked again";
}

// The sign button follows the session's sign state of today; the retroactive button and its badge follow
// the retroactive days left.
TEST_F(SignIn, TheButtonsFollowTheSignStateAndTheRetroactiveDaysLeft) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    serveDefaults();
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->summary().retroactiveLeft == 2; }));
    auto* sign = dynamic_cast<CLCButton*>(named("Sign", screen));
    auto* fill = dynamic_cast<CLCButton*>(named("Fill", screen));
    ASSERT_TRUE(sign && fill);
    EXPECT_FALSE(fill->IsDisabled());
    EXPECT_TRUE(named("New", screen)->isVisible());
    EXPECT_EQ(text(screen, "New friends"), "2");
    // The event carries the pupil's id and the sign state as integers cast to pointers, and they
    // must never be dereferenced. State -4 disables the button and 4 enables it; the checks follow
    // without a step, so the screen must react while the event is being fired.
    CGlobalEvent::Fire(vqEvents::kSignInInfo, reinterpret_cast<void*>(2001), reinterpret_cast<void*>(-4));
    EXPECT_TRUE(sign->IsDisabled()) << "signed today";
    CGlobalEvent::Fire(vqEvents::kSignInInfo, reinterpret_cast<void*>(2001), reinterpret_cast<void*>(4));
    EXPECT_FALSE(sign->IsDisabled());
}

// A summary of the pupil selected before that arrives after the next selection changes nothing.
TEST_F(SignIn, ALateSummaryOfTheChildBeforeIsDropped) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001)));
    serveDefaults(true);
    session.addFriend(2001, 201);
    session.addFriend(2002, 201);
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // The request for 2001 has to be out before the selection changes, or there would be no late
    // reply to drop.
    ASSERT_TRUE(waitFor(kSummaryPath, 1));
    screen->selectEntry(1);
    ASSERT_TRUE(waitFor(kSummaryPath, 2));
    // Pupil 2002's total of 2 is on the screen before the held reply is released. If that reply
    // were accepted, the total would fall back to 1.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->summary().total == 2; }));
    server.release();
    harness.steps(5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->summary().total, 2);
    EXPECT_EQ(text(screen, "Total"), "2");
}

// Task rows: progress and the missing days; a finished task's reward is asked for once with its form, an
// unfinished one explains the missing days.
TEST_F(SignIn, AFinishedTasksRewardIsAskedForOnce) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001)));
    serveDefaults();
    session.addFriend(2001, 201)->m_nClassId = 601;
    session.addFriend(2002, 201)->m_nClassId = 602;
    // Three states of a task: 5 of 5 days is 100 percent and can be claimed, 3 of 5 is 60 percent,
    // and one that asks for 0 days counts as complete but was already received. The "&" in the
    // first id tests the escaping in the receipt.
    server.on("GET", kTasksPath,
              vqtest::jsonReply(R"({"result":0,"data":[)" + Task("t&1", 5, 5) + "," + Task("t2", 5, 3) + "," +
                                Task("t3", 0, 0, 1) + "]}"));
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    server.on("POST", kReceiptPath, held);
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->tasks().size() == 3 && screen->list()->GetCellCount() == 3; }));
    ASSERT_TRUE(settle());
    struct Case {
        int percent;
        bool complete;
    } cases[] = {{100, true}, {60, false}, {100, true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(screen->tasks()[i].Percent(), cases[i].percent) << i;
        EXPECT_EQ(screen->tasks()[i].IsComplete(), cases[i].complete) << i;
    }
    ASSERT_EQ(screen->list()->GetCellCount(), 3);
    // Looks the button up on each call, so a row rebuilt between clicks is not reached through an
    // old pointer.
    auto button = [&](int row) {
        return dynamic_cast<CLCButton*>(CLCBase::AsControl(screen->list()->GetNodeAt(row))->FindByName("Send flowers"));
    };
    ASSERT_TRUE(button(0) && button(1) && button(2));
    EXPECT_TRUE(button(2)->IsDisabled()) << "received";
    click(button(1));
    EXPECT_EQ(count(kReceiptPath), 0u);
    ASSERT_FALSE(dialogs.boxes.empty());
    click(button(0));
    // The reply to the first click is still held, so this second one falls into the time when a
    // repeated receipt must be suppressed.
    click(button(0));
    ASSERT_TRUE(waitFor(kReceiptPath, 1));
    harness.steps(3);
    EXPECT_EQ(count(kReceiptPath), 1u) << "one receipt while it is out";
    const vqtest::RecordedRequest receipt = server.requestsTo(kReceiptPath)[0];
    EXPECT_EQ(receipt.formValue("tid"), "t&1");
    EXPECT_EQ(receipt.formValue("stuid"), "2001");
    EXPECT_EQ(receipt.formValue("zid"), "601");
    EXPECT_EQ(receipt.formValue("rek"), "Task t&1");
    // The id is percent-encoded inside the link, "t&1" becoming "t%261", and the link is itself a
    // form value. Without the inner encoding the "&" would end taskid after "t".
    EXPECT_EQ(receipt.formValue("sky"), "vqshell://signIn?type=1&taskid=t%261&userid=2001");
    // Moves to child 2002 while the receipt for 2001 is out. The server gives both children the
    // same task ids, so matching the late reply by task id alone would mark the wrong child's
    // "t&1" as received.
    screen->selectEntry(1);
    server.release();
    ASSERT_TRUE(settle());
    for (const vqSignTask& task : screen->tasks())
        EXPECT_EQ(task.received, task.taskId == "t3") << "the receipt of the child before marks nothing";
}

// The class ranking lists the server's entries, then the class's other pupils with 0 in ascending id
// (teachers and parents not added), 20 rows a page.
TEST_F(SignIn, TheClassRankingIsCompletedWithThePupilsWhoDidNotSign) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    serveDefaults();
    session.rankListEnabled = true;
    // Flags 1 and 4 both count as pupils in the expected ranking, while 0x10 and 2 are left out.
    // Pupils are added from 2030 down to 2001, so the expected ascending order can't come from the
    // member order.
    std::vector<std::pair<int, int>> members = {{1001, 0x10}, {3001, 2}};
    for (int pupil = 2030; pupil > 2000; --pupil)
        members.push_back({pupil, pupil % 2 ? 1 : 4});
    classZone(601, 1, members);
    std::string ranking;
    // Ten entries for 2011 to 2020 with counts 19 down to 10. The 20 pupils not named here must be
    // filled in with 0, giving 30 in all.
    for (int pupil = 2011; pupil <= 2020; ++pupil)
        ranking += (ranking.empty() ? "" : ",") + std::string(R"({"stu_user_id":)") + std::to_string(pupil) +
                   R"(,"sign_cnt":)" + std::to_string(2030 - pupil) + "}";
    // The week: only pupil 2011 signed.
    server.on("GET", kRankingPath, [ranking](const vqtest::RecordedRequest& request) {
        // A day's request has the same date at both ends of its range, which is how the handler
        // tells it from a week's.
        const bool day = request.queryValue("signdt1") == request.queryValue("signdt2");
        return vqtest::jsonReply(R"({"result":0,"data":[)" +
                                 (day ? ranking : std::string(R"({"stu_user_id":2011,"sign_cnt":2})")) + "]}");
    });
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(screen->classes(), (std::vector<int>{601}));
    // For this pupil, entry 0 is himself and entry 1 is his class.
    screen->selectEntry(1);
    ASSERT_TRUE(waitFor(kRankingPath, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->ranking(vqSignInScene::kDay).size() == 30; }));
    ASSERT_TRUE(settle());
    const std::vector<vqRankEntry>& entries = screen->ranking(vqSignInScene::kDay);
    EXPECT_EQ(entries[0], (vqRankEntry{2011, 19}));
    EXPECT_EQ(entries[9], (vqRankEntry{2020, 10}));
    // The filled-in pupils run 2001 to 2010, then jump to 2021, since 2011 to 2020 already stand
    // in the server's part.
    EXPECT_EQ(entries[10], (vqRankEntry{2001, 0}));
    EXPECT_EQ(entries[19], (vqRankEntry{2010, 0}));
    EXPECT_EQ(entries[20], (vqRankEntry{2021, 0}));
    EXPECT_EQ(entries[29], (vqRankEntry{2030, 0}));
    const vqtest::RecordedRequest request = server.requestsTo(kRankingPath)[0];
    EXPECT_EQ(request.queryValue("signdt1"), "2023-03-28");
    EXPECT_EQ(request.queryValue("signdt2"), "2023-03-28");
    EXPECT_EQ(screen->list()->GetCellCount(), 20);
    // All 30 entries are already held, so the next page adds its 10 cells at once and without a
    // request.
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    EXPECT_EQ(screen->list()->GetCellCount(), 30);
    EXPECT_FALSE(named("Calendar", screen)->isVisible()) << "a class has no calendar";
    click(CLCBase::AsControl(named("Week", named("Screening_day", screen))));
    EXPECT_EQ(screen->period(), vqSignInScene::kWeek);
    ASSERT_TRUE(waitFor(kRankingPath, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->ranking(vqSignInScene::kWeek).size() == 30; }));
    // Weeks run from Sunday to Saturday: Tuesday 28 March lies in 26 March to 1 April.
    EXPECT_EQ(server.requestsTo(kRankingPath)[1].queryValue("signdt1"), "2023-03-26");
    EXPECT_EQ(server.requestsTo(kRankingPath)[1].queryValue("signdt2"), "2023-04-01");
    ASSERT_TRUE(harness.stepUntil([&] { return screen->list()->GetCellCount() == 20; }));
    // Medals go to the first three, never to a count of 0.
    const bool medals[] = {true, false, false, false};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(CLCBase::AsControl(screen->list()->GetNodeAt(row))->FindByName("Medal")->isVisible(), medals[row])
            << row;
}

// The class log asks the last 30 days 20 a page: 41 rows are three pages fetched one by one.
TEST_F(SignIn, TheClassLogComesPageByPage) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    serveDefaults();
    classZone(601, 1, {{2001, 1}});
    server.on("GET", kLogPath, [](const vqtest::RecordedRequest& request) {
        const int page = std::stoi(request.queryValue("pidx"));
        std::string rows;
        // Page 1 covers rows 0 to 19, page 2 rows 20 to 39 and page 3 just row 40. Odd rows have
        // type 2, a retroactive sign. The time is 01:00 on the signed day itself, so the type
        // alone decides.
        for (int i = (page - 1) * 20; i < std::min(41, page * 20); ++i)
            rows += (rows.empty() ? "" : ",") + std::string(R"({"stu_user_id":2001,"user_id":3001,"sign_ymd":")") +
                    Date(vqtest::PinnedLocalTime::kTodayStart) + R"(","sign_datetime":")" +
                    Date(vqtest::PinnedLocalTime::kTodayStart + 3600) + R"(","sign_type":)" + (i % 2 ? "2" : "1") + "}";
        return vqtest::jsonReply(R"({"result":0,"data":{"total_rows":41,"detailed_inf":[)" + rows + "]}}");
    });
    vqSignInScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    screen->selectTab(vqSignInScene::kClassLog);
    ASSERT_TRUE(waitFor(kLogPath, 1));
    const vqtest::RecordedRequest first = server.requestsTo(kLogPath)[0];
    EXPECT_EQ(first.queryValue("zid"), "601");
    EXPECT_EQ(first.queryValue("signdt1"), "2023-02-26");
    EXPECT_EQ(first.queryValue("signdt2"), "2023-03-28");
    EXPECT_EQ(first.queryValue("psize"), "20");
    for (size_t pages = 2; pages <= 3; ++pages) {
        // The page before must have arrived before the next is asked for: 20 rows ahead of page 2,
        // 40 ahead of page 3.
        ASSERT_TRUE(harness.stepUntil([&] { return screen->classLog().size() == 20 * (pages - 1); }));
        screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
        ASSERT_TRUE(waitFor(kLogPath, pages));
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.requestsTo(kLogPath).back().queryValue("pidx"), std::to_string(pages));
    }
    ASSERT_TRUE(harness.stepUntil([&] { return screen->classLog().size() == 41; }));
    // All 41 rows announced by total_rows are loaded, so a further request for rows must not reach
    // the server.
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(kLogPath), 3u);
    EXPECT_EQ(screen->classLog().size(), 41u);
    EXPECT_EQ(screen->list()->GetCellCount(), 41);
    auto* row = CLCBase::AsControl(screen->list()->GetNodeAt(1));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->FindByName("Fill")->isVisible()) << "a retroactive sign";
    EXPECT_FALSE(CLCBase::AsControl(screen->list()->GetNodeAt(0))->FindByName("Fill")->isVisible());
}

}  // namespace
