// The score cache file is the user's to change by hand, and exam list replies come from the server: any
// text is read as the cache (then each saved filter put right and turned into request parameters) and as
// an exam list reply (each record made an exam entry). Nothing may crash or grow without bound.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqFileSystem.h"
#include "features/scores/vqExamEntry.h"
#include "features/scores/vqExamFilter.h"
#include "features/scores/vqScoreCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& CachePath() {
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz-scores-XXXXXX";
        const char* made = mkdtemp(folder);
        return std::string(made ? made : "/tmp") + "/scorequery.json";
    }();
    return path;
}

void ReadAsCache(const uint8_t* data, size_t size) {
    if (!vq_write_file(CachePath().c_str(), data, static_cast<int64_t>(size)))
        return;
    vqScoreCache cache(CachePath());
    std::vector<vqJsonNode*>* pages = cache.document()->getArray("pages");
    if (!pages)
        return;
    for (vqJsonNode* page : *pages) {
        if (page->kind != vqJsonNode::kObject)
            continue;
        vqExamFilter::Repair(page->value.object);
        vqJson params;
        vqExamFilter::AppendParams(page->value.object, &params);
    }
}

void ReadAsExamList(const std::string& text) {
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return;
    vqJson* v = reply.getObject("v", false);
    std::vector<vqJsonNode*>* records = v ? v->getArray("record") : nullptr;
    if (!records)
        return;
    for (vqJsonNode* record : *records) {
        if (record->kind != vqJsonNode::kObject)
            continue;
        vqExamEntry::FromRecord(record->value.object, vqExamEntry::List::Pupil);
        vqExamEntry::FromRecord(record->value.object, vqExamEntry::List::Class);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadAsCache(data, size);
    ReadAsExamList(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
