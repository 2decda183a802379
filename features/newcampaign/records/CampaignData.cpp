/*
 * Turns one campaign object of the service into a record and back into what the screens show:
 * works, texts and share links. A record is filled from JSON, from defaults for a new campaign, or
 * from another record. Reading JSON runs in two stages, because "active_content" is itself a JSON
 * string that can only be parsed once the outer fields are in. Works are cached by id and belong
 * to the campaign, so a screen keeps seeing the same object when a later reply refreshes it.
 */
#include "features/newcampaign/records/CampaignData.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

#include <unordered_set>

namespace {

// The first of county, city and province that is not 0, or 0 (the nation); -1 drops the element.
int AreaOfLimit(vqJson& element) {
    for (const char* key : {"county_id", "city_id", "province_id"}) {
        // A missing key reads as -1 and ends the search at once, so a level without a limit has to
        // be sent as 0. County 0 and city 37 give 37, but city 37 without any "county_id" gives
        // -1.
        const int id = element.getInt(key, -1);
        if (id != 0)
            return id < 0 ? -1 : id;
    }
    return 0;
}

// The first occurrence of every id stays, in order.
void RemoveDuplicates(std::vector<int>* ids) {
    // The set only answers whether an id was met before, while the vector keeps the order: 5, 3, 5
    // becomes 5, 3.
    std::unordered_set<int> seen;
    std::vector<int> kept;
    for (int id : *ids) {
        if (seen.insert(id).second)
            kept.push_back(id);
    }
    ids->swap(kept);
}

// A time the service sends as its local clock reading.
int64_t LocalTimeOf(vqJson& object, const char* key) {
    return vq_sub_local_offset(object.getInt64(key, 0));
}

// Only the text so far decides about the separator, so callers can append in a loop without
// treating the first part differently.
void AppendWithSeparator(std::string* text, const char* separator, const std::string& part) {
    if (!text->empty())
        *text += separator;
    *text += part;
}

}  // namespace

// Gives back the reference GetWork took for each cached work. A caller that needs a work beyond
// the campaign's life must retain it.
CampaignData::~CampaignData() {
    for (auto& [id, work] : m_works)
        work->release();
}

CampaignData* CampaignData::create(const vqJson& object) {
    auto* record = new CampaignData();
    // The result can be ignored, since InitWithJson returns true on every path.
    record->InitWithJson(object);
    record->autorelease();
    return record;
}

bool CampaignData::InitWithJson(const vqJson& source) {
    auto& object = const_cast<vqJson&>(source);
    client_ver = object.getInt("client_ver", 0);
    active_id = object.getInt("active_id", 0);
    create_user = object.getInt("create_user", 0);
    cnt_join = object.getInt("cnt_join", 0);
    cnt_works = object.getInt("cnt_works", 0);
    is_join = object.getInt("is_join", 0) != 0;
    result = object.getString("result", "");
    active_name = object.getString("active_name", "");
    active_content = object.getString("active_content", "");
    join_role = object.getInt("join_role", kJoinStudents);
    teacherjoin_role = object.getInt("teacherjoin_role", 0);
    active_works_type = object.getInt("active_works_type", 7);
    // A missing "limit_works" counts as 0 and therefore as unlimited.
    worksUnlimited = object.getInt("limit_works", 0) == 0;
    dayLimit = object.getInt("isdaylimit", 0) > 0;
    grade_code = object.getInt("grade_code", 0);
    is_open = object.getInt("is_open", 0);
    publish_user = object.getString("publish_user", "");
    groupMode = object.getInt("group_mode", 0) >= 100;
    // Bits outside the mask are dropped here, so 0x301 is stored as 0x300, which is kPowerSchool
    // and kPowerClass together.
    award_role = object.getInt("award_role", 0) & kAwardRoleMask;
    begin_time = LocalTimeOf(object, "begin_time");
    end_time = LocalTimeOf(object, "end_time");
    ReadLimits(object);
    attachment = object.getString("attachment", "");
    Isinstructor = object.getInt("Isinstructor", 0) != 0;
    // Has to follow the reading of active_content, which it parses.
    ReadContent();
    return true;
}

void CampaignData::ReadLimits(vqJson& object) {
    // Emptied before the early return below, so a reply without "limit_area" leaves no areas from
    // an earlier one.
    limit_zone.clear();
    limit_area.clear();
    object.getIntVector("limit_zone", &limit_zone);
    RemoveDuplicates(&limit_zone);
    const std::vector<vqJsonNode*>* areas = object.getArray("limit_area");
    if (!areas)
        return;
    for (const vqJsonNode* element : *areas) {
        vqJson* area = element ? element->getObject() : nullptr;
        if (!area)
            continue;
        const int id = AreaOfLimit(*area);
        // 0 is kept because it stands for the whole nation; only negative ids are dropped.
        if (id >= 0)
            limit_area.push_back(id);
    }
}

void CampaignData::ReadContent() {
    vqJson content;
    if (active_content.empty() || !content.parse(active_content.c_str()))
        return;
    needKnowledgePoints = content.getInt("need_kp", 0) != 0;
    summary = content.getString("summary", "");
    // Without a "poster" or "publich_asc" object the fields of that group keep their values,
    // whereas the plain fields of parsed content fall back to 0 or empty.
    if (vqJson* poster = content.getObject("poster", false)) {
        posterImage = poster->getString("image", "");
        posterWidth = static_cast<float>(poster->getInt("w", 0));
        posterHeight = static_cast<float>(poster->getInt("h", 0));
    }
    if (vqJson* scope = content.getObject("publich_asc", false)) {
        publishScope.area_id = scope->getInt("area_id", 0);
        publishScope.school_id = scope->getInt("school_id", 0);
        publishScope.class_id = scope->getInt("class_id", 0);
    }
    school_zone = content.getInt("school_zone", 0);
}

