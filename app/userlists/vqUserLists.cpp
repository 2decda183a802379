/*
 * Keeps a user's small lists in memory on top of JSON files and refreshes some of them from the
 * API server. Words and banners belong to one user id: TakeOwnership compares the host's current
 * id with the one they were filled for, and the methods that load, save or request them pass
 * through it first. Requests name this object as their target and return at once; the reply
 * handlers store what arrives after goodReply has let it through. A true result from a request
 * method therefore means that the request is under way, not that new data is there.
 */
#include "app/userlists/vqUserLists.h"

#include "app/public/vqObjectElements.h"
#include "app/common/vqRecordList.h"
#include "app/counters/CPresentWordInfo.h"
#include "base/vqHttpResponse.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

namespace {

constexpr char kWordFile[] = "presentwordlist.json";
constexpr char kCommentConfigFile[] = "commentconfig.json";

// The one gate for the reply handlers: JSON comes back only for status 200 and a normalized result
// of 0, so callers need a single null test.
vqJson* goodReply(int status, vqHttpResponse* response) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    return reply && NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

}  // namespace

vqUserLists::vqUserLists(std::shared_ptr<const vqSessionStoreHost> host, vqUserListsHooks hooks)
    : m_pHost(std::move(host)), m_hooks(std::move(hooks)) {}

vqUserLists::~vqUserLists() {
    // Pending requests have this object as the target of their reply, so they are cancelled before
    // its members go.
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->CancelRequestsOf(this);
    ReleaseRecordList(&m_words);
}

void vqUserLists::Clear() {
    ReleaseRecordList(&m_words);
    m_pBanners.reset();
    m_nOwnerUserId = 0;
}

void vqUserLists::EndSession() {
    Clear();
}

void vqUserLists::TakeOwnership() {
    const int userId = m_pHost->userId();
    if (userId != m_nOwnerUserId) {
        // Clear sets the owner to 0, so the new id is stored after it; the other way round, the
        // next call would see a difference and empty the lists again.
        Clear();
        m_nOwnerUserId = userId;
    }
}

std::string vqUserLists::UserFile(const char* name) const {
    const std::string folder = m_pHost->userFolder();
    // The name is appended as it stands, so the folder has to end in a separator. The folder is
    // asked for on each call and so follows the current user.
    return folder.empty() ? std::string() : folder + name;
}

std::string vqUserLists::AdInfoFile() const {
    const std::string folder = m_pHost->shareFolder();
    return folder.empty() ? std::string() : folder + "adinfo.json";
}

bool vqUserLists::LoadPresentWords() {
    TakeOwnership();
    if (!m_words.empty())
        return true;
    readWordFile();
    if (!m_words.empty())
        return true;
    // Reached when the file gave no usable word, a saved empty list included. The texts come from
    // the keys @mygift_msg1 to @mygift_msg5 and stay in memory until something saves the list.
    for (int n = 1; n <= kDefaultWordCount; ++n) {
        auto* word = new CPresentWordInfo();
        word->m_strContent = GetMsgString(("@mygift_msg" + std::to_string(n)).c_str());
        word->m_nTime = m_pHost->now();
        m_words.push_back(word);
    }
    return true;
}

void vqUserLists::readWordFile() {
    const std::string file = UserFile(kWordFile);
    // -1 stands for no user folder, so the one test below turns away a missing folder, an empty
    // file and a file above 1048576 bytes before anything is parsed.
    const int64_t size = file.empty() ? -1 : vq_file_size(file.c_str());
    if (size <= 0 || size > kMaxWordFileBytes)
        return;
    auto cache = std::make_unique<vqJson>();
    if (!cache->loadFromFile(file.c_str()))
        return;
    for (vqJson* object : ObjectElementsOf(cache.get(), "words")) {
        if (m_words.size() >= kMaxWords)
            break;
        // The new record's first reference passes to the list, or is given up here when the entry
        // does not parse. Such entries do not count towards the 1000.
        auto* word = new CPresentWordInfo();
        if (word->ParseJson(object))
            m_words.push_back(word);
        else
            word->release();
    }
}

