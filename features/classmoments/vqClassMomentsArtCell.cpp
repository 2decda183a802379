/*
 * Shows one art-show or campaign work in the class feed and lets the user share or delete it
 * through a comment block. The base class's initWith drives the construction: it calls readItem
 * for the ids, then buildToolbar, which puts the comment block where a post has its toolbar, then
 * buildContent, which fills the template by content type. Afterwards the block reports back
 * through onCommentEvent, which leads to sharing, deleting, scrolling or a new layout. The
 * "seltype" read at the start decides throughout which id, rights, service path and link apply.
 */
#include "features/classmoments/vqClassMomentsArtCell.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kManagingEduRole = 16;
// Edu roles from 16 up count as managing a class, with this single value as the exception.
constexpr int kNoManagingEduRole = 4096;
constexpr int kChildRelation = 201;
constexpr int kConfirmFlags = 3;
constexpr float kGrowthOfFont = 0.3f;
constexpr float kTextFontSize = 45;
// A multiple of the font size, not a count of real lines: at a design scale of 1 the limit is 500
// * 45 = 22500.
constexpr float kMaxTextLines = 500;
constexpr int kVideoTypeCode = 30;
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr const char* kAdminModeParam = "admin_mode";

// 0 while nobody is logged in. readItem refuses a work whose author is 0, so that value never
// matches an author.
int LoginUid() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The argument is the possible child, not the parent: true when the login user's own friend list
// holds that id with the child relation.
bool IsChildOfUser(int userId) {
    for (CFriendUserInfo* child : GetSessionDataServices().GetFriendList()) {
        if (child && child->m_nRelMode == kChildRelation && child->m_nUserId == userId)
            return true;
    }
    return false;
}

// A member that is JSON text, as an object; text that does not parse is an empty object.
void ParseMember(vqJson* entry, const char* member, vqJson* out) {
    if (!entry || !out->parse(entry->getString(member, "")))
        out->clear(true);
}

void Box(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

// initWith reaches the overrides of this class, which a call from the base constructor could not
// do; so building is a separate step after construction. The returned cell is autoreleased: a
// caller that keeps it must retain it or add it to a parent.
vqClassMomentsArtCell* vqClassMomentsArtCell::create(const vqClassMomentsCellArgs& args) {
    auto* cell = new vqClassMomentsArtCell();
    if (!cell->initWith(args)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

vqClassMomentsArtCell::~vqClassMomentsArtCell() {
    // The handler goes first, because the block may live on while something else holds it, and an
    // event sent then would reach a destroyed cell. The release matches the retain in
    // buildToolbar.
    if (m_pBlock) {
        m_pBlock->event.SetHandler(nullptr, nullptr, nullptr);
        GetCommentServices().DetachCommentBlock(m_pBlock);
        m_pBlock->release();
    }
}

bool vqClassMomentsArtCell::readItem() {
    // The base fills the row, author and class ids first; the fallback for the class below relies
    // on that.
    if (!vqClassMomentsCell::readItem())
        return false;
    m_nSelType = m_item->getInt("seltype", 0);
    m_nWork = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "ua_id"));
    m_nCampaign = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "CampaignID"));
    m_nTalent = static_cast<int>(vqClassFeed::IdOf(m_item.get(), "talent_id"));
    // A work may come without a class. The class the feed shows then stands in, since
    // ComputeMayDelete looks up the zone by this id.
    if (m_nClassId == 0 && m_pFeed)
        m_nClassId = m_pFeed->GetShownClass();
    return true;
}

// Goes from the widest right to the narrowest. The author and a holder of the app power in an area
// view may delete either kind of work; a campaign work stops there. An art-show work may also be
// deleted by the author's parent, or by a manager of the class, who needs either a role bit of the
// mask or an author who is a member below the managing roles.
bool vqClassMomentsArtCell::ComputeMayDelete() {
    const int app = IsArtShow() ? kArtShowApp : kCampaignApp;
    vqSessionDataServices& data = GetSessionDataServices();
    if (m_nAuthorId == LoginUid() || (m_pFeed && m_pFeed->GetAreaSelection() > 0 && data.HoldsAppPower(app)))
        return true;
    if (!IsArtShow())
        return false;
    if (IsChildOfUser(m_nAuthorId))
        return true;
    CGroupInfo* zone = data.FindZone(m_nClassId);
    if (!zone || zone->m_nEduRole < kManagingEduRole || zone->m_nEduRole == kNoManagingEduRole || !m_bManage)
        return false;
    // Either of two role bits is enough: role 5 holds bit 4 and passes, role 1 does not.
    if ((zone->m_nRole & 0x6) != 0)
        return true;
    // Without a cached member list the author's role is unknown, and the answer is no.
    if (!zone->LoadMembersFromCache())
        return false;
    for (CGroupUserInfo* member : zone->Members()) {
        if (member && member->m_nUserId == m_nAuthorId && member->m_nEduRole < kManagingEduRole)
            return true;
    }
    return false;
}

