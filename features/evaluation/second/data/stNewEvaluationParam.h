#pragma once

// Who is evaluated by whom for which month of the second design, eleven integers in their fixed order.
struct stNewEvaluationParam {
    // 0: the school of the current school record, filled in by the requests that need it.
    int schoolId = 0;
    // Copied along with the record; no request sends it.
    int classId = 0;
    int grade = 0;
    int studentId = 0;
    int appraiserId = 0;
    int year = 0;
    int month = 0;
    int titleId = 1;
    // The role of the question add, update and delete requests.
    int questionRole = 1;
    // The role of every other request: 1 the pupil, 2 a parent, 3 a teacher.
    int role = 0;
    int validatorId = 0;
};
