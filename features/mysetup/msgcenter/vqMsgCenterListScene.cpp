/*
 * Shows the messages of one kind, page by page, as rows cloned from the layout's templates.
 * onEnter asks for the first page and the list's kShowNext event for later ones; a reply's
 * elements become records, then rows, which are sorted by time. A cell is known by its index in
 * m_cells: taps, button events and preview answers find it that way, so entries must keep their
 * place. Rows with a preview ask for a summary of their content, and the answer fills the preview,
 * writes an error text or marks the content as gone.
 */
#include "features/mysetup/msgcenter/vqMsgCenterListScene.h"

#include "app/public/CAppInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqContentReferences.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mysetup/msgcenter/vqMsgCenterReplyScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDayTimeText.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace cocos2d;

namespace {

constexpr const char* kSystemTemplate = "Panel_37";
constexpr const char* kCommentTemplate = "Panel_19";
constexpr const char* kLikeTemplate = "zan";
constexpr const char* kPrizeTemplate = "Panel_17";
constexpr const char* kDeletedTemplate = "Panel_75";
constexpr const char* kSeparatorTemplate = "Panel_74";
// init takes each of these out of the list and fails the page if one is not found, so later code
// looks them up without checking.
constexpr const char* kTemplates[] = {kCommentTemplate, kLikeTemplate,  kDeletedTemplate,
                                      kSeparatorTemplate, kSystemTemplate, kPrizeTemplate};
// Comments in these apps take no reply from here.
constexpr int kNoReplyApps[] = {1171, 1200};
// The separator sits above the newest read message; the spacer stays below everything.
constexpr int kSeparatorSequence = -1;
constexpr int kSpacerSequence = std::numeric_limits<int>::max();
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

// Text keys for the page title; a kind that is not in the table keeps the title of the layout.
struct KindTitle {
    int kind;
    const char* title;
};
constexpr KindTitle kTitles[] = {{1, "@msg_center_system_news"},
                                 {2, "@app_comment"},
                                 {4, "@labeltxt_share_good"},
                                 {8, "@msg_center_prize"}};

CVQHttpClient* apiClient() {
    vqApiSvr* server = vqApp::GetApiSvr();
    return server ? server->GetApiSocket() : nullptr;
}

// Packs a page number or cell index into the pointer-sized user data; onMsgContentReply and cellAt
// turn it back.
void* asUserData(size_t value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

std::string appLabel(int appId) {
    CAppInfo* app = GetShellServices().FindAppInfo(appId);
    return app ? app->m_strName : std::string();
}

CLCText* textIn(CLCBase* parent, const char* name) {
    return FindChildAs<CLCText>(parent, name);
}

// A label the row does not have is skipped.
void setText(CLCBase* parent, const char* name, const std::string& text) {
    if (CLCText* label = textIn(parent, name))
        label->SetText(text.c_str());
}

// A label that cuts what does not fit with "..".
void setCutText(CLCBase* parent, const char* name, const std::string& text) {
    if (CLCText* label = textIn(parent, name)) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

void showAppMark(CLCBase* parent, int appId) {
    if (auto* logo = FindChildAs<CLCImage>(parent, "Image_85"))
        logo->SetImageURL(vqApp::GetAppLogoResource(appId).c_str());
    setCutText(parent, "Label_62", appLabel(appId));
}

// Puts back together the 64-bit time that setOrder split into two ints. The casts through uint32_t
// stop a negative lower half from spreading its sign: 6442450944 is stored as 1 and -2147483648
// and comes back as 6442450944.
int64_t orderTime(const CLCBase* row) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(row->layoutOrder)) << 32 |
                                static_cast<uint32_t>(row->layoutSubOrder));
}

// Newest first; equal times in arrival order, the separator before them.
int compareRows(CCNode** a, CCNode** b) {
    const CLCBase* first = CLCBase::AsControl(*a);
    const CLCBase* second = CLCBase::AsControl(*b);
    if (!first || !second)
        return 0;
    const int64_t firstTime = orderTime(first), secondTime = orderTime(second);
    if (firstTime != secondTime)
        return firstTime > secondTime ? -1 : 1;
    // The sequences are compared, not subtracted, because the spacer's maximum int minus the
    // separator's -1 would overflow. For equal times, sequence -1 sorts above 0, and 0 above 1.
    return first->keepTopDistance < second->keepTopDistance ? -1 : first->keepTopDistance > second->keepTopDistance;
}

}  // namespace

