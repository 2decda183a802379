/*
 * Decides whether the user m_userId may evaluate or see a pupil, or belongs to or administers a
 * school. Each answer comes from fresh queries, so a changed family, class or school link counts
 * from the next call. PupilSchoolAndGrade is the gate for the pupil checks, and MaySee combines
 * the three evaluating roles with the school administrator's right.
 */
#include "tools/demo-server/DemoEvaluationAccess.h"

namespace demo {

bool DemoEvaluationAccess::PupilSchoolAndGrade(int64_t pupilId, int64_t* schoolId, int64_t* grade) const {
    // The left join keeps a pupil without a class, whose grade then reads 0. An id that is not a
    // pupil's gives no row, and the outputs stay untouched.
    const DbRows rows = m_db.select(
        "SELECT u.school_id, COALESCE(c.grade, 0) FROM users u LEFT JOIN classes c ON c.id = u.class_id "
        "WHERE u.id = ? AND u.role = 1",
        {pupilId});
    if (rows.empty())
        return false;
    *schoolId = DemoDatabase::toInt(rows[0][0]);
    *grade = DemoDatabase::toInt(rows[0][1]);
    return true;
}

bool DemoEvaluationAccess::Evaluates(int64_t pupilId, int64_t role) const {
    int64_t school = 0;
    int64_t grade = 0;
    // Only the answer matters here: an id that is not a pupil's is refused for every role, even
    // when it is the user's own.
    if (!PupilSchoolAndGrade(pupilId, &school, &grade))
        return false;
    switch (role) {
        case kPupilRole:
            return pupilId == m_userId;
        case kParentRole:
            return !m_db.selectOne("SELECT 1 FROM parents WHERE parent_id = ? AND child_id = ?", {m_userId, pupilId})
                        .empty();
        case kTeacherRole:
            // The link runs through the class: the teacher needs a teaching row for the class the
            // pupil is in now.
            return !m_db.selectOne("SELECT 1 FROM teaching t JOIN users u ON u.class_id = t.class_id "
                                   "WHERE t.teacher_id = ? AND u.id = ?",
                                   {m_userId, pupilId})
                        .empty();
        default:
            return false;
    }
}

bool DemoEvaluationAccess::MaySee(int64_t pupilId) const {
    if (Evaluates(pupilId, kPupilRole) || Evaluates(pupilId, kParentRole) || Evaluates(pupilId, kTeacherRole))
        return true;
    int64_t school = 0;
    int64_t grade = 0;
    return PupilSchoolAndGrade(pupilId, &school, &grade) && AdministersSchool(school);
}

bool DemoEvaluationAccess::InSchool(int64_t schoolId) const {
    // Three links count: the user's own school, a child's school, or the school of a class the
    // user teaches. The numbered parameters let two bound values serve all three queries.
    return schoolId > 0 &&
           !m_db.selectOne("SELECT 1 FROM users WHERE id = ?1 AND school_id = ?2 UNION "
                           "SELECT 1 FROM parents p JOIN users u ON u.id = p.child_id WHERE p.parent_id = ?1 "
                           "AND u.school_id = ?2 UNION "
                           "SELECT 1 FROM teaching t JOIN classes c ON c.id = t.class_id WHERE t.teacher_id = ?1 "
                           "AND c.school_id = ?2",
                           {m_userId, schoolId})
                .empty();
}

bool DemoEvaluationAccess::AdministersSchool(int64_t schoolId) const {
    // The administrator flag counts only for the school in the user's own row.
    return schoolId > 0 &&
           !m_db.selectOne("SELECT 1 FROM users WHERE id = ? AND school_admin = 1 AND school_id = ?",
                           {m_userId, schoolId})
                .empty();
}

}  // namespace demo
