/*
 * Turns lesson times and prices into display text and checks typed account names. The time
 * functions convert to local time first and clear their output before that, so a failed conversion
 * leaves an empty string; wording and field order come from the text table. The account splitter
 * takes its separators from the same table and accepts a list only if its tokens pass the
 * validators.
 */
#include "features/live/vqLiveFormats.h"

#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"

#include <cctype>
#include <ctime>

namespace vqLiveVideoV2 {
namespace {

// Longer typed lists are refused before they are cut.
constexpr size_t kMaxAccountText = 64 * 1024;

// localtime_r writes into the caller's buffer, so begin and end can be held side by side; it
// returns null for a time whose year does not fit.
bool ToLocal(int64_t time, std::tm* out) {
    const std::time_t value = static_cast<std::time_t>(time);
    return localtime_r(&value, out) != nullptr;
}

// The year is compared too, as the day of the year repeats: 1 January is day 0 in each year.
bool SameDay(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

std::vector<std::string> Separators() {
    std::vector<std::string> out;
    const std::string list = GetRscString("@living_split_string");
    size_t start = 0;
    while (start <= list.size()) {
        const size_t bar = list.find('|', start);
        const std::string part =
            list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Empty parts are dropped, so "a||b" gives "a" and "b". An empty separator would match
        // right at the search start and cut an empty token.
        if (!part.empty())
            out.push_back(part);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return out;
}

}  // namespace

void FormatLiveTime(std::string* out, int64_t begin, int64_t end) {
    out->clear();
    std::tm from{};
    std::tm to{};
    if (!ToLocal(end, &to) || !ToLocal(begin, &from))
        return;
    if (!SameDay(from, to)) {
        // std::tm counts years from 1900 and months from 0, hence the two corrections.
        FormatRscString(out, "@livevideo_time_format", from.tm_year + 1900, from.tm_mon + 1, from.tm_mday,
                        from.tm_hour, from.tm_min);
        return;
    }
    FormatRscString(out, "@livevideo_time_format2", from.tm_year + 1900, from.tm_mon + 1, from.tm_mday,
                    from.tm_hour, from.tm_min, to.tm_hour, to.tm_min);
}

void FormatLiveStart(std::string* out, int64_t begin) {
    out->clear();
    std::tm from{};
    if (ToLocal(begin, &from))
        FormatRscString(out, "@livevideo_time_format", from.tm_year + 1900, from.tm_mon + 1, from.tm_mday,
                        from.tm_hour, from.tm_min);
}

void FormatLiveTimeSpan(std::string* out, int64_t begin, int64_t end) {
    out->clear();
    std::tm from{};
    std::tm to{};
    if (!ToLocal(end, &to) || !ToLocal(begin, &from))
        return;
    FormatRscString(out, SameDay(from, to) ? "@livevideo_time_format2" : "@livevideo_time_format4",
                    from.tm_year + 1900, from.tm_mon + 1, from.tm_mday, from.tm_hour, from.tm_min, to.tm_hour,
                    to.tm_min);
}

void FormatLivePrice(std::string* out, int32_t hundredths) {
    char text[32];
    // 1200 is shown as "12" and 1250 as "12.5".
    if (hundredths % 100 == 0)
        std::snprintf(text, sizeof text, "%d", hundredths / 100);
    else
        std::snprintf(text, sizeof text, "%.1f", hundredths / 100.0);
    *out = text;
}

std::string TrimmedLiveText(const std::string& text) {
    const char* blanks = " \r\t\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // Both positions are inclusive, hence the + 1: in " ab " they are 1 and 2, a length of 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsLoginName(const std::string& text) {
    // The cast matters for bytes above 127, as in UTF-8 text: passing a negative char to isalpha
    // is undefined. The length is counted in bytes.
    if (text.size() < 5 || text.size() > 15 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

bool SplitAccountList(const std::string& text, std::vector<std::string>* out) {
    if (text.size() > kMaxAccountText)
        return false;
    const std::vector<std::string> separators = Separators();
    size_t start = 0;
    while (true) {
        size_t cut = std::string::npos;
        size_t length = 0;
        for (const std::string& separator : separators) {
            cut = text.find(separator, start);
            if (cut != std::string::npos) {
                length = separator.size();
                break;
            }
        }
        const std::string token =
            text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!IsLoginName(token) && !IsMobilePhoneNumber(token.c_str()))
            return false;
        // Tokens are appended without clearing the output, and those before a refused token stay
        // in it, so the caller must not use the list when false is returned.
        out->push_back(token);
        if (cut == std::string::npos)
            return true;
        start = cut + length;
    }
}

}  // namespace vqLiveVideoV2