vqMsgCenterListScene* vqMsgCenterListScene::create() {
    auto* page = new vqMsgCenterListScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMsgCenterListScene::scene(int kind, int64_t lastReadTime) {
    vqMsgCenterListScene* page = create();
    if (!page)
        return nullptr;
    // The kind and the time have to be set before the page is entered: the first onEnter sends the
    // kind with its request, and the reply needs the time for the separator.
    page->setKind(kind);
    page->setLastReadTime(lastReadTime);
    return SceneHolding(page);
}

vqMsgCenterListScene::~vqMsgCenterListScene() {
    if (CVQHttpClient* api = apiClient())
        api->CancelRequestsOf(this);
    // Another list page may have put its own list under this name since, so the entry is removed
    // only while it still points to this one.
    if (GetGlobalParam("curlistview") == m_pList)
        RemoveGlobalParam("curlistview");
    // The page holds the templates taken in init and gives them back here. After an init that
    // failed halfway, the map has just those taken so far.
    for (auto& [name, row] : m_templates)
        row->release();
}

bool vqMsgCenterListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    BindBack("Button_4");
    m_pEmpty = CLCBase::AsControl(FindControl("Panel_250"));
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_34"));
    if (!m_pEmpty || !list || !list->listView)
        return false;
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(vqMsgCenterListScene::onListEvent), nullptr);
    // The templates sit inside the list, so they are taken out before RemoveAllCells clears it.
    for (const char* name : kTemplates) {
        CLCBase* row = CLCBase::TakeTemplate(list, name);
        if (!row)
            return false;
        m_templates[name] = row;
    }
    m_pList->RemoveAllCells();
    m_pList->EnableShowNext(true);
    return true;
}

void vqMsgCenterListScene::onEnter() {
    // Set on every entry, not just the first, because a page opened on top may have replaced the
    // value.
    SetGlobalParam("curlistview", m_pList);
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from a pushed page keeps the rows loaded so far; the first page and the title
    // are handled once.
    if (!first)
        return;
    requestNextPage();
    for (const KindTitle& title : kTitles)
        if (title.kind == m_nKind)
            setText(CLCBase::AsControl(FindControl("Panel_top")), "Label_5", GetRscString(title.title, ""));
}

// Events with a first value are accepted without any action. Of the others, kShowNext loads the
// next page, three more are accepted and do nothing, and the rest are reported as not handled.
bool vqMsgCenterListScene::onListEvent(int id, void* p1, void*, void*) {
    if (p1 != nullptr)
        return true;
    switch (id) {
        case CListView::kShowNext:
            requestNextPage();
            return true;
        case 41:
        case CListView::kShowPrev:
        case 46:
            return true;
        default:
            return false;
    }
}

