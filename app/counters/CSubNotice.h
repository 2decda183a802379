#pragma once

#include "runtime/CReminderObject.h"

#include <functional>
#include <string>

// A reminder counter: how many new items of one kind wait under one id (a red dot). Every change is
// stored at once in "subnotice.json" of the user's folder, where a counter at 0 has no entry.
class CSubNotice : public CReminderObject {
public:
    // userFolder: the logged-in user's folder, ending in '/'; empty stores nothing.
    CSubNotice(int id, std::string name, int count, std::function<std::string()> userFolder);

    int GetCount() override { return m_nCount; }
    int GetId() const { return m_nId; }
    const std::string& GetName() const { return m_strName; }
    void Increase() override;
    void Reset() override;
    // The count stored for an id and name; 0 when none is.
    static int StoredCount(const std::string& userFolder, int id, const std::string& name);

private:
    void Store() const;

    int m_nId;
    std::string m_strName;
    int m_nCount;
    std::function<std::string()> m_userFolder;
};
