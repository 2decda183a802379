#pragma once

#include <string>

// One class of a school zone's class-list reply; the grade is negative for classes without one.
struct CSelectorGradeItem {
    int grade = 0;
    int zoneId = 0;
    std::string name;
};
