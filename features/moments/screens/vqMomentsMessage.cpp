/*
 * Lists the likes and comments on the user's posts, either only the new ones or the whole history,
 * and opens the post behind a tapped row. Pages come in through loadPage() and onPageReply() into
 * m_notices, and display() turns the items from m_nShown on into rows. In new-only mode it stops
 * at the new count and ends with a row that leads to showHistory(). A tap asks for the post first,
 * and its reply opens a detail screen. The mode has to be set before the first entry, which picks
 * the size of the first page.
 */
#include "features/moments/screens/vqMomentsMessage.h"

#include "app/public/vqAppClients.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/records/vqMomentsNotice.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/records/vqMomentsViewer.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/screens/vqMomentsTemplates.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr ccColor3B kPreviewGround{211, 211, 211};
constexpr int kClearPriority = -400;
constexpr const char* kEllipsis = "..";
// In design units: it is multiplied by a row's designScale before use.
constexpr float kGap = 20;
constexpr int kPageSize = vqMomentsRequests::kPageSize;

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void ShowOk(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

void TellDeleted() {
    ShowOk(GetMsgString(GetRscString("@moment_deleted")));
}

std::vector<vqJsonNode*>* ItemsOf(vqJson* notices) {
    return notices->getArray("items");
}

void RemoveChild(CLCBase* row, const char* name) {
    // A child the layout doesn't have is simply passed over, so rows can be trimmed without
    // checks.
    if (CLCBase* child = row->FindByName(name))
        child->removeFromParent();
}

// One line up to the right edge (in the row): a label laid out empty may have lost its width.
CLCText* SingleLine(CLCBase* row, const char* name, const char* text, float right) {
    auto* label = dynamic_cast<CLCText*>(row->FindByName(name));
    if (!label)
        return nullptr;
    // The size is fixed and set before the text, so that a long text is shortened to the row
    // instead of widening the label.
    label->fixedSize = true;
    // The width runs from the label's left to the given edge: x 80 and edge 300 give 220. An edge
    // left of the label gives 0, not a negative width.
    label->setContentSize(
        cocos2d::CCSize(std::max(right - label->getPositionX(), 0.0f), label->getContentSize().height));
    label->SetOverflowEllipsis(true, kEllipsis);
    label->SetText(text);
    return label;
}

// The post's first picture in the preview's place; false when the list names none with a size.
bool ShowPicturePreview(CLCBase* place, const char* pictures) {
    vqMomentsNotice::Preview preview;
    if (!place || !vqMomentsNotice::FirstPicture(pictures, &preview))
        return false;
    CDownloadImageNode* node = CDownloadImageNode::create();
    if (!node || !node->InitWithColour(place->getContentSize(), preview.path.c_str(), preview.width,
                                       preview.height, kPreviewGround))
        return false;
    node->setPosition(CCPointZero);
    place->addChild(node);
    // The download starts only after the node is in the row, which then owns it.
    node->StartTask();
    return true;
}

}  // namespace

vqMomentsMessage::vqMomentsMessage() : m_notices(std::make_unique<vqJson>()) {
    // The array exists from the start, so an empty list and one not loaded yet are handled alike.
    m_notices->setEmptyArray("items");
}

vqMomentsMessage* vqMomentsMessage::create() {
    auto* screen = new vqMomentsMessage();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqMomentsMessage::scene(int newCount) {
    vqMomentsMessage* screen = create();
    if (!screen)
        return nullptr;
    // A positive count selects the new-only mode; 0 or less opens the history, with the count held
    // at 0.
    screen->SetMode(newCount > 0 ? kNewOnly : kHistory, std::max(newCount, 0));
    return CEasyScene::SceneHolding(screen);
}

vqMomentsMessage::~vqMomentsMessage() {
    // Requests are cancelled first, so no reply is delivered to a destroyed screen. The two
    // templates were taken out of the layout and are held by this screen alone, so they are
    // released here.
    vqApp::CancelRequestsOf(this);
    for (CLCBase* kept : {m_pRowTemplate, m_pHistoryTemplate}) {
        if (kept)
            kept->release();
    }
}

bool vqMomentsMessage::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("moments: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

bool vqMomentsMessage::bindWidgets() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_35"));
    // Both templates are stored in members before the check below, so the destructor releases them
    // even when the other widget is missing.
    m_pRowTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Button_character_wenzi")));
    m_pHistoryTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_77")));
    if (!m_pList || !m_pList->listView || !m_pRowTemplate || !m_pHistoryTemplate)
        return false;
    m_pList->event.SetHandler(this, event_selector(vqMomentsMessage::onListEvent), nullptr);
    for (const char* name : {"return", "empty"}) {
        CLCBase* button = CLCBase::AsControl(FindControl(name));
        if (!button)
            return false;
        button->event.SetHandler(this, event_selector(vqMomentsMessage::onButtonEvent), nullptr);
    }
    return true;
}

void vqMomentsMessage::onEnter() {
    CEasyScene::onEnter();
    if (!m_bEntered) {
        m_bEntered = true;
        // The new-only mode asks for the counted notices in one page, within bounds.
        const int first =
            m_nMode == kHistory ? kPageSize : std::min(m_nNewCount / kPageSize * kPageSize + kPageSize, kMostFirstPage);
        loadPage(1, first, false);
        return;
    }
    // On a later entry, the screen that was on top may have left the id of a deleted post here,
    // stored as a number in the pointer. It is remembered for openPost(), and the parameter is
    // removed so the next entry doesn't read it again.
    const auto deleted = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(vqMomentsCell::kDeleteParam)));
    if (deleted > 0)
        m_deleted.push_back(deleted);
    RemoveGlobalParam(vqMomentsCell::kDeleteParam);
}

