/*
 * Shows one notice as rows of a list and lets the user answer, reply to or delete it. init binds
 * the buttons and sizes the list; the first onEnter fills it with header rows, body and replies,
 * plus reading counts for the sender. Counts and replies are read from two shared JSON caches
 * keyed by notice id, so a cached notice shows them at once while fresh ones are requested. Each
 * reply handler stores its data in the cache first, then has the rows rebuilt from there. Rows are
 * placed by their order and sub keys, so whoever adds or removes some must call Relayout
 * afterwards.
 */
#include "features/notices/older/CShowNoticeScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/notices/older/CKeyValuesInfo.h"
#include "features/notices/older/CNoticeBaseInfo.h"
#include "features/notices/older/CNoticeListView.h"
#include "features/notices/older/CNoticeUserList.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/NoticeListMarks.h"
#include "features/notices/NoticeUser.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/CReminderObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCReplyTo.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kTextColour = {33, 33, 33};
constexpr ccColor3B kBodyColour = {80, 80, 80};
constexpr ccColor3B kCountColour = {64, 64, 255};
constexpr ccColor3B kOwnReply = {255, 0, 0};
constexpr ccColor3B kOtherReply = {128, 128, 128};
constexpr ccColor3B kGreyed = {166, 166, 166};
constexpr int kMaxBodyLines = 1000;
constexpr int kMaxReplyLines = 20;
constexpr float kReplyGap = 16;
constexpr int kListZOrder = 100;
// tag_open: replies allowed (bit 0) and visible to everyone (bits 0 and 3).
constexpr int kRepliesOpen = 1;
// A test has to compare the masked value with the whole mask: tag_open 1 masked with 9 gives 1,
// which is not zero although bit 3 is off.
constexpr int kRepliesToAll = 9;
// Reply box events that are taken without action: blur, pasted address, address fetch.
constexpr int kIgnoredBoxEvents[] = {105, 106, 108};
constexpr const char* kAnswerNames[] = {"ack1", "ack2", "ack3"};

std::string RelativeTime(int64_t time) {
    char text[kVqDateTextSize] = "";
    vq_format_relative_time(text, &time, true, false);
    return text;
}

// "7(70%)": a count and its share of the sent count, capped at 100%; nothing sent shows 0%.
std::string CountCell(int64_t count, int64_t sent) {
    // 7 of 10 gives 70. 12 of 10 gives 120 and is cut to 100, while the count itself still prints
    // as 12. The test on sent keeps a division by zero out.
    double percent = sent > 0 ? 100.0 * static_cast<double>(count) / static_cast<double>(sent) : 0;
    percent = std::clamp(percent, 0.0, 100.0);
    char text[64];
    std::snprintf(text, sizeof text, "%lld(%.0f%%)", static_cast<long long>(count), percent);
    return text;
}

// Markup begins with a tag; anything else shows as plain text.
void SetEditText(CLCEdit* edit, const std::string& text) {
    if (!text.empty() && text[0] == '<')
        edit->SetContent(text.c_str());
    else
        edit->SetPlainText(text);
}

// Only a null result counts as failure; the reply's content is not looked at.
bool Succeeded(int status, vqHttpResponse* response) {
    return bean_notice::CheckNoticeReplySilently(status, response) != nullptr;
}

}  // namespace

// The two caches are not released here, because the scene only borrows them from the global
// parameters. The list is a child node and has no release of its own either.
CShowNoticeScene::~CShowNoticeScene() {
    vqApp::CancelRequestsOf(this);
    if (replyControls)
        replyControls->release();
    if (uploadAreas)
        uploadAreas->release();
    if (record)
        record->release();
}

CShowNoticeScene* CShowNoticeScene::create(CNoticeBaseInfo* record) {
    return vqInitScreen(new CShowNoticeScene(record));
}

// Held here: a reload of the list may drop its own hold while the notice is shown.
CShowNoticeScene::CShowNoticeScene(CNoticeBaseInfo* given) : record(given) {
    if (record)
        record->retain();
}

bool CShowNoticeScene::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    pageAppId = kAppId;
    if (!record)
        return false;
    // Either cache may be null. The readers then report nothing loaded and the reply handlers drop
    // their data, so the waiting texts stay.
    statCache = static_cast<vqJson*>(GetGlobalParam("NoticeStatJson"));
    replyCache = static_cast<vqJson*>(GetGlobalParam("NoticeReplyJson"));
    replyControls = CCArray::create();
    replyControls->retain();
    uploadAreas = CCArray::create();
    uploadAreas->retain();
    scale = designScaleX;
    unit20 = 20 * scale;
    fontSize = 35 * scale;
    if (!BindButtons())
        return false;
    // This must run before CreateList: a notice without choices enlarges the main panel here, and
    // CreateList takes the list's size from that panel.
    ShowAnswerButtons();
    CreateList();
    // Seen: the notice's dot in the list goes.
    if (CReminderObject* unread = GetSessionDataServices().GetSubNotice(kAppId, record->notice_id, false))
        unread->Reset();
    return true;
}

