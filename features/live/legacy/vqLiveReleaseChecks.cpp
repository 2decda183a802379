/*
 * Tests the record's fields one after another and returns at the first gap, so the user is told of
 * one missing item at a time.
 */
#include "features/live/legacy/vqLiveReleaseChecks.h"

#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveReleaseChecks.h"

std::string CheckLegacyLiveBeforeRelease(const vqLiveItemInfo& r) {
    if (r.name.empty())
        return r.isMeeting() ? "@msg_livevideo_noname_meeting" : "@msg_livevideo_noname_course";
    if (r.beginT == 0)
        return "@msg_livevideo_notime";
    if (!vqLiveVideoV2::HasReceiverRange(r.scope))
        return "@msg_livevideo_noscope";
    if (r.isMeeting())
        return "";
    // A price of 0 passes; only a negative one counts as not set.
    if (r.livePrice < 0)
        return "@msg_livevideo_noprice";
    if (r.teacherName.empty())
        return "@msg_livevideo_noteachername";
    if (r.headImg.empty())
        return "@msg_livevideo_noteacherimage";
    if (r.grade.empty())
        return "@msg_livevideo_nograde";
    // Only -1 stands for no subject, so subject 0 passes.
    if (r.subject == -1)
        return "@msg_livevideo_nosubject";
    if (r.recRole.empty())
        return "@msg_livevideo_novisible";
    return "";
}
