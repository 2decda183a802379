#pragma once

#include <optional>
#include <string>

// A typed price in hundredths of the currency unit: an exact decimal of digits with at most one point,
// from 0 to 21474836.47, its further decimals cut off ("0.29" is 29, "12.5" is 1250). Blanks around it
// are ignored; an empty text is emptyValue. Anything else (a sign, an exponent, a value beyond the range)
// is no price.
std::optional<int> ReadTrainingPrice(const std::string& text, int emptyValue);
