#pragma once

#include <vector>

// The question bank's school-stage code of a grade's stage bits: 1 kindergarten, 2 primary, 4 junior, 8 no
// stage, 16 senior, 32 the grades 201 to 209 give 1, 2, 3, 6, 4, 8. Each set bit's code, in that order,
// is appended to codes (when given) unless it holds it already; the answer is the last one, 0 for none.
int GetStageCodeOfMask(int mask, std::vector<int>* codes);