void vqMsgCenterListScene::requestNextPage() {
    CVQHttpClient* api = apiClient();
    // The list can ask again while a page is still loading; without the in-flight check the same
    // page number would be requested twice.
    if (!m_bPaging || m_bPageInFlight || !api)
        return;
    const int page = m_nPagesLoaded + 1;
    vqHttpParams params;
    params.addInt("mt", m_nKind);
    params.addInt("pi", page);
    params.addInt("ps", kPageSize);
    if (!api->PostForm("/msgcenter/msgcontent", this, httpresponse_selector(vqMsgCenterListScene::onMsgContentReply),
                       asUserData(static_cast<size_t>(page)), true, &params))
        return;
    // Set after the request was accepted, so a request that could not start leaves the way open
    // for the next kShowNext.
    m_bPageInFlight = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqMsgCenterListScene::onMsgContentReply(int status, vqHttpResponse* response, void* userData) {
    // Cleared before any check, so a failed reply does not leave the page marked as loading.
    m_bPageInFlight = false;
    GetDialogServices().HideWaitingBox();
    const int page = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const int total = data ? data->getInt("total_row", 0) : 0;
    std::vector<vqJsonNode*>* elements = data ? data->getArray("msg_content") : nullptr;
    // A failed reply and an empty one are treated alike: paging ends and the rows already shown
    // stay. On the first page the empty panel is then left as the layout has it.
    if (total <= 0 || !elements || elements->empty()) {
        endPaging();
        return;
    }
    m_pEmpty->setVisible(false);
    m_nPagesLoaded = std::max(m_nPagesLoaded, page);
    m_nTotalRows = total;
    if (elements->size() > static_cast<size_t>(kPageSize))
        CCLog("message centre: a page of %zu messages, %d kept", elements->size(), kPageSize);
    // A page shorter than kPageSize is taken as the last one. With a size of 20, for example, 20
    // elements would keep paging on and 19 would end it. Elements that are not objects count here
    // too, although they give no row.
    const bool lastPage = elements->size() < static_cast<size_t>(kPageSize);
    for (size_t i = 0; i < elements->size() && i < static_cast<size_t>(kPageSize); ++i) {
        vqJsonNode* node = (*elements)[i];
        vqJson* element = node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!element)
            continue;
        const vqMsgCenterItem item = vqMsgCenterItem::Read(element, m_nKind);
        addItem(item);
        // The separator may be added in the middle of the page, since sortRows puts it in its
        // place afterwards.
        addSeparatorAfter(item);
    }
    // The strip belongs to the whole list, so it is added with the first page and not again with
    // later ones.
    if (page == 1 && m_nKind == 1) {
        // An empty strip below the last system message.
        auto found = m_templates.find(kSystemTemplate);
        CLCBase* strip = found->second->FindByName("Panel_41");
        if (CLCBase* spacer = CLCBase::Clone(strip)) {
            spacer->removeAllChildren();
            spacer->setVisible(true);
            // Rows run from newest to oldest, so the smallest possible time keeps the strip at the
            // bottom as older pages arrive.
            setOrder(spacer, std::numeric_limits<int64_t>::min(), kSpacerSequence);
            m_pList->AddNode(spacer);
        }
    }
    sortRows();
    if (lastPage) {
        endPaging();
    } else if (page > 1 && m_records.size() >= static_cast<size_t>(m_nTotalRows)) {
        endPaging();
        return;
    }
    // The first page starts at the top; later ones are added without moving the reader away from
    // the current rows.
    if (page == 1) {
        m_pList->Reload();
        m_pList->ScrollToBeginning(false);
    } else {
        m_pList->ReloadKeepPosition();
    }
}

void vqMsgCenterListScene::endPaging() {
    // The flag stops requestNextPage even if a kShowNext event still comes after the list was told
    // to send no more.
    m_bPaging = false;
    m_pList->EnableShowNext(false);
}

// Pages can overlap: if a message arrives between two requests, the last one of page 1 may come
// again as the first of page 2. The cell built here keeps a pointer to its record, so m_records
// must not move its elements when it grows.
void vqMsgCenterListScene::addItem(const vqMsgCenterItem& item) {
    for (const vqMsgCenterItem& known : m_records)
        if (known.SameMessage(item))
            return;
    m_records.push_back(item);
    buildCell(m_records.back());
}

// Added once, at the first message newer than the last read time, so a list without news has no
// separator. With a last read time of 100 and messages at 130, 110 and 90, the message at 130 adds
// it, and sorting gives 130, 110, separator, 90.
void vqMsgCenterListScene::addSeparatorAfter(const vqMsgCenterItem& item) {
    if (m_lastReadTime == 0 || m_bSeparatorShown || item.msgTime <= m_lastReadTime)
        return;
    CLCBase* separator = CLCBase::Clone(m_templates[kSeparatorTemplate]);
    if (!separator)
        return;
    separator->setVisible(true);
    setOrder(separator, m_lastReadTime, kSeparatorSequence);
    m_pList->AddNode(separator);
    m_bSeparatorShown = true;
}

// Stores the sort key in fields of the row itself: the upper and lower 32 bits of the time in the
// two layout orders, and the tie-breaker in keepTopDistance. compareRows reads the same three
// fields, so the two have to change together.
void vqMsgCenterListScene::setOrder(CLCBase* row, int64_t time, int sequence) {
    const auto bits = static_cast<uint64_t>(time);
    row->layoutOrder = static_cast<int>(static_cast<uint32_t>(bits >> 32));
    row->layoutSubOrder = static_cast<int>(static_cast<uint32_t>(bits));
    row->keepTopDistance = sequence;
}

