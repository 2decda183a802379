/*
 * Runs the reading screen of one blog around the shared content scene: its contents list, more
 * menu, comment bar and the writer's other blogs. init computes the menu bits, and the first
 * onEnter adds the extra rows and sends the first requests. User actions follow one pattern: send
 * a request, check the reply, tell the rest of the app through Broadcast or NotifyChanged, then
 * refresh what is shown. Flags such as followPending, awardPending, collectPending and deleting
 * hold an action back while its request is out.
 */
#include "features/blogs/show/CBlogShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqSessionAttachment.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/blogs/edit/CBlogEdit.h"
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/scene/CBlogListScene.h"
#include "features/blogs/show/CBlogContentsLine.h"
#include "features/blogs/show/vqBlogContents.h"
#include "features/blogs/show/vqBlogMenu.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/CShowContentUserInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitleWithIcon.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CLabelTextList.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <set>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kNoticeSeconds = 2;
constexpr int kWriterBlogs = 6;
constexpr int kWriterBlogsGroup = 4998;
// The two groups are the first sort key of the rows added here; a running number within the group
// is the second.
constexpr int kContentsGroup = 3;
constexpr ccColor3B kNoticeGround{3, 157, 149};

// The posts whose red flower this login has given already, by their in-app link (blogs and reading
// blogs share ids): a retried award then only records it.
struct GivenFlowers {
    std::set<std::string> posts;
};

// The reading screens open now, so that a writer's link inside a screen of the same writer goes to the
// person page instead of nesting lists.
std::vector<CBlogShow*>& OpenScreens() {
    static std::vector<CBlogShow*> screens;
    return screens;
}

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Small numbers travel through the requests' user data as the pointer value itself; nothing is
// allocated and FromData must be used to read them.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

intptr_t FromData(void* value) {
    return reinterpret_cast<intptr_t>(value);
}

}  // namespace

CBlogShow* CBlogShow::create(CBlogInfo* blog) {
    return Make<CBlogShow>(blog);
}

CBlogShow::~CBlogShow() {
    // The block was retained in AddCommentBar; it is detached from the comment services before
    // that reference is given up.
    if (commentBlock) {
        GetCommentServices().DetachCommentBlock(commentBlock);
        commentBlock->release();
    }
    // Null when init never ran, as the screen is then in no list.
    if (screens)
        screens->erase(std::remove(screens->begin(), screens->end(), this), screens->end());
}

int CBlogShow::ServiceAppId() const {
    return CBlogInfo::kAppId;
}

int CBlogShow::ShareAppId() const {
    return CBlogInfo::kAppId;
}

std::vector<CBlogShow*>& CBlogShow::ShownScreens() const {
    return OpenScreens();
}

void CBlogShow::Broadcast(Change change, int value) {
    // Indexed by the Change value, so this order has to stay in step with that enumeration.
    static constexpr int kChanges[] = {CBlogInfo::kChangeAward,    CBlogInfo::kChangeStatus,
                                       CBlogInfo::kChangeDeleted,  CBlogInfo::kChangeCollect,
                                       CBlogInfo::kChangeComments, CBlogInfo::kChangeLike};
    CBlogInfo::NotifyChanged(blog.get(), kChanges[change], value, nullptr);
}

bool CBlogShow::SkipsGift() const {
    return (blog->tag & CBlogInfo::kStaffWriter) != 0;
}

int CBlogShow::ManagerDeleteTag() const {
    // The manager's removal is a tag change: the visibility and recommendation bits go, the
    // deleted bit comes, and all other bits survive.
    return (blog->tag & ~(CBlogInfo::kPublic | CBlogInfo::kPrivate | CBlogInfo::kRecommended)) |
           CBlogInfo::kDeletedByManager;
}

std::string CBlogShow::WebShareAddress() const {
    return WebShareUrl(vqApp::GetBlogShareUrl(), blog->talent_id);
}

