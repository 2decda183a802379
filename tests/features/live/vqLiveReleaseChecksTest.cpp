/*
 * Runs CheckLiveBeforeRelease on lesson records and compares the message key it returns, which is
 * empty when the record may be released. Each table case starts from a course or a series made by
 * a helper, then applies one small change. The current time is passed in as kNow, so results do
 * not depend on the day of the run. The last test looks at what the check writes back into a
 * series: a start and an end taken from its parts.
 */
#include "features/live/vqLiveReleaseChecks.h"

#include "features/live/vqLiveItemInfo.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using vqLiveVideoV2::SubLiveInfo;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

constexpr int64_t kNow = 1800000000;
constexpr int64_t kEight = 1800028800;  // a day after kNow, 08:00 in the tests' reading
constexpr int64_t kHour = 3600;

// A course that passes every check: tomorrow 08:00 to 09:00.
void MakeCourse(vqLiveItemInfo* record) {
    // The reset comes first because it would wipe what the helper fills in.
    record->reset();
    record->liveType = 1;
    live_test::MakeReleasable(record, kEight);
}

// State 1 is that of a part still waiting. It is the default because the checks on past times
// apply to such parts.
SubLiveInfo Sub(int64_t begin, int64_t end, int state = 1) {
    SubLiveInfo sub;
    sub.name = "Part";
    sub.beginT = begin;
    sub.endT = end;
    sub.liveState = state;
    return sub;
}

void MakeSeries(vqLiveItemInfo* record) {
    MakeCourse(record);
    record->liveType = vqLiveItemInfo::kSeries;
    // A series gets its times from its parts, so its own are cleared here. Without parts the
    // record fails, and a case that should pass has to fill subLive itself.
    record->beginT = 0;
    record->endT = 0;
}

// One row of the table: make builds the record, change alters it, and failure is the expected key,
// empty for a pass.
struct Case {
    const char* what;
    void (*make)(vqLiveItemInfo*);
    std::function<void(vqLiveItemInfo*)> change;
    std::string failure;
};

