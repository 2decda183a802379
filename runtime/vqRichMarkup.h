#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The inline rich-text markup of messages and posts: segments of the form <key=value,...> of which
// "text" and "image" carry a payload of exactly `size` bytes after the ">". Markup comes from other
// users: every length is bounded before it is read.

// One attribute of a tag. A quoted value has the integer value 0; an unquoted one has an empty text.
struct vqRichAttribute {
    std::string key;    // as written
    std::string value;  // the quoted text
    std::string number;  // the unquoted text
    bool quoted = false;

    bool Is(const char* name) const;
    // C atoi of the unquoted text, clamped to int; 0 for a quoted value.
    int IntValue() const;
    // C atof of the unquoted text in the C locale; 0 for a quoted value.
    double RealValue() const;
};

enum class vqRichTagEnd { Complete, Unfinished, Malformed };
// Whether a backslash protects the byte after it inside a quoted value (the editor's reader keeps both
// bytes) or is an ordinary byte (the segment list).
enum class vqRichEscapes { Kept, None };

// Reads the tag that opens at markup[*pos] ('<'); each attribute goes to apply. On Complete *pos stands
// after the closing '>'.
vqRichTagEnd vqReadRichTag(std::string_view markup, size_t* pos, vqRichEscapes escapes,
                           const std::function<void(const vqRichAttribute&)>& apply);

// One segment as the segment list reads it: type and name carry over from the segment before when a tag
// does not state them; other keys are kept as parameters (at most kMaxParams).
struct vqRichSegment {
    static constexpr size_t kMaxParams = 64;
    // Names longer than this are refused: the segment is left out.
    static constexpr size_t kMaxNameLength = 1024;

    std::string type;
    std::string name;
    int size = 0;
    std::string payload;
    std::vector<vqRichAttribute> params;

    const vqRichAttribute* Param(const char* key) const;
};

// Splits markup into its segments in order, ending at a byte where no tag begins, at a tag without type
// (both read as the end), and at a malformed or unfinished tag, a negative size or a payload that runs
// past the end (false: the markup is cut or broken). Payloads are never decoded.
bool vqReadRichSegments(std::string_view markup, const std::function<void(vqRichSegment&)>& each);

// The names of the attachment segments ("dlimage", "dlvoice", "dldoc") in order: the files a markup
// refers to. Text that merely looks like a tag inside a payload is not one.
std::vector<std::string> vqRichAttachmentNames(std::string_view markup);