// A missing button or panel makes the screen fail to build, while the title label is optional.
// Index i in answerTools belongs to the answer value i + 1.
bool CShowNoticeScene::BindButtons() {
    bottomBar = GetWidget(nullptr, "bottom");
    mainPanel = GetWidget(nullptr, "main");
    if (!bottomBar || !mainPanel || !GetWidget("top", "back") ||
        !BindHideNode("top", "delete", &deleteTool) || !BindHideNode("bottom", "issue", &issueTool) ||
        !BindHideNode("bottom", "reject", &rejectTool))
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!BindHideNode("bottom", kAnswerNames[i], &answerTools[i]))
            return false;
        SetTouchHandler("bottom", kAnswerNames[i], toucheventselector(CShowNoticeScene::OnAnswerTouched));
    }
    SetTouchHandler("top", "back", toucheventselector(CShowNoticeScene::OnBackClicked));
    SetTouchHandler("top", "delete", toucheventselector(CShowNoticeScene::OnDeleteClicked));
    SetTouchHandler("bottom", "issue", toucheventselector(CShowNoticeScene::OnIgnoredTouch));
    SetTouchHandler("bottom", "reject", toucheventselector(CShowNoticeScene::OnIgnoredTouch));
    if (auto* title = dynamic_cast<ui::Label*>(GetWidget("top", "title")))
        title->setText("");
    return true;
}

// Null for an index outside 0 to 2, so callers test the result and not the index.
ui::Widget* CShowNoticeScene::GetAnswerButton(int index) const {
    return index >= 0 && index < 3 ? static_cast<ui::Widget*>(answerTools[index].GetNode()) : nullptr;
}

// Starts from everything hidden and brings back what the record calls for. Issue and reject are
// never shown again. Delete stays for the sender only, since a received notice hides it.
void CShowNoticeScene::ShowAnswerButtons() {
    for (CHideNodeTool& tool : answerTools)
        tool.Hide();
    issueTool.Hide();
    rejectTool.Hide();
    auto* inbox = dynamic_cast<CNoticeInboxInfo*>(record);
    if (inbox) {
        deleteTool.Hide();
        for (int i = 0; i < inbox->ack_count; ++i) {
            answerTools[i].Show();
            if (auto* button = dynamic_cast<ui::Button*>(GetAnswerButton(i)))
                button->setTitleText(inbox->ack_texts[i]);
        }
        // A positive ack_value means the receiver has answered before, so the choices appear but
        // can no longer be pressed.
        if (inbox->ack_value > 0)
            GreyAnswerButtons();
    }
    const int shown = inbox ? inbox->ack_count : 0;
    if (shown > 0) {
        SpreadAnswerButtons();
        return;
    }
    // Without choices the content takes the bar's height too.
    bottomBar->setVisible(false);
    const CCPoint at = mainPanel->getPosition();
    const CCSize size = mainPanel->getSize();
    // The panel moves down to 0 and grows by the height it moved, so its top edge stays put. For
    // example, a panel at y 120 with height 1000 becomes y 0 with height 1120.
    mainPanel->setPosition(CCPoint(at.x, 0));
    mainPanel->setSize(CCSize(size.width, size.height + at.y));
}

// Spreads the visible buttons with equal gaps between them and at both edges. For example, three
// buttons of 240 on a width of 1080 leave 360 for four gaps of 90, which puts the centres at 210,
// 540 and 870.
void CShowNoticeScene::SpreadAnswerButtons() {
    std::vector<ui::Widget*> shown;
    float widths = 0;
    for (int i = 0; i < 3; ++i) {
        ui::Widget* button = GetAnswerButton(i);
        // A button without a parent counts as hidden and takes no part in the widths or the gaps.
        if (button && button->getParent()) {
            shown.push_back(button);
            widths += button->getSize().width;
        }
    }
    const float gap = (mainPanel->getSize().width - widths) / static_cast<float>(shown.size() + 1);
    float x = gap;
    const float y = bottomBar->getSize().height / 2;
    for (ui::Widget* button : shown) {
        const float width = button->getSize().width;
        button->setPosition(CCPoint(x + width / 2, y));
        x += width + gap;
    }
}

// Greys all three buttons, hidden ones included. No method of the scene enables them again, so an
// answer is final while the notice is open.
void CShowNoticeScene::GreyAnswerButtons() {
    for (int i = 0; i < 3; ++i) {
        if (ui::Widget* button = GetAnswerButton(i)) {
            button->setBright(false);
            button->setEnabled(false);
            button->setTouchEnabled(false);
            button->setColor(kGreyed);
        }
    }
}

// Turns the panel's design units into screen units. The list is not added to the scene yet;
// onEnter does that once the rows are in.
void CShowNoticeScene::CreateList() {
    const CCPoint at = mainPanel->getPosition();
    const CCSize size = mainPanel->getSize();
    list = CListView::create();
    list->InitWithViewSize(CCSize(size.width * layoutScaleX, size.height * layoutScaleY),
                           CListView::kDirectionVertical, std::trunc(10 * layoutScaleY));
    list->setPosition(CCPoint(at.x * layoutScaleX, at.y * layoutScaleY));
}

void CShowNoticeScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from the reader list enters the scene again; without this return every row would
    // be added twice.
    if (!first)
        return;
    SetGlobalParam("curlistview", list);
    if (record->IsOutbox()) {
        // Shows the cached counts, or a waiting text if there are none, before the request that
        // refreshes them.
        BuildStatTable();
        RequestStat();
    }
    AddHeaderRow("sender", GetSenderText(), 0);
    AddHeaderRow("recvzone", GetReceiversText(), 1);
    // The cast to the outbox type is unchecked, so HasSms may be true only for a record of that
    // type.
    if (record->HasSms())
        AddHeaderRow("@notice_edit_sms", static_cast<CNoticeOutboxInfo*>(record)->sms_text, 2);
    AddBody();
    BuildReplyBox();
    // The box was built just above, so false keeps BuildReplies from replacing it straight away.
    BuildReplies(false);
    RequestReplies();
    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(unit20 / 4, list->getViewSize().width);
    Append(spacer, kEndKey, 0);
    // Sorting comes before scrolling, as the rows were appended in building order and not in the
    // order of their keys.
    Relayout();
    list->ScrollToBeginning(false);
    addChild(list, kListZOrder);
    // Has to follow addChild: UpdateContentRect limits touches to the list only once the list has
    // a parent.
    UpdateContentRect();
}

void CShowNoticeScene::UpdateContentRect() {
    if (list && list->getParent())
        LimitTouchesToList(list);
    else
        CEasyScene::UpdateContentRect();
}

// The caption is a text table key. "sender" becomes "@sender", while "@notice_edit_sms" already
// has its mark and is passed on as it is.
void CShowNoticeScene::AddHeaderRow(const char* caption, const std::string& text, int subKey) {
    CLCText* row = CLCText::create();
    row->multiLine = true;
    row->InitText("", fontSize, 0, kTextColour, list->getViewSize().width);
    row->SetText(text.c_str());
    row->SetCaption(caption[0] == '@' ? caption : (std::string("@") + caption).c_str(), false, fontSize,
                    kCaptionColour);
    Append(row, kHeaderKey, subKey);
}

// Builds "name, time", with the SMS counts added for a sent notice that has them. A sent notice
// goes by its delivery time, a received one by its publishing time; when that time is 0 the status
// text stands alone.
std::string CShowNoticeScene::GetSenderText() {
    auto* outbox = dynamic_cast<CNoticeOutboxInfo*>(record);
    const int64_t time = outbox ? outbox->delivery_time : record->pub_time;
    if (time == 0)
        return record->GetStatusText();
    std::string text = NoticeDisplayName(record->publisher, false) + ", " + RelativeTime(time);
    if (outbox && outbox->HasSmsCounts())
        text += outbox->SmsInfoText();
    return text;
}

// For area notices an id of 0 or less means the whole country, and an area that is not found shows
// its number. For all others negative ids are treated as 0 and the name lookup is told whether the
// id is a zone or a person.
std::string CShowNoticeScene::ZoneName(int id, bool person) {
    if (record->recv_range == CNoticeBaseInfo::kRangeAreas) {
        if (id <= 0)
            return GetRscString("@labeltxt_common_national", "");
        CAreaInfo* area = GetSessionDataServices().GetArea(id);
        return area ? area->m_strName : std::to_string(id);
    }
    return NoticeDisplayName(std::max(id, 0), !person);
}

std::string CShowNoticeScene::GetReceiversText() {
    if (auto* inbox = dynamic_cast<CNoticeInboxInfo*>(record)) {
        // Besides giving the text, this reports an unread notice as read. The record is not
        // changed here, so a second call could send the report again; onEnter calls this method
        // once.
        if (!inbox->IsRead()) {
            // Area notices are reported under zone 0 whatever zone the record names; SendAnswer
            // follows the same rule.
            const int zone = inbox->recv_range == CNoticeBaseInfo::kRangeAreas ? 0 : inbox->zone_id;
            RequestBuilder* request = RequestBuilder::Create("/rest/notice2/read.ashx");
            request->params.add("notice_id", inbox->notice_id.c_str());
            request->params.addInt("zone_id", zone);
            request->showWaiting = false;
            request->SetTarget(this, httpresponse_selector(CShowNoticeScene::OnReadReply));
            request->SendGet();
        }
        if (inbox->recv_range == CNoticeBaseInfo::kRangeAreas && inbox->zone_id < 0)
            return GetRscString("@labeltxt_common_national", "");
        if (inbox->recv_range == CNoticeBaseInfo::kRangePersons)
            return GetRscString("@btntxt_common_personal", "");
        return ZoneName(inbox->zone_id, false);
    }
    auto* outbox = dynamic_cast<CNoticeOutboxInfo*>(record);
    std::string text;
    for (size_t i = 0; outbox && i < outbox->to.size(); ++i) {
        // Reached only when there are more receivers than the limit; a list of exactly that length
        // ends without the dots.
        if (i == static_cast<size_t>(kMaxReceiverNames)) {
            text += ",...";
            break;
        }
        if (i > 0)
            text += ",";
        text += ZoneName(outbox->to[i], record->recv_range == CNoticeBaseInfo::kRangePersons);
    }
    return text;
}

