#pragma once

#include <string>

class vqIMRecordItemInfo;

// Which file references of a record may name files of this computer. Only the user's own records that
// were composed here and are not delivered yet (status 0 or 1) may, and only inside the user's download
// folder; every other reference is a cache name of the chat file store.
class vqChatFileRefs {
public:
    static bool MayUseLocalFile(const vqIMRecordItemInfo& record, bool mine, const std::string& reference,
                                const std::string& downloadDir);
    // Whether the reference is written as a path of this computer.
    static bool IsLocalPath(const std::string& reference);
    // The same records naming a file by its name in the chat file store: the copy stored for sending is
    // the one to show while it is sent (no path, no address, no folder).
    static bool IsOwnUnsentStoreName(const vqIMRecordItemInfo& record, bool mine,
                                     const std::string& reference);
};
