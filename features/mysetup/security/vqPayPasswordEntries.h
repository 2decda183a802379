#pragma once

#include <string>

class CLCEdit;

// The new payment password twice, as both payment pages take it: digits only, at most six.
class vqPayPasswordEntries {
public:
    static constexpr int kMostDigits = 6;

    // Limits the edit to the payment password's digits.
    static void LimitToDigits(CLCEdit* edit);
    // The refusal of the two entries, checked in order (empty, different, the refused password); null when
    // they pass.
    static const char* Refusal(const std::string& fresh, const std::string& again);
};
