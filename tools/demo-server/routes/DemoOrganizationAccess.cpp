#include "tools/demo-server/routes/DemoOrganizationAccess.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/routes/DemoOrganization.h"

namespace demo::DemoOrgAccess {

// The school named by the field ("school_id") when the caller is on its staff.
std::optional<School> CallerSchool(const DemoRequest& request, DemoContext& context, const char* field) {
    const DbRows rows = context.db.select(
        "SELECT school_id, school_admin FROM users WHERE id = ? AND role = 3", {context.userId});
    if (rows.empty() || DemoDatabase::toInt(rows[0][0]) == 0 ||
        BoundedNumber(request.param(field), 1, INT32_MAX) != DemoDatabase::toInt(rows[0][0]))
        return std::nullopt;
    return School{DemoDatabase::toInt(rows[0][0]), DemoDatabase::toInt(rows[0][1]) != 0};
}

DemoReply OnlyAdministrators() {
    return ErrorReply(kResultNotAllowed, "Only the school's administrators change its organisation.");
}

DemoReply DefinitionReply(DemoContext& context, int64_t school) {
    vqJson body;
    body.setChildString("data", "organ_define", DemoOrganDefine(context.db, school).c_str());
    return JsonReply(body);
}

// A text a member or department may carry: 1 to limit bytes without control characters.
bool FitText(const std::string& text, size_t limit, bool emptyAllowed) {
    if (text.size() > limit || (!emptyAllowed && text.empty()))
        return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

bool IsCleanUtf8(const std::string& text) {
    return vq_utf8_sanitize(text) == text;
}

// The caller's school when the caller administers it.
std::optional<School> AdministeredSchool(const DemoRequest& request, DemoContext& context) {
    std::optional<School> school = CallerSchool(request, context);
    return school && school->administers ? school : std::nullopt;
}

}  // namespace demo::DemoOrgAccess
