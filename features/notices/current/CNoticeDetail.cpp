/*
 * Shows one notice on its own screen: rows are taken out of a loaded layout, given order keys and
 * appended to a list, and the content, receiver range and comment block join them as replies
 * arrive. The first entry picks the path: a shared notice is fetched by its id first, a message
 * centre notice or a received one of type 2 gets a short view, and the rest get the full view. The
 * full view requests the content, then the scope, and the scope reply adds the comment block. Rows
 * are appended in order of arrival, so each stage ends with a relayout that sorts them by key. The
 * notice is the opener's own retained object, so status bits set here are seen there too.
 */
#include "features/notices/current/CNoticeDetail.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/NoticeListMarks.h"
#include "features/notices/current/NoticeScopeName.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

using bean_notice::CNoticeInfo;
using bean_notice::CNoticeStat;
using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

// Keys after the content's are kept free for its topics.
constexpr int kContentKeySpan = 1000;
// Every content row of a topic: topic number x 100 + the content's key.
constexpr int kTopicKeyStep = 100;
// The comment block follows every other row.
constexpr int kCommentKeyOffset = 1000000;
// Content that is no document shows as it came.
constexpr ccColor3B kRawText = {33, 33, 33};
constexpr ccColor3B kToastText = {255, 255, 255};
constexpr ccColor3B kToastGround = {0, 0, 0};
constexpr float kToastSeconds = 4;
constexpr const char* kEllipsis = "..";
// The bits and layouts of the comment block the detail asks for.
constexpr int kCommentFeatures = 4;
constexpr int kCompactCommentLayout = 1;
constexpr int kFullCommentLayout = 2;

// The delete button in the share button's place: controls stand on their bottom-left corner, so the wider
// delete button keeps the share button's right edge and middle, inside the top bar.
void TakeSharePlace(CLCBase* button, CLCBase* share) {
    // A share button 60 wide at x 300 and a delete button 100 wide give x 260, so both end at 360.
    // With heights 40 and 30 the delete button stands 5 higher than the share button's bottom.
    const CCSize& own = button->getContentSize();
    const CCSize& place = share->getContentSize();
    button->setPosition(share->getPosition() + ccp(place.width - own.width, (place.height - own.height) / 2));
}

// The text table's format must take two strings, the date and then the name. A name of "%s" comes
// through unchanged, which SetTitleText uses to leave a place for a nickname. Results longer than
// 511 bytes are cut.
std::string FormatOldTitle(const CNoticeInfo* notice, const std::string& name) {
    char date[kVqDateTextSize] = "";
    vq_format_date(date, notice->pubtime, 1 | 2 | 4);
    char text[512];
    std::snprintf(text, sizeof text, GetRscString("@notice_old_title", "%s %s"), date, name.c_str());
    return text;
}

// Gives 0 when nobody is logged in.
int CurrentUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The search may match at position 0 alone, so a long text is not scanned, and a text shorter than
// the prefix gives false.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// For a notice whose record is already filled: the view is built from it at the first entry
// without asking for the record again.
CNoticeDetail* CNoticeDetail::create(CNoticeInfo* notice, bool messageCentre) {
    return vqInitScreen(new CNoticeDetail(notice, false, messageCentre));
}

// The shared record needs no more than its noticeid at first; the reply to the first request fills
// in the rest.
CNoticeDetail* CNoticeDetail::createForShared(CNoticeInfo* shared) {
    return vqInitScreen(new CNoticeDetail(shared, true, false));
}

CCScene* CNoticeDetail::scene(CNoticeInfo* notice, bool messageCentre) {
    return WrapInScene(create(notice, messageCentre));
}

CCScene* CNoticeDetail::sceneForShared(CNoticeInfo* shared) {
    return WrapInScene(createForShared(shared));
}

// Taken now: the opener's record may be gone by the first entry.
CNoticeDetail::CNoticeDetail(CNoticeInfo* given, bool shared, bool messageCentre)
    : notice(given), messageCentre(messageCentre), sharedOnly(shared) {
    // A null notice is let through here; onEnter closes the screen in that case.
    if (notice)
        notice->retain();
}

CNoticeDetail::~CNoticeDetail() {
    // The timer and the open requests have this screen as their target, so both are stopped before
    // any member is released.
    unscheduleAllSelectors();
    vqApp::CancelRequestsOf(this);
    if (statBackRow)
        statBackRow->release();
    if (commentBar) {
        // The comment block reports its events to this screen, so it is detached first. It sits
        // either in the list or beside it, and it leaves that parent before the reference taken in
        // AddCommentBar is given up.
        GetCommentServices().DetachCommentBlock(commentBar);
        commentBar->removeFromParent();
        commentBar->release();
    }
    if (notice)
        notice->release();
}

