/*
 * Holds one zone's data and keeps its member and muted lists, backed by cache files and the API
 * client. Members are loaded from a file stamped with the zone's version, and a server reply is
 * written to that file and read back, not parsed directly. A MembersRead record travels with each
 * request and carries the waiting callers until the reply, a cancellation or the destructor. The
 * muted list is derived from the members, so it needs them loaded. Clock, folder, user and client
 * come from an optional host, without which no request can be sent.
 */
#include "app/public/CGroupInfo.h"

#include "app/public/CGroupUserInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "app/public/vqWeChatBannaUseInfo.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kRoleOwner = 2;
constexpr int kRoleAdmin = 4;
constexpr int kEduTeacher = 0x10;
constexpr int kEduHeadTeacher = 0x20;
constexpr int kEduManagementRoles = 0x27c0;
constexpr const char* kMembersSuffix = ".json";
constexpr const char* kMutedSuffix = "_banna.json";

bool isClassLike(int form) {
    return form == 201 || form == 202 || form == 302;
}

}  // namespace

// Needs a non-zero zone_id and a non-empty zone_name. Fields are assigned as they are read, so
// after a false return the object can hold a mix of old and new values.
bool CGroupInfo::ParseJson(vqJson* json, int userRole) {
    if (!json)
        return false;
    m_nZoneId = json->getInt("zone_id", 0);
    if (m_nZoneId == 0)
        return false;
    m_nParentZoneId = json->getInt("parent_zone_id", 0);
    m_nModeOpen = json->getInt("mode_open", 1);
    m_strOpenSetting.clear();
    // The setting is itself JSON inside a string; text that does not parse leaves m_strOpenSetting
    // empty.
    std::string setting = json->getString("mode_open_setting", "");
    if (!setting.empty()) {
        auto parsed = std::make_unique<vqJson>();
        if (parsed->parse(setting.c_str()))
            m_strOpenSetting = parsed->getString("ps", "");
    }
    m_strZoneName = json->getString("zone_name", "");
    if (m_strZoneName.empty())
        return false;
    m_strComment = json->getString("comment", "");
    m_nModeForm = json->getInt("mode_form", 0);
    m_nStatus = json->getInt("status", 0);
    m_nEduRole = json->getInt("edu_role", 0);
    m_nRole = json->getInt("role", 0);
    m_nVersion = json->getInt("version", 0);
    m_nSchoolId = json->getInt("school_id", 0);
    m_nProvince = json->getInt("province", 0);
    m_nCity = json->getInt("city", 0);
    m_nCounty = json->getInt("county", 0);
    // Organisation forms replace edu_role by the user's role: 2 keeps what the server sent, 1
    // gives 1, and the others give 16, one of the bits IsTeacherMember looks for.
    if (IsOrganisationForm() && userRole != 2)
        m_nEduRole = userRole == 1 ? 1 : 16;
    m_nBornYear = 0;
    m_bHasExtInfo = json->getObject("ext_info", false) != nullptr;
    if (vqJson* ext = json->getObject("ext_info", false)) {
        ParseExtInfo(ext);
    } else {
        // The last digit of sc_study_year tells the primary's length: 36 means six years, 35 does
        // not. When the value is 0, anything but a mode_born of 2 counts as six.
        m_nSchoolStudyYear = json->getInt("sc_study_year", 0);
        m_bSixYearPrimary =
            m_nSchoolStudyYear != 0 ? m_nSchoolStudyYear % 10 == 6 : json->getInt("mode_born", 0) != 2;
    }
    return true;
}

void CGroupInfo::ParseExtInfo(vqJson* ext) {
    m_nBornYear = ext->getInt("born_year", 0);
    m_nClassNum = ext->getInt("class_num", 0);
    m_nSchoolMode = ext->getInt("sch_mode", 0);
    m_bSixYearPrimary = ext->getInt("graduate_year", 0) != 2;
    m_nClassStudyYear = ext->getInt("cls_study_year", 0);
    m_nSchoolStudyYear = ext->getInt("sc_study_year", 0);
    m_nYearNum = ext->getInt("yearnum", 0);
    m_strGradeName = ext->getString("grade_name", "");
    // With a grade name, sc_study_year overrides graduate_year, so it has to be read before this
    // point; a missing one is 0 and gives false.
    if (!m_strGradeName.empty())
        m_bSixYearPrimary = m_nSchoolStudyYear % 10 == 6;
}

