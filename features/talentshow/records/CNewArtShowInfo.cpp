/*
 * Turns one entry of a work list into a record, decides whether the user may manage the work, and
 * opens the list or person page that a tap on the author line asks for. ParseJson copies the plain
 * numbers first and then parses talent_content, which is itself JSON text inside the entry. A
 * false result can leave the record partly filled, so it has to be dropped. View nodes and pending
 * requests report back to the record, so the destructor and DetachView cut those ties before the
 * record goes.
 */
#include "features/talentshow/records/CNewArtShowInfo.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "features/talentshow/home/vqNewArtShowScene.h"
#include "features/talentshow/records/CNewArtShowLimit.h"
#include "features/talentshow/records/vqArtShowTypes.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCUserInfo.h"

using namespace cocos2d;

namespace {

constexpr int kChildRelation = 201;
constexpr int kManagingEduRole = 16;
constexpr int kNoManagingEduRole = 4096;
// Either bit is enough, as the mask is tested for non-zero: roles 2, 4 and 6 pass, 1 and 8 do not.
constexpr int kManagingRoleBits = 0x6;
constexpr float kLeastPictureSide = 10;
constexpr float kLeastRecordingSeconds = 4;
constexpr const char* kSpecialNames[] = {"special_school_id", "special_class_id", "special_user_id"};

// The value is read as 64 bits and narrowed by the cast, not range-checked: 4294967298 ends up as
// 2.
int Int32Of(vqJson& json, const char* key) {
    return static_cast<int>(json.getInt64(key, 0));
}

}  // namespace

CNewArtShowInfo::CNewArtShowInfo() = default;

int CNewArtShowInfo::LoginUid() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

int CNewArtShowInfo::LoginUserType() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return 0;
    return user->m_nUserType != 0 ? user->m_nUserType : user->m_nUserRole;
}

CNewArtShowInfo* CNewArtShowInfo::create() {
    auto* info = new CNewArtShowInfo();
    info->autorelease();
    return info;
}

CNewArtShowInfo::~CNewArtShowInfo() {
    // Requests go first, so that no reply can reach a record that is already being taken apart.
    GetApiServerServices().CancelRequestsOf(this);
    DetachView();
    // DetachView does not touch the comment bar, so even after RemovePieces the bar is still
    // retained and gets its release here, last, once the calls that use it are done.
    if (commentBar) {
        commentBar->event.SetHandler(nullptr, nullptr, nullptr);
        GetCommentServices().DetachCommentBlock(commentBar);
        commentBar->removeFromParent();
        commentBar->release();
    }
}

void CNewArtShowInfo::DetachView() {
    // A name that arrives later rebuilds the author line, which then reports to its handler.
    if (userLine) {
        userLine->event.SetHandler(nullptr, nullptr, nullptr);
        userLine->release();
        userLine = nullptr;
    }
    // The list may keep the cell after this release, so both buttons lose their handler first. The
    // pointers are nulled, which makes a second run, such as the destructor's after RemovePieces,
    // do nothing.
    if (cell) {
        for (const char* name : {"Button_37", "Button_31"}) {
            if (CLCBase* button = cell->FindByName(name))
                button->event.SetHandler(nullptr, nullptr, nullptr);
        }
        cell->release();
        cell = nullptr;
    }
}

bool CNewArtShowInfo::ParseJson(vqJson& work) {
    talent_id = Int32Of(work, "talent_id");
    user_id = Int32Of(work, "user_id");
    proxy_user_id = Int32Of(work, "proxy_user_id");
    class_id = Int32Of(work, "class_id");
    school_id = Int32Of(work, "school_id");
    type = static_cast<int>(work.getInt64("type", vqArtShowTypes::kPhoto));
    const int64_t at = work.getInt64("in_time", 0);
    // Zero stands for no time and is kept as it is; sent through the conversion it could turn into
    // a time that looks real.
    in_time = at == 0 ? 0 : vq_sub_local_offset(at);
    cnt_comment = Int32Of(work, "cnt_comment");
    star = Int32Of(work, "star");
    cnt_star = Int32Of(work, "cnt_star");
    is_award = Int32Of(work, "is_award");
    if (talent_id == 0 || user_id == 0 || !IsValidArtShowType(type))
        return false;
    if (!ReadContent(work.getString("talent_content", "")))
        return false;
    // Needs user_id and class_id from above. The answer is stored, so a role that changes later
    // does not alter it.
    mayManage = ComputeMayManage();
    return true;
}

