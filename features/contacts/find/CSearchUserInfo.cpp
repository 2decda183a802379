/*
 * Turns elements of the two search replies into records and makes the text line of a user row.
 * Both readers fill the record first and report by their result whether its id is usable, so the
 * caller must drop a record that was refused.
 */
#include "features/contacts/find/CSearchUserInfo.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

namespace {

constexpr int64_t kSecondsPerYear = 31536000;
constexpr int kOpenWithPassword = 8;
constexpr int kChatGroupForm = 301;
constexpr int kSpaceForm = 330;

}  // namespace

// Missing fields take neutral values: 0 or an empty text.
bool CSearchUserInfo::FromJson(vqJson* object, CSearchUserInfo* out) {
    out->userId = object->getInt("user_id", 0);
    out->name = object->getString("uname", "");
    out->sign = object->getString("sign", "");
    out->gender = object->getInt("gender", 0);
    out->birth = object->getInt("birth", 0);
    return out->userId > 0;
}

std::string CSearchUserInfo::LineText(int64_t now) const {
    const char* genderKey = gender == 1 ? "@male" : gender == 2 ? "@female" : nullptr;
    std::string line = name + "    " + GetRscString("@sex", "") + ":" +
                       (genderKey ? GetRscString(genderKey, "") : "") + "    " + GetRscString("@age", "") +
                       ":";
    // Whole years by integer division: a birth of 946684800 at 1700000000 is 753315200 seconds,
    // which gives 23. The check keeps unset and future births from printing a false or negative
    // age.
    if (birth > 0 && birth <= now)
        line += std::to_string((now - birth) / kSecondsPerYear);
    return line;
}

bool vqReadSearchGroup(vqJson* object, CSearchGroupInfo* out) {
    out->zoneId = object->getInt("zone_id", 0);
    out->zoneName = object->getString("zone_name", "");
    out->comment = object->getString("comment", "");
    const int form = object->getInt("mode_form", 0);
    // Two form values, 301 and 330, mark a group as restricted; a missing form reads as 0 and does
    // not.
    out->restricted = form == kChatGroupForm || form == kSpaceForm;
    out->needsPassword = object->getInt("mode_open", 0) == kOpenWithPassword;
    return out->zoneId > 0;
}
