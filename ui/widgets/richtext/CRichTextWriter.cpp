/*
 * Turns rich-text items into one markup string made of tags, each followed by its text or picture
 * bytes. Characters gather in pending until one arrives in another style; FlushTextRun then writes
 * the run with the attributes flagged when it began. WritePicture and AppendSegment write straight
 * to out, so the caller flushes the pending run before them and once more at the end, or text
 * lands out of order or is lost.
 */
#include "ui/widgets/richtext/CRichTextWriter.h"

#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqFileSystem.h"
#include "base/vqText.h"
#include "ui/widgets/richtext/CRECIBase.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <strings.h>

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using MallocBytes = std::unique_ptr<unsigned char, FreeDeleter>;

// Two decimals in the C locale whatever the desktop's locale: a comma would split the tag.
void AppendReal(std::string* out, const char* key, float value) {
    // Enough for the largest float: 39 digits, a sign, the point and two decimals make 43
    // characters.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                      std::chars_format::fixed, 2);
    *out += ',';
    *out += key;
    *out += '=';
    out->append(text, result.ec == std::errc() ? result.ptr : text);
}

void AppendInt(std::string* out, const char* key, int value) {
    *out += ',';
    *out += key;
    *out += '=';
    *out += std::to_string(value);
}

// A link as a quoted value that both readers end at its closing quote.
void AppendUrl(std::string* out, const std::string& url) {
    *out += ",url=\"";
    // Only the quote and the backslash are replaced: a"b becomes a%22b, and a percent sign already
    // in the link stays as it is.
    for (char c : url) {
        if (c == '"')
            *out += "%22";
        else if (c == '\\')
            *out += "%5C";
        else
            *out += c;
    }
    *out += '"';
}

bool SameColor(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

// A scale of zero or below becomes 1, because FlushTextRun divides by it.
CRichTextWriter::CRichTextWriter(float designScale) : m_designScale(designScale > 0 ? designScale : 1) {}

// Compares the item with the style of the pending run. The centre mark is not compared: while
// centerMark is set, every item counts as a change and starts a run, and this class never clears
// it.
int CRichTextWriter::StyleChanges(const CRECIText& item) const {
    int flags = 0;
    if (item.fontSize != m_fontSize)
        flags |= kFlagFontSize;
    if (item.fontScale != m_fontScale)
        flags |= kFlagFontScale;
    if (item.bold != m_bold)
        flags |= kFlagBold;
    if (item.italic != m_italic)
        flags |= kFlagItalic;
    if (!SameColor(item.color, m_color))
        flags |= kFlagColor;
    if (strcasecmp(item.Url(), m_url.c_str()) != 0)
        flags |= kFlagUrl;
    if (centerMark)
        flags |= kFlagCenter;
    return flags;
}

bool CRichTextWriter::AddText(const CRECIText& item) {
    int changes = StyleChanges(item);
    // A reader starts from its own editor's size, not from this writer's: the first run always states it.
    if (m_first && changes)
        changes |= kFlagFontSize;
    // A first item in the default style has no changes; its run goes out with the initial m_flags,
    // which state size and colour.
    m_first = false;
    if (changes) {
        // The old run has to go out before the fields below change, since FlushTextRun reads its
        // style from them.
        if (!FlushTextRun())
            return false;
        m_flags = changes;
        m_fontName = item.fontName;
        m_fontSize = item.fontSize;
        m_fontScale = item.fontScale;
        m_bold = item.bold;
        m_italic = item.italic;
        m_color = item.color;
        m_url = item.Url();
        m_centred = centerMark;
    }
    pending += item.text;
    return true;
}

bool CRichTextWriter::FlushTextRun() {
    if (pending.empty())
        return true;
    // The size counts bytes, not characters, and the text follows unescaped: a '>' inside it is
    // harmless only while this number is exact.
    std::string tag = "<type=\"text\",size=" + std::to_string(pending.size());
    // A size of 30 on screen at a design scale of 1.5 is written as fontsize=20.00.
    if (m_flags & kFlagFontSize)
        AppendReal(&tag, "fontsize", m_fontSize / m_designScale);
    if (m_flags & kFlagFontScale)
        AppendReal(&tag, "fontscale", m_fontScale);
    if (m_flags & kFlagBold)
        AppendInt(&tag, "bold", m_bold ? 1 : 0);
    if (m_flags & kFlagItalic)
        AppendInt(&tag, "italic", m_italic ? 1 : 0);
    // Only a run that begins a centred line says so: a run repeated after a picture continues its line.
    if ((m_flags & kFlagCenter) && m_centred)
        AppendInt(&tag, "center", 1);
    if (m_flags & kFlagColor)
        tag += ",textcolor=\"" + std::to_string(m_color.r) + "," + std::to_string(m_color.g) + "," +
               std::to_string(m_color.b) + "\"";
    if (m_flags & kFlagUrl)
        AppendUrl(&tag, m_url);
    tag += '>';
    out += tag;
    out += pending;
    // m_flags stays, so text resuming in the same style after a picture states its attributes
    // again.
    pending.clear();
    m_centred = false;
    return true;
}

bool CRichTextWriter::WritePicture(CRECIImage& item) {
    int size = 0;
    MallocBytes data(item.GetPictureData(&size));
    if (!data || size <= 0)
        return false;
    if (externalFiles) {
        char sha[41];
        // The name comes from the content, so equal pictures with the same extension share one
        // file. The caller's item keeps the new name.
        item.name = std::string(vq_sha1_hex(data.get(), size, sha)) + item.extension;
    } else if (base64) {
        // size goes in as the raw length and is used as the encoded length from here on, in the
        // tag and for the append.
        MallocBytes encoded(reinterpret_cast<unsigned char*>(vq_base64_encode(data.get(), &size)));
        if (!encoded)
            return false;
        data = std::move(encoded);
    }
    const std::string name = externalFiles ? item.name : std::string();
    const char* code = base64 && !externalFiles ? "base64" : "raw";
    char header[512];
    std::snprintf(header, sizeof header, "<type=\"%s\", size=%d, width=%d, height=%d, code=\"%s\", name=\"%s\">",
                  item.type.c_str(), size, static_cast<int>(item.size.width), static_cast<int>(item.size.height),
                  code, name.c_str());
    out += header;
    if (!externalFiles) {
        out.append(reinterpret_cast<const char*>(data.get()), static_cast<size_t>(size));
        return true;
    }
    // The folder is joined without a separator, so a non-empty one has to end in its own.
    const std::string path = folder + name;
    vq_make_parent_dirs(path.c_str());
    if (!vq_write_file(path.c_str(), data.get(), size))
        return false;
    if (files)
        files->push_back(path);
    return true;
}