bool CNoticeDetail::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    // Either button may be missing from the layout: the full view works without them, the simple
    // view is then not built.
    deleteButton = CLCBase::AsControl(FindControl("Button_18"));
    shareButton = CLCBase::AsControl(FindControl("Button_17"));
    return true;
}

void CNoticeDetail::onEnter() {
    const bool first = IsFirstEnter();
    CMyEasyScene::onEnter();
    // The scene is entered again when one pushed over it, such as the editor, is popped. Building
    // a second time would double the rows and repeat the requests.
    if (!first)
        return;
    if (!notice) {
        Close();
        return;
    }
    // Nothing but the id is known yet, so the choice of rows and buttons has to wait for
    // OnNoticeInfoReply.
    if (sharedOnly) {
        RequestBuilder* request = NoticeRequest("/notice/base/getnoticeinfo",
                                                httpresponse_selector(CNoticeDetail::OnNoticeInfoReply));
        if (request)
            request->SendGet();
        return;
    }
    // The simple view has no bottom buttons, receiver range or comment block, so it asks for the
    // content alone.
    if (messageCentre || (notice->isReceived && notice->type == 2))
        BuildSimpleView();
    else
        BuildFullView();
}

// Each request of this screen starts here and carries the notice's id. The reply method gets the
// builder itself as its last argument, which is why the replies can cast it back. Null means no
// request could be made, so callers check before sending.
RequestBuilder* CNoticeDetail::NoticeRequest(const char* path, SEL_HttpResponse reply) {
    RequestBuilder* request = RequestBuilder::Create(path);
    if (!request)
        return nullptr;
    request->params.add("noticeid", notice->noticeid.c_str());
    request->SetTargetPassSelf(this, reply);
    return request;
}

void CNoticeDetail::OnNoticeInfoReply(int status, vqHttpResponse* response, void* builder) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* record = data ? data->getObject("noticeinfo", false) : nullptr;
    // A failed check, a reply without the record and a record that does not parse all end here,
    // since there is nothing to show without it.
    if (!record || !notice->ParseJson(record)) {
        Close();
        return;
    }
    // The waiting box comes down before the message appears. The screen stays open, without rows,
    // until the message is answered with OK.
    if (notice->IsDeleted()) {
        vqDialogServices& dialogs = GetDialogServices();
        dialogs.HideWaitingBox();
        dialogs.ShowMessageBoxFor("@notice_already_deleted", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                  msgbox_selector(CNoticeDetail::OnDeletedNoticeAnswered));
        return;
    }
    // A shared notice gets the full view whatever its type; the choice made in onEnter is not
    // repeated here.
    BuildFullView();
    // The view's own requests keep the waiting box.
    static_cast<RequestBuilder*>(builder)->showWaiting = false;
}

void CNoticeDetail::OnDeletedNoticeAnswered(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        Close();
}

bool CNoticeDetail::MakeList(const CCPoint& position, const CCSize& size) {
    list = CLCListView::create();
    if (!list || !list->InitList(1, 0, "list", position, size) || !list->listView)
        return false;
    list->listView->spacing = 0;
    // Kept because content rows take their width from it and AddCommentBar later shrinks its
    // height.
    listSize = size;
    CLCBase* root = CLCBase::AsControl(rootControl);
    if (!root)
        return false;
    root->addChild(list);
    return true;
}

// The layout's row, taken out of its place and appended to the list under the key.
CLCBase* CNoticeDetail::TakeCell(const char* name, int orderKey) {
    // Gives null when the layout has no such control or the list is not made yet. The caller's key
    // is used up even then, which leaves a gap in the numbers but does not change the order of the
    // other rows.
    CLCBase* cell = FindControl(name) ? CLCBase::AsControl(FindControl(name)) : nullptr;
    if (!cell || !list)
        return nullptr;
    // The parent may hold the last reference, so the row is retained across the move from the
    // layout to the list.
    cell->retain();
    cell->removeFromParent();
    // The x from the layout is kept as the row's indent; y is cleared because the list places its
    // rows vertically.
    cell->setPosition(CCPoint(cell->getPositionX(), 0));
    cell->SetLayoutOrder(orderKey, 0, 0);
    AppendRow(cell);
    cell->release();
    return cell;
}

// Needs the list made by MakeList. The row is built before it is added, and it lands at the end
// whatever its key: RelayoutList has to follow.
void CNoticeDetail::AppendRow(CLCBase* row) {
    row->Build();
    list->listView->AddNode(row);
}

void CNoticeDetail::RelayoutList() {
    if (list)
        SortNoticeRows(list->listView);
}

