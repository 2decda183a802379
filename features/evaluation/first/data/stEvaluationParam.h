#pragma once

// Who is evaluated by whom, for which period and which answers a result request asks for.
struct stEvaluationParam {
    // 0: the school of the current school record, filled in before the template request.
    int schoolId = 0;
    int grade = 0;
    int studentId = 0;
    int evaluatorId = 0;
    // 0 in year: the current local year and month.
    int year = 0;
    int month = 0;
    int flag = 1;
    int role = 1;
    int validatorId = 0;
};