bool CNewArtShowInfo::ReadContent(const char* text) {
    auto content = std::make_unique<vqJson>();
    if (!content->parse(text))
        return false;
    name = content->getString("name", "");
    rsc = content->getString("rsc", "");
    image = content->getString("image", "");
    voice = content->getString("voice", "");
    note = content->getString("note", "");
    w = content->getInt("w", 0);
    h = content->getInt("h", 0);
    // "d" is in milliseconds: 4500 becomes 4.5 seconds.
    duration = static_cast<float>(static_cast<double>(content->getInt64("d", 0)) / 1000.0);
    bg.reset();
    // The object found is part of content, while bg deletes what it holds, so bg takes a clone of
    // its own.
    if (vqJson* music = content->getObject("bg", false))
        bg.reset(music->clone());
    content_type = content->getInt("type", kSingleMedium);
    // The checks on name, address, size and length apply to a single medium. A work of another
    // kind is accepted even when its picture list is missing or empty.
    if (content_type != kSingleMedium) {
        ReadPictures(*content, "imagelist");
    } else {
        if (name.empty() || rsc.empty())
            return false;
        // Both limits are tested differently: a side of exactly 10 is refused and 11 passes, while
        // a recording of exactly 4 seconds passes and 3.9 is refused.
        if (IsPictureType() ? (w <= kLeastPictureSide || h <= kLeastPictureSide)
                            : duration < kLeastRecordingSeconds)
            return false;
        ReadPictures(*content, "attachment");
    }
    // Moved in only on success, so a refused text leaves the former talent_content in place.
    talent_content = std::move(content);
    return true;
}

// Pictures are appended to what attachments already holds, so a record should be parsed once.
void CNewArtShowInfo::ReadPictures(vqJson& content, const char* member) {
    std::vector<vqJsonNode*>* pictures = content.getArray(member);
    if (!pictures)
        return;
    for (vqJsonNode* node : *pictures) {
        // The limit counts accepted pictures, not entries: of 250 entries with 60 lacking an
        // address, all 190 others are kept.
        if (attachments.size() >= kMaxPictures)
            return;
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        CNewArtShowAttachmentInfo* picture = CNewArtShowAttachmentInfo::create();
        if (picture->ParseJson(*node->value.object))
            attachments.append(picture);
    }
}

bool CNewArtShowInfo::IsPictureType() const {
    return IsArtShowPictureType(type);
}

bool CNewArtShowInfo::IsOwnOrRelated() const {
    // With nobody signed in LoginUid gives 0, which matches no parsed work, because ParseJson
    // refuses a user_id of 0.
    if (user_id == LoginUid())
        return true;
    for (CFriendUserInfo* child : GetSessionDataServices().GetFriendList()) {
        if (child && child->m_nRelMode == kChildRelation && child->m_nUserId == user_id)
            return true;
    }
    return false;
}

// Starts from the general rights; the tests on the work's class can then turn the answer to true
// but never back to false.
bool CNewArtShowInfo::ComputeMayManage() const {
    vqSessionDataServices& data = GetSessionDataServices();
    bool may = IsOwnOrRelated() || data.GetFirstPowerZone(kAppId, false) == 0;
    CGroupInfo* zone = data.FindZone(class_id);
    // The class tests run for an education role of 16 or more, except 4096; with 15 or 4096 the
    // general answer stands.
    if (!zone || zone->m_nEduRole < kManagingEduRole || zone->m_nEduRole == kNoManagingEduRole)
        return may;
    if (zone->LoadMembersFromCache()) {
        for (CGroupUserInfo* member : zone->Members()) {
            // This looks up the author's role in the class, not the signed-in user's. It is
            // skipped when the members are not in the cache.
            if (member && member->m_nUserId == user_id && member->m_nEduRole < kManagingEduRole)
                may = true;
        }
    }
    if ((zone->m_nRole & kManagingRoleBits) != 0)
        may = true;
    return may;
}

// True means the tap is dealt with, which includes a school, class or author id of 0, where
// nothing opens.
bool CNewArtShowInfo::OnUserInfoClicked(int id) {
    switch (id) {
        case CLCUserInfo::kEventFirstTapped:
            return true;
        case CLCUserInfo::kEventZoneTapped:
            return school_id == 0 || OpenLimitedShow(school_id, kSpecialNames[0]);
        case CLCUserInfo::kEventSecondZoneTapped:
            return class_id == 0 || OpenLimitedShow(class_id, kSpecialNames[1]);
        case CLCUserInfo::kEventUserTapped:
            if (user_id == 0)
                return true;
            // A list already limited to this author would only open itself again, so the tap leads
            // to the person page instead.
            if (limit && limit->user_id == user_id) {
                GetPersonInfoServices().OpenPersonInfo(user_id);
                return true;
            }
            return OpenLimitedShow(user_id, kSpecialNames[2]);
        default:
            return false;
    }
}

bool CNewArtShowInfo::OpenLimitedShow(int id, const char* special) {
    // All limits are cleared before one is set. A class limit left from an earlier screen would
    // otherwise be in force beside the new school limit.
    RemoveGlobalParam("special_area_id");
    RemoveGlobalParam("special_item_id");
    for (const char* name : kSpecialNames)
        RemoveGlobalParam(name);
    SetGlobalParam(special, GlobalParamInt(id));
    CCScene* scene = vqNewArtShowScene::scene();
    // The new scene took its copy; the parameters must not steer the next screen that reads them.
    RemoveGlobalParam(special);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}
