/*
 * Holds one blog as a list cell: it reads the record from the service's JSON, opens the reading
 * screen and keeps all copies of the same blog in step. Opening goes through ShowBlog, which
 * fetches the content if it is not there yet, and OpenReadingScene, which hands a filled
 * CShowContentInfo to the new screen. A change enters at NotifyChanged, which looks the blog up in
 * each live list and calls ApplyChange on every copy. ApplyChange only updates values and sets the
 * flags changed and remove_pending; a changed cell is rebuilt when it is next entered.
 */
#include "features/blogs/records/CBlogInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/list/vqBlogCellLayout.h"
#include "features/blogs/records/vqBlogViewHistory.h"
#include "features/blogs/self/CBlogSelfView.h"
#include "features/blogs/show/CBlogShow.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace cocos2d;

namespace {

int64_t LocalTime(int64_t serverTime) {
    // Zero stands for no time and must stay zero, so it is not shifted by the local offset.
    return serverTime == 0 ? 0 : vq_sub_local_offset(serverTime);
}

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// A list that shows public or private blogs drops one that is no longer of its kind; a list of another
// filter (favourites, flowered, followed writers) keeps it whatever its visibility.
bool LeavesByVisibility(int tag, int listTag) {
    const int visibility = CBlogInfo::kPublic | CBlogInfo::kPrivate;
    if ((listTag & visibility) == 0)
        return false;
    // A list showing only public blogs drops one that turns private, and the reverse. A list with
    // both bits keeps either, and a blog with neither bit is not dropped by this rule.
    return ((tag & CBlogInfo::kPublic) && !(listTag & CBlogInfo::kPublic)) ||
           ((tag & CBlogInfo::kPrivate) && !(listTag & CBlogInfo::kPrivate));
}

void ReleaseCell(void* cell) {
    static_cast<CBlogInfo*>(cell)->release();
}

// The title JSON of the record: headline, summary and cover; an empty object for text that is no JSON.
struct TitleParts {
    explicit TitleParts(const std::string& text) { parsed.parse(text.c_str()); }
    vqJson parsed;
};

}  // namespace

CBlogInfo* CBlogInfo::create() {
    auto* cell = new (std::nothrow) CBlogInfo();
    if (!cell)
        return nullptr;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    // The cell draws its own margins and spans the list's width.
    cell->lrBorderGap = 0;
    cell->tbBorderGap = 0;
    cell->borderGap = 0;
    cell->autorelease();
    return cell;
}

CBlogInfo::~CBlogInfo() {
    // Pending requests name this cell as their target, so they are cancelled before it goes away.
    vqApp::CancelRequestsOf(this);
}

bool CBlogInfo::ParseJson(vqJson* item) {
    return ParseWith(item, "title", "content");
}

bool CBlogInfo::ParseSearchJson(vqJson* item) {
    return ParseWith(item, "title_content", "talent_content");
}

bool CBlogInfo::ParseWith(vqJson* item, const char* titleKey, const char* contentKey) {
    if (!item)
        return false;
    talent_id = item->getInt("talent_id", 0);
    const int64_t inTime = item->getInt64("in_time", 0);
    in_time = LocalTime(inTime);
    // The default is the unconverted in_time, because LocalTime is applied to the result; passing
    // the converted value would shift it twice.
    up_time = LocalTime(item->getInt64("up_time", inTime));
    type = item->getInt("type", 0);
    title = item->getString(titleKey, "");
    user_id = item->getInt("user_id", 0);
    proxy_userid = item->getInt("proxy_userid", 0);
    grade_id = item->getInt("grade_id", 0);
    class_id = item->getInt("class_id", 0);
    school_id = item->getInt("school_id", 0);
    area = item->getInt("area", 0);
    tag = item->getInt("tag", 0);
    is_award = item->getInt("is_award", 0) != 0;
    cnt_view = item->getInt("cnt_view", 0);
    cnt_collect = item->getInt("cnt_collect", 0);
    // Comment and like counts are not read from the item, so both start at 0 until they are set
    // separately.
    comment_cnt = 0;
    thumb_cnt = 0;
    is_collect = item->getInt("is_collect", 0) != 0;
    followed = item->getInt("followed", 0) != 0;
    is_good = item->getInt("is_good", 0) != 0;
    content = item->getString(contentKey, "");
    // An item without an id or a title is rejected, but the fields have been overwritten by then,
    // so a cell that failed to parse should not be used. The local view history is asked only for
    // a valid id.
    if (talent_id == 0 || title.empty())
        return false;
    viewed = vqBlogViewHistory::IsViewed(talent_id);
    return true;
}

std::string CBlogInfo::Headline() const {
    // The title text is parsed anew at each call, here and in Summary and CoverImage, so nothing
    // has to be refreshed when title changes.
    TitleParts parts(title);
    return parts.parsed.getString("title", "");
}

std::string CBlogInfo::Summary() const {
    TitleParts parts(title);
    return parts.parsed.getString("summary", "");
}