// User types 1 and 2 are never managers. A teacher of the blog's class zone is one, except for a
// staff writer's blog; anyone else needs the app power for the blog's area and school.
bool CBlogShow::IsBlogManager() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || user->m_nUserType == 1 || user->m_nUserType == 2)
        return false;
    if (!(blog->tag & CBlogInfo::kStaffWriter) && vqBlogMenu::IsTeacherInZone(blog->class_id))
        return true;
    return GetSessionDataServices().HasAppPower(CBlogInfo::kAppId, blog->area, blog->school_id);
}

bool CBlogShow::init() {
    screens = &ShownScreens();
    // Done before this screen joins the list, as it would otherwise find itself and always lose
    // the writer link.
    for (CBlogShow* open : *screens)
        if (open->blog && open->blog->user_id == blog->user_id)
            writerLink = false;
    screens->push_back(this);
    // At this point the base init has not run and GetRecord may still be null, a case UpdateMenu
    // provides for.
    UpdateMenu();
    if (menuBits != 0)
        buttonOrder.push_back(kMore);
    if (!CShowContentScene::init())
        return false;
    pageAppId = ShareAppId();
    // Can only be set after the base init, which is what makes the record available.
    GetRecord()->copyOnLongPress = IsBlogManager();
    return true;
}

void CBlogShow::UpdateMenu() {
    // Before the base took the record, the blog fills one of its own to read the title and show flag.
    CCRetained<CShowContentInfo> probe;
    CShowContentInfo* record = GetRecord();
    if (!record) {
        probe.reset(CShowContentInfo::create());
        blog->FillShowContentInfo(probe.get());
        record = probe.get();
    }
    // A staff writer's class is passed as 0, so no class-based right can arise from it.
    vqBlogMenu::Facts facts = vqBlogMenu::FactsOf(
        blog->user_id, blog->proxy_userid, blog->tag, blog->is_award,
        (blog->tag & CBlogInfo::kStaffWriter) ? 0 : blog->class_id, blog->area, blog->school_id);
    facts.titled = !record->title.empty();
    // An order of -1 stands for no explicit show flag; OnFirstEnter tests the same value.
    facts.explicitShowFlag = record->order != -1;
    menuBits = vqBlogMenu::Bits(facts);
}

void CBlogShow::onEnter() {
    // Read ahead of the base onEnter, so that nothing the base does there can change the answer.
    const bool first = IsFirstEnter();
    CShowContentScene::onEnter();
    if (first)
        OnFirstEnter();
}

void CBlogShow::OnFirstEnter() {
    if (blog->tag & CBlogInfo::kTableOfContents)
        AddContents();
    RequestView();
    // A record with an explicit show flag is shown bare: no other blogs and no comment bar, so
    // commentBlock stays null for such a screen.
    if (GetRecord()->order != -1)
        return;
    RequestWriterBlogs();
    AddCommentBar();
}

void CBlogShow::AddContents() {
    // Looked up before any row is added, so the contents rows themselves cannot be taken for
    // headings.
    const std::vector<CLCBase*> headings = vqBlogContents::FindHeadings(GetListView());
    if (headings.empty())
        return;
    const float s = GetScreenStateServices().GetDesignScale();
    const float width = mainSize.width;
    int order = 0;
    // Takes null rows, which a failed creation gives, and numbers only the rows really added.
    auto add = [&](CLCBase* row) {
        if (!row)
            return;
        row->SetLayoutOrder(kContentsGroup, order++, 0);
        GetListView()->AddNode(row);
    };
    CLCTitleWithIcon* title = CLCTitleWithIcon::create();
    title->Init("@common_dir", "ui/blog/diricon.png", width);
    add(title);
    add(CLCEmpty::CreateSeparator(2 * s, ccc3(245, 245, 245)));
    for (CLCBase* heading : headings) {
        // The cast relies on FindHeadings returning nothing but CLCEdit controls.
        auto* edit = static_cast<CLCEdit*>(heading);
        const std::string line = vqBlogContents::HeadingLine(edit->GetText() ? edit->GetText() : "");
        // A heading without text gets neither a line nor a separator.
        if (line.empty())
            continue;
        CBlogContentsLine* row = CBlogContentsLine::create();
        row->InitText(line.c_str(), 35 * s, 0, ccc3(33, 33, 33), width - CBlogContentsLine::kArrowSpace * s);
        row->rightEdge = width;
        // A plain pointer that keeps nothing alive: the heading has to stay in the list for as
        // long as its line can be tapped.
        row->setUserData(heading);
        row->setTouchEnabled(true);
        row->event.SetHandler(this, event_selector(CBlogShow::OnContentsItemClicked), nullptr);
        add(row);
        add(CLCEmpty::CreateSeparator(2 * s, ccc3(245, 245, 245)));
    }
    // The new rows take their place through the group and order given above; the layout has to
    // follow the sort.
    GetListView()->SortCells(CompareControlOrder);
    GetListView()->Relayout(0);
}