void vqMsgCenterListScene::sortRows() {
    m_pList->SortCells(compareRows);
}

// Compares addresses, not contents, so the argument must be the element kept in m_records; an
// equal copy finds nothing.
CLCBase* vqMsgCenterListScene::CellOf(const vqMsgCenterItem& record) const {
    for (const Cell& cell : m_cells)
        if (cell.record == &record)
            return cell.row;
    return nullptr;
}

// Touch handlers receive only the touched node, and this map leads from it to the cell. It stores
// an index because that stays right when m_cells grows; a node whose row was replaced is no longer
// in the map and gives null.
vqMsgCenterListScene::Cell* vqMsgCenterListScene::cellOfNode(CCNode* node) {
    auto found = m_tapTargets.find(node);
    return found == m_tapTargets.end() ? nullptr : &m_cells[found->second];
}

vqMsgCenterListScene::Cell* vqMsgCenterListScene::cellAt(void* userData) {
    // A negative value turns into a huge index here and fails the range check.
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    return index < m_cells.size() ? &m_cells[index] : nullptr;
}

// Picks the template by kind, fills the clone and puts it into the list. A record of another kind,
// or one whose clone fails, gets no row but stays in m_records, so it still counts as known.
void vqMsgCenterListScene::buildCell(vqMsgCenterItem& record) {
    const char* name = record.kind == 1   ? kSystemTemplate
                       : record.kind == 2 ? kCommentTemplate
                       : record.kind == 4 ? kLikeTemplate
                       : record.kind == 8 ? kPrizeTemplate
                                          : nullptr;
    CLCBase* row = name ? CLCBase::Clone(m_templates[name]) : nullptr;
    if (!row)
        return;
    row->setVisible(true);
    // The entry is added before the fill methods run, because they take the last index of m_cells
    // as that of their cell.
    m_cells.push_back({&record, row});
    const size_t index = m_cells.size() - 1;
    Cell& cell = m_cells.back();
    if (record.kind == 1)
        fillSystemCell(cell);
    else if (record.kind == 8)
        fillPrizeCell(cell);
    else
        fillPersonCell(cell, record.kind == 2 ? "Button_31" : "Button_33");
    // The index serves as the sequence, which keeps rows of the same time in the order they came.
    setOrder(row, record.msgTime, static_cast<int>(index));
    m_pList->AddNode(row);
    // Comes last because an answer that the content is gone takes the row out of the list, so the
    // row has to be in it by then.
    requestContentPreview(index);
}

void vqMsgCenterListScene::bindTap(CLCBase* row, CLCBase* node, size_t cellIndex,
                                   void (vqMsgCenterListScene::*handler)(CCNode*, int)) {
    // Callers pass the result of a lookup directly, so a node the template lacks is simply not
    // bound.
    if (!node)
        return;
    m_tapTargets[node] = cellIndex;
    row->AddTouchNode(node, this, static_cast<SEL_TouchNodeHandler>(handler), false);
}

void vqMsgCenterListScene::fillSystemCell(Cell& cell) {
    const vqMsgCenterItem& record = *cell.record;
    const size_t index = m_cells.size() - 1;
    setText(cell.row, "Label_44", FormatDayTimeText(record.msgTime));
    if (CLCBase* mark = cell.row->FindByName("top"))
        mark->setVisible(false);
    setText(cell.row, "Label_43", appLabel(record.appId));
    // The cell first, so that a tap on its text reaches the text.
    if (!record.appLink.empty())
        bindTap(cell.row, cell.row, index, &vqMsgCenterListScene::onCellClicked);
    CLCText* text = textIn(cell.row, "Label_47");
    static constexpr const char* kGrown[] = {"Panel_45", "Panel_46", nullptr};
    static constexpr const char* kMoved[] = {"Panel_41", "Panel_39", "top", nullptr};
    growForText(cell, text, kGrown, kMoved);
    // The text opens the content and the row opens the link; a message with both has two tap
    // targets, and one with neither has none.
    if (!record.contentId.empty())
        bindTap(cell.row, text, index, &vqMsgCenterListScene::onTextClicked);
}

