/*
 * Runs the blog editor from opening to the posted result. init builds the frame, the first onEnter
 * fills the list from a draft, a published post or nothing, and taps on the bar lead to SaveDraft,
 * Send or OpenOptions. Send checks the input and gathers files into a batch; PostBlog follows at
 * once when there is nothing to upload, otherwise through OnUploadEvent. OnPostReply then updates
 * the lists and drafts, and the screen closes with its notice. The tag is shared along this path:
 * ReadTarget loads it, the options screen writes it through a pointer, and PrepareTag and
 * AddPostFields adjust it before it is sent.
 */
#include "features/blogs/edit/CBlogEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqClock.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/blogs/edit/CBlogEditSet.h"
#include "features/blogs/edit/vqBlogPostForm.h"
#include "features/blogs/records/CBlogInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/scene/CDraftMng.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCReleaseFor.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kButtonWidth = 300;
constexpr int kContentGroup = 1000;
constexpr int kContentFlags = 0x18a;
constexpr int kMusicVolume = 60;
constexpr int kTitleLimit = 100;
constexpr int kNoLengthLimit = 0;
constexpr int kPupilType = 1;
constexpr int kParentType = 2;
constexpr float kToastSeconds = 4;
constexpr ccColor3B kLightGrey{220, 220, 220};
constexpr ccColor3B kGreyText{0x44, 0x44, 0x44};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kNoticeGround{0, 0, 0};
constexpr int kGreyStyle = 4;
constexpr int kHighlightedStyle = 3;

CUserLoginInfo* User() {
    return vqApp::GetLoginUserInfo();
}

// 0 when nobody is logged in, so callers need no null check of their own.
int OwnUserId() {
    CUserLoginInfo* user = User();
    return user ? user->m_nUserID : 0;
}

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

float DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

}  // namespace

CBlogEdit::CBlogEdit() {
    pageAppId = kAppId;
    pageParam = 2;
}

CBlogEdit* CBlogEdit::create() {
    return Make<CBlogEdit>();
}

CCScene* CBlogEdit::scene() {
    CBlogEdit* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

// Requests and the content editor hold this screen as their callback target, so both are detached
// before it goes. The batch is cancelled before its release because releasing alone need not end
// it. After a failed init both retained members are still null, which the tests allow for.
CBlogEdit::~CBlogEdit() {
    vqApp::CancelRequestsOf(this);
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    if (contentEdit)
        contentEdit->SetHandler(nullptr, nullptr, nullptr);
    CC_SAFE_RELEASE(contentEdit);
}

// ReadParams has to run before AddButtonBar, since the bar offers the draft button only when a
// draft manager was found. The rows are not made here but on the first onEnter. Any false makes
// Make delete the screen.
bool CBlogEdit::init() {
    if (!CCommonScene::init() || !ReadParams())
        return false;
    SetTitle("@blog_edit_title");
    AddButtonBar();
    listView = CListView::create();
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    listView->setPosition(mainPosition);
    // The main area is white under the list, as the page is.
    CCLayerColor* background = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    background->setPosition(mainPosition);
    addChild(background, kListZOrder - 1);
    addChild(listView, kListZOrder);
    buttonBar->Build();
    // The first argument never falls below 2: a design scale of 0.4 gives 1.6, raised to 2, while
    // a scale of 1 gives 4.
    SetFooterNode(std::max(2.0f, 4 * DesignScale()), buttonBar, kLightGrey, listView);
    return true;
}

// A post to change wins over a draft manager: with a post, draftMng stays null, and with it the
// draft button and SaveDraft are off. The id and tag of a post are taken here, those of a draft
// later in ReadTarget. Neither value present is no failure but a blank post. The values are
// untyped pointers, so whoever sets the names must store exactly these classes.
bool CBlogEdit::ReadParams() {
    editedBlog.reset(static_cast<CBlogInfo*>(GetGlobalParam(kBlogParam)));
    if (editedBlog) {
        blogId = editedBlog->talent_id;
        tag = editedBlog->tag;
    } else {
        draftMng.reset(static_cast<CDraftMng*>(GetGlobalParam(CDraftMng::kParamName)));
    }
    return true;
}

int CBlogEdit::ContentFlags() const {
    return kContentFlags;
}

// A new post may always choose its target; a changed one shows it only to its owner or to a user
// for whom the relation check on the owner holds. Without the control, ChosenClass answers 0.
bool CBlogEdit::HasReleaseFor() const {
    return !editedBlog || editedBlog->user_id == OwnUserId() ||
           GetSessionUserServices().IsFriendRelMode201(editedBlog->user_id);
}

void CBlogEdit::AddButtonBar() {
    buttonBar = CLCMultiNodeButton::create();
    buttonBar->layoutWidth = mainSize.width;
    buttonBar->itemSpacing = 40 * DesignScale();
    AddBarItems(DesignScale());
    // Comes after AddBarItems, because only then are the buttons there to be shrunk. Three buttons
    // of 300 with two gaps of 40 ask for 980 design units.
    buttonBar->ShrinkToFit(mainSize.width);
    buttonBar->event.SetHandler(this, event_selector(CBlogEdit::OnButtonBar), nullptr);
}

// Standard buttons 300 design units wide.
void CBlogEdit::AddBarItems(float scale) {
    // Without a draft manager an empty node takes the first place, so the other two buttons keep
    // their positions. Its value kBarNone matches no action in OnButtonBar.
    if (draftMng)
        buttonBar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_draft", kGreyText, kGreyStyle, scale),
                           kBarDraft);
    else
        buttonBar->AddNode(CCNode::create(), kBarNone);
    buttonBar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_send", kWhite, kHighlightedStyle, scale),
                       kBarSend);
    buttonBar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_set", kGreyText, kGreyStyle, scale),
                       kBarOptions);
}

