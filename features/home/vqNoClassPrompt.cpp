#include "features/home/vqNoClassPrompt.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

constexpr int kRoleStudent = 1;
constexpr int kRoleParent = 2;
constexpr int kRoleTeacher = 3;
constexpr char kCountKey[] = "noChildMsgCount";
constexpr char kTimeKey[] = "noChildMsgTime";

// The child's name goes where the text has "%s"; a name is never a format.
std::string WithName(const char* key, const std::string& name) {
    std::string text = GetMsgString(key, "");
    if (size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

}  // namespace

bool vqNoClassPrompt::Choose(const Facts& facts, Choice* out) {
    if (facts.role == kRoleTeacher && !facts.hasClass) {
        *out = {GetMsgString("@msg_teacher_emptyclass", ""), facts.schoolId != 0 ? kTeacherInSchool : kTeacherAlone,
                false};
        return true;
    }
    if (facts.role == kRoleStudent && !facts.hasClass) {
        *out = {GetMsgString("@msg_student_emptyclass", ""), kStudent, false};
        return true;
    }
    if (!facts.children.empty()) {
        for (const Child& child : facts.children) {
            if (child.classId == 0) {
                *out = {WithName("@msg_parent_childnoclass", child.name), kChildWithoutClass, false};
                return true;
            }
        }
        return false;
    }
    if (facts.role == kRoleParent) {
        *out = {GetMsgString("@msg_parent_emptychild", ""), kNoChild, true};
        return true;
    }
    return false;
}

bool vqNoClassPrompt::IsDue(vqJson* settings, int64_t* lastShown, int64_t now) {
    const int count = settings ? settings->getInt(kCountKey, kShownTimes) : kShownTimes;
    if (*lastShown == 0 && settings)
        *lastShown = settings->getInt64(kTimeKey, 0);
    return count >= 1 || now - *lastShown > kQuietSeconds;
}

void vqNoClassPrompt::Record(vqJson* settings, int64_t* lastShown, int64_t now) {
    *lastShown = now;
    if (!settings)
        return;
    const int count = settings->getInt(kCountKey, kShownTimes);
    settings->setInt64(kTimeKey, now);
    settings->setInt(kCountKey, std::max(0, count - 1));
}