// The order of the tests matters: role bits or the global power decide at once, forms 301 and 330
// then accept nobody else, class-like forms go by the teacher bits and the rest by the management
// mask.
bool CGroupInfo::IsManager(bool hasGlobalLobbyPower) const {
    if ((m_nRole & (kRoleOwner | kRoleAdmin)) || hasGlobalLobbyPower)
        return true;
    if (m_nModeForm == 301 || m_nModeForm == 330)
        return false;
    if (isClassLike(m_nModeForm))
        return (m_nEduRole & (kEduTeacher | kEduHeadTeacher)) != 0;
    return (m_nEduRole & kEduManagementRoles) != 0;
}

bool CGroupInfo::IsTeacherMember(bool hasGlobalLobbyPower) const {
    if (hasGlobalLobbyPower)
        return true;
    if (isClassLike(m_nModeForm) || IsOrganisationForm())
        return (m_nEduRole & (kEduTeacher | kEduHeadTeacher)) != 0;
    return false;
}

// The tens digit picks the stage and the units digit the year within it. 13 becomes 9 after a
// six-year primary and 8 after a five-year one, 23 becomes 12, and 30 or above gives 0.
int CGroupInfo::YearOfGradeId(int gradeId, bool sixYearPrimary) {
    int year = gradeId % 10;
    switch (gradeId / 10) {
        case 0:
            return year;
        case 1:
            return year + (sixYearPrimary ? 6 : 5);
        case 2:
            return year + 9;
        default:
            return 0;
    }
}

// One members read: its caller, when there is one, whether its errors are shown, and the callers that
// joined it while it was in flight.
struct CGroupInfo::MembersRead {
    // Null when nobody asked for a callback, or once Fire has handed it on.
    _vqCallBackParam* param = nullptr;
    bool showErrors = false;
    std::vector<_vqCallBackParam*> joined;

    // Each caller hears the result once; the record goes with the read.
    void Fire(int result) {
        // The callers are taken out before the first is fired, so the destructor cannot delete one
        // that was already handed the result. The original caller hears first, then the joined
        // ones in order.
        std::vector<_vqCallBackParam*> callers = std::move(joined);
        if (param)
            callers.insert(callers.begin(), std::exchange(param, nullptr));
        for (_vqCallBackParam* caller : callers)
            caller->Fire(result);
    }
    ~MembersRead() {
        delete param;
        for (_vqCallBackParam* caller : joined)
            delete caller;
    }
};

CGroupInfo::CGroupInfo(std::shared_ptr<const vqSessionStoreHost> host) : m_pHost(std::move(host)) {}

CGroupInfo::~CGroupInfo() {
    // Requests name this object as their target, so they are cancelled before anything they use is
    // freed.
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    // A cancelled read is never answered: its caller is let go here.
    for (MembersRead* read : {m_pMembersRead, m_pMutedRead})
        delete read;
    ClearMembers();
    ClearMutedList();
}

void CGroupInfo::FireAndDelete(MembersRead* read, int result) {
    if (!read)
        return;
    read->Fire(result);
    delete read;
}

void CGroupInfo::CancelReads() {
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    // The flags go down before the callbacks run, so a caller told -1 can start a new members read
    // instead of being refused.
    m_bMembersReading = false;
    m_bMutedReading = false;
    FireAndDelete(std::exchange(m_pMembersRead, nullptr), -1);
    FireAndDelete(std::exchange(m_pMutedRead, nullptr), -1);
}

CVQHttpClient* CGroupInfo::ApiClient() const {
    // The host and each of its functions may be missing, so callers have to handle null.
    return m_pHost && m_pHost->apiClient ? m_pHost->apiClient() : nullptr;
}

int64_t CGroupInfo::Now() const {
    return m_pHost && m_pHost->now ? m_pHost->now() : 0;
}

// suffix: ".json" for the members, "_banna.json" for the muted members.
std::string CGroupInfo::CacheFile(const char* suffix) const {
    std::string folder = m_pHost && m_pHost->groupFolder ? m_pHost->groupFolder() : std::string();
    // The folder must end with its separator, as the id is joined straight on. The id is written
    // unsigned: -1 becomes 4294967295.
    return folder.empty() ? std::string()
                          : folder + std::to_string(static_cast<unsigned>(m_nZoneId)) + suffix;
}

