#include "features/chat/screens/vqChatFileRefs.h"

#include "base/vqSafePath.h"
#include "features/chat/core/vqIMRecordItemInfo.h"

bool vqChatFileRefs::IsLocalPath(const std::string& reference) {
    if (reference.empty())
        return false;
    if (reference[0] == '/' || reference[0] == '\\' || reference.rfind("file:", 0) == 0)
        return true;
    // A drive letter ("C:\", "c:/").
    return reference.size() > 2 && reference[1] == ':' && (reference[2] == '\\' || reference[2] == '/');
}

bool vqChatFileRefs::MayUseLocalFile(const vqIMRecordItemInfo& record, bool mine,
                                     const std::string& reference, const std::string& downloadDir) {
    const bool composedHere =
        record.m_nStatus == vqIMRecordItemInfo::kComposed || record.m_nStatus == vqIMRecordItemInfo::kFailed;
    if (!mine || !composedHere || downloadDir.empty() || reference.empty() || reference[0] != '/')
        return false;
    return vq_path_is_inside(downloadDir, reference);
}