// Coming back from the options screen enters again, and filling the list a second time would add
// every row twice. IsFirstEnter is asked before the base call so that call cannot change the
// answer. The list is registered on every entry, because the options screen puts its own list
// under the same name.
void CBlogEdit::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    if (first)
        FillList();
}

void CBlogEdit::FillList() {
    const float width = listView->getViewSize().width;
    vqJson* draft = draftMng ? draftMng->GetCurrentDraft() : nullptr;
    // Read once: the manager's document is loaded again by every call that reads the file.
    std::unique_ptr<vqJson> draftCopy(draft ? draft->clone() : nullptr);
    // Called even when the target control is not shown, because it also loads the draft's blogId
    // and tag.
    const int target = ReadTarget(draftCopy.get());
    if (HasReleaseFor())
        AddReleaseFor(target, width);
    AddTitle(draftCopy.get(), width);
    vqJson postContent;
    vqJson* content = draftCopy.get();
    // A post's content is JSON text; if it cannot be parsed, the music and content rows start
    // empty. postContent must live until both have been made, since content points at it.
    if (editedBlog)
        content = postContent.parse(editedBlog->content.c_str()) ? &postContent : nullptr;
    AddSeparator(width);
    AddMusic(content, width);
    AddContentEditor(content);
    listView->SortCells(CompareControlOrder);
    listView->Reload();
    listView->ScrollToBeginning(false);
}

// A draft also replaces blogId and tag. A stored 0 means no class was chosen and becomes the
// user's own id: "userid" 0 for user 812 gives 812. Negative ids end as 0.
int CBlogEdit::ReadTarget(vqJson* draft) {
    int target = 0;
    if (draft) {
        blogId = draft->getInt("id", 0);
        tag = draft->getInt("tag", 0);
        target = draft->getInt("userid", 0);
    } else if (editedBlog) {
        target = editedBlog->user_id;
    }
    if (target == 0)
        target = OwnUserId();
    return std::max(target, 0);
}

// releaseFor is set only after InitReleaseFor succeeds. On failure the row and its separator are
// left out, and a new post goes to the user's own space.
void CBlogEdit::AddReleaseFor(int target, float width) {
    CLCReleaseFor* control = CLCReleaseFor::create();
    control->SetLayoutWidth(width);
    if (!control->InitReleaseFor(target))
        return;
    // A published post stays where it was published.
    control->touchEnabled = !editedBlog;
    control->Build();
    releaseFor = control;
    AddItem(releaseFor);
    AddSeparator(width);
}

void CBlogEdit::AddSeparator(float width) {
    CLCEmpty* line = CLCEmpty::CreateSeparator(std::max(1.0f, 2 * DesignScale()), kLightGrey);
    line->SetLayoutWidth(width);
    line->Build();
    AddItem(line);
}