void CShowNoticeScene::OnReadReply(int status, vqHttpResponse* response, void*) {
    // A failed report is ignored without a message, as the user did not ask for it.
    if (Succeeded(status, response))
        NoticeListMarks::MarkForReload(NoticeListMarks::kFirstTab);
}

void CShowNoticeScene::AddBody() {
    const std::string& body = record->body;
    const std::string jsonText = CNoticeBaseInfo::FindBodyJson(body);
    // A body without embedded JSON is shown whole as a single text row.
    if (jsonText.empty()) {
        AddBodyText(body, kBodyKey, 0);
        return;
    }
    auto json = std::make_unique<vqJson>();
    // JSON that was found but cannot be parsed adds no row at all; the raw text is not shown in
    // its place.
    if (!json->parse(jsonText.c_str()))
        return;
    std::vector<vqJsonNode*>* topics = json->getArray("topiclist");
    // A non-zero topic0 means the list starts with topic 0, otherwise numbering starts at 1. The
    // number only advances for entries that are objects, so broken ones leave no gap in the keys.
    int number = json->getInt("topic0", 0) != 0 ? 0 : 1;
    for (size_t i = 0; topics && i < topics->size(); ++i) {
        vqJson* topic = (*topics)[i] ? (*topics)[i]->getObject() : nullptr;
        if (topic)
            AddTopic(number++, topic);
    }
}

void CShowNoticeScene::AddBodyText(const std::string& markup, int orderKey, int subKey) {
    CLCEdit* edit = CLCEdit::create();
    edit->SetLayoutWidth(list->getViewSize().width);
    SetEditText(edit, markup);
    MakeReadOnly(edit);
    edit->SetTextColor(kBodyColour);
    edit->fontSize = fontSize;
    edit->maxLines = kMaxBodyLines;
    Append(edit, orderKey, subKey);
}

void CShowNoticeScene::AddTopic(int number, vqJson* topic) {
    // Each topic gets its own order key, spaced by kTopicKeyStep. Within it the text has sub key 1
    // and the attachments count up from 2, also when there is no text.
    const int orderKey = kBodyKey + kTopicKeyStep * number;
    const char* content = topic->getString("content", "");
    if (*content)
        AddBodyText(content, orderKey, 1);
    std::vector<vqJsonNode*>* attachments = topic->getArray("attachmentlist");
    // Gathered first and added later, because SelectShownAttachments chooses from the topic's
    // whole set and depends on whether the user is the publisher. Items that yield no control are
    // left out.
    std::vector<CLCBase*> controls;
    for (size_t i = 0; attachments && i < attachments->size(); ++i) {
        vqJson* item = (*attachments)[i] ? (*attachments)[i]->getObject() : nullptr;
        CLCBase* control = item ? CLCBase::CreateFromJson(item, list->getViewSize().width) : nullptr;
        if (control)
            controls.push_back(control);
    }
    int subKey = 2;
    for (CLCBase* control : SelectShownAttachments(controls, record->publisher == NoticeUserId()))
        Append(control, orderKey, subKey++);
    if (topic->getInt("uploadtype", 0) != 0)
        AddUploadArea(topic, orderKey);
}

// Receivers hand in their own works (and may see how many others did); the sender sees the count.
void CShowNoticeScene::AddUploadArea(vqJson* topic, int orderKey) {
    CKeyValuesInfo* area = CKeyValuesInfo::create();
    char key[256];
    // The key joins notice id and topic order, so order 2 of notice "abc" gives "abc_2" and topics
    // of one notice stay apart.
    std::snprintf(key, sizeof key, "%s_%d", record->notice_id.c_str(), topic->getInt("order", 0));
    area->key = key;
    area->scene = this;
    area->list = list;
    area->orderKey = orderKey;
    area->fontSize = fontSize;
    area->scale = scale;
    area->uploadKinds = topic->getInt("uploadtype", 0);
    if (auto* inbox = dynamic_cast<CNoticeInboxInfo*>(record)) {
        area->owner = NoticeUserId();
        area->viewOther = topic->getInt("viewother", 0) != 0;
        area->multi = topic->getInt("multi", 0) != 0;
        area->modify = topic->getInt("modify", 0) != 0;
        // Zone 0 for a receiver who may not see the works of others; the check at the end then
        // skips the statistics.
        area->zone = area->viewOther ? inbox->zone_id : 0;
    } else {
        area->zone = CKeyValuesInfo::kAllZones;
        area->viewOther = true;
    }
    // The array retains the area for as long as the scene lives. All fields are set by now, which
    // the loading calls below depend on.
    uploadAreas->addObject(area);
    if (area->owner != 0) {
        area->RefreshOwnHeader();
        area->LoadOwnWorks();
    }
    if (area->zone != 0)
        area->LoadStat();
}

