#pragma once

#include "app/public/SelectorRange.h"

#include <string>
#include <vector>

class vqJson;

// The receivers of a notice, appended to the array key of body, as the notice service takes them: one
// {"type", "id", "role"} object per id of the range's lists (areas 8, schools 16, classes 32, other zones 64,
// users 128; the bureau codes by level 1, 2 and 4 with their level base taken off, codes below the province
// base dropped), then the users translated from login names. A level group that starts with the bare level
// base stands for the sender's own region: ownRegion's ids are sent instead (the group unchanged when it is
// empty).
void AppendNoticeScopes(vqJson* body, const char* key, const SelectorRange& range,
                        const std::vector<int>& translatedUids, const std::vector<int>& ownRegion);

// A login-name text split at ",", ";", carriage returns and line feeds; empty parts are dropped, spaces
// kept.
std::vector<std::string> SplitLoginNames(const std::string& text);

// The names of a range's items joined by the separator: areas by their names, zones and users by their
// display names, the bare bureau levels by the level's text and other codes by their area's name.
std::string DescribeNoticeRange(const SelectorRange& range, const char* separator);