// The order of the NextKey calls is the order of the rows: head, receivers, creator, statistics,
// content, range, bottom buttons. Moving a call moves its row. On false the build stops where it
// stands and no request is sent.
bool CNoticeDetail::BuildFullView() {
    CLCBase* area = CLCBase::AsControl(FindControl("ListView_8"));
    bottomBar = CLCBase::AsControl(FindControl("Panel_22"));
    confirmButton = FindChildAs<CLCButton>(bottomBar, "Button_1");
    editButton = FindChildAs<CLCButton>(bottomBar, "Button_2");
    if (!area || !bottomBar || !confirmButton || !editButton)
        return false;
    orderCounter = 1;
    // The button is offered for received notices that ask for a confirmation; a publisher or
    // manager does not see it.
    confirmButton->setVisible(notice->isReceived && notice->NeedsConfirm());
    if (notice->IsConfirmed())
        ShowConfirmed();
    editButton->setVisible(GetSessionDataServices().HoldsAppPower(kAppId));
    // Must follow both setVisible calls, because the places are worked out from what is visible.
    PlaceBottomButtons();
    confirmButton->event.SetHandler(this, event_selector(CNoticeDetail::OnButtonEvent), confirmButton);
    editButton->event.SetHandler(this, event_selector(CNoticeDetail::OnButtonEvent), editButton);
    // Buttons make their faces when built; the rows around them do not build them.
    confirmButton->Build();
    editButton->Build();
    if (!MakeList(area->getPosition(), area->getContentSize()))
        return false;
    headCell = TakeCell("head", NextKey());
    titleLabel = FindChildAs<CLCText>(headCell, "biaoti");
    CLCBase* receivers = CLCBase::AsControl(FindControl("Panel_15_0"));
    // A row of names is worth showing from two receivers on; with one or none the panel is taken
    // off the screen. The names are shown as the notice holds them and are not joined here.
    if (receivers && notice->recvusers.size() >= 2) {
        TakeCell("Panel_15_0", NextKey());
        if (auto* names = FindChildAs<CLCText>(receivers, "Label_16")) {
            names->SetOverflowEllipsis(true, kEllipsis);
            names->SetText(notice->receiverNames.c_str());
        }
    } else if (receivers) {
        receivers->removeFromParent();
    }
    CLCBase* creatorRow = TakeCell("Panel_15", NextKey());
    creatorLabel = FindChildAs<CLCText>(creatorRow, "Label_16");
    // Only published and managed notices have statistics. The key drawn first keeps a place
    // between the creator row and the row that leads back.
    if (!notice->isReceived) {
        statOrderKey = NextKey();
        statBackRow = CLCBase::AsControl(FindControl("Panel_93"));
        if (statBackRow) {
            // This reference lasts as long as the screen and is released in the destructor; the
            // one TakeCell takes ends with the move.
            statBackRow->retain();
            TakeCell("Panel_93", NextKey());
            statBackRow->setVisible(false);
            if (CLCBase* back = statBackRow->FindByName("Label_92"))
                statBackRow->AddTouchNode(back, this, touchnode_selector(CNoticeDetail::OnStatBackTouched),
                                          false);
        }
    }
    // With a content key of 7, the rows of topic 3 get key 307, while the range row drawn next
    // lies more than 1000 above the content key. Content that arrives late therefore still sorts
    // between the creator and the range.
    contentOrderKey = NextKey();
    orderCounter += kContentKeySpan;
    CLCBase* rangeRow = TakeCell("Panel_25", NextKey());
    rangeLabel = FindChildAs<CLCText>(rangeRow, "Label_19");
    if (rangeLabel)
        rangeLabel->SetText("");
    // The same move as in TakeCell, done by hand because the bar is already at hand as a control;
    // the reference keeps it alive between its two parents.
    bottomBar->retain();
    bottomBar->removeFromParent();
    bottomBar->SetLayoutOrder(NextKey(), 0, 0);
    bottomBar->setPosition(CCPoint(bottomBar->getPositionX(), 0));
    AppendRow(bottomBar);
    bottomBar->release();
    // The layout's list area has only lent its position and size to the new list, so it goes once
    // the rows are out.
    area->removeFromParent();

    // Also kept for the comment block, where it decides whether the user manages comments.
    topPower = GetSessionDataServices().GetFirstPowerZone(kAppId, false) == 0;
    // Any one of three is enough: the notice was opened as published or managed, the user created
    // it, or the user holds the top power. A receiver with neither of the last two loses the
    // button.
    const bool mayDelete = !notice->isReceived || notice->creatorid == CurrentUserId() || topPower;
    if (deleteButton && mayDelete) {
        deleteButton->event.SetHandler(this, event_selector(CNoticeDetail::OnButtonEvent), deleteButton);
        deleteButton->Build();
        if (shareButton)
            TakeSharePlace(deleteButton, shareButton);
    } else if (deleteButton) {
        deleteButton->removeFromParent();
        // Cleared so that no later code reaches the removed button.
        deleteButton = nullptr;
    }
    if (shareButton) {
        shareButton->event.SetHandler(this, event_selector(CNoticeDetail::OnButtonEvent), shareButton);
        shareButton->setVisible(false);
    }
    list->listView->EnableShowPrev(false);
    list->listView->EnableShowNext(false);
    ShowTitle();
    RelayoutList();

    RequestBuilder* scopeRequest =
        NoticeRequest("/notice/base/getnoticescopev2", httpresponse_selector(CNoticeDetail::OnScopeReply));
    RequestBuilder* contentRequest =
        NoticeRequest("/notice/base/getnoticecontent", httpresponse_selector(CNoticeDetail::OnContentReply));
    // Both must exist before either is sent, because the scope request travels behind the content
    // request.
    if (!scopeRequest || !contentRequest)
        return false;
    // One SendGet starts the chain, content first and scope after it. OnScopeReply then gets the
    // second builder as its argument.
    contentRequest->SetNext(scopeRequest);
    contentRequest->SendGet();
    // The flag still stands while SendGet runs and is cleared just after, so the waiting box is
    // left to the scope request, whose own flag OnScopeReply clears.
    contentRequest->showWaiting = false;
    return true;
}

