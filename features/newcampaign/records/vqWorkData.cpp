/*
 * Builds the record of one submitted work from a reply element and works out what the signed-in
 * user may do with it. The element must be read before UpdateRights runs, because the rights
 * compare the author, class, area and school ids just read. Rights are a bit mask joined from
 * campaign management, authorship and class membership.
 */
#include "features/newcampaign/records/vqWorkData.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/newcampaign/records/CampaignData.h"

namespace {

// Only the highest award scope counts; other bits are dropped.
int HighestAward(int awardType) {
    // Tested from high to low, so 1024 + 512 + 256 = 1792 gives 1024. With none of these set, the
    // class bit or 0 remains.
    for (int scope : {16384, 8192, 4096, 2048, 1024, 512}) {
        if (awardType & scope)
            return scope;
    }
    return awardType & vqWorkData::kAwardClass;
}

// The campaign's managers may delete, and pin in a group-mode campaign.
int ManagingRights(const vqWorkData& work, const CampaignData& campaign) {
    const int pin = campaign.groupMode ? vqWorkData::WorkRightRecommend : 0;
    if (campaign.IsOwnerOrNationalManager())
        return vqWorkData::WorkRightDelete | pin;
    if (!GetSessionDataServices().HasAppPower(CampaignData::kAppId, work.areaId, work.schoolId))
        return 0;
    // Power over the work's own area or school is enough to delete; pinning also needs power in
    // one of the campaign's limits.
    return vqWorkData::WorkRightDelete | (campaign.HasPowerInLimits() ? pin : 0);
}

}  // namespace

vqWorkData* vqWorkData::create(const vqJson& element, CampaignData* campaign) {
    auto* work = new vqWorkData();
    if (!work->initWithJson(element)) {
        // Not autoreleased yet, so the one reference must be dropped by hand.
        work->release();
        return nullptr;
    }
    work->UpdateRights(campaign);
    work->autorelease();
    return work;
}

bool vqWorkData::initWithJson(const vqJson& source) {
    auto& element = const_cast<vqJson&>(source);
    worksId = element.getInt("ua_id", 0);
    submitTime = vq_sub_local_offset(element.getInt64("submit_time", 0));
    areaId = element.getInt("area_id", 0);
    schoolId = element.getInt("school_id", 0);
    classId = element.getInt("class_id", 0);
    authorId = element.getInt("user_id", 0);
    uaContent = element.getString("ua_content", "");
    awardFlower = element.getInt("award_flower", 0);
    isRecommend = element.getBool("is_recommend", false);
    awardLevel = HighestAward(element.getInt("award_type", 0));
    vqJson content;
    // ua_content is JSON text inside the JSON element and needs a parse of its own.
    const bool parsed = !uaContent.empty() && content.parse(uaContent.c_str());
    workName = parsed ? content.getString("name", "") : "";
    workNote = parsed ? content.getString("note", "") : "";
    workMain = parsed ? content.getString("main", "") : "";
    return true;
}

void vqWorkData::UpdateRights(const CampaignData* campaign) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int me = user ? user->m_nUserID : 0;
    vqSessionDataServices& data = GetSessionDataServices();
    // Assigned, not added, so a repeated call drops rights that no longer hold.
    rights = campaign ? ManagingRights(*this, *campaign) : 0;
    const bool author = me != 0 && authorId == me;
    if (author)
        rights |= WorkRightDelete;
    const bool staff = user && user->m_nUserRole != 1 && user->m_nUserRole != 2;
    if ((staff && data.FindZone(classId) != nullptr) || data.IsParentOfMyKind320Zone(classId))
        rights |= WorkRightFlower;
    // Must follow the flower grant, as it takes it back from authors: a staff author with 1 | 4 =
    // 5 ends with 1, delete alone.
    if (author)
        rights &= ~WorkRightFlower;
}

std::string FormatCampaignTime(const std::string& text) {
    return vq_format_post_time(text, vq_now());
}
