#include "tools/demo-server/DemoPersonalData.h"

#include <algorithm>

namespace demo {
namespace {

constexpr size_t kShownWhole = 8;
constexpr const char* kHidden = "xxxx";

}  // namespace

bool DemoPersonalData::MaySee(DemoDatabase& db, int64_t caller, int64_t subject) {
    if (caller == 0)
        return false;
    return caller == subject ||
           !db.selectOne(
                  "SELECT 1 FROM parents WHERE parent_id = ?1 AND child_id = ?2 "
                  "UNION SELECT 1 FROM users s JOIN teaching t ON t.class_id = s.class_id "
                  "WHERE s.id = ?2 AND s.role = 1 AND t.teacher_id = ?1 "
                  "UNION SELECT 1 FROM users s JOIN device_accounts d ON d.school_id = s.school_id "
                  "WHERE s.id = ?2 AND d.user_id = ?1",
                  {caller, subject})
                .empty();
}

// The last four characters stay (five when the name ends in a letter) and the four before them are hidden; a
// short name, or one beyond plain ASCII, is hidden whole.
std::string DemoPersonalData::MaskedLoginName(const std::string& name) {
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii || name.size() <= kShownWhole)
        return kHidden;
    const size_t tail = name.size() - (name.back() > '9' ? 5 : 4);
    return name.substr(0, tail - 4) + kHidden + name.substr(tail);
}

}  // namespace demo
