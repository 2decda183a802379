/*
 * Holds a composed chat record back until its files are uploaded. Send starts the batch and puts a
 * sender on the pending list, which owns it; OnUploadEvent then queues or deletes the record and
 * takes the sender off the list. CancelAll empties the list early without touching the records.
 */
#include "features/chat/screens/vqWeChatAttachmentSender.h"

#include "app/public/CUploadFiles.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kChatAppId = 0;
constexpr float kNoticeSeconds = 1.5f;

// Each holds one reference.
std::vector<vqWeChatAttachmentSender*>& pending() {
    static std::vector<vqWeChatAttachmentSender*> senders;
    return senders;
}

}  // namespace

void vqWeChatAttachmentSender::CancelAll() {
    std::vector<vqWeChatAttachmentSender*> senders;
    senders.swap(pending());
    for (vqWeChatAttachmentSender* sender : senders) {
        // The handler goes first, so that cancelling cannot reach OnUploadEvent, which would
        // delete the record on a failure event.
        sender->m_pUploads->SetHandler(nullptr, nullptr, nullptr);
        sender->m_pUploads->CancelAll();
        sender->release();
    }
}

size_t vqWeChatAttachmentSender::PendingCount() {
    return pending().size();
}

bool vqWeChatAttachmentSender::Send(vqIMRecordList* list, int zoneId, int fromId, int toId, vqJson* body,
                                    const std::vector<std::string>& names) {
    vqIMRecordItemInfo* record = list ? list->compose(zoneId, fromId, toId, body, false) : nullptr;
    if (record == nullptr)
        return false;
    auto* sender = new vqWeChatAttachmentSender();
    sender->m_pList = list;
    list->retain();
    // The id is kept instead of the record pointer, because the record may leave the list during
    // the upload; OnUploadEvent then finds null and sends nothing.
    sender->m_strCbId = record->cbId();
    sender->m_pUploads = new CUploadFiles();
    for (const std::string& name : names)
        sender->m_pUploads->AddFile(name.c_str(), kChatAppId, 0, false, 0, 0, 0, 0, 0);
    sender->m_pUploads->SetHandler(sender, event_selector(vqWeChatAttachmentSender::OnUploadEvent), nullptr);
    // The sender must be listed before the start: OnUploadEvent finds it there to give up the
    // list's reference.
    pending().push_back(sender);
    // The batch may end inside StartAll.
    sender->m_pUploads->StartAll();
    return true;
}

vqWeChatAttachmentSender::~vqWeChatAttachmentSender() {
    if (m_pUploads) {
        m_pUploads->SetHandler(nullptr, nullptr, nullptr);
        m_pUploads->release();
    }
    CC_SAFE_RELEASE(m_pList);
}

bool vqWeChatAttachmentSender::OnUploadEvent(int id, void*, void*, void*) {
    if (id != CUploadFiles::kFinished && id != CUploadFiles::kFailed)
        return true;
    vqIMRecordItemInfo* record = m_pList->findByCbId(m_strCbId);
    if (record && id == CUploadFiles::kFinished) {
        m_pList->queueSend(record);
    } else if (record) {
        m_pList->deleteRecords({m_strCbId});
        GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_failtosendchat", ""), 0, kNoticeSeconds,
                                               {255, 255, 255}, {3, 157, 149});
    }
    auto& senders = pending();
    auto at = std::find(senders.begin(), senders.end(), this);
    // A sender no longer listed has already given up that reference, so a repeated end event must
    // not release it again.
    if (at == senders.end())
        return true;
    senders.erase(at);
    // The batch is still firing: the sender goes at the end of the frame.
    autorelease();
    return true;
}
