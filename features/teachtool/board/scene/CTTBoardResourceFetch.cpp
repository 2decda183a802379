/*
 * Collects the picture references a whiteboard file lists, ready for a download batch. References
 * filters the file's "rsclist" in order, keeping the first occurrence of each string that parses
 * as a reference from outside. A null file or one without the list gives an empty result.
 */
#include "features/teachtool/board/scene/CTTBoardResourceFetch.h"

#include "app/public/CResourceRef.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"

#include <set>

CTTBoardResourceFetch* CTTBoardResourceFetch::create() {
    auto* fetch = new CTTBoardResourceFetch();
    fetch->autorelease();
    return fetch;
}

std::vector<std::string> CTTBoardResourceFetch::References(vqJson* file) {
    std::vector<std::string> references;
    std::vector<vqJsonNode*>* list = file ? file->getArray("rsclist") : nullptr;
    std::set<std::string> seen;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJsonNode* node = (*list)[i];
        if (!node || node->kind != vqJsonNode::kString || !node->text || !*node->text)
            continue;
        const std::string text = node->text;
        CResourceRef reference;
        if (!reference.Parse(text.c_str(), CResourceRef::Origin::Outside)) {
            cocos2d::CCLog("whiteboard: a picture reference of the file is refused");
            continue;
        }
        // Duplicates are dropped before the limit is checked, so they use up none of it; only the
        // 1001st distinct reference ends the loop.
        if (!seen.insert(text).second)
            continue;
        if (references.size() >= kMaxReferences) {
            cocos2d::CCLog("whiteboard: the file names more than %zu pictures; the rest is left out",
                           kMaxReferences);
            break;
        }
        references.push_back(text);
    }
    return references;
}
