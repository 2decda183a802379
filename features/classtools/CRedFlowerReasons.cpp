/*
 * Reads and rewrites two lists of texts in the shared settings document, which is asked for anew
 * on each access, as nothing is cached here. A change reads the whole list, alters the copy and
 * lets Store replace the array and save the document. The sign of the count picks both the list,
 * through ListKey, and the default texts.
 */
#include "features/classtools/CRedFlowerReasons.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kMember = "redflower";

// The sizes are compared first, because std::equal reads as many characters of b as a has. Bytes
// outside A to Z, such as those of accented UTF-8 letters, must match exactly.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The "redflower" object of the document; a member of another kind makes way for one.
vqJson* ReasonsObject(vqJson* settings) {
    if (vqJson* object = settings->getObject(kMember, false))
        return object;
    settings->remove(kMember, true);
    return settings->getObject(kMember, true);
}

// Builds the keys "@mygift_msg1" to "@mygift_msg10", or "@mygift_negmsg1" and so on for a count of
// 0 or less.
std::vector<std::string> DefaultReasons(int count) {
    const char* prefix = count <= 0 ? "mygift_negmsg" : "mygift_msg";
    std::vector<std::string> reasons;
    for (int i = 1; i <= CRedFlowerReasons::kDefaultReasons; ++i) {
        const std::string key = std::string("@") + prefix + std::to_string(i);
        reasons.emplace_back(GetMsgString(key.c_str(), ""));
    }
    return reasons;
}

}  // namespace

const char* CRedFlowerReasons::ListKey(int count) {
    return count <= 0 ? "neg_reasonlist" : "reasonlist";
}

std::vector<std::string> CRedFlowerReasons::Read(int count) {
    std::vector<std::string> reasons;
    vqJson* settings = vqApp::GetShareSettings();
    vqJson* object = settings ? settings->getObject(kMember, false) : nullptr;
    // A missing document, object or array leaves list null, and the result is empty.
    const std::vector<vqJsonNode*>* list = object ? object->getArray(ListKey(count)) : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        const vqJsonNode* node = (*list)[i];
        if (node && node->kind == vqJsonNode::kString && node->text)
            reasons.emplace_back(node->text);
    }
    return reasons;
}

std::vector<std::string> CRedFlowerReasons::ReadForDisplay(int count) {
    std::vector<std::string> reasons = Read(count);
    if (reasons.empty()) {
        reasons = DefaultReasons(count);
        Store(ListKey(count), reasons);
    }
    return reasons;
}

bool CRedFlowerReasons::MoveReasonToTop(const std::string& reason, int count) {
    std::vector<std::string> reasons = Read(count);
    const auto found = std::find_if(reasons.begin(), reasons.end(),
                                    [&](const std::string& stored) { return SameIgnoringAsciiCase(stored, reason); });
    // In an empty list begin equals end, so both are tested: the reason is then inserted rather
    // than taken for the first.
    if (found == reasons.begin() && found != reasons.end())
        return false;
    // A known reason is erased and put back in its new spelling, so the length stays. For a new
    // one a full list of 50 is cut to 49, and the insert makes it 50 again.
    if (found != reasons.end())
        reasons.erase(found);
    else if (reasons.size() >= kMaxReasons)
        reasons.resize(kMaxReasons - 1);
    reasons.insert(reasons.begin(), reason);
    return Store(ListKey(count), reasons);
}

bool CRedFlowerReasons::Store(const char* key, const std::vector<std::string>& reasons) {
    vqJson* settings = vqApp::GetShareSettings();
    if (!settings || !key)
        return false;
    vqJson* object = ReasonsObject(settings);
    if (!object)
        return false;
    std::vector<const char*> texts;
    for (size_t i = 0; i < reasons.size() && i < kMaxReasons; ++i)
        texts.push_back(reasons[i].c_str());
    // The old array goes first so that the new one replaces it. texts only borrows the strings of
    // reasons.
    object->remove(key, true);
    object->addStringVector(key, &texts);
    return vqApp::SaveShareSettings();
}
