#include "app/areas/vqAreaList.h"

#include "app/public/CAreaInfo.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

constexpr int kProvince = 1;
constexpr int kCity = 2;
constexpr int kCounty = 3;

// A reply worth storing: an object with a "data" array and no failing result.
bool isUsableList(vqJson* reply) {
    if (!reply || !reply->getArray("data"))
        return false;
    return reply->getInt("result", 0) == 0 && reply->getInt("code", 0) == 0;
}

}  // namespace

vqAreaList::vqAreaList(std::shared_ptr<const vqSessionStoreHost> host, std::function<int()> areaVersion)
    : m_pHost(std::move(host)), m_areaVersion(std::move(areaVersion)), m_pRoot(new CAreaInfo()) {}

vqAreaList::~vqAreaList() {
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    ReleaseTree();
    m_pRoot->release();
}

std::string vqAreaList::AreaFile() const {
    const std::string folder = m_pHost->shareFolder();
    return folder.empty() ? std::string() : folder + "arealist.json";
}

bool vqAreaList::LoadAreaList(bool checkVersion) {
    if (!m_pRoot->Children().empty())
        return true;
    if (m_bRequesting)
        return false;
    const std::string file = AreaFile();
    auto list = std::make_unique<vqJson>();
    const bool usable = !file.empty() && list->loadFromFile(file.c_str());
    const bool current = usable && (!checkVersion || list->getInt("version", 0) == m_areaVersion());
    if (!current && checkVersion)
        Request();
    if (!usable)
        return false;
    Build(list.get());
    return true;
}

bool vqAreaList::Request() {
    if (m_pHost->now() < m_nRetryAt)
        return false;
    CVQHttpClient* client = m_pHost->apiClient();
    m_bRequesting = client && client->Request("/rest/area/areainfo.ashx", this,
                                              httpresponse_selector(vqAreaList::OnAreaListReply), nullptr);
    return m_bRequesting;
}

void vqAreaList::OnAreaListReply(int status, vqHttpResponse* response, void*) {
    m_bRequesting = false;
    int length = 0;
    const char* body = status == 200 && response ? response->getBody(&length) : nullptr;
    const std::string file = AreaFile();
    if (!body || length == 0 || !isUsableList(response->getJson()) || file.empty()) {
        NoteFailedReply();
        return;
    }
    vq_make_parent_dirs(file.c_str());
    // Stored as received: the next build reads exactly what the server sent.
    if (!vq_write_file(file.c_str(), body, length)) {
        NoteFailedReply();
        return;
    }
    m_nRetryDelay = 0;
    m_nRetryAt = 0;
    LoadAreaList(false);
}

void vqAreaList::NoteFailedReply() {
    m_nRetryDelay = m_nRetryDelay == 0 ? 60 : std::min<int64_t>(m_nRetryDelay * 2, 600);
    m_nRetryAt = m_pHost->now() + m_nRetryDelay;
}

void vqAreaList::Build(vqJson* list) {
    ReleaseTree();
    m_pRoot->m_nId = 0;
    m_pRoot->m_nLevel = 0;
    m_pRoot->m_nProvinceId = 0;
    m_pRoot->m_nCityId = 0;
    m_pRoot->m_strName = GetRscString("@labeltxt_common_national", "");
    std::vector<CAreaInfo*> cities;
    std::vector<CAreaInfo*> counties;
    std::vector<vqJsonNode*>* elements = list->getArray("data");
    for (vqJsonNode* element : elements ? *elements : std::vector<vqJsonNode*>()) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        auto* area = new CAreaInfo();
        if (object && area->ParseJson(object) && area->m_nLevel >= kProvince && area->m_nLevel <= kCounty) {
            if (area->m_nLevel == kProvince)
                m_pRoot->AddChild(area);
            else
                (area->m_nLevel == kCity ? cities : counties).push_back(area);
            area->retain();
            m_index.push_back(area);
        }
        area->release();
    }
    for (CAreaInfo* city : cities)
        if (CAreaInfo* province = m_pRoot->FindChildByProvince(city->m_nProvinceId))
            province->AddChild(city);
    for (CAreaInfo* county : counties) {
        CAreaInfo* province = m_pRoot->FindChildByProvince(county->m_nProvinceId);
        if (CAreaInfo* city = province ? province->FindChildByCity(county->m_nCityId) : nullptr)
            city->AddChild(county);
    }
    m_pRoot->SortChildren();
    std::stable_sort(m_index.begin(), m_index.end(),
                     [](const CAreaInfo* a, const CAreaInfo* b) { return a->m_nId < b->m_nId; });
    m_indexIds.reserve(m_index.size());
    for (const CAreaInfo* area : m_index)
        m_indexIds.push_back(area->m_nId);
}

void vqAreaList::ReleaseTree() {
    m_pRoot->ClearChildren();
    for (CAreaInfo* area : m_index)
        area->release();
    m_index.clear();
    m_indexIds.clear();
}

CAreaInfo* vqAreaList::GetArea(int areaId) {
    if (areaId < 0 || !LoadAreaList(true))
        return nullptr;
    if (areaId == 0)
        return m_pRoot;
    auto found = std::lower_bound(m_indexIds.begin(), m_indexIds.end(), areaId);
    return found != m_indexIds.end() && *found == areaId ? m_index[found - m_indexIds.begin()] : nullptr;
}

void vqAreaList::EndSession() {
    if (m_bRequesting)
        if (CVQHttpClient* client = m_pHost->apiClient())
            client->CancelRequestsOf(this);
    m_bRequesting = false;
}