void vqMomentsMessage::keyBackClicked() {
    if (m_clearPopup.Close())
        return;
    CCDirector* director = CCDirector::sharedDirector();
    // getParent() is the scene holding this screen. If another scene is running, popping would
    // close that one instead.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

int vqMomentsMessage::GetItemCount() const {
    std::vector<vqJsonNode*>* items = ItemsOf(m_notices.get());
    return items ? static_cast<int>(items->size()) : 0;
}

bool vqMomentsMessage::loadPage(int page, int pageSize, bool quiet) {
    // One page at a time, so pages are appended in their order.
    if (m_bLoading)
        return false;
    // The loading flag and page number change only once the request is accepted, so a refused one
    // can be tried again.
    if (!vqMomentsRequests::RequestNotices(vqMomentsViewer::Id(), page, pageSize,
                                           {this, httpresponse_selector(vqMomentsMessage::onPageReply), nullptr}))
        return false;
    m_bLoading = true;
    m_nPage = page;
    // onPageReply() needs this size to work out which page of normal size comes next.
    if (page == 1)
        m_nFirstPageSize = pageSize > 0 ? pageSize : kPageSize;
    // Quiet loads, from scrolling on or from display(), show no waiting box.
    if (!quiet)
        ShowWaiting();
    return true;
}

void vqMomentsMessage::showMore(bool on) {
    m_pList->listView->EnableShowNext(on);
}

void vqMomentsMessage::onPageReply(int status, vqHttpResponse* response, void*) {
    m_bLoading = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqMomentsRequests::PostReply(status, response);
    if (!reply)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A valid reply without a "data" array means the list has ended; the rows already shown stay.
    if (!data) {
        showMore(false);
        m_bNoMore = true;
        return;
    }
    // The first page replaces the list, later ones add to it. A first page of 45 sets m_nPage to
    // 3, so the next request is for page 4 of 15.
    if (m_nPage == 1) {
        m_notices->setEmptyArray("items");
        // A first page of several pages' size: the next page of 15 follows what it held, not part of it.
        m_nPage = std::max(1, m_nFirstPageSize / kPageSize);
    }
    // Fewer entries than a normal page mean the end. The raw entries are counted, so invalid ones
    // don't end the list early.
    m_bNoMore = data->size() < static_cast<size_t>(kPageSize);
    showMore(!m_bNoMore);
    int added = 0;
    // This bounds how many entries are taken from one reply, whatever its length.
    const size_t most = std::min(data->size(), vqMomentsPost::kMostEntries);
    for (size_t i = 0; i < most; ++i) {
        std::unique_ptr<vqJson> item = vqMomentsNotice::FromEntry((*data)[i] ? (*data)[i]->getObject() : nullptr);
        if (!item)
            continue;
        // release() gives the item up to the array; keeping it in the unique_ptr would destroy it
        // at the end of this pass.
        m_notices->appendObjectToArray("items", item.release(), true);
        ++added;
    }
    display(added > 0);
}

void vqMomentsMessage::removeRows() {
    // The history row goes with the others, so its pointer is cleared too; showHistory() would
    // otherwise remove a row that is gone.
    m_pList->RemoveAll();
    m_pHistoryRow = nullptr;
}

void vqMomentsMessage::display(bool pageAdded) {
    // Brings the rows in line with m_notices. m_nShown is the index of the next item to show, so
    // in history mode a new page only adds rows at the end.
    std::vector<vqJsonNode*>* items = ItemsOf(m_notices.get());
    const int count = items ? static_cast<int>(items->size()) : 0;
    if (count == 0) {
        removeRows();
        m_nShown = 0;
        m_pList->listView->Reload();
        return;
    }
    // New-only mode starts over each time, which keeps the history row last and single. A count
    // below m_nShown means the items were replaced, so the old rows no longer match.
    if (m_nMode == kNewOnly || count < m_nShown) {
        removeRows();
        m_nShown = 0;
    }
    // With 20 new notices and a page of 30, rows stop after 20 and the other 10 wait in m_notices
    // for showHistory().
    const int limit = m_nMode == kHistory ? count : m_nNewCount;
    while (m_nShown < count && m_nShown < limit) {
        // addRow() may refuse an item, yet m_nShown still moves on, since it counts items and not
        // rows.
        addRow((*items)[static_cast<size_t>(m_nShown)]->getObject());
        ++m_nShown;
    }
    // Once the new notices are through, the history row takes the place of the list's own way to
    // load more.
    if (m_nMode == kNewOnly && m_nShown >= limit) {
        m_pHistoryRow = CLCBase::Clone(m_pHistoryTemplate);
        if (m_pHistoryRow) {
            m_pHistoryRow->setVisible(true);
            if (CLCBase* open = m_pHistoryRow->FindByName("Button_view_information"))
                open->event.SetHandler(this, event_selector(vqMomentsMessage::onButtonEvent), nullptr);
            m_pList->listView->AddNode(m_pHistoryRow);
        }
        showMore(false);
    }
    // In history mode the limit equals the count, so nothing more is loaded below; only new-only
    // mode fetches pages by itself until it has its number.
    m_pList->listView->Reload();
    // A page that added nothing asks for no more: a server of invalid entries is not asked page after page.
    if (m_nShown < limit && !m_bNoMore && pageAdded)
        loadPage(m_nPage + 1, kPageSize, true);
}

bool vqMomentsMessage::addRow(vqJson* item) {
    const int type = item ? item->getInt("type", 0) : 0;
    if (type != vqMomentsNotice::kLike && type != vqMomentsNotice::kComment)
        return false;
    const char* text = item->getString("text", "");
    const char* image = item->getString("image", "");
    const char* link = item->getString("sharelink", "");
    // A notice without text, picture or link has nothing to show of its post and gets no row.
    if (!*text && !*image && !*link)
        return false;
    CLCBase* row = vqMomentsTemplates::CloneFor(m_pRowTemplate, item->getInt("user_id", 0));
    if (!row)
        return false;
    row->setVisible(true);
    // The post id itself is stored in the pointer, with nothing allocated; onRowEvent() converts
    // it back.
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(item->getInt("sns_id", 0))));
    row->event.SetHandler(this, event_selector(vqMomentsMessage::onRowEvent), nullptr);
    // The comment ends where the post's preview begins.
    CLCBase* preview = row->FindByName("Label_62");
    // The position is read now, because "Label_62" may be removed further down. Without that label
    // the comment may use the whole row.
    const float previewX = preview ? preview->getPositionX() : row->getContentSize().width;
    if (type == vqMomentsNotice::kComment) {
        RemoveChild(row, "Image_34");
        // With the preview at x 400 and a scale of 0.5, the comment ends at 390.
        SingleLine(row, "Label_49", item->getString("content", ""), previewX - kGap * row->designScale);
    } else {
        RemoveChild(row, "Label_49");
    }
    CLCBase* picture = row->FindByName("Image_picture");
    // One preview is chosen in a fixed order: the post's text, then its first picture, then the
    // shared link's image. The widget of the other form is removed so the two don't overlap.
    if (*text) {
        RemoveChild(row, "Image_picture");
        SingleLine(row, "Label_62", text, row->getContentSize().width - kGap * row->designScale);
    } else {
        RemoveChild(row, "Label_62");
        if (*image)
            ShowPicturePreview(picture, image);
        else if (auto* shown = dynamic_cast<CLCImage*>(picture))
            shown->SetImageURL(link);
    }
    if (auto* time = dynamic_cast<CLCText*>(row->FindByName("Label_35")))
        time->SetText(vqMomentsNotice::FormatMomentTime(item->getInt64("timestamp", 0), vq_now()).c_str());
    m_pList->listView->AddNode(row);
    return true;
}

