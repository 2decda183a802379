/*
 * Decides by database queries what one user may do with a question. Readable relies on MaySeeUser
 * and InClass, and MaySeeUser falls back to InClass, so a change to InClass widens or narrows all
 * reading. Manages asks its own, narrower question.
 */
#include "tools/demo-server/DemoWrongQuestionAccess.h"

namespace demo {

bool DemoWrongQuestionAccess::InClass(int64_t classId) const {
    // One row from one branch is enough. The ids are passed in pairs because each branch has its
    // own two placeholders.
    return !m_db.selectOne(
                    "SELECT 1 FROM teaching WHERE teacher_id = ? AND class_id = ? UNION "
                    "SELECT 1 FROM users WHERE id = ? AND class_id = ? UNION "
                    "SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ? "
                    "AND u.class_id = ?",
                    {m_userId, classId, m_userId, classId, m_userId, classId})
                .empty();
}

bool DemoWrongQuestionAccess::MaySeeUser(int64_t userId) const {
    if (userId == m_userId)
        return true;
    if (!m_db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {m_userId, userId})
             .empty())
        return true;
    const int64_t classId =
        DemoDatabase::toInt(m_db.selectOne("SELECT class_id FROM users WHERE id = ?", {userId}, "0"));
    // Class id 0 counts as no class; otherwise two users without one would see each other.
    return classId > 0 && InClass(classId);
}

DbRow DemoWrongQuestionAccess::Readable(int64_t commId) const {
    const DbRows rows = m_db.select(
        "SELECT comm_id, user_id, proxy_user_id, class_id FROM older_wrong_questions WHERE comm_id = ?",
        {commId});
    if (rows.empty())
        return {};
    const DbRow& row = rows[0];
    const int64_t classId = DemoDatabase::toInt(row[3]);
    // The class kept with the question counts besides the pupil's present class. An unknown
    // question and a forbidden one both give an empty row.
    if (MaySeeUser(DemoDatabase::toInt(row[1])) || (classId > 0 && InClass(classId)))
        return row;
    return {};
}

bool DemoWrongQuestionAccess::Manages(int64_t commId) const {
    return !m_db.selectOne(
                    "SELECT 1 FROM older_wrong_questions WHERE comm_id = ? AND (user_id = ? OR "
                    "proxy_user_id = ?)",
                    {commId, m_userId, m_userId})
                .empty();
}

}  // namespace demo
