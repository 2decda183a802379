/*
 * Reads an invitation from a link's parameters and writes to the output only after the code has
 * passed, so a refused link leaves it unchanged.
 */
#include "features/login/teacher/CTeacherInviteInfo.h"

#include "runtime/CURI.h"

#include <charconv>
#include <string>

namespace {

// A decimal of at most nine digits without sign, or nothing.
bool ParseDecimal(const std::string& text, int32_t* out) {
    // Nine digits give at most 999999999, which fits in int32_t.
    if (text.empty() || text.size() > 9)
        return false;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so "12a" ends early and is refused.
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-' || text[0] == '+')
        return false;
    *out = value;
    return true;
}

int32_t IdOf(const CURI* link, const char* name) {
    int32_t value = 0;
    return ParseDecimal(link->GetParam(name, ""), &value) ? value : 0;
}

}  // namespace

bool CTeacherInviteInfo::FromLink(const CURI* link, CTeacherInviteInfo* out) {
    if (!link || !out)
        return false;
    const std::string code = link->GetParam("invitecode", "");
    int32_t number = 0;
    if (!ParseDecimal(code, &number) || number <= 0)
        return false;
    // Writing the number back drops leading zeros: "0042" becomes "42".
    out->invitecode = std::to_string(number);
    out->national = IdOf(link, "national");
    out->province = IdOf(link, "province");
    out->city = IdOf(link, "city");
    out->county = IdOf(link, "county");
    out->school = IdOf(link, "school");
    return true;
}
