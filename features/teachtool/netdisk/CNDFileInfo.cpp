/*
 * Turns one JSON entry of a listing into an autoreleased object, checking its resource reference
 * before the remaining fields are read.
 */
#include "features/teachtool/netdisk/CNDFileInfo.h"

#include "app/public/CResourceRef.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"

namespace {

// Takes the text from the last dot on, dot included: "a.tar.gz" gives ".gz", and a name without a
// dot gives nothing.
std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

CNDFileInfo* CNDFileInfo::create() {
    auto* info = new CNDFileInfo();
    info->autorelease();
    return info;
}

// On false the object may be partly filled, so the caller should drop it.
bool CNDFileInfo::ReadJson(vqJson* entry) {
    if (!entry)
        return false;
    resName = entry->getString("res_name", "");
    const std::string id = entry->getString("res_id", "");
    if (id.empty())
        return false;
    // An id "abc" with the name "Plan.pdf" becomes "abc.pdf".
    resId = id + ExtensionOf(resName);
    // The reference comes from the server: paths and other kinds of text are refused.
    CResourceRef ref;
    if (!ref.Parse(resId.c_str(), CResourceRef::Origin::Outside) || ref.IsEmpty())
        return false;
    type = entry->getInt("type", 0);
    inTime = vq_sub_local_offset(entry->getInt64("in_time", 0));
    zoneId = entry->getInt("zone_id", 0);
    folderId = entry->getInt("folder_id", 0);
    userId = entry->getInt("user_id", 0);
    content = entry->getString("content", "");
    return true;
}
