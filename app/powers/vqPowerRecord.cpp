#include "app/powers/vqPowerRecord.h"

#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <cstdint>

vqPowerRecord::vqPowerRecord(std::shared_ptr<const vqSessionStoreHost> host, const char* fileName,
                             const char* path, int replyVersionDefault)
    : m_pHost(std::move(host)),
      m_pFileName(fileName),
      m_pPath(path),
      m_nReplyVersionDefault(replyVersionDefault) {}

vqPowerRecord::~vqPowerRecord() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
}

void vqPowerRecord::EndSession() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    Clear();
}

std::string vqPowerRecord::CacheFile() const {
    const std::string folder = m_pHost->userFolder();
    return folder.empty() ? std::string() : folder + m_pFileName;
}

void vqPowerRecord::LoadCache() {
    Clear();
    const std::string file = CacheFile();
    auto cache = std::make_unique<vqJson>();
    if (file.empty() || !cache->loadFromFile(file.c_str()))
        cache = std::make_unique<vqJson>();
    ParseJson(cache.get());
}

bool vqPowerRecord::Request() {
    CVQHttpClient* client = m_pHost->apiClient();
    const int userId = m_pHost->userId();
    if (!client || userId == 0)
        return false;
    const std::string url = std::string(m_pPath) + "?ver=" + std::to_string(m_nVersion) +
                            "&client_version=" + std::to_string(m_pHost->clientVersion());
    void* forUser = reinterpret_cast<void*>(static_cast<intptr_t>(userId));
    return client->Request(url.c_str(), this, httpresponse_selector(vqPowerRecord::OnPowerReply), forUser);
}

void vqPowerRecord::OnPowerReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // A reply asked for a user who has logged out since is not the next user's powers.
    const bool sameUser = static_cast<int>(reinterpret_cast<intptr_t>(userData)) == m_pHost->userId();
    if (!reply || NormalizeReplyResult(reply) != 0 || !sameUser)
        return;
    // The server answers an unchanged version with little or nothing: the record keeps its data.
    if (reply->getInt("ver", m_nReplyVersionDefault) == m_nVersion)
        return;
    Clear();
    ParseJson(reply);
    const std::string file = CacheFile();
    if (file.empty())
        return;
    vq_make_parent_dirs(file.c_str());
    reply->saveToFile(file.c_str());
}
