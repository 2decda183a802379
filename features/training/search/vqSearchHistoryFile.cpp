#include "features/training/search/vqSearchHistoryFile.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "ui/common/vqRecentEntries.h"

#include <cstdio>
#include <cstdlib>

namespace vqSearchHistoryFile {

std::string Path() {
    const std::string folder = vqApp::GetLoginUserDir();
    if (folder.empty())
        return {};
    return folder + (folder.back() == '/' ? "" : "/") + "search.json";
}

bool Read(const std::string& path, vqJson* doc) {
    if (path.empty() || !vq_file_exists(path.c_str()))
        return false;
    bool sound = false;
    if (vq_file_size(path.c_str()) <= kMaxFileBytes) {
        int64_t size = 0;
        char* text = vq_read_file(path.c_str(), &size, 0, 1, 0, kMaxFileBytes);
        if (text) {
            text[size] = '\0';
            sound = doc->parse(text);
            std::free(text);
        }
        const vqJsonNode* first = sound ? doc->getNodeAt(0) : nullptr;
        // A root that is an array reads as one member without a key.
        sound = sound && !(first && (!first->key || !first->key[0]));
    }
    if (!sound) {
        doc->clear(true);
        vq_rename(path.c_str(), (path + ".damaged").c_str());
        std::fprintf(stderr, "search history: the unreadable file was moved aside\n");
    }
    return sound;
}

bool Add(const std::string& path, const std::string& category, const std::string& text) {
    if (path.empty() || text.empty())
        return false;
    vqJson check;
    Read(path, &check);
    return AddHistoryToFile(path.c_str(), category.c_str(), text.c_str());
}

}  // namespace vqSearchHistoryFile
