// Any bytes as a safe file name, as a template cut into pieces and filled, and as a works-page element read
// and written as an export block: a safe name is never empty, "." or "..", longer than 255 bytes or holding a
// separator, and every copy the block names is such a name.
#include "base/vqExportWriter.h"
#include "base/vqJson.h"
#include "features/newcampaign/export/CCampaignExportResolver.h"
#include "features/newcampaign/export/vqCampaignExportTemplate.h"
#include "features/newcampaign/export/vqCampaignWorkItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkSafe(const std::string& name) {
    check(!name.empty() && name != "." && name != "..");
    check(name.size() <= vqExportWriter::kMaxFileNameBytes);
    check(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
    check(name.find('\0') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkSafe(vqExportWriter::SafeFileName(text, "main.html"));
    const vqCampaignExportTemplate pieces = vqCampaignExportTemplate::Cut(text);
    for (int piece = 0; piece < vqCampaignExportTemplate::kPieceCount; ++piece)
        vqExportWriter::Fill(pieces.piece(static_cast<vqCampaignExportTemplate::Piece>(piece)), {text, "%s%n"});
    vqJson element;
    if (!element.parse(text.c_str()))
        return 0;
    for (auto mode : {vqCampaignWorkItem::Mode::Html, vqCampaignWorkItem::Mode::Table}) {
        CCampaignExportResolver resolver;
        vqCampaignWorkItem work;
        if (!work.ParseJson(element, &resolver, mode))
            continue;
        std::string html;
        std::vector<vqCampaignWorkItem::Copy> copies;
        work.WriteHtml(&html, pieces, resolver, {true, true}, &copies);
        for (const auto& copy : copies)
            checkSafe(copy.name);
    }
    return 0;
}
