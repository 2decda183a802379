#pragma once

#include <string>

// The checks of a new teacher's form and the member data it sends. Texts are checked trimmed, and the
// trimmed texts are what is sent.
namespace vqOrgTeacherForm {

struct Details {
    std::string officePhone;
    std::string employeeNo;
    std::string email;
};

// The details trimmed of spaces and tabs.
Details Trimmed(const Details& typed);
// The MsgStrings key of the first refused detail; empty when they pass.
std::string DetailsFault(const Details& details);
// The MsgStrings key of a refused name; empty when it passes.
std::string NameFault(const std::string& name);
bool HasAny(const Details& details);
// The member data as a JSON object of "phone", "email" and "employee_no".
std::string PropsJson(const Details& details);

}  // namespace vqOrgTeacherForm
