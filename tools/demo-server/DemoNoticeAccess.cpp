/*
 * Answers each permission question with one SQL statement whose conditions are the whole rule: a
 * row found means yes. Nothing is cached, so a changed receiver list or administrator flag counts
 * at the next call.
 */
#include "tools/demo-server/DemoNoticeAccess.h"

namespace demo {
namespace {

constexpr int64_t kCommentBit = 2;

}  // namespace

// In the statements ?1 is the notice and ?2 the user.
bool DemoNoticeAccess::Holds(const char* sql, const std::string& noticeId) const {
    // A found row yields the text "1", so only the "" fallback, meaning no row, is empty.
    return !m_db.selectOne(sql, {noticeId, m_userId}, "").empty();
}

bool DemoNoticeAccess::IsReceiver(const std::string& noticeId) const {
    return Holds("SELECT 1 FROM notice_receivers WHERE notice_id = ?1 AND user_id = ?2", noticeId);
}

bool DemoNoticeAccess::IsCreator(const std::string& noticeId) const {
    return Holds("SELECT 1 FROM notices WHERE id = ?1 AND creator_id = ?2", noticeId);
}

// Creator and administrator are joined on school_id, so a creator whose school is NULL matches no
// administrator.
bool DemoNoticeAccess::AdministersCreatorsSchool(const std::string& noticeId) const {
    return Holds("SELECT 1 FROM notices n JOIN users c ON c.id = n.creator_id JOIN users m "
                 "ON m.school_id = c.school_id WHERE n.id = ?1 AND m.id = ?2 AND m.school_admin = 1",
                 noticeId);
}

bool DemoNoticeAccess::TakesComments(const std::string& noticeId) const {
    return !m_db.selectOne("SELECT 1 FROM notices WHERE id = ? AND (limittype & ?) <> 0",
                           {noticeId, kCommentBit}, "")
                .empty();
}

}  // namespace demo
