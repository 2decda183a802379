#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>

namespace demo {

// Who may do what with a question of the older wrong-question book: the pupil, the pupil's parents and
// the class's teachers and members read it; the pupil or who entered it manages it.
class DemoWrongQuestionAccess {
public:
    DemoWrongQuestionAccess(DemoDatabase& db, int64_t userId) : m_db(db), m_userId(userId) {}

    // A class of the caller: taught by them, their own, or one of their children's.
    bool InClass(int64_t classId) const;
    bool MaySeeUser(int64_t userId) const;
    // The question's comm_id, user_id, proxy_user_id and class_id when the caller may read it, else empty.
    DbRow Readable(int64_t commId) const;
    bool Manages(int64_t commId) const;

private:
    DemoDatabase& m_db;
    int64_t m_userId;
};

}  // namespace demo
