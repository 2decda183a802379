/*
 * Turns markup into editor content and editor content back into markup. Reading alternates between
 * a tag, whose attributes are gathered in one ReadState, and the payload after it, which is
 * inserted as text, a picture or a download node. Style, link and type carry over from tag to tag;
 * sizes and names do not. Writing walks the lines in order and lets each item add itself to a
 * CRichTextWriter, whose pending text must be flushed before its output is taken.
 */
#include "ui/widgets/richtext/CRichEditBase.h"

#include "base/vqBase64.h"
#include "base/vqText.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqRichMarkup.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CUpDownDocNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"
#include "ui/widgets/richtext/CRichTextWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>

using namespace cocos2d;

namespace {

// These lengths are in design units: they are multiplied by a design scale where they are used.
constexpr float kPictureLimit = 320;
constexpr float kCardWidth = 900;
constexpr float kCardHeight = 148;
constexpr float kAttachmentSide = 60;
constexpr float kMaxPictureSide = 4096;
constexpr size_t kMaxFontNameBytes = 64;
// Text sizes from markup stay within what a label can be drawn at: a size of 10^9 would ask for a
// glyph bitmap of that many pixels.
constexpr double kMinFontPoints = 1;
constexpr double kMaxFontPoints = 256;
constexpr int kWaitSpinnerAndPercent = CTaskNode::kWaitSpinner | CTaskNode::kWaitPercent;
constexpr ccColor3B kBubbleFill{0, 255, 0};
constexpr ccColor3B kBubbleBorder{211, 211, 211};
constexpr ccColor3B kBubbleText{0, 0, 0};

// Lets unique_ptr release a buffer with free() in place of delete, as the decoded picture data
// needs.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// "r,g,b": each number kept to its low 8 bits; fewer than three numbers leave black.
ccColor3B ParseColor(const std::string& text) {
    // For example "256,-1,10" gives 0, 255, 10. Blanks before a number are accepted because strtol
    // skips them, but a blank before a comma makes the whole colour black. Anything after the
    // third number is ignored.
    int parts[3] = {0, 0, 0};
    const char* p = text.c_str();
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p)
            return ccColor3B{0, 0, 0};
        parts[i] = static_cast<int>(value & 0xFF);
        p = end;
        if (i < 2) {
            if (*p != ',')
                return ccColor3B{0, 0, 0};
            ++p;
        }
    }
    return ccColor3B{static_cast<GLubyte>(parts[0]), static_cast<GLubyte>(parts[1]),
                     static_cast<GLubyte>(parts[2])};
}

// A NaN or infinite size keeps the running one, since clamping cannot repair a NaN. Finite sizes
// are forced into range: 1000 becomes 256 and 0 becomes 1.
float ReadFontSize(double value, float running) {
    if (!std::isfinite(value))
        return running;
    return static_cast<float>(std::clamp(value, kMinFontPoints, kMaxFontPoints));
}

}  // namespace

// The running style a text segment starts from, and the values of the segment being read.
struct CRichEditBase::ReadState {
    std::string fontName;
    float fontSize = 0;
    float fontScale = 1;
    bool bold = false;
    bool italic = false;
    ccColor3B color{0, 0, 0};
    std::string url;

    // Not cleared by ResetSegment, so a tag that gives no type is read as the same type as the tag
    // before it.
    std::string type;
    int size = 0;
    // False unless the tag has a code attribute other than base64, so a picture without one is
    // decoded as base64.
    bool raw = false;
    bool center = false;
    // Tells a name given as empty, which puts the editor's own font back, from no name at all,
    // which keeps the running font.
    bool hasName = false;
    std::string name;
    std::string title;
    std::string key;
    int width = 0;
    int height = 0;
    int duration = 0;
    int action = 0;

    int nodes = 0;
    // The editor's insertion counter when the read began; the item limit applies to the
    // difference, not to what was inserted earlier.
    int64_t startItems = 0;
    // Set when a picture or attachment could not be used: reading goes on, but the final result is
    // false. The stop flag below ends the loop instead.
    bool skipped = false;
    bool stop = false;