// Takes the rights before it fills the settings, because the mask and managesComments both depend
// on them. The block gets them once, here; a later change of rights does not reach it.
void vqClassMomentsArtCell::buildToolbar() {
    m_bMayManage = ComputeMayDelete();
    // Being set is what counts; the parameter's value is not looked at.
    const bool adminMode = GetGlobalParam(kAdminModeParam) != nullptr;
    // Admin mode goes before the user's own rights: an author in admin mode still gets kAdminMask.
    m_nMask = adminMode ? kAdminMask : (m_bMayManage ? kManagerMask : kPlainMask);
    vqCommentBlockSettings settings;
    settings.appId = IsArtShow() ? kArtShowApp : kCampaignApp;
    // The block knows a work by the talent id in an art show and by "ua_id" in a campaign; these
    // are the ids that deleteWork sends as well.
    settings.contentId = std::to_string(IsArtShow() ? m_nTalent : m_nWork);
    settings.featureMask = m_nMask;
    settings.layoutType = 1;
    settings.width = m_pToolbar->getContentSize().width;
    settings.authorId = m_nAuthorId;
    settings.commentAllowed = !adminMode;
    settings.managesComments = m_bMayManage;
    settings.ownExtraButton = false;
    settings.deleteOwnAllowed = true;
    settings.pageSize = kCommentPage;
    // The comments line up with the toolbar's time, whose place the block takes.
    if (CLCBase* time = m_pToolbar->FindByName("Label_tame"))
        settings.leftMargin = std::floor(time->getPositionX());
    settings.rightMargin = std::floor(settings.width / 30);
    if (CListView* list = ScrollingList())
        settings.visibleHeight = list->getViewSize().height;
    settings.showLikedUsers = true;
    settings.publishTime = GetItem()->getString("publish_time", "");
    // The app's comment configuration may be absent; the actions then keep the default of the
    // settings.
    vqJson* config = GetSessionDataServices().GetCommentConfig(settings.appId);
    if (std::vector<vqJsonNode*>* actions = config ? config->getArray("method") : nullptr)
        settings.actions = *actions;
    m_pBlock = GetCommentServices().CreateCommentBlock(settings, nullptr, this,
                                                       event_selector(vqClassMomentsArtCell::onCommentEvent));
    // A cell without a block is still a valid cell, so m_pBlock may be null from here on.
    if (!m_pBlock)
        return;
    // This reference is the cell's own, apart from the one addChild takes. Order 21 is the place
    // of a post's likes panel, which initWith does not build here because HasFeedback is false.
    m_pBlock->retain();
    m_pBlock->SetLayoutOrder(21, 0, 0);
    addChild(m_pBlock);
}

// The header comes first in each case: it removes or resizes labels and stacks the panel, and the
// control added next grows that finished panel. Pictures come last. A type not listed, such as 4,
// leaves the template as it came.
void vqClassMomentsArtCell::buildContent(int type) {
    switch (type) {
        case 1:
            buildWorkHeader(type);
            break;
        case 2:
            buildWorkHeader(type);
            buildPicturesIfAny();
            break;
        case 3:
            buildWorkHeader(type);
            addContentControl(CLCVoice::create(), "voice");
            buildPicturesIfAny();
            break;
        case 5:
            buildWorkHeader(type);
            buildLinkCard();
            break;
        case 6: {
            buildWorkHeader(type);
            vqJson video;
            ParseMember(ContentEntry(), "video", &video);
            buildVideoFrom(&video);
            buildPicturesIfAny();
            break;
        }
        case 7: {
            buildWorkHeader(type);
            CLCEdit* text = CLCEdit::create();
            if (text) {
                text->fontSize = kTextFontSize * designScale;
                text->editable = false;
                // The text takes at least one line, even when it is empty, and grows up to the
                // line limit. A null control is passed on below, where addContentControl drops it.
                text->minHeight = text->fontSize;
                text->maxHeight = kMaxTextLines * text->fontSize;
            }
            addContentControl(text, "edit");
            buildPicturesIfAny();
            break;
        }
        case 8:
            buildWorkHeader(type);
            addContentControl(CLCDocList::create(), "doclist");
            buildPicturesIfAny();
            break;
        case 9:
            buildWorkHeader(type);
            addVoiceImage();
            buildPicturesIfAny();
            break;
        default:
            break;
    }
}

