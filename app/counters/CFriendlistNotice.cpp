#include "app/counters/CFriendlistNotice.h"

#include <algorithm>

bool CFriendlistNotice::Load(const std::string& shareDir) {
    m_requests.clear();
    if (!m_file.Load(shareDir + "friendlistnotice.json"))
        return true;
    std::vector<vqJsonNode*>* list = m_file.Document().getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* item = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (item)
            m_requests.push_back({item->getInt("userID", 0), item->getInt("BegID", 0),
                                  item->getInt("TagID", 0), item->getString("msg", "")});
    }
    return true;
}

bool CFriendlistNotice::AddRequest(int requestId, int userId, int labelId, const std::string& message) {
    auto same = std::find_if(m_requests.begin(), m_requests.end(), [&](const Request& request) {
        return request.requestId == requestId && request.userId == userId && request.labelId == labelId;
    });
    if (same != m_requests.end())
        m_requests.erase(same);
    m_requests.push_back({userId, requestId, labelId, message});
    SaveRequests();
    if (onRequestAdded)
        onRequestAdded();
    return true;
}

void CFriendlistNotice::Reset() {
    m_requests.clear();
    m_file.Clear();
}

void CFriendlistNotice::Forget() {
    m_file = vqCounterFile();
    m_requests.clear();
}

void CFriendlistNotice::SaveRequests() {
    vqJson& document = m_file.Document();
    document.remove("list", true);
    for (const Request& request : m_requests) {
        auto* item = new vqJson();
        item->setInt("userID", request.userId);
        item->setInt("BegID", request.requestId);
        item->setInt("TagID", request.labelId);
        item->setStdString("msg", request.message);
        document.appendObjectToArray("list", item, true);
    }
    m_file.Save();
}
