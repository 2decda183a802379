/*
 * Builds the parameters of the flower-gift calls and reads their replies. Id lists go out as one
 * joined text and come back as sets of positive ids. Both readers accept a null object and skip
 * elements they cannot use, so a bad reply gives a smaller or empty set, not an error.
 */
#include "features/homework/checking/vqHWGiftCalls.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <climits>

namespace vqHWGiftCalls {
namespace {

constexpr int kGiftFlower = 1;

}  // namespace

std::string JoinedIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        // Tested before each id, so the first gets no comma in front and an empty list gives an
        // empty text.
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

std::unordered_set<int> IdsOf(vqJson* object, const char* key) {
    std::unordered_set<int> ids;
    const std::vector<vqJsonNode*>* elements = object ? object->getArray(key) : nullptr;
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        const vqJsonNode* node = (*elements)[i];
        // The range is tested on the 64-bit value before the cast: 4294967297 is dropped here,
        // where a bare cast would turn it into student 1.
        if (node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64) &&
            node->value.i64 > 0 && node->value.i64 <= INT_MAX)
            ids.insert(static_cast<int>(node->value.i64));
    }
    return ids;
}

std::unordered_set<int> GivenIn(vqJson* reply) {
    const std::vector<vqJsonNode*>* given = reply ? reply->getArray("v") : nullptr;
    std::unordered_set<int> rewarded;
    for (size_t i = 0; given && i < given->size(); ++i) {
        vqJson* entry = (*given)[i] ? (*given)[i]->getObject() : nullptr;
        const int uid = entry ? entry->getInt("stuid", 0) : 0;
        // A null entry has left uid at 0, so the test ends before entry is used.
        if (uid > 0 && entry->getBool("result", false))
            rewarded.insert(uid);
    }
    return rewarded;
}

vqJson* NewFlowerGift(const std::string& reason, int reasonId, const std::string& hwId,
                      const std::string& fromName) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    auto* gift = new vqJson();
    gift->setStdString("reason", reason);
    gift->setInt("gift_id", kGiftFlower);
    gift->setInt("gift_type", kGiftFlower);
    gift->setInt("gift_num", 1);
    gift->setInt("reasonid", reasonId);
    // Goes out as 0 when nobody is signed in.
    gift->setInt("src_user", user ? user->m_nUserID : 0);
    gift->setStdString("src_user_name", fromName);
    gift->setStdString("itemid", hwId);
    gift->setInt("subid", kAppId);
    gift->setStdString("subkey", "vqshell://hwnotice?id=" + hwId);
    return gift;
}

}  // namespace vqHWGiftCalls