// Spreads the work's texts over three labels. "Label_1nevin" takes the title from "text";
// "Label_nevin" takes "text" in an art show and "note" in a campaign; "Label_116" repeats a
// campaign's "text" as a link and is hidden in an art show. A campaign work of type 1 keeps
// whatever "Label_nevin" already holds.
void vqClassMomentsArtCell::buildWorkHeader(int type) {
    buildAuthor(type);
    if (CLCBase* tag = m_pContent->FindByName("Panel_tag"))
        tag->setVisible(false);
    vqJson* entry = ContentEntry();
    const std::string text = entry ? entry->getString("text", "") : "";
    // Leaves some air below a text but never goes under the template's height: with a least height
    // of 60, a text 150 high and font size 45, the label becomes 150 + 0.3 * 45 = 163.5 high.
    const auto grow = [](CLCText* label, float least) {
        label->setContentSize(
            CCSize(label->getContentSize().width,
                   std::max(least, label->getContentSize().height) + kGrowthOfFont * label->fontSize));
    };
    if (auto* title = FindChildAs<CLCText>(m_pContent, "Label_1nevin")) {
        if (text.empty()) {
            title->removeFromParent();
        } else {
            // Measured before SetText, which can change the label's size; a short title then keeps
            // the template's height.
            const CCSize least = title->getContentSize();
            title->SetText(text.c_str());
            if (title->getContentSize().height < least.height)
                title->setContentSize(least);
            if (!IsArtShow())
                m_pContent->AddTouchNode(title, this, touchnode_selector(vqClassMomentsArtCell::onTextTouch),
                                         false);
        }
    }
    if (auto* label = FindChildAs<CLCText>(m_pContent, "Label_nevin")) {
        const float least = label->getContentSize().height;
        if (IsArtShow() || type != 1) {
            const std::string shown = IsArtShow() ? text : (entry ? entry->getString("note", "") : "");
            if (shown.empty()) {
                label->removeFromParent();
                // Taking the label off its parent may have destroyed it, so the pointer is cleared
                // to keep grow away from it.
                label = nullptr;
            } else {
                label->SetText(shown.c_str());
            }
        }
        if (label)
            grow(label, least);
    }
    if (auto* campaign = FindChildAs<CLCText>(m_pContent, "Label_116")) {
        if (IsArtShow()) {
            campaign->setVisible(false);
        } else {
            const float least = campaign->getContentSize().height;
            campaign->SetText(text.c_str());
            grow(campaign, least);
            m_pContent->AddTouchNode(campaign, this, touchnode_selector(vqClassMomentsArtCell::onTextTouch),
                                     false);
        }
    }
    // Has to run last, when each label has its final height or is gone.
    stackContentPanel();
}

void vqClassMomentsArtCell::onTextTouch(CCNode*, int phase) {
    if (phase == 2)
        openCampaign();
}

void vqClassMomentsArtCell::openCampaign() {
    const std::string link = "vqshell://huodong?id=" + vq_url_encode_component(std::to_string(m_nCampaign));
    // A link made of feed data opens screens of the platform only.
    GetShellServices().RunURIFrom(link.c_str(), vqUriOrigin::Message);
}

// Leaves m_pictures alone when the entry has no "images", so that a picture set by addVoiceImage
// still reaches the grid. Passing false means that no tile stands in for the remaining pictures.
void vqClassMomentsArtCell::buildPicturesIfAny() {
    vqJson* entry = ContentEntry();
    const std::string images = entry ? entry->getString("images", "") : "";
    if (!images.empty())
        m_pictures = vqClassFeed::ParsePictures(images);
    buildPictureGrid(false);
}