bool CBlogShow::OnContentsItemClicked(int id, void* p1, void*, void*) {
    if ((id != CLCBase::kEventItemTouch && id != CLCBase::kEventNotify) || !p1)
        return false;
    if (auto* heading = static_cast<CCNode*>(static_cast<CLCBase*>(p1)->getUserData())) {
        GetListView()->ScrollNodeToTop(heading);
        GetListView()->Relayout(0);
    }
    return true;
}

void CBlogShow::RequestWriterBlogs() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams form;
    form.addInt("user_id", blog->user_id);
    // Only public blogs are asked for, whoever is reading.
    form.addInt("tag", CBlogInfo::kPublic);
    form.addInt("page_index", 1);
    form.addInt("page_size", kWriterBlogs);
    form.addInt("sort", 2);
    client->PostForm(CBlogListView::kListPath, this, httpresponse_selector(CBlogShow::OnWriterBlogsReply),
                     nullptr, true, &form);
}

void CBlogShow::OnWriterBlogsReply(int status, vqHttpResponse* response, void*) {
    // The rows point into these records without owning them; the vector is what keeps the records
    // alive for OnWriterBlogTapped.
    writerBlogs.clear();
    vqJson* reply = status == 200 ? ParseHttpJson(status, response, 0, 0, 0, false) : nullptr;
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    const float s = GetScreenStateServices().GetDesignScale();
    const float width = mainSize.width;
    int order = 0;
    for (size_t i = 0; i < std::min<size_t>(data->size(), kWriterBlogs); ++i) {
        vqJsonNode* node = (*data)[i];
        CBlogInfo* other = node && node->kind == vqJsonNode::kObject ? CBlogInfo::create() : nullptr;
        // The open blog is left out, so a full reply of six that contains it yields five rows.
        if (!other || !other->ParseJson(node->value.object) || other->talent_id == blog->talent_id)
            continue;
        writerBlogs.emplace_back(other);
        CLCText* row = CLCText::create();
        // Counted after the record was stored, so 1 means the first blog really shown, even if
        // earlier items were skipped. It brings the header; the later ones bring a separator.
        const bool first = writerBlogs.size() == 1;
        if (first) {
            CLCText* header = CLCText::create();
            header->InitText("@blog_view_expand", 35 * s, 0, ccc3(198, 198, 201), width);
            AddWriterBlogRow(header, &order);
        } else {
            AddWriterBlogRow(CLCEmpty::CreateSeparator(std::max(1.0f, 2 * s), ccc3(216, 216, 216)), &order);
        }
        row->InitText(other->Headline().c_str(), 35 * s, 0, ccc3(33, 33, 33), width);
        row->setUserData(other);
        row->setTouchEnabled(true);
        row->event.SetHandler(this, event_selector(CBlogShow::OnWriterBlogTapped), nullptr);
        AddWriterBlogRow(row, &order);
    }
    if (writerBlogs.empty())
        return;
    AddWriterBlogRow(CLCEmpty::CreateSeparator(12 * s, ccc3(240, 240, 246)), &order);
    GetListView()->SortCells(CompareControlOrder);
    GetListView()->Relayout(0);
}