// Serves comments and likes, which share the avatar, name, time and preview. The reply button and
// the growing text belong to comments; for a like, the mark is moved next to the name instead.
void vqMsgCenterListScene::fillPersonCell(Cell& cell, const char* previewName) {
    const vqMsgCenterItem& record = *cell.record;
    const size_t index = m_cells.size() - 1;
    CLCBase* header = cell.row->FindByName("Panel_20");
    if (auto* avatar = FindChildAs<CLCImage>(header, "top")) {
        avatar->SetUserLogo(record.fromUser, false);
        bindTap(cell.row, avatar, index, &vqMsgCenterListScene::onUserClicked);
    }
    cell.nickname = textIn(cell.row, "name");
    if (cell.nickname) {
        cell.nickname->SetNickName(record.fromUser, false, "%s");
        bindTap(cell.row, cell.nickname, index, &vqMsgCenterListScene::onUserClicked);
    }
    setText(cell.row, "Label_26", FormatDayTimeText(record.msgTime));
    if (record.kind == 2) {
        cell.reply = cell.row->FindByName("Button_27");
        // The button is hidden and forgotten, so the check below does not give it a handler.
        if (cell.reply && std::find(std::begin(kNoReplyApps), std::end(kNoReplyApps), record.appId) !=
                              std::end(kNoReplyApps)) {
            cell.reply->setVisible(false);
            cell.reply = nullptr;
        }
        if (cell.reply)
            cell.reply->event.SetHandler(this, event_selector(vqMsgCenterListScene::onReplyClicked), asUserData(index));
        CLCText* text = textIn(cell.row, "Label_39");
        static constexpr const char* kGrown[] = {"Panel_20", nullptr};
        static constexpr const char* kMoved[] = {"top", "name", "Label_26", "Button_27", nullptr};
        growForText(cell, text, kGrown, kMoved);
        bindTap(cell.row, text, index, &vqMsgCenterListScene::onCommentTextClicked);
    } else if (cell.nickname) {
        // The like mark follows the name, whatever its length; the row itself bears the same name.
        CLCBase* mark = nullptr;
        for (CCObject* child : *cell.row->getChildren())
            if (auto* control = CLCBase::AsControl(child); control && control->name == kLikeTemplate)
                mark = control;
        if (mark)
            mark->setPositionX(cell.nickname->getPositionX() + cell.nickname->getContentSize().width);
    }
    cell.preview = cell.row->FindByName(previewName);
    if (cell.preview) {
        // The preview takes no touch until its summary has arrived; onContentPreviewReply turns it
        // on.
        cell.preview->setTouchEnabled(false);
        cell.preview->event.SetHandler(this, event_selector(vqMsgCenterListScene::onPreviewClicked), asUserData(index));
    }
}

void vqMsgCenterListScene::fillPrizeCell(Cell& cell) {
    const vqMsgCenterItem& record = *cell.record;
    const size_t index = m_cells.size() - 1;
    cell.nickname = textIn(cell.row, "Label_21_0");
    if (cell.nickname) {
        cell.nickname->SetNickName(record.fromUser, false, "%s");
        bindTap(cell.row, cell.nickname, index, &vqMsgCenterListScene::onUserClicked);
    }
    setText(cell.row, "Label_22_0", FormatDayTimeText(record.msgTime));
    setText(cell.row, "Label_23", record.text);
    setText(cell.row, "Label_22", appLabel(record.appId));
    // Here the preview is a plain label that gets the title of the content; unlike the other kinds
    // it has no tap handler.
    cell.preview = textIn(cell.row, "Label_21");
}

// A text taller than its label grows the panels around it and the cell, and lifts what sits above it.
void vqMsgCenterListScene::growForText(Cell& cell, CLCText* label, const char* const* grown,
                                       const char* const* moved) {
    if (!label)
        return;
    // A label 40 high whose text needs 100 gives a delta of 60: the label becomes 100 high, the
    // named panels and the row each grow by 60, and the moved nodes go up by 60.
    const float before = label->getContentSize().height;
    const float needed = label->MeasureHeight(cell.record->text.c_str());
    label->SetText(cell.record->text.c_str());
    const float delta = needed - before;
    // A text that fits leaves the row as the layout made it, so rows do not shrink.
    if (delta <= 0)
        return;
    label->setContentSize(CCSize(label->getContentSize().width, needed));
    auto grow = [delta](CLCBase* node) {
        if (node)
            node->setContentSize(CCSize(node->getContentSize().width, node->getContentSize().height + delta));
    };
    // Both name lists end with a null pointer, which is what stops these loops.
    for (const char* const* name = grown; *name; ++name)
        grow(cell.row->FindByName(*name));
    grow(cell.row);
    for (const char* const* name = moved; *name; ++name)
        if (CLCBase* node = cell.row->FindByName(*name))
            node->setPositionY(node->getPositionY() + delta);
}

