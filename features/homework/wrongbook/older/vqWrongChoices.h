#pragma once

#include <string>
#include <vector>

// The choices the older book offers for a question's subject, error reason and status, each a value the
// server knows and the text the user reads.
namespace vqWrongChoices {

struct Choice {
    int value;
    std::string text;
};

// The subjects of the school stages in stages (bits 1, 2, 4, 16, in this order), then "other" (value 1)
// with the text of otherKey ("@" and a "RscStrings" key).
std::vector<Choice> Courses(int stages, const char* otherKey);
// The subject's name among every stage's subjects; empty when it is not known.
std::string CourseName(int course);
// Careless, did not understand, concept, cannot solve, calculation, other (values 1 to 5, then 0).
std::vector<Choice> Reasons();
// Not handled, handled, help wanted (values 1 to 3).
std::vector<Choice> States();

}  // namespace vqWrongChoices