bool CNoticeDetail::BuildSimpleView() {
    orderCounter = 1;
    bottomBar = CLCBase::AsControl(FindControl("Panel_22"));
    CLCBase* area = CLCBase::AsControl(FindControl("ListView_8"));
    // Checked before anything is moved, so a layout that lacks a part is left as it was.
    if (!bottomBar || !deleteButton || !shareButton || !area)
        return false;
    // Has to come before the share button is removed, since its position and size are read here.
    TakeSharePlace(deleteButton, shareButton);
    shareButton->removeFromParent();
    shareButton = nullptr;
    deleteButton->setVisible(!notice->isReceived);
    deleteButton->event.SetHandler(this, event_selector(CNoticeDetail::OnButtonEvent), deleteButton);
    deleteButton->Build();
    // The width is the layout's, the height the whole screen below the top bar, as there is no
    // bottom bar. A screen of 1280 x 800 with a top bar of 64 and an area 1000 wide gives a list
    // of 1000 x 736 at x 140.
    const CCSize size(area->getContentSize().width, contentSize.height - topBarHeight);
    if (!MakeList(CCPoint((contentSize.width - size.width) / 2, 0), size))
        return false;
    headCell = TakeCell("head", NextKey());
    titleLabel = FindChildAs<CLCText>(headCell, "biaoti");
    creatorLabel = FindChildAs<CLCText>(TakeCell("Panel_15", NextKey()), "Label_16");
    contentOrderKey = NextKey();
    orderCounter += kContentKeySpan;
    // The hidden bar goes with the layout's list area.
    area->removeFromParent();
    bottomBar = nullptr;
    list->listView->EnableShowPrev(false);
    list->listView->EnableShowNext(false);
    ShowTitle();
    RelayoutList();
    if (titleText)
        titleText->SetText(GetRscString("@labeltxt_notice_detail_title_mc", ""));
    RequestBuilder* request =
        NoticeRequest("/notice/base/getnoticecontent", httpresponse_selector(CNoticeDetail::OnContentReply));
    // The content alone is fetched. The range and the comment block come with the scope reply, so
    // this view gets neither.
    return request && request->SendGet();
}

// One visible button stands in the middle of the two places; none hides the bar.
void CNoticeDetail::PlaceBottomButtons() {
    // With the buttons at x 100 and 300 and one of them visible, both move to 200. A second call
    // finds the same middle again, so it can be repeated, as ShowTopicContent does after hiding
    // the edit button.
    const bool confirmShown = confirmButton->isVisible();
    const bool editShown = editButton->isVisible();
    if (!confirmShown && !editShown) {
        bottomBar->setVisible(false);
        return;
    }
    if (confirmShown != editShown) {
        const float middle = (confirmButton->getPositionX() + editButton->getPositionX()) / 2;
        confirmButton->setPositionX(middle);
        editButton->setPositionX(middle);
    }
}

// Used both for a notice that opens already confirmed and after a successful confirmation. Build
// comes last because the button's face is made there from the state and text set before.
void CNoticeDetail::ShowConfirmed() {
    confirmButton->SetDisabled(true);
    confirmButton->SetText(GetRscString("@labeltxt_notice_confirmed", ""));
    confirmButton->Build();
}

