#pragma once

#include <string>

// The year the score screens name: the exams are this year's.
namespace vqScoreTexts {

int CurrentYear();
// The "RscStrings" format of the key ("@key") filled in with the current year.
std::string WithYear(const char* key);

}  // namespace vqScoreTexts