// Sets the keys and adds the row but does not sort, so several rows can be added before one
// Relayout.
void CShowNoticeScene::Append(CLCBase* control, int orderKey, int subKey) {
    control->SetLayoutOrder(orderKey, subKey, 0);
    list->AddNode(control);
}

// Null is allowed, so builders can pass a row they may never have made. The caller clears its own
// pointer afterwards, as the list no longer holds the row.
void CShowNoticeScene::RemoveRow(CLCBase* control) {
    if (control)
        list->RemoveNode(control);
}

void CShowNoticeScene::Relayout() {
    SortNoticeRows(list);
}

// Null means that nothing is cached for this notice yet. The object belongs to the cache and is
// replaced by the next statistics reply, so do not keep the pointer.
vqJson* CShowNoticeScene::NoticeStats() {
    return statCache ? statCache->getObject(record->notice_id.c_str(), false) : nullptr;
}

vqJson* CShowNoticeScene::NoticeReplies() {
    return replyCache ? replyCache->getObject(record->notice_id.c_str(), false) : nullptr;
}

void CShowNoticeScene::RequestStat() {
    RequestBuilder* request = RequestBuilder::Create("/rest/notice2/view_notice_state.ashx");
    request->params.add("notice_id", record->notice_id.c_str());
    request->showWaiting = false;
    request->SetTarget(this, httpresponse_selector(CShowNoticeScene::OnStatReply));
    request->SendGet();
}

// Turns the zone list into one number row per zone: sent, read, then one count per choice. Zone 5
// with 10 sent, 7 read and 4 for its single choice is stored as "5" with 10, 7, 4. BuildStatTable
// and FillStatPage rely on this order.
void CShowNoticeScene::OnStatReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("list") : nullptr;
    // Without usable data the table or the waiting text stays as it is.
    if (!elements || elements->empty() || !statCache)
        return;
    auto* stats = new vqJson();
    const bool area = record->recv_range == CNoticeBaseInfo::kRangeAreas;
    for (vqJsonNode* element : *elements) {
        vqJson* zone = element ? element->getObject() : nullptr;
        // An entry for zone 0 is left out when there are others beside it, and kept when it is the
        // only one.
        if (!zone || (zone->getInt("zone_id", 0) == 0 && elements->size() > 1))
            continue;
        const std::string key =
            area ? GetRscString("@labeltxt_common_all", "") : std::to_string(zone->getInt("zone_id", 0));
        std::vector<int> numbers;
        stats->getIntVector(key.c_str(), &numbers);
        numbers.push_back(zone->getInt("cnt_sent", 0));
        numbers.push_back(zone->getInt("cnt_read", 0));
        const char* answerKeys[] = {"cnt_ack1", "cnt_ack2", "cnt_ack3"};
        for (int i = 0; i < record->ack_count; ++i)
            numbers.push_back(zone->getInt(answerKeys[i], 0));
        stats->remove(key.c_str(), true);
        stats->addIntVector(key.c_str(), &numbers);
    }
    // The cache must be filled before BuildStatTable, which reads the counts from there and not
    // from this reply.
    statCache->setObject(record->notice_id.c_str(), stats, true);
    BuildStatTable();
    Relayout();
}

void CShowNoticeScene::BuildStatTable() {
    // Both possible rows are removed, since a waiting text may give way to a table and an old
    // table to a new one.
    RemoveRow(statWaitText);
    RemoveRow(statTable);
    statWaitText = nullptr;
    statTable = nullptr;
    statRows.clear();
    vqJson* stats = NoticeStats();
    for (int i = 0; stats && stats->getNodeAt(i); ++i) {
        vqJsonNode* member = stats->getNodeAt(i);
        std::vector<int> numbers;
        member->getIntVector(&numbers);
        // The numbers are copied out of the cache, so paging and taps keep working on the rows
        // that the table was built from.
        statRows.emplace_back(member->key ? member->key : "", numbers);
    }
    if (statRows.empty()) {
        statWaitText = CLCText::create();
        statWaitText->InitText("@labeltxt_notice_readingstat", fontSize, 0, kTextColour,
                               list->getViewSize().width);
        Append(statWaitText, kStatKey, 1);
        return;
    }
    statTable = CLCTable::create();
    // The column order must match the stored numbers, and all columns must exist before
    // FillStatPage, which derives the amount of numbers per row from them.
    statTable->AddColumn("@labeltxt_notice_stat_name", 100, statTable->headerTextColour);
    statTable->AddColumn("@labeltxt_notice_stat_all", 40, statTable->headerTextColour);
    statTable->AddColumn("@labeltxt_notice_stat_read", 60, statTable->headerTextColour);
    for (int i = 0; i < record->ack_count; ++i)
        statTable->AddColumn(record->ack_texts[i].c_str(), 40, statTable->headerTextColour);
    statTable->event.SetHandler(this, event_selector(CShowNoticeScene::OnStatTableEvent), nullptr);
    FillStatPage(0);
    Append(statTable, kStatKey, 2);
}