// A title too tall for its label gets two lines' height in a font 2 points smaller, centred in the head.
void CNoticeDetail::ShowTitle() {
    if (titleLabel) {
        titleLabel->multiLine = true;
        titleLabel->SetOverflowEllipsis(true, kEllipsis);
        // Read before the text is set, because an auto-sized label changes its size with its text.
        const CCSize box = titleLabel->getContentSize();
        SetTitleText();
        // An auto-sized label grows to its text: only a fixed box needs fitting.
        if (titleLabel->fixedSize &&
            titleLabel->MeasureHeight(titleLabel->GetDisplayText().c_str()) > box.height) {
            // A box 30 high, font 20 and a text measuring 50 give a box 60 high in font 18; in a
            // head 80 high it then stands at y 10. What does not fit even so ends in the ellipsis.
            titleLabel->setContentSize(CCSize(box.width, 2 * box.height));
            titleLabel->fontSize -= 2;
            // Set again so that the text is laid out for the new box and font.
            SetTitleText();
            if (headCell)
                titleLabel->setPositionY((headCell->getContentSize().height - 2 * box.height) / 2);
        }
    }
    if (!creatorLabel)
        return;
    char date[kVqDateTextSize] = "";
    vq_format_date_time(date, &notice->pubtime, true);
    // A known name is joined with the date directly. Otherwise the label gets the creator's id and
    // a format whose "%s" is the name's place, so the date stands behind either.
    if (!notice->creatorname.empty())
        creatorLabel->SetText((notice->creatorname + "    " + date).c_str());
    else
        creatorLabel->SetNickName(notice->creatorid, false, (std::string("%s    ") + date).c_str());
}

void CNoticeDetail::SetTitleText() {
    // Three cases: the notice's own title, else date and creator name, else the date with "%s"
    // left in for the label to fill with the nickname. ShowTitle may call this twice, so it must
    // not depend on an earlier call.
    if (!notice->title.empty())
        titleLabel->SetText(notice->title.c_str());
    else if (!notice->creatorname.empty())
        titleLabel->SetText(FormatOldTitle(notice, notice->creatorname).c_str());
    else
        titleLabel->SetNickName(notice->creatorid, false, FormatOldTitle(notice, "%s").c_str());
}

void CNoticeDetail::OnContentReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // A notice of a list turns read there on return.
    if (!sharedOnly && !notice->IsRead())
        notice->status |= CNoticeInfo::kRead | CNoticeInfo::kChanged;
    ShowContent(data->getString("content", ""));
}

void CNoticeDetail::ShowContent(const std::string& text) {
    // Dropped first, so that editing and sharing cannot read a document that belongs to another
    // text.
    contentDoc.reset();
    // The form is chosen by the first characters alone: a blank in front of the brace would
    // already send the text down the topic path.
    if (StartsWith(text, "{\"list\"")) {
        auto doc = std::make_unique<vqJson>();
        // Text that only looks like a content document shows nothing.
        if (!doc->parse(text.c_str()))
            return;
        // The screen keeps the document alive because the controls are made from it and because
        // EditAsNew and ShareNotice read it later.
        contentDoc = std::move(doc);
        AddNoticeContentControls(list->listView, contentDoc.get(), contentOrderKey, false);
    } else {
        ShowTopicContent(text);
    }
    RelayoutList();
}

void CNoticeDetail::ShowTopicContent(const std::string& text) {
    // Only content of the list form can be edited as new.
    if (editButton) {
        // The simple view sets no edit button, hence the check. After hiding it here the confirm
        // button moves to the middle, or the bar disappears if neither is left.
        editButton->setVisible(false);
        PlaceBottomButtons();
    }
    size_t start = 0;
    // Text beginning with markup may carry a topic document further on. If so, parsing starts
    // there and the markup before it is not shown; if not, the whole text becomes one read-only
    // edit.
    if (StartsWith(text, "<")) {
        start = text.find("{\"topic");
        if (start == std::string::npos) {
            AddContentText(text, contentOrderKey, 0);
            return;
        }
    }
    vqJson doc;
    if (!doc.parse(text.c_str() + start)) {
        // Not a document after all: the whole text is shown as it is, including anything in front
        // of the place where parsing began.
        CLCText* raw = CLCText::create();
        if (!raw)
            return;
        raw->fontSize = NoticeContentFontSize();
        raw->textColor = kRawText;
        raw->multiLine = true;
        raw->SetLayoutWidth(listSize.width);
        raw->SetText(text.c_str());
        raw->SetLayoutOrder(contentOrderKey, 0, 0);
        AppendRow(raw);
        return;
    }
    std::vector<vqJsonNode*>* topics = doc.getArray("topiclist");
    if (!topics)
        return;
    // When "topic0" is missing or 0, numbering starts at 1 and two topics get 1 and 2. Otherwise
    // it starts at 0, and the first topic's rows take the content key itself.
    int number = doc.getInt("topic0", 0) == 0 ? 1 : 0;
    for (vqJsonNode* element : *topics) {
        vqJson* topic = element ? element->getObject() : nullptr;
        // The number grows for real topics only, so an entry that is no object leaves no gap.
        if (topic)
            AddTopic(number++, topic);
    }
}

