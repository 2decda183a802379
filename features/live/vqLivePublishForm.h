#pragma once

class vqJson;

namespace vqLiveVideoV2 {

class vqLiveItemInfo;

// The "v1" form that publishes the lesson as "newlive" or "newmeeting": the basic tag, the teacher,
// subject, grades, owner and prices (not for meetings), the audience roles, the replay offer, the
// recording (not for a series), the sub-lessons, other hosts and aides, the receiver range and the
// introductions and courseware as "att_tag". False, the form unchanged, when a time does not fit the
// server's form.
bool WriteLivePublishForm(const vqLiveItemInfo& item, vqJson* form);

}  // namespace vqLiveVideoV2