void vqMsgCenterListScene::requestContentPreview(size_t cellIndex) {
    Cell& cell = m_cells[cellIndex];
    const vqMsgCenterItem& record = *cell.record;
    // System rows have no preview and end here, as does a row whose template lacks the control.
    if (!cell.preview)
        return;
    if (record.kind == 8) {
        setCutText(cell.row, "Label_21", "");
    } else {
        // The picture stays hidden until a summary names one; the app's logo and name are shown in
        // the meantime.
        if (CLCBase* image = cell.preview->FindByName("Image_33"))
            image->setVisible(false);
        showAppMark(cell.preview, record.appId);
    }
    // A message that names no content (its "sub_id" was not readable) has nothing to preview.
    if (record.contentId.empty()) {
        // Code 1 is neither 0 nor -1, so the reply method writes the error text, just as for a
        // failed request.
        onContentPreviewReply(1, "", "", "", nullptr, static_cast<int>(cellIndex));
        return;
    }
    // The answer carries the cell's index, so it finds its row even after later pages have
    // re-sorted the list.
    vqContentReferences::RequestContentSummary(record.appId, this,
                                               content_selector(vqMsgCenterListScene::onContentPreviewReply),
                                               static_cast<int>(cellIndex), false, record.contentId);
}

// Code 0 brings the summary, -1 means that the content is gone, and any other code shows an error
// text. An answer for a cell whose row was already replaced is dropped, because its preview is
// null by then.
void vqMsgCenterListScene::onContentPreviewReply(int code, const std::string&, const std::string& title,
                                                 const std::string& images, CCNode*, int userData) {
    Cell* cell = cellAt(asUserData(static_cast<size_t>(userData)));
    if (!cell || !cell->preview)
        return;
    const bool prize = cell->record->kind == 8;
    if (code == 0) {
        // onReplyClicked looks at this flag, so a comment can be answered from here once its
        // content is known to exist.
        cell->contentKnown = true;
        if (prize) {
            setCutText(cell->row, "Label_21", title);
            return;
        }
        cell->preview->setTouchEnabled(true);
        setCutText(cell->preview, "Label_34", title);
        auto* image = FindChildAs<CLCImage>(cell->preview, "Image_33");
        // The blank panel gives way only when there is both an address and a control to show the
        // picture.
        if (!images.empty() && image) {
            image->SetImageURL(images.c_str());
            image->setVisible(true);
            if (CLCBase* blank = cell->preview->FindByName("Panel_40"))
                blank->setVisible(false);
        }
    } else if (code == -1) {
        // A prize row stays and just changes its label; for the other kinds the whole row is
        // replaced.
        if (prize) {
            std::string text;
            FormatRscString(&text, "@msgcenter_content_delete", GetRscString("@msg_center_prize", ""));
            setCutText(cell->row, "Label_21", text);
        } else {
            showDeletedContent(static_cast<size_t>(userData));
        }
    } else {
        // The row stays, but the preview remains untouchable and contentKnown remains false, so
        // neither the content nor a reply opens from it.
        setCutText(prize ? cell->row : cell->preview, prize ? "Label_21" : "Label_34",
                   GetRscString("@msgcenter_content_erro", ""));
    }
}