// Reads the member as JSON and puts the control made from it into the connect panel. A null
// control, a template without that panel or content the control refuses leaves the cell without
// it, but does not fail the cell.
void vqClassMomentsArtCell::addContentControl(CLCBase* control, const char* member) {
    CLCBase* holder = m_pContent->FindByName("Panel_connect");
    if (!control || !holder)
        return;
    vqJson content;
    ParseMember(ContentEntry(), member, &content);
    // Both are set before InitFromJson, so that the content is already marked as coming from
    // outside when it is read.
    control->lazyBuild = false;
    control->contentOrigin = vqContentOrigin::Outside;
    if (!control->InitFromJson(&content, holder->getContentSize().width))
        return;
    control->setPosition(CCPointZero);
    control->tagText.clear();
    control->lrBorderGap = 0;
    // Must come before placeInConnectPanel, which takes over the control's finished height.
    control->Build();
    placeInConnectPanel(holder, control);
}

// Uses the control in two ways. With a voice it is shown like any other content; without one it
// serves only to read the picture's path and size and is never added to the cell.
void vqClassMomentsArtCell::addVoiceImage() {
    CLCBase* holder = m_pContent->FindByName("Panel_connect");
    CLCVoiceImage* control = holder ? CLCVoiceImage::create() : nullptr;
    if (!control)
        return;
    vqJson content;
    ParseMember(ContentEntry(), "voiceimage", &content);
    control->lazyBuild = false;
    control->contentOrigin = vqContentOrigin::Outside;
    if (!control->InitFromJson(&content, holder->getContentSize().width))
        return;
    if (!control->voicePath.empty()) {
        control->setPosition(CCPointZero);
        control->tagText.clear();
        control->lrBorderGap = 0;
        control->Build();
        placeInConnectPanel(holder, control);
        return;
    }
    // Without a voice the picture alone is the work: it shows as the grid's one tile.
    m_pictures.Clear();
    m_pictures.Add(control->imagePath, control->imageWidth, control->imageHeight);
    // The panel stays empty in this case, so it is hidden and the content laid out again, but only
    // for a picture with both measures. The grid itself is built by the buildPicturesIfAny call
    // that follows in buildContent.
    if (control->imageWidth != 0 && control->imageHeight != 0) {
        holder->setVisible(false);
        m_pContent->LayoutChildren(false);
    }
}

// The result tells whether the event was handled; an unknown id gives false.
bool vqClassMomentsArtCell::onCommentEvent(int id, void* value, void*, void*) {
    switch (id) {
        case vqCommentServices::kEventShare:
            shareWork();
            return true;
        case vqCommentServices::kEventDeleteContent:
            confirmDeleteWork();
            return true;
        case vqCommentServices::kEventMoveView: {
            CListView* list = ScrollingList();
            if (list) {
                // The pointer carries a plain number, not an address: a value of 40 adds 40 to the
                // list's vertical offset at once, without animation.
                const float by = static_cast<float>(reinterpret_cast<intptr_t>(value));
                list->setContentOffset(list->getContentOffset() + CCPoint(0, by), false);
            }
            return true;
        }
        case vqCommentServices::kEventResized:
            relayoutCell();
            return true;
        default:
            return false;
    }
}

// Deletes nothing yet; the answer arrives in deleteWork, which goes on only for a click on OK.
void vqClassMomentsArtCell::confirmDeleteWork() {
    GetDialogServices().ShowMsgBox(GetMsgString("@share_delete_confirm"), nullptr, kConfirmFlags, this,
                                   msgbox_selector(vqClassMomentsArtCell::deleteWork));
}

