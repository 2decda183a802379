#pragma once

#include <string>

// A child or pupil with how often and how well he was appraised, as the lists of pupils show him.
struct stChildEvaInfo {
    int userId = 0;
    std::string userName;
    int appraisalCount = 0;
    int appraisalScore = 0;
    // No reply sets these yet, so the status label stays hidden.
    bool statusForParent = false;
    bool parentMayEvaluate = false;
    bool statusForTeacher = false;
    bool teacherMayEvaluate = false;
    int listIndex = -1;
};
