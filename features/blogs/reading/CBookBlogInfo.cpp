/*
 * Turns one item of the reading service into a list cell and carries changes of a post to its
 * copies. Several lists can show the same post, each with its own object, so NotifyChanged looks
 * the id up in the live lists, changes the copies it finds and marks some of the lists without one
 * as not loaded. ApplyBookChange updates a single copy and decides whether it must leave its list.
 * A successful view reply ends in the same path.
 */
#include "features/blogs/reading/CBookBlogInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "features/blogs/reading/CBookBlogShow.h"
#include "features/blogs/reading/vqBookBlogCellLayout.h"
#include "features/blogs/records/vqBlogViewHistory.h"
#include "runtime/CURI.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <cstdio>
#include <new>
#include <vector>

using namespace cocos2d;

namespace {

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CBookBlogInfo* CBookBlogInfo::create() {
    auto* cell = new (std::nothrow) CBookBlogInfo();
    if (!cell)
        return nullptr;
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->lrBorderGap = 0;
    cell->tbBorderGap = 0;
    cell->borderGap = 0;
    cell->autorelease();
    return cell;
}

bool CBookBlogInfo::ParseJson(vqJson* item) {
    if (!item || item->getInt("type", 0) == 0)
        return false;
    if (!CBlogInfo::ParseJson(item))
        return false;
    // Reading blogs carry no follow state and keep their own view history.
    followed = false;
    proxy_userid = 0;
    viewed = vqBlogViewHistory::IsViewed(talent_id, vqBlogViewHistory::kReadingBlogs);
    return true;
}

bool CBookBlogInfo::BuildContent() {
    return vqBookBlogCellLayout::Build(this);
}

std::string CBookBlogInfo::BookName() const {
    vqJson parts;
    parts.parse(title.c_str());
    return parts.getString("book", "");
}

void CBookBlogInfo::FillShowContentInfo(CShowContentInfo* info) {
    if (!info)
        return;
    CBlogInfo::FillShowContentInfo(info);
    info->title = "@bblog_view_title";
    if (!link.empty()) {
        CURI uri;
        uri.Parse(link.c_str());
        if (uri.HasParam("scenetitle"))
            info->title = uri.GetParam("scenetitle", "");
    }
    // The class stands whoever wrote it; reading blogs have no writer label, voice or follow.
    info->groupId = class_id;
    info->badge.clear();
    info->autoPlay = false;
    info->canInterest = false;
    info->interested = false;
}

CCLayer* CBookBlogInfo::MakeReadingScreen() {
    return CBookBlogShow::create(this);
}

void CBookBlogInfo::SendViewRequest() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    char url[96];
    // The longest result is 23 characters of path, 11 of parameter and 10 digits, 44 in all, which
    // fits the buffer.
    std::snprintf(url, sizeof url, "%s?talent_id=%u", kViewPath, static_cast<unsigned>(talent_id));
    client->Request(url, this, httpresponse_selector(CBookBlogInfo::OnBookViewReply), nullptr);
}

void CBookBlogInfo::OnBookViewReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // This must come before the notice, which sets viewed. The history is written for a first view
    // alone, while the count rises with each reply that passes the check.
    if (!viewed)
        vqBlogViewHistory::MarkViewed(talent_id, vq_now(), vqBlogViewHistory::kReadingBlogs);
    NotifyChanged(this, kChangeViewed, 1, nullptr);
}

bool CBookBlogInfo::NotifyChanged(CBookBlogInfo* blog, int change, int value, const CBookBlogInfo* other) {
    const int id = blog ? blog->talent_id : 0;
    bool found = false;
    // A copy of the registry: a list may go while a change is applied.
    const std::vector<CBookBlogListView*> lists = CBookBlogListView::s_liveViews;
    for (CBookBlogListView* list : lists) {
        const int filter = list->query.tag;
        const bool favourites = list->query.collect;
        if (change == kChangePublished) {
            // A new post has no copies to change, so the lists that show public posts are marked
            // instead, provided the post is public itself.
            if (value & filter & kPublic)
                list->MarkNotLoaded();
            continue;
        }
        auto* copy = static_cast<CBookBlogInfo*>(list->FindItem(id));
        if (copy) {
            // The lookup goes by id and may return another object for the same post. That copy is
            // changed as well, but found needs the very object passed in.
            found = found || copy == blog;
            copy->ApplyBookChange(change, value, other, true, copy == blog, filter, favourites);
            continue;
        }
        // A list without the post is marked when the change could bring it in: a status change
        // does so, for example, when filter and value both have kTutorRecommended.
        if (favourites && change == kChangeCollect && value != 0)
            list->MarkNotLoaded();
        else if (change == kChangeStatus && (filter & value & (kRecommended | kTutorRecommended)))
            list->MarkNotLoaded();
        else if (change == kChangeEdited && (filter & value & kPublic))
            list->MarkNotLoaded();
    }
    // A blog that no list holds still gets the change, and one already changed in the loop is not
    // counted twice.
    if (!found && blog)
        blog->ApplyBookChange(change, value, other, false, true, 0, false);
    return found;
}

// What value holds depends on the change: the new total for comments, the new tag bits for a
// status, on or off for likes and collecting. The other record is read for edits alone.
void CBookBlogInfo::ApplyBookChange(int change, int value, const CBookBlogInfo* other, bool inList, bool isBlog,
                                    int listTag, bool favourites) {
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
            // A post deleted by a manager leaves for everyone but its writer. A list filtered by a
            // recommendation also drops a post whose new tag lacks that bit.
            bool leaves = (value & kDeletedByManager) && user_id != OwnUserId();
            if (inList)
                leaves = leaves || (!(value & kRecommended) && (listTag & kRecommended)) ||
                         (!(value & kTutorRecommended) && (listTag & kTutorRecommended));
            remove_pending = remove_pending || leaves;
            tag = value;
            changed = true;
            break;
        }
        case kChangeViewed:
            ++cnt_view;
            viewed = true;
            changed = changed || !isBlog || !inList;
            break;
        case kChangeLike:
            thumb_cnt += value ? 1 : -1;
            is_good = value != 0;
            break;
        case kChangeCollect:
            if (inList && favourites && value == 0)
                remove_pending = true;
            cnt_collect += value ? 1 : -1;
            is_collect = value != 0;
            changed = true;
            break;
        case kChangeEdited:
            // The copy comes first because the test below reads the new tag: a post just made
            // public leaves a list that does not show public ones.
            CopyValues(other);
            changed = true;
            if (inList && (tag & kPublic) && !(listTag & kPublic))
                remove_pending = true;
            break;
        case kChangeDeleted:
            remove_pending = true;
            break;
        default:
            break;
    }
}