bool CGroupInfo::LoadMembersFromCache() {
    // Members in memory win over the file, so picking up fresh data needs ClearMembers first.
    if (m_bMembersLoaded)
        return true;
    const std::string file = CacheFile(kMembersSuffix);
    auto cache = std::make_unique<vqJson>();
    if (file.empty() || !cache->loadFromFile(file.c_str()))
        return false;
    // Members saved for another version of the zone are stale.
    const int version = cache->getInt("Version", -1);
    // A file without a version reads as -1 and is refused, even when m_nVersion is -1 too.
    if (version < 0 || version != m_nVersion)
        return false;
    std::vector<CGroupUserInfo*> members;
    // A file without this array still counts as loaded, with an empty list.
    if (std::vector<vqJsonNode*>* elements = cache->getArray("zm")) {
        for (vqJsonNode* element : *elements) {
            vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
            auto* member = new CGroupUserInfo();
            if (object && member->ParseJson(object)) {
                // Organisation forms derive the member's edu role from its role: bit 2 or 4 gives
                // 16, everything else 1, the bit CountMembersOfRole1 counts.
                if (IsOrganisationForm())
                    member->m_nEduRole = member->m_nRole & (kRoleOwner | kRoleAdmin) ? 16 : 1;
                // This is the list's own reference; the release below drops the creating one,
                // which ends a member that failed to parse.
                member->retain();
                members.push_back(member);
            }
            member->release();
        }
    }
    InstallMembers(std::move(members));
    return true;
}

// Takes over one reference for each member, later released by ClearMembers. The flag is set last
// because ClearMembers resets it.
void CGroupInfo::InstallMembers(std::vector<CGroupUserInfo*> members) {
    ClearMembers();
    m_members = std::move(members);
    m_bMembersLoaded = true;
}

bool CGroupInfo::RemoveMembers(const std::vector<int>& userIds) {
    const auto gone = [&userIds](CGroupUserInfo* member) {
        return std::find(userIds.begin(), userIds.end(), member->m_nUserId) != userIds.end();
    };
    // Unlike remove_if, the partition keeps the removed pointers intact behind first, where they
    // can still be released, and leaves the others in their order.
    const auto first = std::stable_partition(m_members.begin(), m_members.end(),
                                             [&gone](CGroupUserInfo* member) { return !gone(member); });
    if (first == m_members.end())
        return false;
    for (auto it = first; it != m_members.end(); ++it)
        (*it)->release();
    m_members.erase(first, m_members.end());
    return true;
}

void CGroupInfo::ClearMembers() {
    for (CGroupUserInfo* member : m_members)
        member->release();
    m_members.clear();
    m_bMembersLoaded = false;
}

// False means that a read is in flight and this callback was not kept; JoinMembersRead waits for
// that one. Otherwise the callback gets 0 at once from the cache, the reply's result later, or -1
// at once when no request could be queued. With force the cache is passed over.
bool CGroupInfo::ReadMembers(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData, char mark,
                             bool showWaiting, bool force) {
    if (m_bMembersReading)
        return false;
    m_cMark = mark;
    _vqCallBackParam* param = nullptr;
    if (target && callback) {
        param = new _vqCallBackParam();
        param->Set(target, callback, userData, showWaiting);
    }
    if (!force && LoadMembersFromCache()) {
        if (param)
            param->Fire(0);
        return true;
    }
    CVQHttpClient* client = ApiClient();
    // Errors are shown only for a read with a caller, so the one GetDisplayName starts stays
    // silent although it passes showWaiting.
    auto* read = new MembersRead{param, param && showWaiting};
    const std::string url = "/rest/zone/" + std::to_string(m_nZoneId) + "/all?page=1&page_size=1000";
    if (client &&
        client->Request(url.c_str(), this, httpresponse_selector(CGroupInfo::OnMembersReply), read)) {
        // Both are set after Request has accepted the read, and OnMembersReply clears them, so the
        // reply has to arrive after this call and not within it.
        m_bMembersReading = true;
        m_pMembersRead = read;
        return true;
    }
    // A read that could not be queued leaves no flag behind, so the next caller can ask again.
    NoteMembersReadFailed();
    FireAndDelete(read, -1);
    return true;
}

bool CGroupInfo::JoinMembersRead(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData) {
    // On false nothing is kept and the caller will hear nothing, so it has to start a read of its
    // own.
    if (!m_pMembersRead || !target || !callback)
        return false;
    auto* caller = new _vqCallBackParam();
    caller->Set(target, callback, userData, false);
    m_pMembersRead->joined.push_back(caller);
    return true;
}