void vqMomentsMessage::showHistory() {
    // The history row is taken out before more rows are added, or the older notices would follow
    // below it.
    if (m_pHistoryRow) {
        m_pList->listView->RemoveNode(m_pHistoryRow);
        m_pHistoryRow = nullptr;
    }
    m_nMode = kHistory;
    m_nNewCount = 0;
    // display() switched this off when it added the history row; it returns only if the server may
    // have more.
    showMore(!m_bNoMore);
    // No request is needed here: the items already loaded past m_nShown get their rows, and those
    // on screen stay.
    display(true);
}

bool vqMomentsMessage::onListEvent(int id, void*, void*, void*) {
    // A request made while a page is still loading is ignored by loadPage().
    if (id == CListView::kShowNext)
        loadPage(m_nPage + 1, kPageSize, true);
    else if (id == CListView::kDoubleTap && m_pList->GetCellCount() > 0)
        m_pList->listView->ScrollToBeginning(true);
    else
        return false;
    return true;
}

bool vqMomentsMessage::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // This one handler serves the screen's buttons, the history row and the clear pop-up, so the
    // names must differ between them. Any other name, "return" included, acts as the back key.
    const std::string name = vqMomentsPopup::NameOf(sender);
    if (name == "empty")
        openClear();
    else if (name == "Button_view_information")
        showHistory();
    else if (name == "Button_empty")
        clear();
    else if (name == "Button_cancel")
        m_clearPopup.Close();
    else
        keyBackClicked();
    return true;
}

