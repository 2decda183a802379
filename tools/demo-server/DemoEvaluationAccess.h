#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>

namespace demo {

// Who may see and evaluate which pupil in the first evaluation design: a pupil himself, his parents, the
// teachers of his class; a school's administrator also reads every pupil of the school and alone changes
// its templates.
class DemoEvaluationAccess {
public:
    static constexpr int64_t kPupilRole = 1;
    static constexpr int64_t kParentRole = 2;
    static constexpr int64_t kTeacherRole = 3;

    DemoEvaluationAccess(DemoDatabase& db, int64_t userId) : m_db(db), m_userId(userId) {}

    // The pupil exists and the caller may read his evaluations.
    bool MaySee(int64_t pupilId) const;
    // The caller evaluates the pupil in that role: 1 himself, 2 as a parent, 3 as a teacher of his class.
    bool Evaluates(int64_t pupilId, int64_t role) const;
    // The caller's school, or a school of his children or of the classes he teaches.
    bool InSchool(int64_t schoolId) const;
    bool AdministersSchool(int64_t schoolId) const;
    // The pupil's school and grade (from his class); false for no pupil.
    bool PupilSchoolAndGrade(int64_t pupilId, int64_t* schoolId, int64_t* grade) const;

private:
    DemoDatabase& m_db;
    int64_t m_userId;
};

}  // namespace demo
