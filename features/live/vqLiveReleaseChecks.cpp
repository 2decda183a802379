/*
 * Decides whether a lesson record may be released, giving the message key of the first failed
 * check. `CheckLiveBeforeRelease` goes through the name, the times, the receivers and the visible
 * roles, and then, except for a meeting, the sale details. The time check also changes the record:
 * a series gets its begin and end from its sub-lessons.
 */
#include "features/live/vqLiveReleaseChecks.h"

#include "base/vqJson.h"
#include "features/live/vqLiveItemInfo.h"

#include <algorithm>

namespace vqLiveVideoV2 {
namespace {

constexpr int64_t kMaxLessonSeconds = 8 * 3600;

// The series spans its sub-lessons: the earliest start and the latest end, whatever their order.
void TakeSeriesSpan(vqLiveItemInfo* series) {
    // Reads the first element unchecked, so the caller has to rule out an empty list.
    int64_t begin = series->subLive.front().beginT;
    int64_t end = series->subLive.front().endT;
    for (const SubLiveInfo& sub : series->subLive) {
        begin = std::min(begin, sub.beginT);
        end = std::max(end, sub.endT);
    }
    series->beginT = begin;
    series->endT = end;
}

const SubLiveInfo* FirstSub(const vqLiveItemInfo& series) {
    // The list need not be sorted by time. Of sub-lessons with an equal start the one listed first
    // wins; an empty list gives null.
    const SubLiveInfo* first = nullptr;
    for (const SubLiveInfo& sub : series.subLive)
        if (!first || sub.beginT < first->beginT)
            first = &sub;
    return first;
}

std::string CheckTimes(vqLiveItemInfo* record, int64_t now) {
    const bool series = record->liveType == vqLiveItemInfo::kSeries;
    if (series) {
        if (record->subLive.empty())
            return "@msg_livevideo_subvideo_empty";
        // The span is written before the comparisons below, as they read the record's begin and
        // end. It stays written even if a later check fails.
        TakeSeriesSpan(record);
    } else if (record->beginT == 0) {
        return "@msg_livevideo_notime";
    }
    // Once the earliest sub-lesson has reached state 2, an end in the past no longer stops the
    // series. The empty list was turned away above, so the pointer is not null here.
    const bool firstStarted = series && FirstSub(*record)->liveState >= 2;
    if (!firstStarted && now >= record->endT && record->liveState <= 1)
        return series ? "@msg_livevideo_timetoolow_serial_prev" : "@msg_livevideo_timetoolow_detail_prev";
    if (record->endT == 0)
        return "@msg_livevideo_noendtime";
    // Exactly eight hours pass: begin 1000 and end 29800 differ by 28800, while an end of 29801 is
    // refused. A series is exempt, since its span may cover many days.
    if (!series && record->endT - record->beginT > kMaxLessonSeconds)
        return "@msg_livevideo_too_long_time";
    return "";
}

std::string CheckSale(const vqLiveItemInfo& record) {
    const bool series = record.liveType == vqLiveItemInfo::kSeries;
    // A price of 0 passes, as just a negative one counts as missing. The review price matters only
    // when the lesson offers a review.
    if (record.livePrice < 0)
        return series ? "@msg_livevideo_noprice_all" : "@msg_livevideo_noprice";
    if (record.isReview && record.reviewPrice < 0)
        return series ? "@msg_livevideo_review_noprice_all" : "@msg_livevideo_review_noprice";
    if (record.teacherName.empty())
        return "@msg_livevideo_noteachername";
    if (record.headImg.empty())
        return "@msg_livevideo_noteacherimage";
    if (record.grade.empty())
        return "@msg_livevideo_nograde";
    if (record.subject == -1)
        return "@msg_livevideo_nosubject";
    return "";
}

}  // namespace

bool HasReceiverRange(const std::string& scope) {
    vqJson json;
    // Just the presence of the array is tested; what it lists is not looked at.
    return !scope.empty() && json.parse(scope.c_str()) && json.getArray("rec_range") != nullptr;
}

std::string CheckLiveBeforeRelease(vqLiveItemInfo* record, int64_t now) {
    const bool meeting = record->liveType == vqLiveItemInfo::kMeeting;
    if (record->name.empty())
        return meeting ? "@msg_livevideo_noname_meeting" : "@msg_livevideo_noname_course";
    std::string failure = CheckTimes(record, now);
    if (!failure.empty())
        return failure;
    if (!HasReceiverRange(record->scope))
        return "@msg_livevideo_noscope";
    if (record->recRole.empty())
        return "@msg_livevideo_novisible";
    return meeting ? std::string() : CheckSale(*record);
}

}  // namespace vqLiveVideoV2
