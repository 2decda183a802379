#pragma once

#include "tools/demo-server/DemoHttp.h"
#include "tools/demo-server/DemoRouter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Who may read and change a school's organisation on the demo platform, shared by its route files: its
// staff read it, only its administrators change it, and every change answers with the new definition.
namespace demo::DemoOrgAccess {

inline constexpr size_t kMaxNameBytes = 60;

struct School {
    int64_t id = 0;
    bool administers = false;
};

// The school named by the field ("school_id") when the caller is on its staff.
std::optional<School> CallerSchool(const DemoRequest& request, DemoContext& context,
                                   const char* field = "school_id");
// The caller's school when the caller administers it.
std::optional<School> AdministeredSchool(const DemoRequest& request, DemoContext& context);
DemoReply OnlyAdministrators();
// The school's organisation definition as a change answers with it.
DemoReply DefinitionReply(DemoContext& context, int64_t school);
// A text a member or department may carry: 1 to limit bytes without control characters.
bool FitText(const std::string& text, size_t limit, bool emptyAllowed);
bool IsCleanUtf8(const std::string& text);

}  // namespace demo::DemoOrgAccess