void CBlogShow::AddWriterBlogRow(CLCBase* row, int* order) {
    if (!row)
        return;
    // Header, rows and separators share one running number: three blogs give header 0, rows 1, 3
    // and 5, separators 2 and 4, and the closing band 6.
    row->SetLayoutOrder(kWriterBlogsGroup, (*order)++, 0);
    GetListView()->AddNode(row);
}

bool CBlogShow::OnWriterBlogTapped(int id, void* p1, void*, void*) {
    if (id != CLCBase::kEventItemTouch || !p1)
        return false;
    if (auto* other = static_cast<CBlogInfo*>(static_cast<CLCBase*>(p1)->getUserData()))
        other->ShowBlog();
    return true;
}

void CBlogShow::RequestView() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    char url[96];
    std::snprintf(url, sizeof url, "%s?talent_id=%d", CBlogInfo::kViewPath, blog->talent_id);
    // The reply goes to the blog record and not to this screen.
    client->Request(url, blog.get(), httpresponse_selector(CBlogInfo::OnViewReply), nullptr);
}

// The step after a change of the blog: the record is filled again, the header rebuilt from it, and
// the menu bits recomputed so that the next menu fits the new state.
void CBlogShow::Refill() {
    blog->FillShowContentInfo(GetRecord());
    if (CShowContentUserInfo* header = GetHeader()) {
        header->SetInfo(GetRecord(), header->layoutWidth);
        header->Build();
    }
    UpdateMenu();
}

void CBlogShow::OnAuthorTapped() {
    // With another screen of this writer already open, the tap leads to the person page.
    if (!writerLink) {
        GetPersonInfoServices().OpenPersonInfo(blog->user_id);
        return;
    }
    CBlogParam param;
    param.user_id = blog->user_id;
    param.school_id = blog->school_id;
    // A class id of 0 means none and must not enter the filter as if it were a class.
    if (blog->class_id != 0)
        param.class_id.push_back(blog->class_id);
    param.tag = CBlogParam::kPublic | CBlogParam::kPrivate;
    param.is_self = true;
    if (CCScene* scene = CBlogListScene::sceneFor(param))
        CCDirector::sharedDirector()->pushScene(scene);
}

// The direction goes with the request: two quick taps cannot turn the second reply into an unfollow.
void CBlogShow::OnInterestTapped() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (followPending || !client)
        return;
    const bool follow = !blog->followed;
    char url[96];
    std::snprintf(url, sizeof url, "/rest/blog/%s?opp_user_id=%d", follow ? "addfollow" : "removefollow",
                  blog->user_id);
    // Takes the client's answer, so a request that was not accepted does not block the button for
    // good.
    followPending =
        client->Request(url, this, httpresponse_selector(CBlogShow::OnFollowReply), AsData(follow));
}

void CBlogShow::OnFollowReply(int status, vqHttpResponse* response, void* userData) {
    followPending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The direction asked for is applied, not the opposite of the present state, which may have
    // changed since the tap.
    const bool follow = FromData(userData) != 0;
    blog->followed = follow;
    blog->changed = true;
    CBlogInfo::NotifyChanged(blog.get(), CBlogInfo::kChangeFollow, follow ? 1 : 0, nullptr);
    Refill();
    std::string text;
    FormatMsgString(&text, follow ? "@blog_interest" : "@blog_uninterest",
                    GetNameServices().GetDisplayName(blog->user_id, false, true, nullptr).c_str());
    ShowNotice(text);
}

void CBlogShow::OnMoreButton(CCObject* sender, int event) {
    // The button reports every touch phase; the menu opens only when the finger is lifted.
    if (event != ui::TOUCH_EVENT_ENDED || menuBits == 0)
        return;
    CLabelTextList* menu = CLabelTextList::create();
    AddMenuItems(menu);
    menu->ShowSelect(dynamic_cast<CCNode*>(sender), this, event_selector(CBlogShow::OnMenuSelected), nullptr,
                     nullptr, ccc3(3, 157, 149), ccc3(255, 255, 255), ccc3(166, 166, 166), 0);
}

