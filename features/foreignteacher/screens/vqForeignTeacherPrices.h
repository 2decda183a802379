#pragma once

#include <string>

class CLCBase;

// How the screens show a course's prices, which the service gives in hundredths.
namespace vqForeignTeacherPrices {

// The price through the key's format (one floating-point argument).
std::string PriceText(const char* key, int hundredths);
// A row of the current and the former price; the bar crossing the former price follows its width.
void ShowPriceRow(CLCBase* row, const char* currentName, const char* formerName, const char* barName, int price,
                  int formerPrice);

}  // namespace vqForeignTeacherPrices