// Fills one page of the table. The sums run over all zones, not just those of the page, so that
// the total is right wherever its row falls.
void CShowNoticeScene::FillStatPage(int page) {
    if (!statTable)
        return;
    // The name column holds no number: with two choices there are five columns and four numbers.
    const size_t numbers = statTable->GetColumns().size() - 1;
    statTable->InitTable(kStatRowsPerPage, fontSize, list->getViewSize().width);
    // One row more than there are zones, for the total.
    statTable->rowCount = static_cast<int>(statRows.size()) + 1;
    statTable->currentPage = page;
    std::vector<int64_t> sums(numbers, 0);
    const int first = page * kStatRowsPerPage;
    for (size_t i = 0; i < statRows.size(); ++i) {
        const std::vector<int>& values = statRows[i].second;
        // A row with too few numbers, such as one cached for another set of columns, is neither
        // summed nor drawn.
        if (values.size() < numbers)
            continue;
        for (size_t c = 0; c < numbers; ++c)
            sums[c] += std::max(values[c], 0);
        // The position within the page. If a page had 10 rows, entry 12 would be row 2 on page 1
        // and row 12 on page 0, where it is skipped.
        const int row = static_cast<int>(i) - first;
        if (row < 0 || row >= kStatRowsPerPage)
            continue;
        if (record->recv_range == CNoticeBaseInfo::kRangeAreas)
            statTable->SetCellText(row, 0, GetRscString("@labeltxt_common_all", ""), kCountColour);
        else if (record->recv_range == CNoticeBaseInfo::kRangePersons)
            statTable->SetCellText(row, 0, GetRscString("@btntxt_common_personal", ""), kCountColour);
        else
            statTable->SetCellUserId(row, 0, std::atoi(statRows[i].first.c_str()), true, kCountColour);
        // Negative counts are taken as 0, in the sums as well as in the cells.
        const int64_t sent = std::max(values[0], 0);
        statTable->SetCellText(row, 1, std::to_string(sent).c_str(), kCountColour);
        for (size_t c = 1; c < numbers; ++c)
            statTable->SetCellText(row, static_cast<int>(c + 1),
                                   CountCell(std::max(values[c], 0), sent).c_str(), kCountColour);
    }
    // The total follows the last zone and so appears on one page only. If the zones fill their
    // pages exactly, it stands alone on the next one.
    const int totalRow = static_cast<int>(statRows.size()) - first;
    if (totalRow < 0 || totalRow >= kStatRowsPerPage)
        return;
    const ccColor3B colour = statTable->cellTextColour;
    statTable->SetCellText(totalRow, 0, GetRscString("@labeltxt_teachermng_all", ""), colour);
    statTable->SetCellText(totalRow, 1, std::to_string(sums[0]).c_str(), colour);
    for (size_t c = 1; c < numbers; ++c)
        statTable->SetCellText(totalRow, static_cast<int>(c + 1), CountCell(sums[c], sums[0]).c_str(),
                               colour);
}

bool CShowNoticeScene::OnStatTableEvent(int id, void* p1, void*, void*) {
    // The event passes a number in the pointer itself: the page for a page choice, the row for a
    // tap. It must not be dereferenced.
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (id == CLCTable::kEventPageChosen) {
        FillStatPage(index);
        statTable->Build();
        Relayout();
        return true;
    }
    if (id != CLCTable::kEventRowTapped)
        return false;
    // The total row has index statRows.size() and opens nothing, but the tap still counts as
    // handled.
    if (index < 0 || index >= static_cast<int>(statRows.size()))
        return true;
    // Must be set before the reader list is created and entered, as that screen takes its zone
    // from the record. A key that does not start with a number gives zone 0.
    record->statZoneId = std::atoi(statRows[static_cast<size_t>(index)].first.c_str());
    CNoticeUserList* readers = CNoticeUserList::create(record);
    if (!readers)
        return true;
    CCScene* scene = CCScene::create();
    scene->addChild(readers);
    scene->setUserObject(readers);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// Asks for the first page only, so replies beyond it do not appear on this screen.
void CShowNoticeScene::RequestReplies() {
    RequestBuilder* request = RequestBuilder::Create("/rest/notice2/list_reply.ashx");
    request->params.add("notice_id", record->notice_id.c_str());
    request->params.addInt("page", 1);
    request->showWaiting = false;
    request->SetTarget(this, httpresponse_selector(CShowNoticeScene::OnRepliesReply));
    request->SendGet();
}

void CShowNoticeScene::OnRepliesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    // On failure the replies shown so far, or the waiting text, stay in place.
    if (!reply || !replyCache)
        return;
    // A copy goes into the cache, so the stored replies do not depend on this response's own
    // object.
    replyCache->setObject(record->notice_id.c_str(), reply->clone(), true);
    // True renews the reply box as well, since its candidates come from the replies just stored.
    BuildReplies(true);
    Relayout();
}