bool vqUserLists::SavePresentWords() {
    TakeOwnership();
    const std::string file = UserFile(kWordFile);
    auto document = std::make_unique<vqJson>();
    AppendRecordList(document.get(), "words", m_words);
    std::string text;
    if (file.empty() || !document->toString(&text))
        return false;
    vq_make_parent_dirs(file.c_str());
    return vq_write_private_file(file.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

// Builds the new list beside the old one and then swaps. With A and B held and the texts B, C, the
// record of B is reused with its time, C is created with the current time, and A is released. The
// list in memory changes even when the save then fails.
bool vqUserLists::SetPresentWords(const std::vector<std::string>& texts) {
    TakeOwnership();
    std::vector<CPresentWordInfo*> words;
    for (const std::string& text : texts) {
        if (words.size() >= kMaxWords)
            break;
        CPresentWordInfo* word = nullptr;
        // Only the old list is searched: a held text given twice shares one record with two
        // references, while a new text given twice makes two records.
        for (CPresentWordInfo* held : m_words)
            if (held->m_strContent == text)
                word = held;
        if (word) {
            word->retain();
        } else {
            word = new CPresentWordInfo();
            word->m_strContent = text;
            word->m_nTime = m_pHost->now();
        }
        words.push_back(word);
    }
    // Kept records were retained above, so this takes away only the old list's reference; without
    // that retain they would be destroyed here while the new list still points at them.
    ReleaseRecordList(&m_words);
    m_words = std::move(words);
    return SavePresentWords();
}

bool vqUserLists::LoadCommentConfig(bool force) {
    // The object stays set even if the file could not be read, so the disk is tried only once; a
    // cache without a "ret" array then leads to the request below.
    if (!m_pCommentConfig) {
        m_pCommentConfig = std::make_unique<vqJson>();
        const std::string file = UserFile(kCommentConfigFile);
        if (!file.empty())
            m_pCommentConfig->loadFromFile(file.c_str());
    }
    if (!force && m_pCommentConfig->getArray("ret"))
        return true;
    CVQHttpClient* client = m_pHost->apiClient();
    return client && client->Request("/gecomment/broker.ashx?m=get_config_all", this,
                                     httpresponse_selector(vqUserLists::OnCommentConfigReply), nullptr);
}

void vqUserLists::OnCommentConfigReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = goodReply(status, response);
    const std::string file = UserFile(kCommentConfigFile);
    if (!reply || !WriteJsonFile(reply, file))
        return;
    // Memory is replaced only after the reply was written, and is filled from the file itself.
    // Entries handed out by GetCommentConfig belong to the old object and must not be used past
    // this point.
    m_pCommentConfig = std::make_unique<vqJson>();
    m_pCommentConfig->loadFromFile(file.c_str());
}

vqJson* vqUserLists::GetCommentConfig(int appId) {
    for (vqJson* entry : ObjectElementsOf(m_pCommentConfig.get(), "ret"))
        if (entry->getInt("app_id", 0) == appId)
            return entry;
    return nullptr;
}

std::string vqUserLists::GetCommentCountUrl(int appId) {
    // Method names compare without regard to case, and the first match decides, even if it carries
    // no url.
    for (vqJson* method : ObjectElementsOf(GetCommentConfig(appId), "method"))
        if (strcasecmp(method->getString("method", ""), "GetCommentCntBat") == 0)
            return method->getString("url", "");
    return std::string();
}

// The reference lasts until Clear, a change of user or ReloadBannerInfo destroys the object, so
// fetch it anew for each use.
vqBannerInfo& vqUserLists::Banners() {
    TakeOwnership();
    if (!m_pBanners)
        m_pBanners = std::make_unique<vqBannerInfo>(m_pHost->userFolder, m_pHost->now);
    return *m_pBanners;
}

bool vqUserLists::ReloadBannerInfo() {
    TakeOwnership();
    m_pBanners.reset();
    return Banners().LoadCache();
}

vqBannerInfo::vqBannerGroupInfo* vqUserLists::GetMainBannerGroup() {
    TakeOwnership();
    if (!m_pBanners)
        ReloadBannerInfo();
    return Banners().FindGroup(0);
}

void vqUserLists::RequestBanners() {
    Banners();
    const std::vector<int> schools = m_hooks.bannerSchoolIds ? m_hooks.bannerSchoolIds() : std::vector<int>();
    int province = 0, city = 0, county = 0;
    if (m_hooks.bannerArea)
        m_hooks.bannerArea(&province, &city, &county);
    // With area 11, 2, 3 and schools 5 and 7 the address ends in
    // "?pro=11&city=2&area=3&sch=[5,7]&btype=0". Unset hooks leave the area at zeros and the "sch"
    // part out.
    std::string url = "/rest/zonegarden/getBannerInf.ashx?pro=" + std::to_string(province) +
                      "&city=" + std::to_string(city) + "&area=" + std::to_string(county);
    if (!schools.empty()) {
        url += "&sch=[";
        for (size_t i = 0; i < schools.size(); ++i)
            url += (i ? "," : "") + std::to_string(static_cast<unsigned>(schools[i]));
        url += "]";
    }
    url += "&btype=0";
    if (CVQHttpClient* client = m_pHost->apiClient())
        client->Request(url.c_str(), this, httpresponse_selector(vqUserLists::OnBannerReply),
                        reinterpret_cast<void*>(static_cast<intptr_t>(m_pHost->userId())));
}

void vqUserLists::OnBannerReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = goodReply(status, response);
    // Banners asked for a user who has left are not stored for the next one.
    if (!reply || static_cast<int>(reinterpret_cast<intptr_t>(userData)) != m_pHost->userId())
        return;
    Banners().SetGroupFromReply(0, reply);
    CGlobalEvent::Fire(vqEvents::kBannersChanged, nullptr, nullptr);
}

