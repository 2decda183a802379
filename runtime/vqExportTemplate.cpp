/*
 * Cuts the export page template into pieces in one forward pass: the page head, then the text
 * before each marker in turn, then the rest as the tail. Load only fetches the bytes and leaves
 * the cutting to Cut. A template that breaks off early keeps the pieces cut so far, with
 * complete() false.
 */
#include "runtime/vqExportTemplate.h"

#include "engine/core/CCFileUtils.h"

#include <cstdint>
#include <vector>

namespace {

// The markers that end the pieces from the work head on; the page head ends with (and keeps) "<body>".
constexpr const char* kMarkers[] = {
    "<!--head-->", "<!--MainText-->", "<!--MainImage-->", "<!--MainAudio-->", "<!--MainVideo-->",
    "<!--MainVideoDownload-->", "<!--MainDocList-->", "<!--StartMainDocListItem-->", "<!--EndMainDocListItem-->",
    "<!--Attachment-->", "<!--AttachmentImage-->", "<!--EndAttachment-->", "<!--MainNote-->", "<!--EndNote-->",
    "<!--EndWorkItem-->",
};

}  // namespace

vqExportTemplate vqExportTemplate::Cut(std::string_view text) {
    vqExportTemplate cut;
    constexpr std::string_view kBody = "<body>";
    const size_t body = text.find(kBody);
    if (body == std::string_view::npos)
        return cut;
    cut.m_pieces[kPageHead] = std::string(text.substr(0, body + kBody.size()));
    size_t from = body;
    int piece = kPageHead;
    for (std::string_view marker : kMarkers) {
        const size_t at = text.find(marker, from);
        if (at == std::string_view::npos)
            return cut;
        // The first marker only opens the work head, so text between "<body>" and it lands in no
        // piece. After that marker n ends piece n: "<!--MainText-->" (n = 1) ends kWorkHead.
        // kMarkers must therefore keep the order of the Piece enum.
        if (piece > kPageHead)
            cut.m_pieces[piece] = std::string(text.substr(from, at - from));
        from = at + marker.size();
        ++piece;
    }
    cut.m_pieces[kTail] = std::string(text.substr(from));
    cut.m_complete = true;
    return cut;
}

vqExportTemplate vqExportTemplate::Load() {
    std::vector<std::uint8_t> bytes;
    if (!cocos2d::CCFileUtils::sharedFileUtils()->getFileBytes(kPath, bytes))
        return {};
    return Cut(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
