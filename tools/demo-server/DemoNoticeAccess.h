#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <string>

namespace demo {

// Who may do what with a school notice: its receivers read and confirm it, its creator and the
// administrators of the creator's school manage it (statistics, deleting), and all of them may see it.
class DemoNoticeAccess {
public:
    DemoNoticeAccess(DemoDatabase& db, int64_t userId) : m_db(db), m_userId(userId) {}

    bool IsReceiver(const std::string& noticeId) const;
    bool IsCreator(const std::string& noticeId) const;
    bool AdministersCreatorsSchool(const std::string& noticeId) const;
    bool Manages(const std::string& noticeId) const {
        return IsCreator(noticeId) || AdministersCreatorsSchool(noticeId);
    }
    bool MaySee(const std::string& noticeId) const { return IsReceiver(noticeId) || Manages(noticeId); }
    // The author opened the notice to comments (bit 2 of its limits).
    bool TakesComments(const std::string& noticeId) const;

private:
    bool Holds(const char* sql, const std::string& noticeId) const;

    DemoDatabase& m_db;
    int64_t m_userId;
};

}  // namespace demo
