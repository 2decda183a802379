#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CUploadFiles;
class vqIMRecordList;
class vqJson;

// A message with files: the record is composed at once (its bubble shows it going), its files are
// stored in the object store, and only then does the record go out. When a file cannot be stored the
// record is taken back and the user told, so no message names a file nobody can fetch. The senders of a
// login are kept until their uploads end or the chat service stops.
class vqWeChatAttachmentSender : public cocos2d::CCObject {
public:
    // names: the cache names of the body's files. False when the record cannot be composed.
    static bool Send(vqIMRecordList* list, int zoneId, int fromId, int toId, vqJson* body,
                     const std::vector<std::string>& names);
    ~vqWeChatAttachmentSender() override;
    // Stops every pending upload; their records stay composed, unsent.
    static void CancelAll();
    static size_t PendingCount();

    bool OnUploadEvent(int id, void* p1, void* p2, void* userData);

private:
    vqWeChatAttachmentSender() = default;

    vqIMRecordList* m_pList = nullptr;   // retained
    CUploadFiles* m_pUploads = nullptr;  // retained
    std::string m_strCbId;
};
