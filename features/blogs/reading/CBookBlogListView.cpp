/*
 * Supplies what a page of reading blogs does differently from the blog list it derives from: its
 * cells, its comment app and the fields of its request. The public query member drives all of
 * this; it is filled after create and is also read by the page's draft object through a pointer.
 * Each page enters itself in s_liveViews when constructed and leaves it when destroyed.
 */
#include "features/blogs/reading/CBookBlogListView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CNewBookBlog.h"
#include "runtime/vqValueFormats.h"

#include <algorithm>
#include <new>

namespace {

void AddIfSet(vqHttpParams* form, const char* name, int value) {
    if (value != 0)
        form->addInt(name, value);
}

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

std::vector<CBookBlogListView*> CBookBlogListView::s_liveViews;

CBookBlogListView* CBookBlogListView::create() {
    auto* view = new (std::nothrow) CBookBlogListView();
    if (!view)
        return nullptr;
    if (!view->init()) {
        // The constructor has already listed the view in s_liveViews; deleting it here takes it
        // out again through the destructor.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CBookBlogListView::CBookBlogListView() : CBlogListView(false) {
    // The draft object keeps the address of query, not a copy, so it sees the values filled in
    // later. The release gives up the reference that came from new and leaves draftMng as the
    // holder.
    auto* drafts = new CNewBookBlog(&query);
    draftMng.reset(drafts);
    drafts->release();
    s_liveViews.push_back(this);
}

CBookBlogListView::~CBookBlogListView() {
    auto it = std::find(s_liveViews.begin(), s_liveViews.end(), this);
    if (it != s_liveViews.end())
        s_liveViews.erase(it);
}

CBlogInfo* CBookBlogListView::MakeCell() const {
    return CBookBlogInfo::create();
}

int CBookBlogListView::CommentAppId() const {
    return CBookBlogInfo::kAppId;
}

// The book first; no grade range and no followed writers.
int CBookBlogListView::AddQueryFields(vqHttpParams* form) const {
    AddIfSet(form, "type", query.type);
    AddIfSet(form, "talent_id", query.talent_id);
    AddIfSet(form, "user_id", query.user_id);
    AddIfSet(form, "school_id", query.school_id);
    if (!query.class_id.empty())
        form->add("class_id", IntListToJsonArray(query.class_id, true).c_str());
    AddIfSet(form, "province", query.province);
    AddIfSet(form, "city", query.city);
    AddIfSet(form, "county", query.county);
    // Lists of a writer or an area use sort 2, and only that value is sent. A school or class list
    // stays at 1 with no sort field.
    const int nextSort = (query.user_id || query.province || query.city || query.county) ? 2 : 1;
    if (nextSort == 2)
        form->addInt("sort", 2);
    // The extra bit goes into a local value, so the page's own query keeps the tag it was given.
    int filter = query.tag;
    // The writer's own public list also holds the reading blogs managers deleted.
    if (query.user_id != 0 && query.user_id == OwnUserId() && (filter & CBookBlogParam::kPublic))
        filter |= CBookBlogParam::kDeletedByManager;
    AddIfSet(form, "tag", filter);
    if (query.collect)
        form->addInt("collect", 1);
    if (query.award)
        form->addInt("award", 1);
    return nextSort;
}