void vqMomentsMessage::openClear() {
    m_clearPopup.Open(this, kClearLayout, {"Button_empty", "Button_cancel"}, this,
                      event_selector(vqMomentsMessage::onButtonEvent), kClearPriority);
}

void vqMomentsMessage::clear() {
    m_clearPopup.Close();
    // The list stays as it is until the server confirms in onCleared().
    if (vqMomentsRequests::CleanNotices({this, httpresponse_selector(vqMomentsMessage::onCleared), nullptr}))
        ShowWaiting();
}

void vqMomentsMessage::onCleared(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    // The default of -1 makes a reply without "result" a failure, which keeps the list and shows a
    // message.
    if (reply->getInt("result", -1) != 0) {
        ShowOk(GetMsgString(reply->getString("msg", "@error_unknown")));
        return;
    }
    m_notices->setEmptyArray("items");
    // The items, the index and the rows are reset together, because display() uses m_nShown as a
    // position in the items.
    m_nShown = 0;
    removeRows();
    m_pList->listView->Reload();
}

bool vqMomentsMessage::onRowEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(sender));
    if (row)
        openPost(static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())));
    return true;
}

void vqMomentsMessage::openPost(int postId) {
    CCLog("onListCellClicked");
    if (postId <= 0)
        return;
    // A post known to be deleted is answered at once, without asking the server.
    if (std::find(m_deleted.begin(), m_deleted.end(), postId) != m_deleted.end()) {
        TellDeleted();
        return;
    }
    // One post request at a time: each answer opens its own detail.
    if (m_nAsking != 0)
        return;
    // The id travels with the request as a number in the pointer, because onPostReply() needs it
    // to fill the store. m_nAsking is set only if the request went out, so a failed start doesn't
    // block later taps.
    if (vqMomentsRequests::RequestPost(postId, {this, httpresponse_selector(vqMomentsMessage::onPostReply),
                                                reinterpret_cast<void*>(static_cast<intptr_t>(postId))}))
        m_nAsking = postId;
}

void vqMomentsMessage::onPostReply(int status, vqHttpResponse* response, void* userData) {
    const int postId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // This is cleared before any check, so a failed reply or a deleted post still lets the next
    // tap ask.
    m_nAsking = 0;
    vqJson* reply = vqMomentsRequests::PostReply(status, response);
    if (!reply)
        return;
    if (!reply->getArray("data")) {
        TellDeleted();
        return;
    }
    // The detail gets a store of its own: no later tap refills the one it shows.
    auto store = std::make_shared<vqMomentsPostCache>();
    store->AppendReply(reply, postId);
    // A reply whose entries give no usable post opens nothing, and front() below needs at least
    // one item.
    if (store->Size() == 0)
        return;
    vqMomentsDetail* detail = vqMomentsDetail::create();
    if (!detail)
        return;
    // The post is set before the push, since the detail shows it on its first entry. The detail
    // shares ownership of the store, which outlives this function.
    detail->SetPost(store->Items().front(), store);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
}
