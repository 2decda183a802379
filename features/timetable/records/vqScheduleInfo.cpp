/*
 * Fills a timetable entry and builds its title from the names the name service has at the moment,
 * requesting those that are missing or outdated. GetTitle keeps the text in a member, so the
 * returned pointer holds only until the title changes.
 */
#include "features/timetable/records/vqScheduleInfo.h"

#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

std::string NameOf(int id, bool isGroup) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, isGroup, true, &stale);
    // An outdated name is still returned for now; ids of 0 or below are never requested.
    if ((name.empty() || stale) && id > 0)
        GetNameServices().FetchIdInfo(id, isGroup, nullptr, nullptr, nullptr);
    return name;
}

}  // namespace

vqScheduleInfo* vqScheduleInfo::create() {
    auto* info = new vqScheduleInfo();
    info->autorelease();
    return info;
}

bool vqScheduleInfo::Init(int classIdValue, int userIdValue, int childId) {
    classId = classIdValue;
    userId = userIdValue;
    if (childId != 0) {
        targetId = childId;
        kind = kKindChild;
        childIds.push_back(childId);
    }
    return true;
}

const char* vqScheduleInfo::GetTitle(CLCText* label, bool withSuffix) {
    title.clear();
    const std::string suffix = withSuffix ? std::string(GetRscString("@classspace_cur_classname", "")) : "";
    std::string format = "%s";
    if (classId == 0) {
        title = NameOf(userId, false);
    } else if (childIds.empty()) {
        title = NameOf(classId, true);
    } else {
        std::string children;
        for (size_t i = 0; i < childIds.size(); ++i) {
            if (i > 0)
                children += ",";
            children += NameOf(childIds[i], false);
        }
        // With children A and B the title is "(A,B)" and the label's format becomes "%s(A,B)", its
        // "%s" standing for the class name. The suffix goes to the label alone.
        title = "(" + children + ")";
        format += title;
    }
    // The label replaces the first "%s" with the bound name as it arrives.
    if (label)
        label->SetNickName(classId == 0 ? userId : classId, classId != 0, (format + suffix).c_str());
    return title.c_str();
}