void CBlogShow::AddMenuItems(CLabelTextList* menu) {
    // menuBits decides which items appear, MenuOrder in what sequence. The bit is also the item's
    // value and comes back as the choice in OnMenuSelected.
    for (int bit : MenuOrder())
        if (menuBits & bit)
            menu->AddItem(MenuText(bit), bit);
}

const std::vector<int>& CBlogShow::MenuOrder() const {
    static const std::vector<int> order = {vqBlogMenu::kAward, vqBlogMenu::kRecommend,
                                           vqBlogMenu::kCancelRecommend, vqBlogMenu::kEdit,
                                           vqBlogMenu::kDelete, vqBlogMenu::kManagerDelete};
    return order;
}

const char* CBlogShow::MenuText(int bit) const {
    switch (bit) {
        case vqBlogMenu::kAward:
            return "@blog_view_award";
        case vqBlogMenu::kRecommend:
            return (blog->tag & CBlogInfo::kRecommended) ? "@blog_view_rerecommand" : "@blog_view_recommand";
        case vqBlogMenu::kCancelRecommend:
            return "@blog_view_cancelrecommand";
        case vqBlogMenu::kEdit:
            return "@blog_view_edit";
        // Covers the writer's own and the manager's deletion, which read the same to the user
        // although ApplyChoice sends different requests.
        default:
            return "@blog_view_delete";
    }
}

// While the post is being removed the menu takes no choice: no second removal, no award of a going post.
bool CBlogShow::OnMenuSelected(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen || !p2)
        return id == CNodeSelect::kCancelled;
    if (deleting)
        return true;
    // Kept in a member because the confirmation arrives later with nothing but the pressed button.
    chosen = static_cast<int>(FromData(static_cast<CCNode*>(p2)->getUserData()));
    // Editing changes nothing yet and so opens at once; the other choices are confirmed first.
    if (chosen == vqBlogMenu::kEdit) {
        OpenEditor();
        return true;
    }
    const char* question = QuestionFor(chosen);
    if (!question)
        return true;
    GetDialogServices().ShowMsgBox(question, nullptr, 0x2003, this,
                                   msgbox_selector(CBlogShow::OnMenuConfirmed));
    return true;
}

void CBlogShow::OpenEditor() {
    // The editor finds its blog through this parameter while its scene is being made. It is
    // removed right after, also on failure, so that no later editor picks up this blog.
    SetGlobalParam(CBlogEdit::kBlogParam, blog.get());
    CCScene* editor = CBlogEdit::scene();
    RemoveGlobalParam(CBlogEdit::kBlogParam);
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
}

const char* CBlogShow::QuestionFor(int choice) {
    switch (choice) {
        case vqBlogMenu::kAward:
            return "@blog_award";
        case vqBlogMenu::kRecommend:
            return "@blog_recommand";
        case vqBlogMenu::kCancelRecommend:
            return "@blog_cancelrecommand";
        case vqBlogMenu::kDelete:
        case vqBlogMenu::kManagerDelete:
            return "@blog_delete";
        default:
            return nullptr;
    }
}

void CBlogShow::OnMenuConfirmed(int, int buttonId, void*, void*) {
    // Checked again here, since a removal can have started between the menu choice and the answer.
    if (buttonId == vqAnswers::kOk && !deleting)
        ApplyChoice(chosen);
}

void CBlogShow::ApplyChoice(int choice) {
    switch (choice) {
        case vqBlogMenu::kAward:
            RequestAward();
            break;
        case vqBlogMenu::kRecommend:
            // The whole new tag is sent, not a difference, so it is built from the blog's present
            // bits. The second argument is 1 only when recommending.
            RequestTag(blog->tag | CBlogInfo::kRecommended, 1);
            break;
        case vqBlogMenu::kCancelRecommend:
            RequestTag(blog->tag & ~CBlogInfo::kRecommended, 0);
            break;
        case vqBlogMenu::kManagerDelete:
            RequestTag(ManagerDeleteTag(), 0);
            break;
        case vqBlogMenu::kDelete:
            RequestDelete();
            break;
        default:
            break;
    }
}

