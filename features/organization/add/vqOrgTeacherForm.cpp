/*
 * Checks a new teacher's details and packs them as JSON. The caller trims first, because the
 * checks judge the text exactly as given: a phone number with a trailing space would fail the
 * digit test.
 */
#include "features/organization/add/vqOrgTeacherForm.h"

#include "base/vqJson.h"
#include "features/organization/vqOrgWidgets.h"
#include "features/organization/vqOrganizationTexts.h"
#include "runtime/vqValidators.h"

namespace vqOrgTeacherForm {
namespace {

// The limit counts bytes, not characters: 17 characters of three bytes each make 51 and are
// refused, while 50 digits pass.
constexpr size_t kMaxDetailBytes = 50;

}  // namespace

Details Trimmed(const Details& typed) {
    return {vqOrgWidgets::Trimmed(typed.officePhone), vqOrgWidgets::Trimmed(typed.employeeNo),
            vqOrgWidgets::Trimmed(typed.email)};
}

std::string DetailsFault(const Details& details) {
    // An empty phone number is let through, so the field may be left blank.
    if (!details.officePhone.empty() && !vqIsAllDigits(details.officePhone))
        return "@organization_phone_props_isvalid";
    if (details.officePhone.size() > kMaxDetailBytes)
        return "@organization_phone_props_maxchar";
    if (details.employeeNo.size() > kMaxDetailBytes)
        return "@organization_worknum_props_isvalid";
    return {};
}

std::string NameFault(const std::string& name) {
    if (name.empty())
        return "@class_mgr_input_username";
    std::string key;
    // CheckNickname's key is returned only when it refuses the name.
    return CheckNickname(name.c_str(), &key) ? std::string() : key;
}

bool HasAny(const Details& details) {
    return !details.officePhone.empty() || !details.employeeNo.empty() || !details.email.empty();
}

std::string PropsJson(const Details& details) {
    vqJson props;
    props.setStdString("phone", details.officePhone);
    props.setStdString("email", details.email);
    props.setStdString("employee_no", details.employeeNo);
    std::string text;
    props.toString(&text);
    return text;
}

}  // namespace vqOrgTeacherForm