// A draft keeps its title as plain text, while a post's title is a JSON object with the text under
// "title". A post title that does not parse leaves the field empty.
void CBlogEdit::AddTitle(vqJson* draft, float width) {
    titleEdit = CLCEdit::create();
    titleEdit->editable = true;
    titleEdit->fontSize = static_cast<float>(StdFontSize(35));
    titleEdit->SetHint("@hints_title");
    titleEdit->SetMaxTextCount(kTitleLimit);
    std::string title;
    if (draft) {
        title = draft->getString("title", "");
    } else if (editedBlog) {
        vqJson titleJson;
        if (titleJson.parse(editedBlog->title.c_str()))
            title = titleJson.getString("title", "");
    }
    titleEdit->InitWithContent(nullptr, width);
    titleEdit->SetPlainText(title);
    titleEdit->Build();
    AddItem(titleEdit);
}

// The row is added even without saved music. Send and PostBlog use music without testing it: they
// test contentEdit, which FillList makes after it. "bg" is also the key under which PostBlog
// stores the music.
void CBlogEdit::AddMusic(vqJson* content, float width) {
    music = CLCBGMusic::create();
    music->editable = true;
    music->volumeRate = kMusicVolume;
    music->hintText = "@common_bgm_hints_blog";
    music->SetLayoutWidth(width);
    vqJson* saved = content ? content->getObject("bg", false) : nullptr;
    if (saved)
        music->InitFromJson(saved, width);
    music->Build();
    AddItem(music);
}

// Retained here and released in the destructor. It puts its rows into the list itself, so they do
// not pass through AddItem. The flags and width are set before Init, and the handler after it, so
// nothing raised during Init reaches OnContentEvent.
void CBlogEdit::AddContentEditor(vqJson* content) {
    contentEdit = CMultiContentEdit::create();
    contentEdit->retain();
    contentEdit->flowFlags |= ContentFlags();
    contentEdit->contentWidth = listView->getViewSize().width;
    contentEdit->Init(ContentAppId(), listView, kContentGroup, content, CMultiContentEdit::kAllKinds);
    contentEdit->SetHandler(this, event_selector(CBlogEdit::OnContentEvent), nullptr);
}

// Numbers run from 0 in the order of the calls made by FillList, which sorts the cells by control
// order afterwards. A new row's place therefore depends on where its AddItem call stands.
void CBlogEdit::AddItem(CLCBase* item) {
    item->SetLayoutOrder(nextOrder++, 0, 0);
    listView->AddNode(item);
}

// A page title reported by the content editor replaces whatever the title field holds. The list is
// reloaded because the rebuilt field may have another height, and keeps its scroll position so the
// user does not lose the place.
bool CBlogEdit::OnContentEvent(int id, void* p1, void*, void*) {
    if (id != CMultiContentEdit::kEventPageTitle || !p1)
        return false;
    titleEdit->SetPlainText(static_cast<const char*>(p1));
    titleEdit->Build();
    listView->ReloadKeepPosition();
    return true;
}

// The shared touch area starts at the button bar's lower left corner in world coordinates and has
// this screen's full size.
void CBlogEdit::UpdateContentRect() {
    const CCPoint origin = buttonBar ? buttonBar->convertToWorldSpace(CCPointZero) : CCPointZero;
    g_touchArea = CCRect(origin.x, origin.y, getContentSize().width, getContentSize().height);
    g_touchAreaEnabled = true;
}

std::string CBlogEdit::TitleText() {
    const char* text = titleEdit ? titleEdit->GetText() : nullptr;
    return text ? text : "";
}

// Music does not count: an editor holding only background music is empty, so it cannot be saved as
// a draft and is left without a question.
bool CBlogEdit::IsEmpty() {
    return TitleText().empty() && (!contentEdit || contentEdit->IsEmpty());
}

// The control hands over a number inside a pointer, hence the cast through intptr_t. Negative
// values count as no class.
int CBlogEdit::ChosenClass() const {
    if (!releaseFor)
        return 0;
    const auto chosen = reinterpret_cast<intptr_t>(releaseFor->GetSelectedValue());
    return chosen > 0 ? static_cast<int>(chosen) : 0;
}

bool CBlogEdit::OnButtonBar(int id, void* bar, void* value, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !bar)
        return false;
    // The event's value is the tapped button's index, which GetItemValue turns into a BarItem.
    const int item =
        static_cast<CLCMultiNodeButton*>(bar)->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(value)));
    // Keeps the editor alive until the action has returned, even if that action drops the last
    // other reference to it.
    retain();
    if (item == kBarDraft)
        SaveDraft();
    else if (item == kBarSend)
        Send();
    else if (item == kBarOptions)
        OpenOptions();
    release();
    return true;
}