    // Must run before each tag is read, or a segment would inherit the payload size, name or
    // dimensions of the previous one. The style fields, type and url are left alone on purpose, as
    // they are running values.
    void ResetSegment() {
        size = 0;
        raw = false;
        center = false;
        hasName = false;
        name.clear();
        title.clear();
        key.clear();
        width = height = duration = action = 0;
    }
    void Apply(const vqRichAttribute& a) {
        if (a.Is("type"))
            type = a.value;
        else if (a.Is("size"))
            size = a.IntValue();
        else if (a.Is("name"))
            name = a.value, hasName = true;
        else if (a.Is("title"))
            title = a.value;
        else if (a.Is("key"))
            key = a.value;
        else if (a.Is("width"))
            width = a.IntValue();
        else if (a.Is("height"))
            height = a.IntValue();
        else if (a.Is("duration"))
            duration = a.IntValue();
        else if (a.Is("action"))
            action = a.IntValue();
        else if (a.Is("code"))
            raw = strcasecmp(a.value.c_str(), "base64") != 0;
        else if (a.Is("fontsize") && !a.quoted)
            fontSize = ReadFontSize(a.RealValue(), fontSize);
        else if (a.Is("fontscale") && !a.quoted)
            fontScale = std::isfinite(a.RealValue()) ? static_cast<float>(a.RealValue()) : 1;
        else if (a.Is("bold"))
            bold = a.IntValue() != 0;
        else if (a.Is("italic"))
            italic = a.IntValue() != 0;
        else if (a.Is("textcolor"))
            color = ParseColor(a.value);
        else if (a.Is("center"))
            center = true;
        else if (a.Is("url"))
            url = a.value;
    }
};

// The length counts bytes, not characters. The three bytes of "é\n" become one AddChar with a
// two-byte string, then one InsertLineBreak. A tab is dropped like the other control bytes below
// 0x20.
bool CRichEditBase::AppendStyledText(const char* text, int length, const char* font, float size, float scale,
                                     bool bold, bool italic, const ccColor3B* color) {
    for (int i = 0; i < length;) {
        const int n = vq_utf8_whole_char_size(text + i, length - i);
        // A negative result ends the run, and the bytes from here on are not added.
        if (n < 0)
            break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n == 1 && c == '\n') {
            InsertLineBreak();
        } else if (n > 1 || (n == 1 && c >= 0x20)) {
            // Control bytes and bytes that begin no character are dropped.
            const std::string character(text + i, static_cast<size_t>(n));
            AddChar(character.c_str(), font, size, scale, bold, italic, color);
        }
        // A result of zero still moves on by one byte; without that the loop would never end.
        i += n > 0 ? n : 1;
    }
    return true;
}

// Empty input changes nothing and counts as success. A false result does not mean that nothing was
// inserted: segments read before a failure stay in the editor. Reading ends without an error at
// the first byte after a segment that is not '<'.
bool CRichEditBase::ParseRichText(const char* data, int length, int) {
    if (!data || length <= 0)
        return true;
    // Automatic layout is off while segments are inserted, so that the one Relayout at the end
    // covers them all. The caller's setting is put back before that call.
    const bool savedAutoLayout = autoLayout;
    autoLayout = false;
    layoutDone = false;
    ReadState state;
    state.fontName = fontName;
    state.fontSize = fontSize;
    state.color = textColor;
    state.startItems = m_nInserted;
    const std::string_view markup(data, static_cast<size_t>(length));
    size_t pos = 0;
    bool ok = true;
    while (pos < markup.size() && markup[pos] == '<' && !state.stop) {
        state.ResetSegment();
        const vqRichTagEnd end = vqReadRichTag(markup, &pos, vqRichEscapes::Kept,
                                               [&state](const vqRichAttribute& a) { state.Apply(a); });
        // A negative size must be refused here: ReadSegment casts sizes to size_t, where -1 would
        // become a huge count.
        if (end != vqRichTagEnd::Complete || state.size < 0) {
            ok = false;
            break;
        }
        if (state.type.empty())
            break;
        if (!ReadSegment(state, data, length, &pos))
            ok = false;
    }
    // Ends the link that the last text segment may have set, so that it does not outlast the read.
    SetCurrentLink(nullptr);
    autoLayout = savedAutoLayout;
    layoutDone = true;
    // Leaves the caret at the very start of the content, not behind what was just read.
    m_caretLine = 0;
    m_caretIndex = 0;
    Relayout(true);
    return ok && !state.skipped;
}

