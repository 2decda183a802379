#pragma once

#include "app/counters/vqCounterFile.h"
#include "runtime/CReminderObject.h"

#include <string>

// Red flowers received and not looked at yet, kept in "redflowernotice.json".
class CRedFlowerNotice : public CReminderObject {
public:
    int GetCount() override { return m_nCount; }
    void Reset() override;

    // Always true; a missing or unreadable file leaves the count at 0.
    bool Load(const std::string& shareDir);
    // Forgets what it counted, its file untouched: the session ended, and the next one loads its own.
    void Forget();
    // One more flower arrived.
    void AddFlower();

private:
    void Store();

    vqCounterFile m_file;
    int m_nCount = 0;
};
