/*
 * Judges a file reference by its spelling and, where a record is given, by that record's state;
 * the two record checks share composedHere.
 */
#include "features/chat/screens/vqChatFileRefs.h"

#include "base/vqSafePath.h"
#include "features/chat/core/vqIMRecordItemInfo.h"

bool vqChatFileRefs::IsLocalPath(const std::string& reference) {
    if (reference.empty())
        return false;
    // rfind from position 0 tests only the start, so "a/file:" does not count as a path.
    if (reference[0] == '/' || reference[0] == '\\' || reference.rfind("file:", 0) == 0)
        return true;
    // A drive letter ("C:\", "c:/").
    return reference.size() > 2 && reference[1] == ':' && (reference[2] == '\\' || reference[2] == '/');
}

namespace {

bool composedHere(const vqIMRecordItemInfo& record, bool mine) {
    return mine && (record.m_nStatus == vqIMRecordItemInfo::kComposed ||
                    record.m_nStatus == vqIMRecordItemInfo::kFailed);
}

}  // namespace

bool vqChatFileRefs::MayUseLocalFile(const vqIMRecordItemInfo& record, bool mine,
                                     const std::string& reference, const std::string& downloadDir) {
    // This is narrower than IsLocalPath: only a leading '/' goes on to the folder check, so
    // "file:" and drive-letter references are refused here.
    if (!composedHere(record, mine) || downloadDir.empty() || reference.empty() || reference[0] != '/')
        return false;
    return vq_path_is_inside(downloadDir, reference);
}

bool vqChatFileRefs::IsOwnUnsentStoreName(const vqIMRecordItemInfo& record, bool mine,
                                          const std::string& reference) {
    // Without '/', '\' and ':' only a bare name is left; "." and ".." hold none of these, so they
    // need their own test.
    return composedHere(record, mine) && !reference.empty() && reference != "." && reference != ".." &&
           reference.find_first_of("/\\:") == std::string::npos;
}