// Builds the box anew from the record and the cached replies. There is no box when replies are
// closed, except for the publisher, who can always reply.
void CShowNoticeScene::BuildReplyBox() {
    if (replyBox) {
        RemoveRow(replyBox);
        replyBox = nullptr;
    }
    const int me = NoticeUserId();
    const bool publisher = record->publisher == me;
    if ((record->tag_open & kRepliesOpen) == 0 && !publisher)
        return;
    replyBox = CLCReplyTo::create();
    replyBox->tbBorderGap = kReplyGap * scale;
    replyBox->fontSize = fontSize;
    replyBox->SetLayoutWidth(list->getViewSize().width);
    replyBox->event.SetHandler(this, event_selector(CShowNoticeScene::OnReplyBoxEvent), nullptr);
    // Those who may address everybody get that choice first, followed by the people who replied.
    // Anyone else can write to the publisher only.
    if (publisher || record->IsOutbox() || (record->tag_open & kRepliesToAll) == kRepliesToAll) {
        replyBox->AddCandidate(CLCReplyTo::kEveryone);
        vqJson* replies = NoticeReplies();
        std::vector<vqJsonNode*>* elements = replies ? replies->getArray("list") : nullptr;
        for (size_t i = 0; elements && i < elements->size(); ++i) {
            vqJson* reply = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
            if (reply && reply->getInt("reply_user", 0) != 0)
                replyBox->AddCandidate(reply->getInt("reply_user", 0));
        }
    } else {
        replyBox->AddCandidate(record->publisher);
    }
    // Preselects the first candidate: everyone where that is offered, otherwise the publisher.
    if (!replyBox->candidates.empty())
        replyBox->selectedId = replyBox->candidates.front();
    Append(replyBox, kReplyKey, 1);
}

// Gives "A > B, time:" when the partner is to be shown and "A, time:" otherwise. A partner equal
// to the replier is dropped, and so is the current user where replies are not open to everyone, as
// he knows they are meant for him.
std::string CShowNoticeScene::ReplyHeader(vqJson* reply, bool showPartners) {
    const int replier = reply->getInt("reply_user", 0);
    int partner = reply->getInt("session_user", 0);
    if (partner == replier)
        partner = 0;
    if (showPartners && (record->tag_open & kRepliesToAll) != kRepliesToAll && partner == NoticeUserId())
        partner = 0;
    // The reply time is shifted by the local offset before formatting, which the record's own
    // times in GetSenderText are not; treating both alike would move one of them by that offset.
    const std::string time = RelativeTime(vq_sub_local_offset(reply->getInt64("reply_tm", 0)));
    char text[1024];
    if (showPartners && partner != 0)
        std::snprintf(text, sizeof text, GetRscString("@labeltxt_notice_reply_fmt", "%s > %s, %s:"),
                      NoticeDisplayName(replier, false).c_str(), NoticeDisplayName(partner, false).c_str(),
                      time.c_str());
    else
        std::snprintf(text, sizeof text, "%s, %s:", NoticeDisplayName(replier, false).c_str(), time.c_str());
    return text;
}

void CShowNoticeScene::BuildReplies(bool refreshBox) {
    RemoveRow(replyWaitText);
    replyWaitText = nullptr;
    vqJson* replies = NoticeReplies();
    if (!replies) {
        replyWaitText = CLCText::create();
        replyWaitText->InitText("@labeltxt_notice_readingreply", fontSize, 0, kTextColour,
                                list->getViewSize().width);
        Append(replyWaitText, kReplyKey, 1);
        return;
    }
    // The rows leave the list while the array still holds them; emptying the array first would
    // lose the pointers needed to find them.
    for (unsigned i = 0; i < replyControls->count(); ++i)
        RemoveRow(static_cast<CLCBase*>(replyControls->objectAtIndex(i)));
    replyControls->removeAllObjects();
    const int me = NoticeUserId();
    const bool showPartners =
        (record->tag_open & kRepliesToAll) == kRepliesToAll || record->publisher == me || record->IsOutbox();
    std::vector<vqJsonNode*>* elements = replies->getArray("list");
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* reply = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        // Replies without a time or a user are skipped.
        if (!reply || reply->getInt64("reply_tm", 0) == 0 || reply->getInt("reply_user", 0) == 0)
            continue;
        CLCEdit* edit = CLCEdit::create();
        edit->SetLayoutWidth(list->getViewSize().width);
        SetEditText(edit, reply->getString("body", ""));
        MakeReadOnly(edit);
        edit->fontSize = fontSize;
        edit->maxLines = kMaxReplyLines;
        const bool own = reply->getInt("reply_user", 0) == me;
        edit->SetCaption(ReplyHeader(reply, showPartners).c_str(), true, fontSize,
                         own ? kOwnReply : kOtherReply);
        replyControls->addObject(edit);
        // Sub keys start at 10, which keeps the replies behind the box at sub key 1. They follow
        // the server's order, and a skipped reply just leaves an unused number.
        Append(edit, kReplyKey, 10 + static_cast<int>(i));
    }
    if (refreshBox)
        BuildReplyBox();
}