TEST(LiveReleaseChecks, TheFirstFailingCheckNamesItsMessage) {
    const Case cases[] = {
        {"a complete course", MakeCourse, [](vqLiveItemInfo*) {}, ""},
        {"eight hours exactly", MakeCourse, [](vqLiveItemInfo* r) { r->endT = r->beginT + 8 * kHour; }, ""},
        {"one second past eight hours", MakeCourse,
         [](vqLiveItemInfo* r) { r->endT = r->beginT + 8 * kHour + 1; }, "@msg_livevideo_too_long_time"},
        {"an end before the start", MakeCourse, [](vqLiveItemInfo* r) { r->endT = r->beginT - kHour; }, ""},
        {"no course name", MakeCourse, [](vqLiveItemInfo* r) { r->name.clear(); },
         "@msg_livevideo_noname_course"},
        {"no meeting name", MakeCourse,
         [](vqLiveItemInfo* r) {
             // The kind picks the message: the same empty name gives a different key for a course.
             r->liveType = vqLiveItemInfo::kMeeting;
             r->name.clear();
         },
         "@msg_livevideo_noname_meeting"},
        {"a bare meeting", MakeCourse,
         [](vqLiveItemInfo* r) {
             // A meeting passes without price, teacher, picture, grade and subject, while a course
             // fails on each of these in the cases below.
             r->liveType = vqLiveItemInfo::kMeeting;
             r->livePrice = -1;
             r->teacherName.clear();
             r->headImg.clear();
             r->grade.clear();
             r->subject = -1;
         },
         ""},
        {"no start", MakeCourse, [](vqLiveItemInfo* r) { r->beginT = 0; }, "@msg_livevideo_notime"},
        {"ended while waiting", MakeCourse,
         [](vqLiveItemInfo* r) {
             r->beginT = kNow - 2 * kHour;
             // An end equal to the current time already counts as over, so a waiting lesson has to
             // end later than kNow.
             r->endT = kNow;
         },
         "@msg_livevideo_timetoolow_detail_prev"},
        {"ended after it went on air", MakeCourse,
         [](vqLiveItemInfo* r) {
             r->beginT = kNow - 2 * kHour;
             r->endT = kNow - kHour;
             // State 2 lifts the check on a past end: once a lesson has gone on air, its times may
             // lie behind.
             r->liveState = 2;
         },
         ""},
        {"no end while waiting", MakeCourse, [](vqLiveItemInfo* r) { r->endT = 0; },
         "@msg_livevideo_timetoolow_detail_prev"},
        {"no end once on air", MakeCourse,
         [](vqLiveItemInfo* r) {
             // While waiting, an end of 0 is reported as a time already past. On air that check is
             // skipped, so the missing end gets a message of its own.
             r->endT = 0;
             r->liveState = 2;
         },
         "@msg_livevideo_noendtime"},
        {"no range", MakeCourse, [](vqLiveItemInfo* r) { r->scope.clear(); }, "@msg_livevideo_noscope"},
        {"a range that is not JSON", MakeCourse, [](vqLiveItemInfo* r) { r->scope = "{rec_range:"; },
         "@msg_livevideo_noscope"},
        {"a range without its array", MakeCourse, [](vqLiveItemInfo* r) { r->scope = R"({"rec_range":3})"; },
         "@msg_livevideo_noscope"},
        {"no roles", MakeCourse, [](vqLiveItemInfo* r) { r->recRole.clear(); }, "@msg_livevideo_novisible"},
        {"no price", MakeCourse, [](vqLiveItemInfo* r) { r->livePrice = -1; }, "@msg_livevideo_noprice"},
        {"a replay without its price", MakeCourse,
         [](vqLiveItemInfo* r) {
             // An offered replay needs a price of its own, with -1 for none. The lesson's price
             // does not cover it.
             r->isReview = true;
             r->reviewPrice = -1;
         },
         "@msg_livevideo_review_noprice"},
        {"no teacher", MakeCourse, [](vqLiveItemInfo* r) { r->teacherName.clear(); },
         "@msg_livevideo_noteachername"},
        {"no teacher picture", MakeCourse, [](vqLiveItemInfo* r) { r->headImg.clear(); },
         "@msg_livevideo_noteacherimage"},
        {"no grade", MakeCourse, [](vqLiveItemInfo* r) { r->grade.clear(); }, "@msg_livevideo_nograde"},
        {"no subject", MakeCourse, [](vqLiveItemInfo* r) { r->subject = -1; }, "@msg_livevideo_nosubject"},
        {"a series without parts", MakeSeries, [](vqLiveItemInfo*) {}, "@msg_livevideo_subvideo_empty"},
        {"a series of two parts", MakeSeries,
         [](vqLiveItemInfo* r) {
             // From the first start to the last end this is ten hours, over the limit of a single
             // lesson, and it still passes.
             r->subLive = {Sub(kEight, kEight + kHour), Sub(kEight + 9 * kHour, kEight + 10 * kHour)};
         },
         ""},
        {"a series without its whole price", MakeSeries,
         [](vqLiveItemInfo* r) {
             r->subLive = {Sub(kEight, kEight + kHour)};
             r->livePrice = -1;
         },
         "@msg_livevideo_noprice_all"},
        {"a series that ended", MakeSeries,
         [](vqLiveItemInfo* r) {
             // The later part ends exactly at kNow, so by the same rule as for a single lesson the
             // whole series is over.
             r->subLive = {Sub(kNow - 3 * kHour, kNow - 2 * kHour), Sub(kNow - kHour, kNow)};
         },
         "@msg_livevideo_timetoolow_serial_prev"},
        {"a series whose first part went on air", MakeSeries,
         [](vqLiveItemInfo* r) {
             // Both parts have ended, but one has left the waiting state, and that is enough to
             // lift the check. It stands second in the list though it is the earlier by time.
             r->subLive = {Sub(kNow - kHour, kNow - 1, 1), Sub(kNow - 3 * kHour, kNow - 2 * kHour, 3)};
         },
         ""},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one change from leaking into the next.
        vqLiveItemInfo record;
        c.make(&record);
        c.change(&record);
        EXPECT_EQ(c.failure, vqLiveVideoV2::CheckLiveBeforeRelease(&record, kNow)) << c.what;
    }
}

TEST(LiveReleaseChecks, ASeriesSpansItsEarliestStartAndLatestEndWhateverTheOrder) {
    vqLiveItemInfo series;
    MakeSeries(&series);
    // The second part both starts first and ends last. Taking the first and last entries of the
    // list instead would give a start of kEight plus five hours and an end of kEight plus two.
    series.subLive = {Sub(kEight + 5 * kHour, kEight + 6 * kHour), Sub(kEight, kEight + 12 * kHour),
                      Sub(kEight + kHour, kEight + 2 * kHour)};
    // Twelve hours in all: the length limit is for single lessons only.
    EXPECT_EQ("", vqLiveVideoV2::CheckLiveBeforeRelease(&series, kNow));
    // MakeSeries left both times at 0, so these values were written by the check itself.
    EXPECT_EQ(kEight, series.beginT);
    EXPECT_EQ(kEight + 12 * kHour, series.endT);
}

}  // namespace