// The row of a message whose content is gone takes the message's place; nothing of it is tapped any more.
void vqMsgCenterListScene::showDeletedContent(size_t cellIndex) {
    // The cell keeps its index and only its row is exchanged, so the indexes held by other rows
    // and by open requests stay right. If the clone fails, the old row remains.
    Cell& cell = m_cells[cellIndex];
    CLCBase* deleted = CLCBase::Clone(m_templates[kDeletedTemplate]);
    if (!deleted)
        return;
    deleted->setVisible(true);
    showAppMark(deleted, cell.record->appId);
    std::string text;
    FormatRscString(&text, "@msgcenter_content_delete",
                    GetRscString(cell.record->kind == 2 ? "@labeltxt_common_comment" : "@prize_text", ""));
    setText(deleted, "Label_34", text);
    // The new row takes over the old one's sort key and so lands in the same place.
    deleted->layoutOrder = cell.row->layoutOrder;
    deleted->layoutSubOrder = cell.row->layoutSubOrder;
    deleted->keepTopDistance = cell.row->keepTopDistance;
    // The old row's nodes leave the map before the row goes; a node created later at the same
    // address would otherwise lead to this cell.
    for (auto at = m_tapTargets.begin(); at != m_tapTargets.end();)
        at = at->second == cellIndex ? m_tapTargets.erase(at) : std::next(at);
    m_pList->RemoveNode(cell.row);
    cell.row = deleted;
    // These pointed into the removed row; null tells the later checks that there is nothing left
    // to fill.
    cell.preview = nullptr;
    cell.reply = nullptr;
    cell.nickname = nullptr;
    m_pList->AddNode(deleted);
    sortRows();
    m_pList->ReloadKeepPosition();
}

void vqMsgCenterListScene::onCellClicked(CCNode* node, int phase) {
    // The handler is called for other touch phases as well; just a completed tap looks up the
    // cell.
    Cell* cell = phase == kTouchNodeTapped ? cellOfNode(node) : nullptr;
    // A link longer than kMostLinkBytes is ignored without a message.
    if (cell && cell->record->appLink.size() <= kMostLinkBytes)
        GetShellServices().RunURIFrom(cell->record->appLink.c_str(), vqUriOrigin::Message);
}

void vqMsgCenterListScene::onUserClicked(CCNode* node, int phase) {
    Cell* cell = phase == kTouchNodeTapped ? cellOfNode(node) : nullptr;
    if (cell)
        GetPersonInfoServices().OpenPersonInfo(cell->record->fromUser);
}

void vqMsgCenterListScene::onTextClicked(CCNode* node, int phase) {
    Cell* cell = phase == kTouchNodeTapped ? cellOfNode(node) : nullptr;
    if (cell)
        vqContentReferences::OpenContentReference(cell->record->appId, cell->record->contentId, vqUriOrigin::Message);
}

void vqMsgCenterListScene::onCommentTextClicked(CCNode* node, int phase) {
    Cell* cell = phase == kTouchNodeTapped ? cellOfNode(node) : nullptr;
    if (!cell || cell->record->contentId.empty())
        return;
    const vqMsgCenterItem& record = *cell->record;
    // If comment 7 answers comment 3, CommentA is 3 and CommentB is 7; if it answers none, they
    // are 7 and 0.
    vqContentReferences::OpenContentReference(record.appId, record.CommentA(), record.CommentB(), record.fromUser,
                                              record.contentId, record.text, vqUriOrigin::Message);
}

bool vqMsgCenterListScene::onPreviewClicked(int id, void*, void*, void* userData) {
    // Button events carry the cell index as user data, so this goes through cellAt and not through
    // the tap map.
    Cell* cell = id == CLCButton::kEventClicked ? cellAt(userData) : nullptr;
    if (!cell || cell->record->contentId.empty())
        return false;
    vqContentReferences::OpenContentReference(cell->record->appId, cell->record->contentId, vqUriOrigin::Message);
    return true;
}

bool vqMsgCenterListScene::onReplyClicked(int id, void*, void*, void* userData) {
    Cell* cell = id == CLCButton::kEventClicked ? cellAt(userData) : nullptr;
    if (!cell)
        return false;
    // The flag is set by a summary with code 0, so a tap before that answer, or after any other
    // code, shows the message box and opens no reply page.
    if (!cell->contentKnown) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox("@msg_msgcenter_del_content", {{"@btntxt_ok", vqAnswers::kOk}});
        return false;
    }
    const vqMsgCenterItem& record = *cell->record;
    // The name is read from the label at the moment of the tap, so the reply page gets what the
    // row shows then; a row without that label passes an empty name.
    const std::string nickname = cell->nickname ? cell->nickname->GetDisplayText() : std::string();
    if (CCScene* reply = ReplyScene::scene(record.appId, record.CommentA(), record.CommentB(), record.fromUser,
                                           record.contentId, nickname, record.text))
        CCDirector::sharedDirector()->pushScene(reply);
    return true;
}