// Returns true for events that are dealt with or deliberately swallowed, and false for the rest.
bool CShowNoticeScene::OnReplyBoxEvent(int id, void*, void*, void*) {
    if (id == CLCReplyTo::kEventReady) {
        SendReply();
        return true;
    }
    return std::find(std::begin(kIgnoredBoxEvents), std::end(kIgnoredBoxEvents), id) !=
           std::end(kIgnoredBoxEvents);
}

void CShowNoticeScene::SendReply() {
    if (!replyBox)
        return;
    // Content may be null, and building a string from null is undefined, hence the fallback to an
    // empty text.
    const std::string markup = replyBox->GetContent() ? replyBox->GetContent() : "";
    if (replyBox->IsEmpty() || markup.empty()) {
        GetDialogServices().ShowAutoClearToast(GetMsgString("@msg_notice_reply_empty", ""), 0, 4, kTextColour,
                                               {250, 250, 250});
        return;
    }
    // The query names the notice (and the partner); the form carries the text.
    vqHttpParams query;
    query.add("notice_id", record->notice_id.c_str());
    // Only a positive id names a partner; for other values the parameter is left out.
    if (replyBox->selectedId > 0)
        query.addInt("session_user", replyBox->selectedId);
    RequestBuilder* request =
        RequestBuilder::Create((std::string("/rest/notice2/new_reply.ashx?") + query.toString(true)).c_str());
    request->params.add("body", markup.c_str());
    request->SetTarget(this, httpresponse_selector(CShowNoticeScene::OnSendReplyDone));
    request->SendForm();
}

void CShowNoticeScene::OnSendReplyDone(int status, vqHttpResponse* response, void*) {
    // On failure the box keeps its text, so the user can send it again.
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    if (replyBox) {
        replyBox->SetText(nullptr);
        replyBox->Build();
    }
    // The new reply is not added locally; it appears when the fresh list arrives.
    RequestReplies();
}

void CShowNoticeScene::OnAnswerTouched(CCObject* sender, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    for (int i = 0; i < 3; ++i) {
        // Buttons count from 0 and answers from 1, since an ack_value of 0 stands for not
        // answered: the second button sends 2.
        if (sender == GetAnswerButton(i))
            SendAnswer(i + 1);
    }
}

void CShowNoticeScene::SendAnswer(int value) {
    auto* inbox = dynamic_cast<CNoticeInboxInfo*>(record);
    if (!inbox)
        return;
    // The record changes only when the server took the answer.
    RequestBuilder* request = RequestBuilder::Create("/rest/notice2/ack.ashx");
    request->params.add("notice_id", inbox->notice_id.c_str());
    request->params.addInt("zone_id", inbox->recv_range == CNoticeBaseInfo::kRangeAreas ? 0 : inbox->zone_id);
    request->params.addInt("ack_value", value);
    // The chosen value travels with the request as a pointer-sized number and comes back as the
    // last argument of OnAnswerReply.
    request->userData = reinterpret_cast<void*>(static_cast<intptr_t>(value));
    request->SetTarget(this, httpresponse_selector(CShowNoticeScene::OnAnswerReply));
    request->SendGet();
}

// Runs the local changes only after the server accepted: the record gets the value, its list cells
// are redrawn if a list is attached, and the buttons are locked.
void CShowNoticeScene::OnAnswerReply(int status, vqHttpResponse* response, void* value) {
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    if (auto* inbox = dynamic_cast<CNoticeInboxInfo*>(record)) {
        inbox->ack_value = static_cast<int>(reinterpret_cast<intptr_t>(value));
        if (inbox->listView)
            inbox->listView->RefreshCellsOf(inbox);
    }
    NoticeListMarks::MarkForReload(NoticeListMarks::kFirstTab);
    GreyAnswerButtons();
}

void CShowNoticeScene::OnDeleteClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    // Nothing is sent yet; the request goes out from OnDeleteConfirmed if the user chooses OK.
    GetDialogServices().ShowMessageBoxFor(
        "@notice_delete_confirm", {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
        this, msgbox_selector(CShowNoticeScene::OnDeleteConfirmed));
}

void CShowNoticeScene::OnDeleteConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    RequestBuilder* request = RequestBuilder::Create("/rest/notice2/del_outbox.ashx");
    request->params.add("notice_id", record->notice_id.c_str());
    request->SetTarget(this, httpresponse_selector(CShowNoticeScene::OnDeleteReply));
    request->SendGet();
}

void CShowNoticeScene::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    // Marks the record itself, which others may still hold, besides asking for a reload of the
    // first tab. The scene stays open until the message is answered.
    record->deleted = true;
    NoticeListMarks::MarkForReload(NoticeListMarks::kFirstTab);
    GetDialogServices().ShowMessageBoxFor("@notice_delete_successed", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(CShowNoticeScene::OnDeletedAnswered));
}

// Closes the scene whichever way the message was answered, as the notice is already deleted.
void CShowNoticeScene::OnDeletedAnswered(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void CShowNoticeScene::OnBackClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popScene();
}

void CShowNoticeScene::OnIgnoredTouch(CCObject*, int) {}