// On entry pos stands at the payload, and text and image segments move it past theirs. Attachments
// take no payload: all they need is in the tag. Every false result here also sets stop, so it ends
// the read. An unknown type consumes nothing and returns true.
bool CRichEditBase::ReadSegment(ReadState& state, const char* data, int length, size_t* pos) {
    const int remaining = length - static_cast<int>(*pos);
    if (m_nInserted - state.startItems >= kMaxReadItems) {
        state.stop = true;
        return false;
    }
    if (strcasecmp(state.type.c_str(), "text") == 0) {
        if (state.hasName) {
            // A font name is taken only if sanitizing leaves it unchanged and it has 1 to 64
            // bytes. Otherwise the text falls back to the editor's font, not to that of the
            // previous segment.
            if (vq_utf8_sanitize(state.name) == state.name && !state.name.empty() && state.name.size() <= kMaxFontNameBytes)
                state.fontName = state.name;
            else
                state.fontName = fontName;
        }
        // Text that claims more bytes than are left is cut to what is there: size 50 with 20 bytes
        // left takes 20. An image in the same position stops the read, as part of a picture is no
        // use.
        const int take = std::min(state.size, remaining);
        // With fixedFontSize the editor's size wins over the markup's and is not scaled.
        const float size = fixedFontSize ? fontSize : state.fontSize * DesignScale();
        SetCurrentLink(state.url.c_str());
        // Marks the line the caret is on before the text goes in; this step does not mark lines
        // that a '\n' in the text begins.
        if (state.center)
            CaretLine()->centred = true;
        AppendStyledText(data + *pos, take, state.fontName.c_str(), size, state.fontScale, state.bold, state.italic,
                         &state.color);
        *pos += static_cast<size_t>(take);
        return true;
    }
    if (strcasecmp(state.type.c_str(), "image") == 0) {
        if (state.size > remaining) {
            state.stop = true;
            return false;
        }
        // The position moves past the payload before the picture is tried, so a picture that fails
        // does not keep the next tag from being found.
        const char* payload = data + *pos;
        *pos += static_cast<size_t>(state.size);
        if (state.size < 1 || !state.name.empty() || !ReadPicture(state, payload))
            state.skipped = true;
        return true;
    }
    if (strcasecmp(state.type.c_str(), "dlimage") == 0 || strcasecmp(state.type.c_str(), "dlvoice") == 0 ||
        strcasecmp(state.type.c_str(), "dldoc") == 0) {
        if (state.nodes >= kMaxReadNodes) {
            state.stop = true;
            return false;
        }
        if (!ReadAttachment(state))
            state.skipped = true;
        return true;
    }
    return true;
}

// Returns false when the data cannot be decoded, made into a sprite or inserted; the caller then
// records the segment as skipped.
bool CRichEditBase::ReadPicture(ReadState& state, const char* payload) {
    std::unique_ptr<char, FreeDeleter> decoded;
    int size = state.size;
    const void* bytes = payload;
    if (!state.raw) {
        // Padded base64 comes in groups of four characters, so any other length is refused before
        // decoding.
        if (size % 4 != 0)
            return false;
        const std::string text(payload, static_cast<size_t>(size));
        // The decoder replaces size with the decoded byte count, which the sprite creation below
        // relies on. The decoded buffer must live until then.
        decoded.reset(vq_base64_decode(text.c_str(), &size));
        if (!decoded)
            return false;
        bytes = decoded.get();
    }
    CCSprite* sprite = CreateSpriteWithImageData(bytes, size);
    if (!sprite)
        return false;
    const float limit = kMaxPictureSide * DesignScale();
    // A side outside 1 to the limit is passed on as 0. At a design scale of 0.5 the limit is 2048,
    // so a width of 3000 becomes 0 while a valid height is kept.
    const float width = state.width >= 1 && state.width <= limit ? static_cast<float>(state.width) : 0;
    const float height = state.height >= 1 && state.height <= limit ? static_cast<float>(state.height) : 0;
    const CCSize fit(width, height);
    ScaleSpriteTo(sprite, &fit);
    return InsertPicture(sprite);
}

