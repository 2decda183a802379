/*
 * Reads explanations from the server's pages and works out which of them show. ReadPage merges a
 * page into the loaded ones, Show and Hide move the count of shown ones, and ShowsMoreRow and
 * MoreNeedsPage tell the caller whether to offer more and whether that takes a request.
 */
#include "features/homework/wrongbook/older/CWrongResolve.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <cmath>

namespace {

// A total beyond this is not believed; the paging still ends when a page brings nothing new.
constexpr int64_t kMaxTotal = 1000000;

// Gives -1, not rated, for a missing, non-numeric, negative or non-finite score. Others are
// rounded and capped: 7.6 gives 8 and 14 gives 10.
int ScoreOf(vqJson* element) {
    const vqJsonNode* node = element->findNode("score", false);
    const bool number = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                                 node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
    if (!number)
        return -1;
    const float value = node->getFloat();
    if (!std::isfinite(value) || value < 0)
        return -1;
    return static_cast<int>(std::min<float>(std::lround(value), CWrongResolve::kMaxScore));
}

}  // namespace

bool CWrongResolve::ReadJson(vqJson* element) {
    if (!element)
        return false;
    extId = element->getInt("ext_id", 0);
    commId = element->getInt("comm_id", 0);
    userId = element->getInt("user_id", 0);
    time = vq_sub_local_offset(element->getInt64("time_in", 0));
    tag = element->getInt("tag", 0);
    score = ScoreOf(element);
    body = element->getString("note", "");
    return extId > 0;
}

void vqWrongResolves::ReadPage(vqJson* reply, int page) {
    if (page == 1) {
        loaded.clear();
        ids.clear();
    }
    total = static_cast<int>(std::clamp<int64_t>(reply->getInt64("total", 0), 0, kMaxTotal));
    std::vector<vqJsonNode*>* items = reply->getArray("data");
    if (total == 0 || !items)
        noMore = true;
    bool added = false;
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* element = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        CWrongResolve explanation;
        // An element without a valid id is rejected before the insert, so the set holds only ids
        // that are in loaded.
        if (!explanation.ReadJson(element) || !ids.insert(explanation.extId).second)
            continue;
        loaded.push_back(explanation);
        added = true;
    }
    if (!added || static_cast<int>(loaded.size()) >= total)
        noMore = true;
    // The total is never below the loaded count, so the lowest number is 1. With a total of 12, a
    // first page of ten is numbered 12 down to 3.
    total = std::max(total, static_cast<int>(loaded.size()));
    for (size_t i = 0; i < loaded.size(); ++i)
        loaded[i].number = total - static_cast<int>(i);
    // A reloaded first page can hold fewer than were shown before.
    shown = std::min(shown, static_cast<int>(loaded.size()));
    if (expanded)
        Show();
}

void vqWrongResolves::Show() {
    expanded = true;
    shown = std::min(shown + kBatch, static_cast<int>(loaded.size()));
}

// The loaded explanations stay, so the next Show starts with the first batch from memory.
void vqWrongResolves::Hide() {
    expanded = false;
    shown = 0;
    noMore = false;
}

void vqWrongResolves::Restart() {
    lastPage = 0;
    noMore = false;
    shown = 0;
}

bool vqWrongResolves::ShowsMoreRow() const {
    if (!expanded)
        return false;
    const int count = static_cast<int>(loaded.size());
    return shown < count || (shown < total && !noMore);
}

bool vqWrongResolves::MoreNeedsPage() const {
    // With ten loaded and five shown, five are still hidden and no page is needed. Once all ten
    // show, the next tap needs one.
    return !noMore && static_cast<int>(loaded.size()) - shown < kBatch;
}

const CWrongResolve* vqWrongResolves::Find(int extId) const {
    for (const CWrongResolve& explanation : loaded)
        if (explanation.extId == extId)
            return &explanation;
    return nullptr;
}

CWrongResolve* vqWrongResolves::Find(int extId) {
    return const_cast<CWrongResolve*>(static_cast<const vqWrongResolves*>(this)->Find(extId));
}
