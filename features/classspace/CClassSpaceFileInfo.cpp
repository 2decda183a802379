/*
 * Turns listing replies into entries, builds the folder paths they carry and decides what a role
 * may do with them. A child's path grows from its parent's path and name, starting at the root of
 * the zone, so a listing of a subfolder is parsed with the ChildPath of its folder.
 */
#include "features/classspace/CClassSpaceFileInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classspace/vqClassSpacePaths.h"

CClassSpaceFileInfo CClassSpaceFileInfo::Root(int zoneId) {
    CClassSpaceFileInfo root;
    root.type = kFolder;
    root.path = std::to_string(zoneId) + "/";
    return root;
}

std::string CClassSpaceFileInfo::ChildPath() const {
    // Each level is one component: a name holding "/" never adds levels of its own.
    return path + vqClassSpacePaths::SafeComponent(res_name) + "/";
}

bool CClassSpaceRoleMask::Allows(int mask, int role, Group group) {
    // With the default 0x70107 a pupil views (bit 2) and downloads (bit 18) but does not upload,
    // since bit 10 is clear; the teacher's upload bit 8 is set. A role outside the three is
    // allowed everything.
    if (mask == 0)
        mask = kDefaultMask;
    int bit = 0;
    switch (role) {
        case kClassSpaceTeacher:
            bit = 0;
            break;
        case kClassSpaceParent:
            bit = 1;
            break;
        case kClassSpacePupil:
            bit = 2;
            break;
        default:
            return true;
    }
    return (mask & (1 << (group + bit))) != 0;
}

CClassSpaceFileInfo CClassSpaceListing::ParseEntry(vqJson* element) {
    CClassSpaceFileInfo entry;
    entry.folder_id = element->getInt("folder_id", 0);
    entry.res_id = element->getString("res_id", "");
    entry.res_name = element->getString("res_name", "");
    entry.type = element->getInt("type", 0);
    entry.user_id = element->getInt("user_id", 0);
    entry.oprate_role = element->getInt("oprate_role", 0);
    const int64_t made = element->getInt64("in_time", 0);
    // 0 marks a missing time; shifting it would turn it into another value.
    entry.in_time = made == 0 ? 0 : vq_sub_local_offset(made);
    return entry;
}

std::vector<CClassSpaceFileInfo> CClassSpaceListing::Parse(vqJson* reply, const std::string& path) {
    std::vector<CClassSpaceFileInfo> entries;
    if (!reply || reply->getInt("total", 0) < 1)
        return entries;
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    if (!elements)
        return entries;
    for (vqJsonNode* node : *elements) {
        // The limit counts entries taken, so skipped elements do not use it up.
        if (entries.size() >= kMaxEntries)
            break;
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        entries.push_back(ParseEntry(node->value.object));
        entries.back().path = path;
    }
    return entries;
}