// The editor writes the picture's size inside "img"; older items carry it beside it.
std::string CBlogInfo::CoverImage(int* width, int* height) const {
    TitleParts parts(title);
    vqJson* img = parts.parsed.getObject("img", false);
    const std::string image = img ? img->getString("image", "") : "";
    // The inner size counts only when both numbers are positive. With "w" 300 and "h" 200 beside
    // an "img" that has just an image, the result is 300 by 200; negative sizes become 0.
    const bool sizedInside = img && img->getInt("w", 0) > 0 && img->getInt("h", 0) > 0;
    vqJson* sized = sizedInside ? img : &parts.parsed;
    if (width)
        *width = std::max(0, sized->getInt("w", 0));
    if (height)
        *height = std::max(0, sized->getInt("h", 0));
    return image;
}

bool CBlogInfo::AttachToList(CBlogListView* list, float width) {
    setOpacity(255);
    // A width of 0 leaves the present layout width as it is.
    if (width != 0)
        SetLayoutWidth(width);
    owner = list;
    return true;
}

bool CBlogInfo::BuildContent() {
    return layout_style == 1 ? BuildCardLayout() : BuildCompactLayout();
}

bool CBlogInfo::BuildCardLayout() {
    return vqBlogCellLayout::BuildCard(this);
}

bool CBlogInfo::BuildCompactLayout() {
    return vqBlogCellLayout::BuildCompact(this);
}

