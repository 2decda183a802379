#pragma once

#include <string>

// One quality item of the first design.
struct stEvaluationItem {
    int id = 0;
    std::string name;
};
