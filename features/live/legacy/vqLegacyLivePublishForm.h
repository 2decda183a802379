#pragma once

#include <string>

class vqJson;
class vqLiveItemInfo;

// The first design's "v1" form that publishes a course as "newlive" or a meeting as "newmeeting": the
// basic tag; for courses the teacher, price, subject, grades, roles and owner; the receiver range; the
// introductions and courseware as "att_tag"; for courses the channel as "additionalContext". It has no
// replay, recording, series, hosts or aides.
void WriteLegacyLivePublishForm(const vqLiveItemInfo& item, vqJson* form);

// An introduction's content text with no local path of a video item: "local" is dropped, or emptied when
// `keepEmptyLocal`. A text that is not content JSON is returned as it is.
std::string LegacyContentWithoutLocalPaths(const std::string& content, bool keepEmptyLocal);