void CBlogInfo::onEnter() {
    CLCBase::onEnter();
    // Changes made while the cell was off screen only set the flag, so several of them cost a
    // single rebuild here. The owner list is laid out again because the rebuilt cell may differ in
    // height.
    if (!changed)
        return;
    changed = false;
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CBlogInfo::ShowBlog() {
    // Content fetched once stays in the cell, so a second opening needs no request.
    if (!content.empty()) {
        OpenReadingScene();
        return;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    char url[96];
    std::snprintf(url, sizeof url, "%s?talent_id=%d", ContentPath(), talent_id);
    // The request's user data holds the cell until the reply or its cancellation lets go of it.
    retain();
    if (!client->RequestOwned(url, this, httpresponse_selector(CBlogInfo::OnContentReply), this, ReleaseCell))
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void CBlogInfo::OnContentReply(int status, vqHttpResponse* response, void*) {
    // Besides the request's own hold, the client holds its target while it answers: two holders only means
    // the list that showed the cell is gone.
    const bool listGone = retainCount() <= 2;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (reply && !listGone) {
        // The content is stored before the screen is opened, because FillShowContentInfo copies it
        // into the screen's record.
        content = reply->getString("msg", "");
        OpenReadingScene();
    }
    release();
}

CCLayer* CBlogInfo::MakeReadingScreen() {
    return CBlogShow::create(this);
}

void CBlogInfo::OpenReadingScene() {
    CShowContentInfo* info = CShowContentInfo::create();
    FillShowContentInfo(info);
    // The screen finds its record through this parameter while it is being made, so the record is
    // filled and set first. It is removed before the null check so that a failed screen leaves
    // nothing behind.
    SetGlobalParam(CShowContentInfo::kParamName, info);
    CCLayer* show = MakeReadingScreen();
    RemoveGlobalParam(CShowContentInfo::kParamName);
    if (!show)
        return;
    CCScene* scene = CCScene::create();
    scene->addChild(show);
    scene->setUserObject(show);
    CCDirector::sharedDirector()->pushScene(scene);
}

void CBlogInfo::FillShowContentInfo(CShowContentInfo* info) {
    if (!info)
        return;
    info->title = "@blog_view_title";
    int showFlag = 0;
    if (!link.empty()) {
        CURI uri;
        uri.Parse(link.c_str());
        if (uri.HasParam("scenetitle"))
            info->title = uri.GetParam("scenetitle", "");
        showFlag = uri.GetParamInt("showflag", 0);
    }
    // A missing flag, or 0, becomes -1, which has every bit set and so passes any test of a single
    // show flag.
    info->order = showFlag == 0 ? -1 : showFlag;
    info->uid = user_id;
    // A staff writer's blog is shown without a class, even when the record has one.
    info->groupId = (tag & kStaffWriter) ? 0 : class_id;
    info->groupId2 = school_id;
    info->areaId = area;
    info->badge = label_image;
    info->time = ShownTime();
    info->text = Headline();
    info->readCount = cnt_view;
    info->recommended = (tag & kRecommended) != 0;
    info->redFlower = is_award;
    info->deleted = (tag & kDeletedByManager) != 0;
    info->autoPlay = (tag & kPlayFirstVoice) != 0;
    info->canInterest = true;
    info->interested = followed;
    info->contentJson = content;
    info->SetRefresher(this);
}

void CBlogInfo::OnViewReply(int status, vqHttpResponse* response, void*) {
    // Only a successful reply counts as a view: it marks the blog in the history and raises the
    // view count in every copy.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    if (!viewed)
        RememberViewed();
    NotifyChanged(this, kChangeViewed, 1, nullptr);
}

void CBlogInfo::RememberViewed() {
    vqBlogViewHistory::MarkViewed(talent_id, vq_now());
    viewed = true;
}

// Takes over the blog's own values and leaves what ties this cell to its list, such as owner,
// changed and remove_pending. A null source or the cell itself changes nothing.
void CBlogInfo::CopyValues(const CBlogInfo* other) {
    if (!other || other == this)
        return;
    talent_id = other->talent_id;
    in_time = other->in_time;
    up_time = other->up_time;
    type = other->type;
    title = other->title;
    user_id = other->user_id;
    proxy_userid = other->proxy_userid;
    grade_id = other->grade_id;
    class_id = other->class_id;
    school_id = other->school_id;
    area = other->area;
    is_award = other->is_award;
    cnt_view = other->cnt_view;
    cnt_collect = other->cnt_collect;
    comment_cnt = other->comment_cnt;
    thumb_cnt = other->thumb_cnt;
    tag = other->tag;
    viewed = other->viewed;
    is_good = other->is_good;
    is_collect = other->is_collect;
    followed = other->followed;
    content = other->content;
    author_name = other->author_name;
    location_text = other->location_text;
    link = other->link;
}

bool CBlogInfo::NotifyChanged(CBlogInfo* blog, int change, int value, const CBlogInfo* other) {
    const int id = blog ? blog->talent_id : 0;
    bool found = false;
    // The own-blog pages count again at their next entry.
    CBlogSelfView::ResetAllSummaries();
    // A copy of the registry: a list may go while a change is applied.
    const std::vector<CBlogListView*> lists = CBlogListView::s_liveViews;
    for (CBlogListView* list : lists) {
        const int filter = list->query.tag;
        const bool favourites = list->query.collect || (filter & CBlogParam::kFavourites);
        // For a newly published blog, value is its tag and no list can hold it yet, so lists of
        // the same visibility are marked for reloading and the search for a copy is skipped.
        if (change == kChangePublished) {
            if (((value & kPublic) && (filter & kPublic)) || ((value & kPrivate) && (filter & kPrivate)))
                list->MarkNotLoaded();
            continue;
        }
        CBlogInfo* copy = list->FindItem(id);
        if (copy) {
            // Becomes true only when the very object passed in sits in a list, not when just a
            // copy with the same id does.
            found = found || copy == blog;
            copy->ApplyChange(change, value, other, Copy{true, copy == blog, filter, favourites});
            continue;
        }
        // From here on the list does not hold the blog but may have to show it now. A newly
        // collected blog concerns the favourites, a newly recommended one the recommended lists,
        // and an edited public one the public lists; they reload rather than insert a cell.
        if (favourites && change == kChangeCollect && value != 0)
            list->MarkNotLoaded();
        else if (change == kChangeStatus && (filter & value & kRecommended))
            list->MarkNotLoaded();
        else if (change == kChangeEdited && (filter & value & kPublic))
            list->MarkNotLoaded();
    }
    // The blog may be shown outside any list, for instance after its list has gone. It still
    // receives the change, once, with inList false so that no list rule applies.
    if (!found && blog)
        blog->ApplyChange(change, value, other, Copy{false, true, 0, false});
    return found;
}

void CBlogInfo::ApplyChange(int change, int value, const CBlogInfo* other, const Copy& copy) {
    const bool inList = copy.inList;
    const int listTag = copy.listTag;
    const bool ownBlog = user_id == OwnUserId();
    switch (change) {
        case kChangeComments:
            comment_cnt = value;
            changed = true;
            break;
        case kChangeAward:
            is_award = true;
            changed = true;
            break;
        case kChangeStatus: {
            // A blog deleted by a manager disappears for everyone but its writer. The new tag is
            // judged against the list's filter before it is stored, and a removal already pending
            // is never taken back.
            bool leaves = (value & kDeletedByManager) && !ownBlog;
            if (inList)
                leaves = leaves || LeavesByVisibility(value, listTag) ||
                         (!(value & kRecommended) && (listTag & kRecommended));
            remove_pending = remove_pending || leaves;
            tag = value;
            changed = true;
            break;
        }
        case kChangeViewed:
            ++cnt_view;
            viewed = true;
            // The opened cell in its list is not marked for a rebuild by a mere view; its copies,
            // and a blog outside any list, are.
            changed = changed || !copy.isBlog || !inList;
            break;
        case kChangeLike:
            thumb_cnt += value ? 1 : -1;
            is_good = value != 0;
            break;
        case kChangeCollect:
            // A blog no longer collected leaves the favourites only; other lists keep it and show
            // the lower count.
            if (inList && copy.favourites && value == 0)
                remove_pending = true;
            cnt_collect += value ? 1 : -1;
            is_collect = value != 0;
            changed = true;
            break;
        case kChangeFollow:
            if (inList) {
                followed = value != 0;
                changed = true;
            }
            break;
        case kChangeEdited:
            // The new values come first, because the visibility check below has to see the edited
            // tag. A blog changed from public to private thus leaves a list of public blogs.
            CopyValues(other);
            changed = true;
            if (inList && LeavesByVisibility(tag, listTag))
                remove_pending = true;
            break;
        case kChangeDeleted:
            remove_pending = true;
            break;
        default:
            break;
    }
}