bool vqUserLists::LoadAdInfoFile() {
    // The object is created even without a file, because MergeAdInfo takes a set m_pAdInfo as the
    // sign that loading has taken place.
    m_pAdInfo = std::make_unique<vqJson>();
    const std::string file = AdInfoFile();
    if (!file.empty())
        m_pAdInfo->loadFromFile(file.c_str());
    return true;
}

void vqUserLists::MergeAdInfo(vqJson* members) {
    if (!m_pAdInfo || !members)
        return;
    // Moving nodes takes them out of their source, so a copy is used up and the caller's members
    // stay whole.
    std::unique_ptr<vqJson> copy(members->clone());
    m_pAdInfo->moveNodesFrom(nullptr, copy.get());
    WriteJsonFile(m_pAdInfo.get(), AdInfoFile());
}

bool vqUserLists::RequestAppOptions() {
    // The hook runs with or without an API client; the result speaks only for the server request.
    if (m_hooks.requestAppExtInfo)
        m_hooks.requestAppExtInfo();
    CVQHttpClient* client = m_pHost->apiClient();
    return client && client->Request("/platform/option/getappoption?appid=11", this,
                                     httpresponse_selector(vqUserLists::OnAppOptionReply), nullptr);
}

void vqUserLists::OnAppOptionReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = goodReply(status, response);
    const char* data = reply ? reply->getString("data", "") : "";
    // "data" is a string that itself holds JSON, hence the second parse.
    auto options = std::make_unique<vqJson>();
    if (!*data || !options->parse(data))
        return;
    vqJson* ext = options->getObject("AppExtInfo", false);
    if (!ext)
        return;
    // -1 means not given, and any negative value is treated the same. The sign is tested before
    // the mask because -1 & 1 would be 1, a flag switched on. Otherwise the lowest bit counts: 3
    // gives 1, 2 gives 0.
    const int commerce = ext->getInt("enablefunccommerce", -1);
    const int rankList = ext->getInt("enableranklist", -1);
    if (commerce < 0 && rankList < 0)
        return;
    if (m_hooks.applyAppOptions)
        m_hooks.applyAppOptions(commerce < 0 ? -1 : commerce & 1, rankList < 0 ? -1 : rankList & 1);
    CGlobalEvent::Fire(vqEvents::kAppOptionsChanged, nullptr, nullptr);
}
