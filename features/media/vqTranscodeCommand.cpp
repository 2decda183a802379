/*
 * Text parsing for the transcoder, without state: one part splits a command line and recognises
 * the program's name, the other finds clock times in the program's output. Both times go through
 * FindClock, which differs only in the key before the clock and the character after it.
 */
#include "features/media/vqTranscodeCommand.h"

#include <cctype>
#include <cstdlib>
#include <string>

std::vector<std::string> vqSplitTranscodeCommand(const std::string& line) {
    std::vector<std::string> arguments;
    std::string current;
    // Set by a quote as well as by a letter, so "" gives an empty argument while extra spaces give
    // none.
    bool begun = false;
    bool quoted = false;
    // After a closing quote the argument is complete; what follows up to the next space is cut off.
    bool cut = false;
    // For example, a "b c"d e gives the arguments a, b c and e; the d is cut off.
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
                cut = true;
            } else {
                current += c;
            }
        } else if (c == ' ') {
            if (begun)
                arguments.push_back(current);
            current.clear();
            begun = cut = false;
        } else if (c == '"' && !cut) {
            // A quote may also open in the middle of an argument: ab"c d" becomes abc d.
            quoted = begun = true;
        } else if (!cut) {
            begun = true;
            current += c;
        }
    }
    // The last argument has no space after it; one whose quote was never closed is kept too.
    if (begun)
        arguments.push_back(current);
    return arguments;
}

bool vqIsTranscoderProgramName(const std::string& word) {
    auto endsWith = [&](const std::string& tail) {
        return word.size() >= tail.size() && word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
    };
    // The last test asks for no slash, so a path with backslashes such as C:\tools\ffmpeg.exe
    // matches.
    return word == "ffmpeg" || endsWith("/ffmpeg") || endsWith("ffmpeg.exe");
}

namespace {

// Digits from text[*at] on, at most a few; false without one.
bool ReadDigits(const std::string& text, size_t* at, long long* value) {
    const size_t start = *at;
    *value = 0;
    // Nine digits at most, so neither the value nor the milliseconds made from it can overflow.
    while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at])) && *at - start < 9)
        *value = *value * 10 + (text[(*at)++] - '0');
    // A longer number is refused, not cut: the digit left over makes this false.
    return *at > start && (*at == text.size() || !std::isdigit(static_cast<unsigned char>(text[*at])));
}

// The first "<key>H:M:S<end>" of text, S with a fraction, as milliseconds.
bool FindClock(const std::string& text, const char* key, char end, long long* milliseconds, size_t* rest) {
    const std::string keyText = key;
    // An occurrence without a valid clock, such as "Duration: N/A,", is passed over and the search
    // goes on behind it.
    for (size_t found = text.find(keyText); found != std::string::npos;
         found = text.find(keyText, found + 1)) {
        size_t at = found + keyText.size();
        long long hours = 0;
        long long minutes = 0;
        if (!ReadDigits(text, &at, &hours) || at >= text.size() || text[at++] != ':' ||
            !ReadDigits(text, &at, &minutes) || at >= text.size() || text[at++] != ':')
            continue;
        const size_t secondsStart = at;
        while (at < text.size() && at - secondsStart < 32 &&
               (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.'))
            ++at;
        // The end character must be there, so a time cut off in the middle of its seconds is not
        // taken for a shorter one.
        if (at == secondsStart || at >= text.size() || text[at] != end)
            continue;
        // "Duration: 00:01:30.50," gives 1 minute and 30.5 seconds: 60000 + 30500 = 90500
        // milliseconds.
        const double seconds = std::strtod(text.substr(secondsStart, at - secondsStart).c_str(), nullptr);
        // Up to 32 digits could spell a number beyond long long; the bound keeps the cast below in
        // range.
        if (!(seconds >= 0 && seconds < 1e9))
            continue;
        *milliseconds = (hours * 60 + minutes) * 60000 + static_cast<long long>(seconds * 1000);
        *rest = at + 1;
        return true;
    }
    return false;
}

}  // namespace

bool vqFindTranscodeDuration(const std::string& text, long long* milliseconds, size_t* rest) {
    return FindClock(text, "Duration: ", ',', milliseconds, rest);
}

bool vqFindTranscodeTime(const std::string& text, long long* milliseconds, size_t* rest) {
    // The space in front keeps keys that merely end in time=, such as out_time=, from matching.
    return FindClock(text, " time=", ' ', milliseconds, rest);
}
