#pragma once

#include <string>
#include <vector>

class vqJson;

namespace vqLiveVideoV2 {

class vqLiveItemInfo;
struct LiveAttachment;

// The kinds of "att_tag" entries, for meetings and for courses and series.
constexpr int kMeetingDetail = 6;
constexpr int kCourseDetail = 2;
constexpr int kTeacherDetail = 3;
constexpr int kMeetingCourseware = 7;
constexpr int kCourseCourseware = 4;

// Pieces of the form both designs write: an "att_tag" entry, the courseware's entry text
// ({"attach":[{"name","unique"},…]}) and the receiver range copied from the `scope` text (none when it
// does not parse: the checks before release refuse such a lesson first).
void AddLiveAttachment(vqJson* form, int type, const std::string& value);
std::string LiveCoursewareText(const std::vector<LiveAttachment>& files);
void AddLiveRange(vqJson* form, const std::string& scope);

// The "v1" form that publishes the lesson as "newlive" or "newmeeting": the basic tag, the teacher,
// subject, grades, owner and prices (not for meetings), the audience roles, the replay offer, the
// recording (not for a series), the sub-lessons, other hosts and aides, the receiver range and the
// introductions and courseware as "att_tag". False, the form unchanged, when a time does not fit the
// server's form.
bool WriteLivePublishForm(const vqLiveItemInfo& item, vqJson* form);

}  // namespace vqLiveVideoV2