// Unlike Send, this accepts a title alone or content alone. The target is stored as ChosenClass
// gives it, so 0 stands for the own space, and ReadTarget turns it back into the user's id.
bool CBlogEdit::SaveDraft() {
    if (!draftMng)
        return false;
    if (IsEmpty()) {
        Tell("@news_edit_emptycontent");
        return false;
    }
    vqJson entry;
    entry.setStdString("Title", TitleText());
    entry.setInt64("Time", vq_now());
    entry.setInt("ID", blogId);
    entry.setInt("UserID", ChosenClass());
    entry.setInt("Tag", vqBlogPostForm::DraftTag(tag, editedBlog.get() != nullptr, editedBlog ? editedBlog->tag : 0));
    if (contentEdit)
        contentEdit->SaveToJson(&entry, true);
    // Count and index are read before saving, which may change them. full only chooses the
    // message: no existing draft is current, so a new one is needed, and the limit is reached.
    // With a limit of 10 and 10 drafts, index -1 is full, but index 3 would overwrite a draft, so
    // a refusal there has another cause.
    const int count = draftMng->GetDraftCount();
    const int current = draftMng->GetCurrentIndex();
    const bool full = (current < 0 || current >= count) && count >= CDraftMng::kMaxDrafts;
    if (!draftMng->SaveDraft(entry)) {
        // A draft that could not be written is not called saved: the editor keeps the text.
        Tell(full ? "@blog_draft" : "@blog_draft_save_failed");
        return false;
    }
    GetDialogServices().ShowAutoClearToast("@msg_draft_saved", 0, kToastSeconds, kWhite, kNoticeGround);
    return true;
}

// sending is set by PostBlog once the request is accepted and cleared by the reply. The checks run
// before a batch is made, so a refused post uploads nothing.
void CBlogEdit::Send() {
    if (sending)
        return;
    if (TitleText().empty()) {
        Tell("@news_edit_emptytitle");
        return;
    }
    if (!contentEdit || contentEdit->IsEmpty()) {
        Tell("@news_edit_emptycontent");
        return;
    }
    if (!PrepareTag())
        return;
    uploads = vqUploadBatchRun::RenewBatch(uploads);
    if (!uploads)
        return;
    // The content's files are not collected once the music's have failed; StartBatch is told
    // through collected.
    const bool collected = music->AddUploadFiles(uploads) && contentEdit->CollectUploadFiles(uploads);
    const vqUploadBatchRun::Start start =
        vqUploadBatchRun::StartBatch(uploads, collected, this, uploadbox_selector(CBlogEdit::OnUploadEvent));
    // With nothing to upload no upload event will follow, so the post is sent from here. After any
    // other result OnUploadEvent decides.
    if (start == vqUploadBatchRun::Start::Nothing)
        PostBlog();
}

// Combines the editor's tag with the published post's, or with 0 for a new one. A private post
// cannot go to a class. The member keeps the rebuilt tag even when the post is refused.
bool CBlogEdit::PrepareTag() {
    tag = vqBlogPostForm::RebuildTag(editedBlog ? editedBlog->tag : 0, tag);
    if ((tag & CBlogInfo::kPrivate) && ChosenClass() != 0) {
        Tell("@blog_edit_noprivate");
        return false;
    }
    return true;
}

void CBlogEdit::OnUploadEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(uploads, code))
        PostBlog();
}

// Items other than text fields are skipped, and nothing is put between the texts: "Hi" and "there"
// give "Hithere".
std::string CBlogEdit::PlainTexts() const {
    std::string texts;
    for (unsigned i = 0; contentEdit && contentEdit->items && i < contentEdit->items->count(); ++i)
        if (auto* text = dynamic_cast<CLCEdit*>(contentEdit->items->objectAtIndex(i)))
            texts += text->GetText() ? text->GetText() : "";
    return texts;
}

bool CBlogEdit::PostBlog() {
    vqJson content;
    if (!contentEdit || !contentEdit->SaveToJson(&content, false) || !content.getArray("list") ||
        content.getArray("list")->empty())
        return false;
    if (!music->IsEmpty())
        music->SaveToJson(&content, "bg");
    // The title is made after the music is stored, so MakeTitleJson sees the complete content, and
    // the content is turned into text only after that. Both texts are members because UpdateLists
    // copies them into the changed post once the reply has come.
    titleText = MakeTitleJson(&content);
    vqHttpParams form;
    form.add("title", titleText.c_str());
    const char* path = AddPostFields(&form);
    content.toString(&contentText);
    form.add("content", contentText.c_str());
    AddFieldsAfterContent(&form);
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->PostForm(path, this, httpresponse_selector(CBlogEdit::OnPostReply), nullptr, true, &form))
        return false;
    // Set only after the client took the request; a failed start leaves the editor ready for
    // another try.
    sending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kNoticeGround);
    return true;
}

