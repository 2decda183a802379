#pragma once

#include "app/counters/vqCounterFile.h"
#include "runtime/CReminderObject.h"

#include <functional>
#include <string>
#include <vector>

// Friend requests not answered yet, kept in "friendlistnotice.json". A request received again replaces
// the earlier one in memory and in the file, so the count is the same after a reload.
class CFriendlistNotice : public CReminderObject {
public:
    struct Request {
        int userId = 0;
        int requestId = 0;
        int labelId = 0;
        std::string message;
    };

    int GetCount() override { return static_cast<int>(m_requests.size()); }
    void Reset() override;

    // Always true; a missing or unreadable file leaves no requests.
    bool Load(const std::string& shareDir);
    // Forgets what it counted, its file untouched: the session ended, and the next one loads its own.
    void Forget();
    bool AddRequest(int requestId, int userId, int labelId, const std::string& message);
    const std::vector<Request>& GetRequests() const { return m_requests; }
    // The contacts tab refreshes its request rows when it runs.
    std::function<void()> onRequestAdded;

private:
    void SaveRequests();

    vqCounterFile m_file;
    std::vector<Request> m_requests;
};
