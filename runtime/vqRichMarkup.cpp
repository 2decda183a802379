/*
 * Parses tags by a byte position that moves forward through the text, and cuts the text into
 * segments. The tag reader hands over each attribute as soon as it is parsed, so a callback may
 * have run before the tag turns out to be broken. The segment reader collects those attributes,
 * takes the payload by its stated size and looks for the next tag right behind it. Nothing is kept
 * between calls.
 */
#include "runtime/vqRichMarkup.h"

#include <charconv>
#include <climits>
#include <strings.h>

namespace {

bool isSeparator(char c) {
    return c == ',' || c == ' ';
}

void skipSeparators(std::string_view markup, size_t* pos) {
    while (*pos < markup.size() && isSeparator(markup[*pos]))
        ++*pos;
}

void skipSpaces(std::string_view markup, size_t* pos) {
    while (*pos < markup.size() && markup[*pos] == ' ')
        ++*pos;
}

// The leading blanks and sign C's number readers accept, then the rest of the text.
std::string_view afterBlanks(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == '\t' || text[at] == '\n' || text[at] == '\v' || text[at] == '\f' ||
                                text[at] == '\r'))
        ++at;
    // A space needs no skipping: the tag reader drops spaces before an unquoted value and ends the
    // value at the next one.
    return std::string_view(text).substr(at);
}

// Reads a quoted value from the opening quote; false when it has no closing quote.
bool readQuoted(std::string_view markup, size_t* pos, vqRichEscapes escapes, std::string* value) {
    size_t at = *pos + 1;
    while (at < markup.size() && markup[at] != '"') {
        // Under Kept, the backslash and its next byte are both stored, so an escaped quote does
        // not end the value. A backslash that is the last byte counts as ordinary, which keeps the
        // second read inside the text.
        if (markup[at] == '\\' && escapes == vqRichEscapes::Kept && at + 1 < markup.size()) {
            value->push_back(markup[at++]);
        }
        value->push_back(markup[at++]);
    }
    if (at >= markup.size())
        return false;
    *pos = at + 1;
    return true;
}

}  // namespace

bool vqRichAttribute::Is(const char* name) const {
    return strcasecmp(key.c_str(), name) == 0;
}

int vqRichAttribute::IntValue() const {
    if (quoted)
        return 0;
    std::string_view text = afterBlanks(number);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping here keeps long digit runs from overflowing. The limit is one above INT_MAX so
        // that -2147483648 is still read exactly, while 99999999999 stops after ten digits and is
        // clamped to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

double vqRichAttribute::RealValue() const {
    if (quoted)
        return 0;
    std::string_view text = afterBlanks(number);
    // from_chars takes a minus sign but no plus, so the plus is removed first.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    // Stays 0 when from_chars finds no number, as it then leaves the variable untouched.
    double value = 0;
    // from_chars reads the C locale's form whatever the desktop's locale is.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

vqRichTagEnd vqReadRichTag(std::string_view markup, size_t* pos, vqRichEscapes escapes,
                           const std::function<void(const vqRichAttribute&)>& apply) {
    // Works on a copy of the position, so the caller's stays at the opening bracket unless the tag
    // is complete.
    size_t at = *pos + 1;
    while (true) {
        skipSeparators(markup, &at);
        if (at >= markup.size())
            return vqRichTagEnd::Unfinished;
        vqRichAttribute attribute;
        const size_t keyStart = at;
        while (at < markup.size() && markup[at] != '=' && markup[at] != ' ')
            ++at;
        attribute.key.assign(markup.substr(keyStart, at - keyStart));
        skipSpaces(markup, &at);
        if (at >= markup.size())
            return vqRichTagEnd::Unfinished;
        if (markup[at] != '=')
            return vqRichTagEnd::Malformed;
        ++at;
        skipSpaces(markup, &at);
        if (at >= markup.size())
            return vqRichTagEnd::Unfinished;
        if (markup[at] == '"') {
            attribute.quoted = true;
            if (!readQuoted(markup, &at, escapes, &attribute.value))
                return vqRichTagEnd::Unfinished;
        } else {
            const size_t start = at;
            // An unquoted value ends at a comma, space or closing bracket; a quoted one may
            // contain all three.
            while (at < markup.size() && !isSeparator(markup[at]) && markup[at] != '>')
                ++at;
            attribute.number.assign(markup.substr(start, at - start));
        }
        apply(attribute);
        skipSeparators(markup, &at);
        if (at >= markup.size())
            return vqRichTagEnd::Unfinished;
        if (markup[at] == '>') {
            *pos = at + 1;
            return vqRichTagEnd::Complete;
        }
    }
}

// Matches without regard to case and returns the first of duplicate keys. The pointer is into
// params, so it lasts only while that vector is unchanged.
const vqRichAttribute* vqRichSegment::Param(const char* key) const {
    for (const auto& param : params) {
        if (param.Is(key))
            return &param;
    }
    return nullptr;
}

bool vqReadRichSegments(std::string_view markup, const std::function<void(vqRichSegment&)>& each) {
    // Declared outside the loop so that a tag giving only a size inherits both. An unquoted type
    // has an empty value and so clears the inherited one.
    std::string type;
    std::string name;
    size_t pos = 0;
    while (pos < markup.size() && markup[pos] == '<') {
        vqRichSegment segment;
        const vqRichTagEnd end = vqReadRichTag(markup, &pos, vqRichEscapes::None, [&](const vqRichAttribute& a) {
            if (a.Is("type"))
                type = a.value;
            else if (a.Is("size"))
                segment.size = a.IntValue();
            else if (a.Is("name"))
                name = a.value;
            else if (segment.params.size() < vqRichSegment::kMaxParams)
                segment.params.push_back(a);
        });
        // The order matters: a negative size must be ruled out before the cast to size_t, where it
        // would become huge.
        if (end != vqRichTagEnd::Complete || segment.size < 0 ||
            static_cast<size_t>(segment.size) > markup.size() - pos)
            return false;
        if (type.empty())
            return true;
        segment.payload.assign(markup.substr(pos, static_cast<size_t>(segment.size)));
        // Moves past the payload before the name check, so a segment left out for its name does
        // not stop the walk.
        pos += static_cast<size_t>(segment.size);
        if (name.size() > vqRichSegment::kMaxNameLength)
            continue;
        segment.type = type;
        segment.name = name;
        each(segment);
    }
    return true;
}

std::vector<std::string> vqRichAttachmentNames(std::string_view markup) {
    std::vector<std::string> names;
    // The result is ignored: names found before a broken tag are still returned, duplicates
    // included.
    vqReadRichSegments(markup, [&](vqRichSegment& segment) {
        if ((segment.type == "dlimage" || segment.type == "dlvoice" || segment.type == "dldoc") &&
            !segment.name.empty())
            names.push_back(segment.name);
    });
    return names;
}