void CNoticeDetail::AddTopic(int number, vqJson* topic) {
    const int orderKey = number * kTopicKeyStep + contentOrderKey;
    const std::string content = topic->getString("content", "");
    // Within a topic the text has sub key 1 and the attachments count up from 2, so the text stays
    // above them in any case.
    if (!content.empty())
        AddContentText(content, orderKey, 1);
    std::vector<vqJsonNode*>* attachments = topic->getArray("attachmentlist");
    if (!attachments)
        return;
    int subKey = 2;
    std::vector<CLCBase*> controls;
    for (vqJsonNode* element : *attachments) {
        vqJson* item = element ? element->getObject() : nullptr;
        CLCBase* control = item ? CLCBase::CreateFromJson(item, listSize.width) : nullptr;
        // An entry that is no object or makes no control is passed over without using up a sub
        // key.
        if (!control)
            continue;
        control->SetLayoutOrder(orderKey, subKey++, 0);
        controls.push_back(control);
    }
    // Sub keys were given before this selection, so the controls that remain keep their order even
    // when some between them drop out.
    for (CLCBase* control : SelectShownAttachments(controls, !notice->isReceived))
        AppendRow(control);
}

void CNoticeDetail::AddContentText(const std::string& text, int orderKey, int subKey) {
    CLCEdit* edit = CLCEdit::create();
    if (!edit)
        return;
    edit->SetLayoutWidth(listSize.width);
    edit->SetText(text.c_str());
    // Made read-only before AppendRow builds it.
    MakeReadOnly(edit);
    edit->SetLayoutOrder(orderKey, subKey, 0);
    AppendRow(edit);
}

void CNoticeDetail::OnScopeReply(int status, vqHttpResponse* response, void* builder) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    std::vector<vqJsonNode*>* entries = data->getArray("scope");
    scopes.clear();
    // A reply without a scope array leaves the loop empty; the range then shows just its heading
    // and the comment block is still added.
    for (vqJsonNode* element : entries ? *entries : std::vector<vqJsonNode*>()) {
        vqJson* entry = element ? element->getObject() : nullptr;
        if (!entry)
            continue;
        const Scope scope{entry->getInt("type", 0), entry->getInt("id", 0), entry->getInt("role", 0)};
        scopes.push_back(scope);
        root.AddEntry(scope.type, scope.id, scope.role);
        // The last role other than 0 wins: roles 2, 0, 3, 0 leave the root with 3.
        if (scope.role != 0)
            root.role = scope.role;
    }
    // The extra node borrows the id and role of the first user, so it exists only when the scope
    // names at least one user.
    if (!root.users.empty()) {
        othersNode = root.AddEntry(CNoticeStat::kOthers, root.users.front()->id, root.users.front()->role);
    }
    ShowRange();
    // A '#' in the text leads to one more try after the delay. RefreshReceiverRange does not
    // schedule itself again, so the second result stays.
    if (rangeLabel && rangeLabel->text.find('#') != std::string::npos)
        scheduleOnce(schedule_selector(CNoticeDetail::RefreshReceiverRange), kRangeRetrySeconds);
    auto* request = static_cast<RequestBuilder*>(builder);
    // Published and managed notices go on to the statistics of the whole scope, starting from the
    // root and handing over this same builder.
    if (!notice->isReceived) {
        currentNode = &root;
        RequestScopeStat(&root, request);
    }
    request->showWaiting = false;
    // Comes last, once the fixed rows have drawn their keys and the list has its size, since both
    // are used for the block.
    AddCommentBar();
}

std::string CNoticeDetail::BuildRangeText() {
    std::string text = GetRscString("@notice_receive_range", "");
    // Each name is followed by a blank, the last one too: scopes A and B give the heading and then
    // "A B ".
    for (const Scope& scope : scopes)
        text += GetNoticeScopeName(scope.id, scope.type, nullptr, 0) + " ";
    return text;
}

