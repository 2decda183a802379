#include "features/talentshow/export/vqArtShowExportFiles.h"

#include "base/vqExportWriter.h"

std::string vqArtShowExportFiles::PathOf(const std::string& reference) {
    auto known = m_names.find(reference);
    if (known == m_names.end()) {
        std::string name = vqExportWriter::SafeFileName(reference, "file");
        for (int n = 2; m_taken.count(name) != 0; ++n)
            name = vqExportWriter::SafeFileName(std::to_string(n) + "_" + reference, "file");
        m_taken.insert(name);
        m_copies.push_back({reference, name});
        known = m_names.emplace(reference, name).first;
    }
    return vqExportWriter::EncodePath(std::string(kFolder) + "/" + known->second);
}
