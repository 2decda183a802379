/*
 * Forwards chat record calls to one reference-counted chat file, which exists as long as the store
 * does, open or not. Filing and saving do nothing while it is closed.
 */
#include "app/shell/vqChatRecordStore.h"

#include "app/shell/CChatTransaction.h"

#include <utility>

vqChatRecordStore::vqChatRecordStore() : m_file(new CChatFile()) {}

vqChatRecordStore::~vqChatRecordStore() {
    // Closed explicitly, because release() alone would leave the file open while a badge still
    // holds the object.
    m_file->Close();
    m_file->release();
}

bool vqChatRecordStore::OpenStore(const std::string& path, int userId,
                                  std::function<std::string(int)> nameInZone) {
    m_file->SetUser(userId, std::move(nameInZone));
    return m_file->Open(path.c_str());
}

bool vqChatRecordStore::FileRecord(CChatRecClient* record, bool* newConversation) {
    *newConversation = false;
    return m_file->IsOpen() && m_file->AddRecord(record, true, newConversation);
}

void vqChatRecordStore::SaveStore() {
    if (m_file->IsOpen())
        m_file->Save(false);
}

CReminderObject* vqChatRecordStore::FindGroupCounter(int zoneId) {
    return m_file->FindGroupConversation(zoneId);
}
