#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <string>

class vqJson;

namespace demo {

// One talent-show work as the talent list and the search hand it out: the columns to select from
// kTalentWorkTables (aliases t, c and s) and the work object written from such a row.
inline constexpr const char* kTalentWorkColumns =
    "t.id, t.user_id, t.proxy_user_id, t.class_id, COALESCE(c.school_id, 0), t.type, t.star, t.cnt_comment, "
    "t.is_award, t.content, t.create_time";
inline constexpr const char* kTalentWorkTables =
    "talent t LEFT JOIN classes c ON c.id = t.class_id LEFT JOIN schools s ON s.id = c.school_id";

// The work of a row of kTalentWorkColumns, its content's addresses on baseUrl; the caller owns it.
vqJson* TalentWorkJson(const DbRow& row, const std::string& baseUrl);

}  // namespace demo
