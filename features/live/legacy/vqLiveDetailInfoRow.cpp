/*
 * Turns a lesson record and a value of the server's clock into the texts and flags that the info
 * row and the bottom bar show. No widget is touched and nothing is stored, so the screen can ask
 * again at each tick or tap and act on the same answer it drew. The row goes from naming the
 * start, through a count-down, to on air and ended; the bar follows price, purchase and start.
 */
#include "features/live/legacy/vqLiveDetailInfoRow.h"

#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveFormats.h"
#include "runtime/vqTextTables.h"

namespace {

// Below this many seconds to the start the row counts down instead of naming the start.
constexpr int64_t kCountDownSeconds = 86401;

// Host and viewers may be let in at different times, so the same clock can give them different
// rows. A draft is judged by its planned start.
int64_t EnterTime(const vqLiveItemInfo& lesson) {
    if (lesson.isDraft)
        return lesson.beginT;
    return lesson.isHost() ? lesson.tmLiverenter : lesson.tmViewenter;
}

bool MayWatch(const vqLiveItemInfo& lesson) {
    return lesson.livePrice <= 0 || lesson.isBuy;
}

// The largest non-zero unit picks the text: 3725 seconds give 1, 2 and 5 in the hour form, 125
// give 2 and 5 in the minute form.
std::string CountDown(int64_t seconds) {
    const int hours = static_cast<int>(seconds / 3600);
    const int minutes = static_cast<int>(seconds % 3600 / 60);
    const int rest = static_cast<int>(seconds % 60);
    std::string text;
    if (hours > 0)
        FormatRscString(&text, "@livevideo_time_hour", hours, minutes, rest);
    else if (minutes > 0)
        FormatRscString(&text, "@livevideo_time_minute", minutes, rest);
    else
        FormatRscString(&text, "@livevideo_time_second", rest);
    return text;
}

const char* EndedText(const vqLiveItemInfo& lesson) {
    if (!lesson.isReview)
        return lesson.isMeeting() ? "@livevideo_ended_meeting" : "@livevideo_ended_course";
    if (lesson.isMeeting())
        return "@livevideo_ended_meetingback";
    return MayWatch(lesson) ? "@livevideo_ended_courseback" : "@livevideo_ended_coursenotbuy";
}

}  // namespace

vqLiveDetailInfoRow DescribeLiveDetailInfoRow(const vqLiveItemInfo& lesson, int64_t serverClock) {
    vqLiveDetailInfoRow row;
    if (serverClock >= EnterTime(lesson)) {
        const bool onAir = serverClock < lesson.endT;
        row.text = GetRscString(onAir ? "@livevideo_livingnow" : EndedText(lesson), "");
        row.entersRoom = onAir;
        return row;
    }
    const int64_t left = lesson.beginT - serverClock;
    // The limit lets exactly 24 hours (86400) still count down. A negative rest arises when the
    // entry time lies after beginT; it is shown as 0.
    if (left < kCountDownSeconds) {
        row.text = GetRscString("@livevideo_retain_time", "");
        row.time = CountDown(left < 0 ? 0 : left);
        return row;
    }
    return DescribeLiveDetailStartRow(lesson);
}

vqLiveDetailInfoRow DescribeLiveDetailStartRow(const vqLiveItemInfo& lesson) {
    vqLiveDetailInfoRow row;
    row.text = GetRscString("@livevideo_start_time", "");
    vqLiveVideoV2::FormatLiveStart(&row.time, lesson.beginT);
    return row;
}

vqLiveDetailBottomBar DescribeLiveDetailBottomBar(const vqLiveItemInfo& lesson, bool supervising,
                                                  int64_t serverClock) {
    vqLiveDetailBottomBar bar;
    if (lesson.isHost() || lesson.isMeeting() || supervising || lesson.liveState == 3)
        return bar;
    bar.shown = true;
    bar.free = lesson.livePrice <= 0;
    if (!lesson.isBuy) {
        bar.actionShown = true;
        return bar;
    }
    // At exactly beginT the mark still shows; one second later the action replaces it and enters
    // the room.
    const bool begun = serverClock > lesson.beginT;
    bar.markShown = !begun;
    bar.actionShown = begun;
    bar.actionEnters = begun;
    return bar;
}
