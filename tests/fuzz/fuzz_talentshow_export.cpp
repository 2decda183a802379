// Any JSON read as one talent-show work of an export and written into the shipped page template: the work
// is read or dropped without harm, each file it names under "images/" has one safe name, and the texts it
// writes never open a tag of their own.
#include "base/vqExportWriter.h"
#include "base/vqJson.h"
#include "engine/core/CCRetained.h"
#include "features/talentshow/export/CNewArtShowInfoExport.h"
#include "features/talentshow/export/vqArtShowExportFiles.h"
#include "runtime/vqExportTemplate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

const vqExportTemplate& Shipped() {
    static const vqExportTemplate pieces = [] {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/res/" + vqExportTemplate::kPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return vqExportTemplate::Cut(text.str());
    }();
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson element;
    if (!element.parse(text.c_str()))
        return 0;
    cocos2d::CCRetained<CNewArtShowInfoExport> work(CNewArtShowInfoExport::create(nullptr));
    if (!work->ParseJson(element))
        return 0;
    vqArtShowExportFiles files;
    const std::string html = work->BuildHtml(Shipped(), &files);
    for (const vqArtShowExportFiles::Copy& copy : files.copies()) {
        check(!copy.name.empty() && copy.name != "." && copy.name != "..");
        check(copy.name.size() <= vqExportWriter::kMaxFileNameBytes);
        check(copy.name.find('/') == std::string::npos && copy.name.find('\\') == std::string::npos);
    }
    if (!work->name.empty())
        check(html.find(vqExportWriter::EscapeHtml(work->name)) != std::string::npos);
    if (!work->note.empty())
        check(html.find(vqExportWriter::EscapeHtml(work->note)) != std::string::npos);
    return 0;
}
