#pragma once

#include "app/public/vqChatRecordServices.h"
#include "app/shell/CChatFile.h"
#include "app/shell/RecentGroupChatSet.h"

// The parent program's chat record store behind the application object and the profession space.
class vqChatRecordStore : public vqChatRecordServices {
public:
    vqChatRecordStore();
    // Writes out what is pending; badges that still hold the store's counters keep them alive.
    ~vqChatRecordStore() override;
    vqChatRecordStore(const vqChatRecordStore&) = delete;
    vqChatRecordStore& operator=(const vqChatRecordStore&) = delete;

    bool OpenStore(const std::string& path, int userId, std::function<std::string(int)> nameInZone) override;
    bool IsStoreOpen() override { return m_file->IsOpen(); }
    bool FileRecord(CChatRecClient* record, bool* newConversation) override;
    void SaveStore() override;
    void CloseStore() override { m_file->Close(); }
    void ClearAllRecords() override { m_file->ClearAll(); }
    CReminderObject* GetStoreTotal() override { return m_file; }
    CReminderObject* FindGroupCounter(int zoneId) override;
    void AddRecentGroup(int zoneId) override { m_recent.Add(zoneId); }
    bool IsRecentGroup(int zoneId) override { return m_recent.Contains(zoneId); }
    bool HasRecentGroups() override { return !m_recent.IsEmpty(); }

    CChatFile& GetChatFile() { return *m_file; }

private:
    CChatFile* m_file;  // retained: badges may hold it after the store goes
    RecentGroupChatSet m_recent;
};