void CNoticeDetail::ShowRange() {
    if (!rangeLabel)
        return;
    rangeLabel->multiLine = true;
    rangeLabel->SetText(BuildRangeText().c_str());
    // The text may now take more lines than before, so the rows below it have to move.
    RelayoutList();
}

void CNoticeDetail::RefreshReceiverRange(float) {
    ShowRange();
}

void CNoticeDetail::AddCommentBar() {
    // A square screen counts as landscape, where the block becomes a row of the list.
    const bool portrait = contentSize.height > contentSize.width;
    vqCommentBlockSettings settings;
    settings.appId = kAppId;
    settings.contentId = notice->noticeid;
    settings.featureMask = kCommentFeatures;
    settings.layoutType = portrait ? kFullCommentLayout : kCompactCommentLayout;
    settings.width = listSize.width;
    settings.authorId = CurrentUserId();
    // Goes before the fields set below, which must have the last word.
    ApplyCommentConfig(&settings);
    // The notice's own switch overrides the app's configuration.
    settings.commentAllowed = notice->AllowsComments();
    settings.managesComments = topPower;
    commentBar = GetCommentServices().CreateCommentBlock(settings, list->listView, this,
                                                         event_selector(CNoticeDetail::OnCommentEvent));
    if (!commentBar)
        return;
    // Released in the destructor after the block is detached.
    commentBar->retain();
    commentBar->SetLayoutOrder(orderCounter + kCommentKeyOffset, 0, 0);
    if (portrait) {
        // Below the list, which gives up the bar's height.
        const float height = GetCommentServices().GetCommentBarHeight(commentBar);
        commentBar->setPosition(CCPointZero);
        list->getParent()->addChild(commentBar, list->getZOrder() + 1);
        // A list 900 high at y 0 and a bar 80 high become a list 820 high at y 80, so its top edge
        // stays where it was.
        listSize.height -= height;
        list->SetViewSize(listSize);
        list->setPositionY(list->getPositionY() + height);
        RelayoutList();
        return;
    }
    // The block is still appended while hidden, so commentBar remains valid for the destructor.
    if (!settings.commentAllowed)
        commentBar->setVisible(false);
    AppendRow(commentBar);
    RelayoutList();
    list->listView->EnableShowNext(false);
}

// Without a configuration the values keep the block's defaults.
void CNoticeDetail::ApplyCommentConfig(vqCommentBlockSettings* settings) {
    vqJson* config = GetSessionDataServices().GetCommentConfig(kAppId);
    vqJson* values = config ? config->getObject("config", false) : nullptr;
    // The actions stand beside the "config" object, not inside it, so they are taken over even
    // when that object is missing.
    if (std::vector<vqJsonNode*>* actions = config ? config->getArray("method") : nullptr)
        settings->actions = *actions;
    if (!values)
        return;
    // Each value falls back to its own default, so a partial configuration changes just the fields
    // it names.
    settings->minLength = values->getInt("v1", settings->minLength);
    settings->maxLength = values->getInt("v2", settings->maxLength);
    settings->pageSize = values->getInt("v3", settings->pageSize);
    settings->calValue = values->getInt("style1", settings->calValue);
    // A missing "style2" counts as 1; only an explicit 0 turns the sorting off.
    settings->thumbSorted = values->getInt("style2", 1) != 0;
}

bool CNoticeDetail::OnCommentEvent(int id, void*, void*, void*) {
    switch (id) {
        case vqCommentServices::kEventShare:
            ShareNotice();
            return true;
        case vqCommentServices::kEventDeleteContent:
            AskDelete();
            return true;
        case vqCommentServices::kEventMoveView:
            // In landscape the block is the last row and is reached by scrolling to the end. In
            // portrait the bar stands fixed below the list, so nothing has to move.
            if (contentSize.width > contentSize.height)
                list->listView->ScrollToEnd(false);
            return true;
        case vqCommentServices::kEventResized:
            RelayoutList();
            return true;
        // Needs no action here, but is reported as handled.
        case vqCommentServices::kEventComment:
            return true;
        default:
            return false;
    }
}

bool CNoticeDetail::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // One handler serves the four buttons: each was registered with its own pointer as user data,
    // and that pointer tells which was clicked.
    if (userData == confirmButton)
        RequestConfirm();
    else if (userData == editButton)
        EditAsNew();
    else if (userData == deleteButton)
        AskDelete();
    else if (userData == shareButton)
        ShareNotice();
    return true;
}

void CNoticeDetail::RequestConfirm() {
    RequestBuilder* request =
        NoticeRequest("/notice/base/confirmnotice", httpresponse_selector(CNoticeDetail::OnConfirmReply));
    if (request)
        request->SendGet();
}

