/*
 * Converts between a page's running number and its printed label. The constructor cuts the
 * description into segments once, and both conversions then walk them in order, adding up the
 * pages passed. A '+' segment adds nothing to that sum but shifts the numbers after it.
 */
#include "features/ebook/book/vqPageLabels.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMaxCount = 100000;

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// "a4,,20" gives a segment A with 4 pages and a bare one with 20; the empty part is skipped.
vqPageLabels::vqPageLabels(const std::string& description) {
    size_t at = 0;
    while (at < description.size() && m_segments.size() < kMaxSegments) {
        size_t comma = description.find(',', at);
        if (comma == std::string::npos)
            comma = description.size();
        const std::string part = description.substr(at, comma - at);
        at = comma + 1;
        if (part.empty())
            continue;
        Segment segment;
        size_t digits = 0;
        if (!IsDigit(part[0])) {
            segment.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
            digits = 1;
        }
        // Text without digits counts as 0, and so does a negative count. The upper limit keeps the
        // sum over 1000 segments at 100 million at most, which fits an int.
        const long count = std::strtol(part.c_str() + digits, nullptr, 10);
        segment.count = count < 0 ? 0 : static_cast<int>(count > kMaxCount ? kMaxCount : count);
        m_segments.push_back(segment);
    }
}

// With "A4,20" page 6 lies 2 past the first segment and gets "2". With "A4,+2,20" page 5 becomes 7
// at the plus segment, and 7 - 4 gives "3".
std::string vqPageLabels::NumberToLabel(int a) const {
    if (a < 0)
        return "";
    long long covered = 0;
    long long number = a;
    for (const Segment& segment : m_segments) {
        if (segment.letter == '+') {
            number += segment.count;
            continue;
        }
        if (covered + segment.count >= number) {
            if (segment.letter == '-')
                return "";
            std::string label;
            if (std::isalpha(static_cast<unsigned char>(segment.letter)))
                label.push_back(segment.letter);
            return label + std::to_string(number - covered);
        }
        covered += segment.count;
    }
    // Past the last segment the count starts again at 1: page 30 of "A4,20" gets "6".
    return std::to_string(number - covered);
}

// Adds the pages before the first segment with the same letter, or before the first bare one. With
// "A4,+2,20" the label "3" passes 4 pages, loses the 2 of the plus segment and gives page 5.
int vqPageLabels::LabelToNumber(const char* label) const {
    if (!label || !*label)
        return -1;
    char letter = 0;
    const char* digits = label;
    if (!IsDigit(label[0])) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
        ++digits;
    }
    long long value = std::atoi(digits);
    long long sum = 0;
    for (const Segment& segment : m_segments) {
        const bool plain = segment.letter == 0;
        if (letter ? segment.letter == letter : plain)
            break;
        if (segment.letter == '+')
            value -= segment.count;
        else
            sum += segment.count;
    }
    // The sum is kept in a wider type, since a huge label plus the pages before it can exceed an
    // int.
    const long long number = sum + value;
    if (number > std::numeric_limits<int>::max() || number < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(number);
}