void vqClassMomentsArtCell::deleteWork(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    // The url stays empty for a "seltype" that is neither 4 nor 5, and then nothing is sent.
    // Talent 12 gives the talent path followed by "?talent_id=12"; a campaign work needs both of
    // its ids.
    std::string url;
    if (IsArtShow())
        url = std::string(kTalentDeletePath) + "?talent_id=" + std::to_string(m_nTalent);
    else if (m_nSelType == kCampaignKind)
        url = std::string(kCampaignDeletePath) + "?active=" + std::to_string(m_nCampaign) +
              "&ua=" + std::to_string(m_nWork);
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (url.empty() || !client)
        return;
    // The box appears only once the request was accepted, since onWorkDeleted is what takes it
    // down again.
    if (client->Request(url.c_str(), this, httpresponse_selector(vqClassMomentsArtCell::onWorkDeleted),
                        nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

// Tells the feed which of its entries is this work. In a campaign both ids must agree; an art-show
// work is known by its talent id alone.
bool vqClassMomentsArtCell::IsDeletedEntry(vqJson* entry) const {
    if (IsArtShow())
        return vqClassFeed::IdOf(entry, "talent_id") == m_nTalent;
    return vqClassFeed::IdOf(entry, "ua_id") == m_nWork &&
           vqClassFeed::IdOf(entry, "CampaignID") == m_nCampaign;
}

void vqClassMomentsArtCell::onWorkDeleted(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // Only the service's own success counts: a refused delete must not vanish from the feed.
    if (!reply || NormalizeReplyResult(reply) != 0) {
        const std::string message = reply ? reply->getString("msg", "") : "";
        Box(message.empty() ? GetMsgString("@msg_share_delete_failed") : message.c_str());
        return;
    }
    if (m_pFeed)
        m_pFeed->refreshClassInfo();
    // The class info is refreshed in either case; only a cell with both a holder and a feed has an
    // entry to remove.
    if (!m_pHolder || !m_pFeed)
        return;
    // The feed may drop its last reference to the cell while the lambda still uses this. The extra
    // reference keeps the cell alive until the call is back; no member may be touched after the
    // release.
    retain();
    m_pFeed->OnEntryDeleted(this, [this](vqJson* entry) { return IsDeletedEntry(entry); });
    release();
}

// A work of any other "seltype" has no share link, so the request ends here without a message.
void vqClassMomentsArtCell::shareWork() {
    if (IsArtShow())
        shareArtShowWork();
    else if (m_nSelType == kCampaignKind)
        shareCampaignWork();
}

// Finds the picture in steps: "image" first; then, for a work with a content type, "preview" and
// the first picture of the grid; for one without a type, "rsc". A work without a "share" object is
// not shared at all.
void vqClassMomentsArtCell::shareArtShowWork() {
    vqJson* entry = ContentEntry();
    vqJson* share = entry ? entry->getObject("share", false) : nullptr;
    if (!share)
        return;
    std::string picture = share->getString("image", "");
    if (picture.empty() && m_nType != 0) {
        picture = share->getString("preview", "");
        if (picture.empty() && !m_pictures.empty())
            picture = m_pictures.front().path;
    } else if (picture.empty()) {
        picture = share->getString("rsc", "");
    }
    const std::string id = std::to_string(m_nTalent);
    const std::string link =
        "http://" + vqApp::GetShareServerHost() + "/ShareActivity.aspx?newstype=artshow&worksid=0&id=" + id;
    // ShareablePicture empties a reference that must not leave this computer, so the sheet may
    // open without a picture. A false result means that no sheet opened, and the user is told.
    if (!GetCommentServices().OpenShareSheetWithLinks(
            kShareApp, kArtShowApp, vqCommentServices::kShareWebPage, link,
            GetMsgString("@Share_Title_artshow"), share->getString("name", ""), ShareablePicture(picture),
            "vqshell://artshow?id=" + id))
        Box(GetMsgString("@msg_classspace_share_unavailable"));
}

// Unlike an art-show work, this one is shared even without a "share" object, just without a
// picture.
void vqClassMomentsArtCell::shareCampaignWork() {
    vqJson* entry = ContentEntry();
    if (!entry)
        return;
    std::string picture;
    if (vqJson* share = entry->getObject("share", false)) {
        // A share that makes no content control is nothing to share.
        if (!CLCBase::CreateFromJson(share, 0))
            return;
        picture = share->getString("image", "");
        if (picture.empty())
            picture = share->getString("preview", "");
        // "rsc" serves as the picture for this one type only, and only after "image" and "preview"
        // were both empty.
        if (picture.empty() && share->getInt("type", 0) == kVideoTypeCode)
            picture = share->getString("rsc", "");
    }
    const std::string work = std::to_string(m_nWork);
    const std::string campaign = std::to_string(m_nCampaign);
    // The campaign goes into "id" and the work into "worksid"; the program link below uses the
    // same two names.
    const std::string link = "http://" + vqApp::GetShareServerHost() +
                             "/ShareActivity.aspx?newstype=huodong&worksid=" + work + "&id=" + campaign;
    if (!GetCommentServices().OpenShareSheetWithLinks(
            kShareApp, kCampaignApp, vqCommentServices::kShareWebPage, link,
            GetMsgString("@Share_Title_huodongworks"), entry->getString("note", ""),
            ShareablePicture(picture), "vqshell://huodong?id=" + campaign + "&worksid=" + work))
        Box(GetMsgString("@msg_classspace_share_unavailable"));
}
