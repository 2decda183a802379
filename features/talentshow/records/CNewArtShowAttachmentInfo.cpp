/*
 * Fills one picture record from a JSON entry, with defaults for absent members, and reports an
 * entry without an address as unusable.
 */
#include "features/talentshow/records/CNewArtShowAttachmentInfo.h"

#include "base/vqJson.h"

CNewArtShowAttachmentInfo* CNewArtShowAttachmentInfo::create() {
    auto* info = new CNewArtShowAttachmentInfo();
    info->autorelease();
    return info;
}

bool CNewArtShowAttachmentInfo::ParseJson(vqJson& item) {
    rsc = item.getString("rsc", "");
    w = item.getInt("w", 0);
    h = item.getInt("h", 0);
    return !rsc.empty();
}
