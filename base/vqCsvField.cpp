#include "base/vqCsvField.h"

namespace {

bool IsPhoneNumber(const std::string& text) {
    const size_t first = !text.empty() && text[0] == '+' ? 1 : 0;
    if (first >= text.size())
        return false;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

bool LooksLikeFormula(const std::string& text) {
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@') &&
           !IsPhoneNumber(text);
}

}  // namespace

std::string vqCsvField::Of(const std::string& text) {
    const std::string value = LooksLikeFormula(text) ? "'" + text : text;
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
