/*
 * Fetches the quality items, keeps them as text in the user's settings document and reads them
 * back. The reply to RequestEvaluationItems goes to the member the caller names, and
 * StoreEvaluationItems takes such a reply and saves its "data". LoadEvaluationItems parses that
 * text into a list, which ItemName searches.
 */
#include "features/evaluation/first/common/vqEvaluationItems.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/vqWaitingCounter.h"

#include <ctime>

namespace vqEvaluationItems {

namespace {

constexpr const char* kStoreKey = "EvaluationType";

}  // namespace

bool RequestEvaluationItems(cocos2d::CCObject* scene, SEL_HttpResponse member) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!scene || !member || !client)
        return false;
    if (!client->Request("/evaluation/evaluate/items", scene, member, nullptr))
        return false;
    vqWaitingCounter::Show(cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

void StoreEvaluationItems(vqJson* reply) {
    vqJsonNode* data = reply ? reply->findNode("data", false) : nullptr;
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    if (!data || !settings)
        return;
    const std::string text = data->toString();
    // A text over the limit leaves the earlier stored one in place, as does a reply without
    // "data".
    if (text.size() > kMaxStoredBytes)
        return;
    settings->setString(kStoreKey, text.c_str());
    GetSettingsDocumentServices().SaveUserSettingsDocument();
}

void LoadEvaluationItems(std::vector<stEvaluationItem>* out) {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    const std::string text = settings ? settings->getString(kStoreKey, "") : "";
    vqJson parsed;
    if (!out || text.empty() || text.size() > kMaxStoredBytes || !parsed.parse(text.c_str()))
        return;
    // The stored text is the bare "data" value without a key, so its array is read as the first
    // node. Items are appended, so loading twice into the same vector doubles them.
    vqJsonNode* first = parsed.getNodeAt(0);
    if (!first || first->kind != vqJsonNode::kArray || !first->elements)
        return;
    for (vqJsonNode* element : *first->elements) {
        vqJson* item = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (item)
            out->push_back({item->getInt("id", 0), item->getString("name", "")});
    }
}

std::string ItemName(const std::vector<stEvaluationItem>& items, int id) {
    for (const stEvaluationItem& item : items) {
        if (item.id == id)
            return item.name;
    }
    return "";
}

}  // namespace vqEvaluationItems

std::string& FormatYearMonth(std::string& out, int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 4 become 2024 and 5.
    FormatRscString(&out, "@mysetup_year_month", local.tm_year + 1900, local.tm_mon + 1);
    return out;
}