std::string CBlogEdit::MakeTitleJson(vqJson* content) {
    return vqBlogPostForm::TitleJson(TitleText(), PlainTexts(), content);
}

void CBlogEdit::AddFieldsAfterContent(vqHttpParams* form) {
    form->addInt("type", 0);
}

// A changed post keeps its recorded owner and proxy, whoever edits it. A new post for class 57 by
// user 812 sends user_id 57 and proxy_user_id 812. In the own space there is no proxy, and the tag
// gains kStaffWriter unless the user type is 1 or 2.
const char* CBlogEdit::AddPostFields(vqHttpParams* form_) {
    vqHttpParams& form = *form_;
    const char* path = kAddPath;
    if (editedBlog) {
        path = kModifyPath;
        form.addInt("talent_id", blogId);
        form.addInt("user_id", editedBlog->user_id);
        form.addInt("proxy_user_id", editedBlog->proxy_userid);
    } else if (const int classId = ChosenClass()) {
        form.addInt("user_id", classId);
        form.addInt("proxy_user_id", OwnUserId());
    } else {
        form.addInt("user_id", OwnUserId());
        const int userType = GetSessionUserServices().GetUserType();
        if (userType != kPupilType && userType != kParentType)
            tag |= CBlogInfo::kStaffWriter;
    }
    // Applies to all three cases. The member itself is changed, so UpdateLists reports the same
    // tag that was sent.
    tag &= ~CBlogInfo::kDeletedByManager;
    form.addInt("tag", tag);
    return path;
}

void CBlogEdit::OnPostReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the result is checked, so that the user can send again after a failure.
    sending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    GetDialogServices().HideWaitingBox();
    UpdateLists();
    // Index -1 is a blank post that came from no stored draft, so there is nothing to remove.
    if (draftMng && draftMng->GetCurrentIndex() >= 0)
        draftMng->RemoveCurrentDraft();
    const char* text = editedBlog ? "@blog_modify_successed" : "@blog_edit_successed";
    ShowTouchClearMsg(GetMsgString(text, ""), kWhite, kNoticeGround, this,
                      event_selector(CBlogEdit::OnSentNoticeClosed));
}

bool CBlogEdit::OnSentNoticeClosed(int, void*, void*, void*) {
    // The notice may outlive the editor's turn on the stack: only the editor itself is closed.
    if (CCDirector::sharedDirector()->getRunningScene() == getParent())
        CCDirector::sharedDirector()->popScene();
    return true;
}

// A new post has no record here, so listeners get only the change and its tag. For a changed post
// the record is filled in first, so listeners already find the new values in it.
void CBlogEdit::UpdateLists() {
    if (!editedBlog) {
        CBlogInfo::NotifyChanged(nullptr, CBlogInfo::kChangePublished, tag, nullptr);
        return;
    }
    editedBlog->tag = tag;
    editedBlog->title = titleText;
    editedBlog->content = contentText;
    editedBlog->type = 0;
    editedBlog->changed = true;
    CBlogInfo::NotifyChanged(editedBlog.get(), CBlogInfo::kChangeEdited, tag, editedBlog.get());
}

// The options screen gets the address of this editor's tag and writes to it on confirmation. The
// named value is needed only while scene() runs, as init reads it there, and is removed at once so
// the pointer does not stay behind. The editor remains on the stack below, which keeps the address
// valid.
void CBlogEdit::OpenOptions() {
    SetGlobalParam(CBlogEditSet::kTagParam, &tag);
    CCScene* options = CBlogEditSet::scene();
    RemoveGlobalParam(CBlogEditSet::kTagParam);
    if (options)
        CCDirector::sharedDirector()->pushScene(options);
}

// Only the end of a touch counts. A published post has content from the start, so leaving it asks
// for confirmation even when nothing was changed.
void CBlogEdit::OnBackButton(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    if (IsEmpty()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_news_change_sure_leave", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(CBlogEdit::OnLeaveConfirm));
}

void CBlogEdit::OnLeaveConfirm(int, int buttonId, void*, void*) {
    // The answer may come when this screen is no longer running; popping then would close another
    // one.
    if (buttonId == vqAnswers::kOk && isRunning())
        CCDirector::sharedDirector()->popScene();
}
