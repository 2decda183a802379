/*
 * Serves agreements from cache files and renews them in the background. GetAgreement returns a
 * rule filled from the file and, when it is due, sends a request that carries the same rule as
 * user data. OnAgreementReply then updates that very object and its file. A rule in m_refreshing
 * holds one extra reference, which Finish gives back.
 */
#include "app/agreements/vqAgreements.h"

#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

vqAgreements::vqAgreements(std::shared_ptr<const vqSessionStoreHost> host) : m_pHost(std::move(host)) {}

vqAgreements::~vqAgreements() {
    DropRefreshes();
}

void vqAgreements::EndSession() {
    DropRefreshes();
}

void vqAgreements::DropRefreshes() {
    // Cancelling comes before the release below: a later reply would hand OnAgreementReply a rule
    // that may be gone.
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    // Cancelled refreshes are never answered: their screens are let go here.
    while (!m_refreshing.empty())
        Finish(*m_refreshing.begin());
}

// Runs once for each started refresh. The release comes last because it may destroy the rule.
void vqAgreements::Finish(vqUserRuleInfo* rule) {
    m_refreshing.erase(rule);
    rule->SetRefreshTarget(nullptr, nullptr);
    rule->release();
}

std::string vqAgreements::FileOf(int type) const {
    const std::string folder = m_pHost->agreementFolder();
    return folder.empty() ? std::string()
                          : folder + "agreement" + std::to_string(static_cast<unsigned>(type)) + ".json";
}

// A check made at 1000000 is still good at 1086400 and due one second later. A check older than
// the current login is due at once.
bool vqAgreements::IsDue(const vqUserRuleInfo& rule) const {
    return m_pHost->now() - rule.m_nLastUpdate > kRefreshAfter || rule.m_nLastUpdate < m_pHost->loginTime();
}

vqUserRuleInfo* vqAgreements::GetAgreement(int type, cocos2d::CCObject* target, SEL_vqRuleCallBack callback) {
    auto* rule = new vqUserRuleInfo();
    rule->autorelease();
    const std::string file = FileOf(type);
    auto cache = std::make_unique<vqJson>();
    if (file.empty() || !cache->loadFromFile(file.c_str()) || !rule->ParseJson(cache.get())) {
        auto empty = std::make_unique<vqJson>();
        rule->ParseJson(empty.get());
        // Parsing the empty document has set all fields to their defaults, type included, so the
        // requested type is put back. Version and update time stay 0.
        rule->m_nType = type;
    }
    CVQHttpClient* client = m_pHost->apiClient();
    if (!target || !callback || !client || !IsDue(*rule))
        return rule;
    const std::string url =
        "/rest/zonesign/getProtocolInfo.ashx?type=" + std::to_string(static_cast<unsigned>(rule->m_nType)) +
        "&vsion=" + std::to_string(static_cast<unsigned>(rule->m_nVersion));
    rule->SetRefreshTarget(target, callback);
    if (client->Request(url.c_str(), this, httpresponse_selector(vqAgreements::OnAgreementReply), rule)) {
        // The caller holds only an autoreleased rule, so this reference keeps it alive until the
        // reply.
        rule->retain();
        m_refreshing.insert(rule);
    } else
        rule->SetRefreshTarget(nullptr, nullptr);
    return rule;
}

void vqAgreements::OnAgreementReply(int status, vqHttpResponse* response, void* userData) {
    auto* rule = static_cast<vqUserRuleInfo*>(userData);
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    vqJson* data = reply && NormalizeReplyResult(reply) == 0 ? reply->getObject("data", false) : nullptr;
    const std::string file = FileOf(rule->m_nType);
    if (data && !file.empty()) {
        const int64_t now = m_pHost->now();
        // Stamped before saving and parsing, so that both the file and the rule carry the time of
        // this check.
        data->setInt64("lastupdate", now);
        vq_make_parent_dirs(file.c_str());
        if (data->getInt("sversion", 0) == rule->m_nVersion) {
            // The cached text is current: only the time of the check is stamped.
            rule->m_nLastUpdate = now;
            vqJson stamped;
            rule->ToJson(&stamped);
            // A failed save is not reported; the new text is applied, and the screen told, only
            // once it is on disk.
            stamped.saveToFile(file.c_str());
        } else if (data->saveToFile(file.c_str())) {
            rule->ParseJson(data);
            rule->NotifyRefreshed();
        }
    }
    Finish(rule);
}