bool CRichEditBase::ReadAttachment(ReadState& state) {
    CTaskNode* node = nullptr;
    const std::string& type = state.type;
    if (strcasecmp(type.c_str(), "dlimage") == 0) {
        const float s = DesignScale();
        const float pictureWidth = static_cast<float>(std::max(0, state.width));
        const float pictureHeight = static_cast<float>(std::max(0, state.height));
        CCSize shown(pictureWidth, pictureHeight);
        auto* picture = CDownloadImageNode::create();
        if (state.action == CTaskNode::kActionNone) {
            const float limit = static_cast<float>(static_cast<int>(s * kPictureLimit));
            // Shrinks by the larger side and keeps the proportions: at scale 1 the limit is 320,
            // so 800 by 400 is shown as 320 by 160. Smaller pictures are not enlarged.
            const float larger = std::max(pictureWidth, pictureHeight);
            if (larger > limit)
                shown = CCSize(pictureWidth * limit / larger, pictureHeight * limit / larger);
        } else if (state.action == CTaskNode::kActionLink || state.action == CTaskNode::kActionDocument) {
            // A card ignores the picture's own dimensions: it has a fixed height and is never
            // wider than the view.
            shown = CCSize(std::min(getViewSize().width, s * kCardWidth), s * kCardHeight);
            picture->SetTaskInfo(state.action, state.key.c_str(), state.title.c_str(), linkCardTitleColor);
            picture->SetBackgroundColour(linkCardBackColor);
        } else {
            return false;
        }
        picture->SetWaitingStyle(kWaitSpinnerAndPercent, ccColor3B{0, 0, 0});
        picture->SetOwnContent(m_bOwnContent);
        if (!picture->InitWithPlaceholder(shown, state.name.c_str(), state.width, state.height, nullptr))
            return false;
        node = picture;
    } else if (strcasecmp(type.c_str(), "dlvoice") == 0) {
        const float s = HorizontalDesignScale();
        const float height = kAttachmentSide * s;
        // A negative duration counts as 0, both for the bubble's width and for the node.
        const int duration = std::max(0, state.duration);
        auto* voice = CUpDownVoiceNode::create();
        const CCSize size(CUpDownVoiceNode::BubbleWidth(duration, height, s), height);
        if (!voice->InitForDownload(size, state.name.c_str(), 1, duration, true, kBubbleFill, kBubbleBorder,
                                    kBubbleText, true))
            return false;
        node = voice;
    } else {
        const float side = kAttachmentSide * HorizontalDesignScale();
        auto* doc = CUpDownDocNode::create();
        if (!doc->InitForDownload(CCSize(side, side), state.name.c_str(), kBubbleFill, kBubbleBorder))
            return false;
        node = doc;
    }
    // Counted once the node is initialised, even if the insertion below fails. Documents are
    // inserted but their task is not started here.
    ++state.nodes;
    // A node starts its transfer only once it stands in the text.
    if (InsertNode(node) && strcasecmp(type.c_str(), "dldoc") != 0)
        node->StartTask();
    return true;
}

// Gives an empty string both for an empty editor and for a failed write; a caller that must tell
// them apart needs GetRichText and its length.
std::string CRichEditBase::GetRichTextString(bool base64) {
    int length = 0;
    void* data = GetRichText(&length, base64, nullptr, nullptr);
    std::string markup =
        data && length > 0 ? std::string(static_cast<const char*>(data), length) : std::string();
    std::free(data);
    return markup;
}

// The result is allocated with malloc and the caller must free() it. Null with length 0 means
// there was nothing to write; null with length -1 means failure. A folder overrides the base64
// argument and turns it off.
void* CRichEditBase::GetRichText(int* outLength, bool base64, const char* folder,
                                 std::vector<std::string>* files) {
    CRichTextWriter writer(DesignScale());
    if (folder) {
        writer.externalFiles = true;
        writer.base64 = false;
        writer.folder = folder;
        writer.files = files;
    } else {
        writer.base64 = base64;
    }
    // This changes the editor's own content, not just the output, and must come before the lines
    // are walked.
    if (trimTrailingSpaces)
        TrimTrailingSpaces();
    *outLength = 0;
    for (int l = 0; l < GetLineCount(); ++l) {
        CRichEditLine* line = GetLine(l);
        for (int i = 0; i < line->Count(); ++i) {
            // Only the first item of a centred line carries the mark. It is set anew for each
            // item, so it cannot leak to the next one.
            writer.centerMark = i == 0 && line->centred;
            if (!line->Item(static_cast<unsigned>(i))->WriteRichText(writer)) {
                *outLength = -1;
                return nullptr;
            }
        }
        // Breaks go between lines, not after the last: three lines give two breaks.
        if (l + 1 < GetLineCount())
            writer.AppendLineBreak();
    }
    // Text still held in the writer reaches its output only here; without this step the last run
    // would be missing.
    if (!writer.FlushTextRun()) {
        *outLength = -1;
        return nullptr;
    }
    if (writer.out.empty())
        return nullptr;
    // The extra byte holds a terminating zero, which the reported length does not include.
    char* result = static_cast<char*>(std::malloc(writer.out.size() + 1));
    if (!result) {
        *outLength = -1;
        return nullptr;
    }
    std::memcpy(result, writer.out.data(), writer.out.size());
    result[writer.out.size()] = '\0';
    *outLength = static_cast<int>(writer.out.size());
    return result;
}