void CGroupInfo::OnMembersReply(int status, vqHttpResponse* response, void* userData) {
    // The read counts as over before its callers are told, so a callback may ask again. From here
    // the record belongs to the unique_ptr, no longer to the object.
    m_bMembersReading = false;
    m_pMembersRead = nullptr;
    std::unique_ptr<MembersRead> read(static_cast<MembersRead*>(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, read->showErrors, 0);
    const std::string file = CacheFile(kMembersSuffix);
    bool loaded = false;
    if (reply && !file.empty()) {
        reply->remove("result", true);
        reply->remove("msg", true);
        // Without this stamp LoadMembersFromCache would refuse the file.
        reply->findNode("Version", true)->setInt(m_nVersion);
        vq_make_parent_dirs(file.c_str());
        if (reply->saveToFile(file.c_str())) {
            // Clearing waits for a successful save, so a failed one keeps the members already in
            // memory. Without it the load would return at once with the old list.
            ClearMembers();
            loaded = LoadMembersFromCache();
        }
    }
    if (loaded)
        m_nMembersRetryDelay = 0;
    else
        NoteMembersReadFailed();
    read->Fire(loaded ? 0 : -1);
    if (reply && loaded)
        CGlobalEvent::Fire(vqEvents::kMembersChanged, reinterpret_cast<void*>(static_cast<intptr_t>(m_nZoneId)),
                           nullptr);
}

void CGroupInfo::NoteMembersReadFailed() {
    constexpr int64_t kFirstDelay = 60;
    constexpr int64_t kLongestDelay = 600;
    // The delay doubles with each failure in a row up to the limit: 60, 120, 240, 480, then 600. A
    // successful reply sets it back to 0.
    m_nMembersRetryDelay =
        m_nMembersRetryDelay == 0 ? kFirstDelay : std::min(m_nMembersRetryDelay * 2, kLongestDelay);
    m_nMembersRetryAt = Now() + m_nMembersRetryDelay;
}

CGroupUserInfo* CGroupInfo::FindMember(int userId) const {
    for (CGroupUserInfo* member : m_members)
        if (member->m_nUserId == userId)
            return member;
    return nullptr;
}

bool CGroupInfo::IsMyEduRoleMaster() const {
    // Only members already in memory are searched, so the answer is also false before they are
    // loaded.
    const CGroupUserInfo* me = m_pHost && m_pHost->userId ? FindMember(m_pHost->userId()) : nullptr;
    return me && (me->m_nEduRole & kEduHeadTeacher);
}

bool CGroupInfo::CollectMembersByRoleMask(int, std::vector<CGroupUserInfo*>* out) {
    if (!LoadMembersFromCache())
        return false;
    for (CGroupUserInfo* member : m_members)
        if (member->m_nEduRole & (1 | 2 | 4))
            out->push_back(member);
    return true;
}

int CGroupInfo::CountMembersOfRole1() {
    // A result of 0 can therefore also mean that the members could not be loaded.
    if (!LoadMembersFromCache())
        return 0;
    return static_cast<int>(std::count_if(m_members.begin(), m_members.end(),
                                          [](CGroupUserInfo* member) { return member->m_nEduRole & 1; }));
}

// Falls back in steps from the zone name to member names to the id. With seven members the result
// is the first five joined by commas and followed by "..."; zone 42 without loadable members gives
// "#(G42)".
std::string CGroupInfo::GetDisplayName() {
    constexpr size_t kNamedMembers = 5;
    if (!m_strZoneName.empty() && (m_strZoneName[0] == ' ' || m_strZoneName[0] == '\t')) {
        const size_t first = m_strZoneName.find_first_not_of(" \t");
        const size_t last = m_strZoneName.find_last_not_of(" \t");
        // The trimmed name is stored back; one made of blanks alone becomes empty and falls
        // through to the members.
        m_strZoneName =
            first == std::string::npos ? std::string() : m_strZoneName.substr(first, last - first + 1);
    }
    if (!m_strZoneName.empty()) {
        m_strDisplayName = m_strZoneName;
        return m_strDisplayName;
    }
    m_strDisplayName.clear();
    if (LoadMembersFromCache()) {
        for (size_t i = 0; i < m_members.size() && i < kNamedMembers; ++i) {
            if (i)
                m_strDisplayName += ',';
            m_strDisplayName += m_members[i]->GetDisplayName();
        }
        if (m_members.size() > kNamedMembers)
            m_strDisplayName += "...";
        return m_strDisplayName;
    }
    m_strDisplayName = "#(G" + std::to_string(m_nZoneId) + ")";
    // Asks for the members so that a later call can name them. Each failure moves
    // m_nMembersRetryAt on, which keeps frequent calls from repeating the request every time.
    if (Now() >= m_nMembersRetryAt)
        ReadMembers(nullptr, nullptr, 0, 1, true, false);
    return m_strDisplayName;
}

// False has two meanings here: with a read in flight the callback is not called, while a read that
// cannot be queued has already told it -1.
bool CGroupInfo::ReadMuted(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData, bool showWaiting,
                           int) {
    if (m_bMutedReading)
        return false;
    auto* read = new MembersRead{nullptr, showWaiting};
    if (target && callback) {
        read->param = new _vqCallBackParam();
        read->param->Set(target, callback, userData, showWaiting);
    }
    CVQHttpClient* client = ApiClient();
    vqHttpParams form;
    form.add("zone_id", std::to_string(static_cast<unsigned>(m_nZoneId)).c_str());
    if (client && client->PostForm("/rest/muzzled/getmuzzled.ashx", this,
                                   httpresponse_selector(CGroupInfo::OnMutedReply), read, true, &form)) {
        m_bMutedReading = true;
        m_pMutedRead = read;
        return true;
    }
    FireAndDelete(read, -1);
    return false;
}

void CGroupInfo::OnMutedReply(int status, vqHttpResponse* response, void* userData) {
    m_bMutedReading = false;
    m_pMutedRead = nullptr;
    auto* read = static_cast<MembersRead*>(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, read->showErrors, 0);
    const std::string file = CacheFile(kMutedSuffix);
    bool built = false;
    if (reply) {
        reply->remove("result", true);
        reply->remove("msg", true);
        reply->setInt64("updatetime", Now());
        m_bMutedFetched = true;
        if (!file.empty()) {
            vq_make_parent_dirs(file.c_str());
            reply->saveToFile(file.c_str());
        }
        built = BuildMutedList();
    }
    // Callers get 0 only when the members could be loaded too, while kMutedChanged goes out for
    // any accepted reply.
    FireAndDelete(read, built ? 0 : -1);
    if (reply)
        CGlobalEvent::Fire(vqEvents::kMutedChanged, reinterpret_cast<void*>(static_cast<intptr_t>(m_nZoneId)),
                           nullptr);
}

bool CGroupInfo::BuildMutedList() {
    // Cleared before the members are tried, so a failure leaves an empty list and not an outdated
    // one.
    ClearMutedList();
    if (!LoadMembersFromCache())
        return false;
    const int64_t now = Now();
    std::vector<vqWeChatBannaUseInfo*> muted;
    for (CGroupUserInfo* member : m_members) {
        // The server's time is a 32-bit number: its low half, sign included, is what counts.
        const int64_t until = static_cast<int32_t>(static_cast<uint32_t>(member->m_nBlockTime));
        // 0 means not muted and -1 muted without an end; other times count only while they lie
        // after now. A block time of 4294967295 has become -1 by the cast above.
        if (until == 0 || (until != -1 && until <= now))
            continue;
        auto* record = new vqWeChatBannaUseInfo();
        record->m_nUserId = member->m_nUserId;
        record->m_nBlockTime = until;
        record->m_strUserName = member->m_strUserName;
        record->m_strInitials = GetPinyinInitialsUtf8(member->m_strUserName, 'A');
        muted.push_back(record);
    }
    // Lower-case letters sort as upper case; a name without initials never moves before the others.
    auto firstInitial = [](const vqWeChatBannaUseInfo* record) {
        // 256 lies above every unsigned char, so names without initials come last; the stable sort
        // keeps members with the same first initial in list order.
        return record->m_strInitials.empty()
                   ? 256
                   : std::toupper(static_cast<unsigned char>(record->m_strInitials[0]));
    };
    std::stable_sort(muted.begin(), muted.end(),
                     [&](const vqWeChatBannaUseInfo* a, const vqWeChatBannaUseInfo* b) {
                         return firstInitial(a) < firstInitial(b);
                     });
    m_muted = std::move(muted);
    return true;
}

void CGroupInfo::ClearMutedList() {
    for (vqWeChatBannaUseInfo* record : m_muted)
        record->release();
    m_muted.clear();
}