// A flower once given for a blog in this login is not given again when only its recording failed.
void CBlogShow::RequestAward() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (awardPending || !client)
        return;
    GivenFlowers* given = GetSessionAttachment<GivenFlowers>();
    // A staff writer gets no gift, and a flower already given must not be given twice; both cases
    // go straight to the mark.
    if (SkipsGift() || (given && given->posts.count(PostLink()))) {
        SendSetAward();
        return;
    }
    vqJson gift;
    gift.setInt("gift_id", 1);
    gift.setInt("gift_type", 1);
    gift.setInt("dest_user", blog->user_id);
    gift.setInt("gift_num", 1);
    gift.setString("reason", GetRscString(AwardReason(), ""));
    gift.setInt("subid", ServiceAppId());
    // The same link is the key in GivenFlowers, so gift and local memory speak of the same post.
    gift.setStdString("subkey", PostLink());
    if (!client->CallRpc(kGiftPath, "give_gift", &gift, this, httpresponse_selector(CBlogShow::OnGiftReply),
                         nullptr))
        return;
    // Set only once the call was accepted; a refused one leaves the menu item usable.
    awardPending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void CBlogShow::OnGiftReply(int status, vqHttpResponse* response, void*) {
    awardPending = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    vqJson* value = reply->getObject("v", false);
    // A good reply can still refuse the gift: only v1 equal to 1 counts as given, and anything
    // else ends the award without marking the blog.
    if (!value || value->getInt("v1", 0) != 1) {
        GetDialogServices().HideWaitingBox();
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox("@redflower_show_add_fail", nullptr, 0x400, nullptr, nullptr);
        return;
    }
    // Noted before the mark is sent: if that second request fails, the next attempt finds the post
    // here and skips the gift.
    if (GivenFlowers* given = GetSessionAttachment<GivenFlowers>())
        given->posts.insert(PostLink());
    SendSetAward();
}

