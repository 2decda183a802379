#pragma once

#include "runtime/CLockObject.h"
#include "runtime/CReminderObject.h"

#include <string>
#include <vector>

class CChatRecClient;

// Chat records in groups, written sorted by sequence into one binary file (version 2, then the records),
// and a count of unread chats. The file is written only when something changed, and when it goes.
class CChatFile : public CLockObject, public CReminderObject {
public:
    static constexpr int kVersion = 2;

    ~CChatFile() override;

    // The file, and an older file that the first flush replaces (either may be empty).
    void SetPaths(const std::string& path, const std::string& oldPath);
    // A new empty group; its index.
    size_t AddGroup();
    // Keeps the record (retained) at the end of the group; false for an unknown group.
    bool AddRecord(size_t group, CChatRecClient* record);

    int GetCount() override { return m_nCount; }
    void Reset() override;
    // Never below 0; both mark the file changed.
    void DecreaseBy(int n);
    void IncreaseBy(int n);

    // True when nothing changed or the file was written.
    bool Flush();

private:
    std::string m_strPath;
    std::string m_strOldPath;
    std::vector<std::vector<CChatRecClient*>> m_groups;  // records retained
    int m_nCount = 0;
    bool m_bChanged = false;
};