// Limits, name, content, poster, attachment, creator and counters are not touched, so the outcome
// is a blank campaign only on a newly made record.
void CampaignData::SetDefaults() {
    active_id = 0;
    client_ver = vqApp::GetClientVersion();
    grade_code = 0;
    join_role = kJoinStudents;
    active_works_type = 2;
    is_open = 0;
    teacherjoin_role = 0;
    award_role = 0;
    worksUnlimited = dayLimit = groupMode = needKnowledgePoints = Isinstructor = false;
    begin_time = end_time = 0;
    vqJson* settings = vqApp::GetShareSettings();
    publish_user = settings ? settings->getChildString("setting", "publisher", "") : "";
    // The user's name stands in when the settings are absent or hold no publisher; with nobody
    // signed in the publisher stays empty.
    if (publish_user.empty()) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        publish_user = user ? user->m_strUserName : "";
    }
    publishScope.SetDefault();
}

// The raw active_content and the fields parsed from it are copied side by side without parsing
// again. A new editable field has to be added here by hand.
void CampaignData::CopyFrom(const CampaignData& other) {
    if (&other == this)
        return;
    client_ver = other.client_ver;
    publishScope = other.publishScope;
    school_zone = other.school_zone;
    active_name = other.active_name;
    active_content = other.active_content;
    posterImage = other.posterImage;
    summary = other.summary;
    limit_area = other.limit_area;
    limit_zone = other.limit_zone;
    grade_code = other.grade_code;
    join_role = other.join_role;
    active_works_type = other.active_works_type;
    is_open = other.is_open;
    teacherjoin_role = other.teacherjoin_role;
    publish_user = other.publish_user;
    worksUnlimited = other.worksUnlimited;
    dayLimit = other.dayLimit;
    groupMode = other.groupMode;
    needKnowledgePoints = other.needKnowledgePoints;
    Isinstructor = other.Isinstructor;
    attachment = other.attachment;
    begin_time = other.begin_time;
    end_time = other.end_time;
    award_role = other.award_role;
    active_id = other.active_id;
    create_user = other.create_user;
}

vqWorkData* CampaignData::GetWork(const vqJson& workObject) {
    const int id = const_cast<vqJson&>(workObject).getInt("ua_id", 0);
    auto cached = m_works.find(id);
    if (cached != m_works.end()) {
        // A later reply carries the flowers, pin and award others gave meanwhile.
        cached->second->initWithJson(workObject);
        // create receives the campaign but initWithJson does not, so a refreshed work needs its
        // rights worked out against the campaign in a separate step.
        cached->second->UpdateRights(this);
        cached->second->campaignId = active_id;
        return cached->second;
    }
    vqWorkData* work = vqWorkData::create(workObject, this);
    if (!work)
        return nullptr;
    work->campaignId = active_id;
    // The cache's own reference, which keeps the work alive until the destructor releases it.
    work->retain();
    m_works[id] = work;
    return work;
}

bool CampaignData::Share() const {
    // The cast writes the id as unsigned, so -1 would appear in both links as 4294967295.
    const std::string id = std::to_string(static_cast<unsigned>(active_id));
    const std::string link =
        "http://" + vqApp::GetShareServerHost() + "/ShareActivity.aspx?newstype=huodong&worksid=0&id=" + id;
    const std::string programLink = "vqshell://huodong?id=" + id + "&worksid=0";
    return GetCommentServices().OpenShareSheetWithLinks(kAppId, 0, vqCommentServices::kShareWebPage, link,
                                                        GetMsgString("@Share_Title_huodong"), active_name,
                                                        posterImage, programLink);
}

// Tests each role bit in a fixed order: join_role 5 is 1 + 4 and gives student, separator, parent.
// Without any of the three bits the text is empty.
std::string CampaignData::GetJoinRoleText() const {
    const char* separator = GetRscString("@btntxt_common_caesura");
    std::string text;
    if (join_role & kJoinStudents)
        text += GetRscString("@labeltxt_common_student");
    if (join_role & kJoinTeachers)
        AppendWithSeparator(&text, separator, GetRscString("@labeltxt_common_teacher"));
    if (join_role & kJoinParents)
        AppendWithSeparator(&text, separator, GetRscString("@labeltxt_common_parent"));
    return text;
}

std::string CampaignData::GetScopeText() const {
    std::string text;
    // Zones take precedence: once there is one, the areas are not listed at all.
    if (limit_zone.empty()) {
        for (int id : limit_area) {
            // An area the session data does not know is left out of the text.
            if (CAreaInfo* area = GetSessionDataServices().GetArea(id))
                AppendWithSeparator(&text, ", ", area->m_strName);
        }
    } else {
        for (int id : limit_zone)
            AppendWithSeparator(&text, ", ", GetNameServices().GetDisplayName(id, true, true, nullptr));
    }
    // The roles come last, after whichever places were listed, and stand alone when there were
    // none.
    AppendWithSeparator(&text, ", ", GetJoinRoleText());
    return text;
}