void CBlogShow::SendSetAward() {
    CVQHttpClient* client = vqApp::GetApiClient();
    char url[128];
    std::snprintf(url, sizeof url, "%ssetaward.ashx?talent_id=%d&detail=%d&type=1", ServiceRoot(),
                  blog->talent_id, OwnUserId());
    if (!client || !client->Request(url, this, httpresponse_selector(CBlogShow::OnAwardReply), nullptr)) {
        // The waiting box of the gift step may still be up, and no reply will come to take it
        // down.
        GetDialogServices().HideWaitingBox();
        return;
    }
    // Raised again for the second step, since OnGiftReply lowered it.
    awardPending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void CBlogShow::OnAwardReply(int status, vqHttpResponse* response, void*) {
    awardPending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().HideWaitingBox();
    Broadcast(kAwarded, 0);
    blog->is_award = true;
    // With is_award set the menu bits are worked out anew, along with the header.
    Refill();
}

void CBlogShow::RequestTag(int newTag, int up) {
    CVQHttpClient* client = vqApp::GetApiClient();
    char url[128];
    std::snprintf(url, sizeof url, "%suptag.ashx?talent_id=%d&tag=%d&up=%d", ServiceRoot(), blog->talent_id,
                  newTag, up);
    // No tag change goes out for a blog whose removal is under way.
    if (!client || deleting)
        return;
    // The new tag rides along as user data, so the reply applies exactly what was sent even if the
    // blog's tag has changed meanwhile.
    if (client->Request(url, this, httpresponse_selector(CBlogShow::OnTagReply), AsData(newTag)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void CBlogShow::OnTagReply(int status, vqHttpResponse* response, void* userData) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().HideWaitingBox();
    const int newTag = static_cast<int>(FromData(userData));
    Broadcast(kStatusChanged, newTag);
    blog->tag = newTag;
    // A manager's deletion arrives here as a tag change but is treated as a removal: the lists are
    // told, and the notice leads off the screen instead of a refresh.
    if (newTag & CBlogInfo::kDeletedByManager) {
        Broadcast(kRemoved, 0);
        ShowDeleteNotice();
        return;
    }
    Refill();
}

void CBlogShow::RequestDelete() {
    CVQHttpClient* client = vqApp::GetApiClient();
    char url[96];
    std::snprintf(url, sizeof url, "%sremovetalent.ashx?talent_id=%d", ServiceRoot(), blog->talent_id);
    if (!client || deleting)
        return;
    // Stays up until the reply and blocks the menu, its confirmation and further tag requests;
    // false at once if the request was not accepted.
    deleting = client->Request(url, this, httpresponse_selector(CBlogShow::OnDeleteReply), nullptr);
    if (deleting && DeleteShowsWaitingBox())
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

// The lists lose the blog as soon as the service removed it, whether the notice is touched away or the
// back key leaves first.
void CBlogShow::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the check, so after a failed removal the menu works again.
    deleting = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().HideWaitingBox();
    Broadcast(kRemoved, 0);
    blog->remove_pending = true;
    ShowDeleteNotice();
}

void CBlogShow::ShowDeleteNotice() {
    ShowTouchClearMsg(GetMsgString("@blog_delete_successed", ""), ccWHITE, kNoticeGround, this,
                      event_selector(CBlogShow::OnDeleteNoticeClosed));
}

bool CBlogShow::OnDeleteNoticeClosed(int, void*, void*, void*) {
    // Pops only while this screen's own scene is running; if the user has already left, popping
    // would take away the screen below.
    if (CCDirector::sharedDirector()->getRunningScene() == getParent())
        CCDirector::sharedDirector()->popScene();
    return true;
}

void CBlogShow::ShowNotice(const std::string& text) {
    GetDialogServices().ShowAutoClearToast(text.c_str(), 0, kNoticeSeconds, ccc3(255, 255, 255),
                                           ccc3(0, 0, 0));
}

void CBlogShow::AddCommentBar() {
    vqCommentBlockSettings settings;
    FillCommentSettings(&settings);
    vqJson* config = GetSessionDataServices().GetCommentConfig(settings.appId);
    // Without a configuration for the app, or without its "method" array, the settings keep their
    // default actions.
    if (std::vector<vqJsonNode*>* methods = config ? config->getArray("method") : nullptr)
        settings.actions = *methods;
    commentBlock = GetCommentServices().CreateCommentBlock(settings, GetListView(), this,
                                                           event_selector(CBlogShow::OnCommentEvent));
    if (!commentBlock)
        return;
    // This reference is the screen's own, beside that of addChild, and is given back in the
    // destructor.
    commentBlock->retain();
    commentBlock->setAnchorPoint(CCPointZero);
    commentBlock->setPosition(ccp(mainPosition.x, mainPosition.y));
    addChild(commentBlock, 120);
    GetCommentServices().ShowCollected(commentBlock, blog->is_collect);
    const float bar = GetCommentServices().GetCommentBarHeight(commentBlock);
    CListView* list = GetListView();
    CCSize size = list->getViewSize();
    // The bar takes its room at the bottom: a view 1000 high at y 0 with a bar of 100 becomes 900
    // high at y 100, so the top edge stays where it was.
    size.height -= bar;
    list->setViewSize(size);
    list->setPositionY(list->getPositionY() + bar);
}

void CBlogShow::FillCommentSettings(vqCommentBlockSettings* out) {
    enum { kComment = 4, kCollect = 8, kLike = 16, kShare = 32 };
    const bool own = blog->user_id == OwnUserId();
    vqCommentBlockSettings& settings = *out;
    settings.appId = CBlogInfo::kAppId;
    settings.contentId = std::to_string(blog->talent_id);
    // The mask is a sum of bits: an open blog gives 16 + 8 + 4 + 32 = 60, and one of another
    // writer with comments and sharing closed gives 24.
    settings.featureMask = kLike | kCollect | ((blog->tag & CBlogInfo::kCommentsClosed) ? 0 : kComment);
    // Closed sharing still lets the writer share his own blog; once a manager has deleted it,
    // nobody can.
    if (!(blog->tag & CBlogInfo::kDeletedByManager) && (!(blog->tag & CBlogInfo::kSharingClosed) || own))
        settings.featureMask |= kShare;
    settings.layoutType = 2;
    settings.width = mainSize.width;
    settings.authorId = blog->user_id;
    settings.commentAllowed = !(blog->tag & CBlogInfo::kCommentsClosed);
    settings.managesComments = own || IsBlogManager();
}

bool CBlogShow::OnCommentEvent(int id, void*, void*, void*) {
    constexpr int kCollectButton = 1;
    if (id == kCollectButton) {
        RequestCollect();
        return true;
    }
    if (id == vqCommentServices::kEventShare)
        return ShareBlog();
    if (id == vqCommentServices::kEventCount) {
        TakeBarCounts();
        return true;
    }
    if (id == vqCommentServices::kEventResized) {
        GetListView()->Relayout(0);
        return true;
    }
    // Events not handled here are reported as such to the caller.
    return false;
}

void CBlogShow::TakeBarCounts() {
    int comments = 0;
    int likes = 0;
    if (!commentBlock || !GetCommentServices().GetCommentCounts(commentBlock, &comments, &likes))
        return;
    // Only a count that differs from the blog's is broadcast, so repeated count events stay
    // silent.
    if (comments != blog->comment_cnt)
        Broadcast(kCommentsCounted, comments);
    // Likes are passed on as a direction, not a number: from 4 to 5 sends 1, from 4 to 3 sends 0.
    if (likes != blog->thumb_cnt)
        Broadcast(kLiked, likes > blog->thumb_cnt ? 1 : 0);
}

// As for follows, the direction goes with the request and the button waits for its reply.
void CBlogShow::RequestCollect() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (collectPending || !client)
        return;
    const bool collect = !blog->is_collect;
    char url[96];
    // The service tells the two directions apart by act: 1 collects, 2 takes it back.
    std::snprintf(url, sizeof url, "%scollect.ashx?talent_id=%d&act=%d", ServiceRoot(), blog->talent_id,
                  collect ? 1 : 2);
    collectPending =
        client->Request(url, this, httpresponse_selector(CBlogShow::OnCollectReply), AsData(collect));
}

void CBlogShow::OnCollectReply(int status, vqHttpResponse* response, void* userData) {
    collectPending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    const bool collect = FromData(userData) != 0;
    Broadcast(kCollected, collect ? 1 : 0);
    // The bar is absent on screens with an explicit show flag.
    if (commentBlock)
        GetCommentServices().ShowCollected(commentBlock, collect);
    ShowNotice(GetMsgString(collect ? "@msg_news_collect_success" : "@msg_news_uncollect_success", ""));
}

bool CBlogShow::ShareBlog() {
    const std::string summary = blog->Summary();
    std::string picture = blog->CoverImage(nullptr, nullptr);
    // Two addresses go along: the web page for readers outside, and the in-app link.
    return GetCommentServices().OpenShareSheetWithLinks(ShareAppId(), 0, vqCommentServices::kShareWebPage,
                                                        WebShareAddress(), blog->Headline(), summary, picture,
                                                        PostLink());
}

// Besides being shared, this link identifies the post for the gift request and in GivenFlowers, so
// its form must be the same wherever it is used.
std::string CBlogShow::PostLink() const {
    return std::string("vqshell://") + LinkName() + "?id=" + std::to_string(blog->talent_id);
}

std::string CBlogShow::GetShareLink() {
    // The headline is free text; unencoded, an "&" or "=" in it would break up the query.
    return PostLink() + "&title=" + vq_url_encode_component(blog->Headline());
}

// Replaces the first "%d" by hand, so any other percent sign in the pattern stays as it is:
// "show?id=%d&v=1" with 42 gives "show?id=42&v=1". A pattern without the mark, an empty one
// included, gives an empty address.
std::string CBlogShow::WebShareUrl(const std::string& pattern, int talentId) {
    const size_t at = pattern.find("%d");
    if (at == std::string::npos)
        return std::string();
    return pattern.substr(0, at) + std::to_string(talentId) + pattern.substr(at + 2);
}