void CNoticeDetail::OnConfirmReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    // The status and the button change only after the server has accepted. On a failed reply the
    // button stays active and can be pressed again.
    notice->status |= CNoticeInfo::kConfirmed;
    ShowConfirmed();
}

void CNoticeDetail::EditAsNew() {
    std::string title = notice->title;
    SetGlobalParam("VAR_NOTICE_TITLE", &title);
    // Before the content has arrived, or when it was not in list form, the editor gets the title
    // alone.
    if (contentDoc)
        SetGlobalParam("VAR_NOTICE_CONTENT", contentDoc.get());
    CCScene* editor = CNoticeEditNew::scene();
    // The parameters point to the local title and to this screen's document, so they are removed
    // before the method returns. The editor has to read them while its scene is being made, not
    // after the push.
    RemoveGlobalParam("VAR_NOTICE_TITLE");
    RemoveGlobalParam("VAR_NOTICE_CONTENT");
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
}

// Reached from the delete button and from the comment block's delete event, so both ask before
// deleting.
void CNoticeDetail::AskDelete() {
    GetDialogServices().ShowMessageBoxFor(
        "@share_delete_confirm", {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
        this, msgbox_selector(CNoticeDetail::OnDeleteAnswered));
}

void CNoticeDetail::OnDeleteAnswered(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        DeleteNotice();
}

void CNoticeDetail::DeleteNotice() {
    RequestBuilder* request =
        NoticeRequest("/notice/base/deletenotice", httpresponse_selector(CNoticeDetail::OnDeleteReply));
    if (request)
        request->SendGet();
}

void CNoticeDetail::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    // The lists are marked before the screen closes, so the tab that comes back asks for its first
    // page again and the deleted notice disappears from it. After a failed reply the screen stays
    // open and no list is marked.
    NoticeListMarks::MarkForReload(NoticeListMarks::kEveryTab);
    GetDialogServices().ShowAutoClearToast("@msg_news_delete_success", 0, kToastSeconds, kToastText,
                                           kToastGround);
    Close();
}

std::string CNoticeDetail::MakeSummary(const std::string& text) {
    std::string summary;
    int width = 0;
    size_t at = 0;
    while (at < text.size()) {
        // At least 1, so the loop moves on even if the size comes back as 0, and at most what is
        // left: a character announced as 3 bytes with 2 remaining is cut to 2.
        const size_t length =
            std::max<size_t>(1, std::min<size_t>(vq_utf8_char_size(text.c_str() + at), text.size() - at));
        const std::string character = text.substr(at, length);
        at += length;
        // Line breaks are dropped everywhere, blanks only before the first kept character: two
        // blanks, a line break and "A B" give "A B".
        if (character == "\r" || character == "\n" || (character == " " && summary.empty()))
            continue;
        summary += character;
        // A one-byte character counts 1 and a longer one 2, so wide characters fill the summary
        // twice as fast. The last one may pass the limit by 1.
        width += length == 1 ? 1 : 2;
        if (width >= kSummaryWidth) {
            // The dots appear when any bytes are left, even if these are just a line break.
            if (at < text.size())
                summary += "...";
            break;
        }
    }
    return summary;
}

void CNoticeDetail::ShareNotice() {
    std::string source;
    std::string picture;
    // Without a list-form document both the summary and the picture stay empty; the link and the
    // title are shared all the same.
    std::vector<vqJsonNode*>* items = contentDoc ? contentDoc->getArray("list") : nullptr;
    for (vqJsonNode* element : items ? *items : std::vector<vqJsonNode*>()) {
        vqJson* item = element ? element->getObject() : nullptr;
        if (!item)
            continue;
        const int type = item->getInt("type", 0);
        if (type == CLCEdit::kTypeCode) {
            // The edit gives the plain text of the item's markup.
            if (auto* edit = dynamic_cast<CLCEdit*>(CLCBase::CreateFromJson(item, listSize.width)))
                source += edit->GetText();
        } else if (picture.empty() && (type == 22 || type == 23)) {
            // The first item with a picture that is not empty wins; an empty one lets the search
            // go on.
            picture = item->getString("image", "");
        }
    }
    const std::string link = "vqshell://notice?id=" + notice->noticeid;
    std::string title = notice->title;
    // The same fallbacks as SetTitleText, but the share sheet takes a plain string and not a
    // label, so an unknown creator's name is looked up here and now.
    if (title.empty())
        title = FormatOldTitle(notice, notice->creatorname.empty()
                                           ? GetNoticeDisplayName(notice->creatorid, false)
                                           : notice->creatorname);
    GetCommentServices().OpenShareSheet(kAppId, vqCommentServices::kShareWebPage, link, title,
                                        MakeSummary(source), picture);
}
