/*
 * Shows the favourite books as a paged list and, in an edit mode, lets them be ticked and removed.
 * The layout's templates are taken out first; the first onEnter asks for page one, and page
 * replies add books to m_products and their rows to m_pList. While m_bEditing is set, paging,
 * opening a book and adding to the cart are off. m_checked holds the ticked ids and m_removing the
 * ids of the delete request on its way, and rows leave the list when that request succeeds.
 */
#include "features/bookmall/favourites/vqBookMallCollectScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/common/vqBookMallBookRows.h"
#include "features/bookmall/common/vqBookMallFloatingCart.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kOkAndCancel = 3;
constexpr int kSelectAllTag = 1;
constexpr int kDeleteTag = 2;
// The edit and done buttons share their place: a tap there switches the mode.
constexpr int kEditTag = 3;
constexpr int kBoxZ = 10;
constexpr const char* kBox = "CheckBox_56_0";
// What moves right to make room for a row's check box in edit mode.
constexpr const char* kShifted[] = {"Panel_29", "Panel_68_0", "Label_34_0", "Label_34", "Label_34_1", "Panel_124"};

bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A null box is passed over, because showSelection also runs outside edit mode, when the rows have
// no boxes.
void SetBox(CLCCheckButton* box, bool on) {
    if (box == nullptr)
        return;
    box->SetChecked(on);
    box->UpdateState();
}

// Gives 0 for a missing parent or child, so bindLayout can work out the shift before it checks its
// templates.
float XOf(CLCBase* parent, const char* name) {
    CLCBase* node = parent ? parent->FindByName(name) : nullptr;
    return node ? node->getPositionX() : 0;
}

}  // namespace

vqBookMallCollectScene::~vqBookMallCollectScene() {
    // The macros skip null, so a scene whose init failed halfway can be destroyed too. The cart's
    // release answers the retain in onEnter.
    CC_SAFE_RELEASE(m_pBoxTemplate);
    CC_SAFE_RELEASE(m_pCart);
}

bool vqBookMallCollectScene::init() {
    pageAppId = vqBookMallTrolleyScene::kAppId;
    // The order matters: bindLayout uses rootControl without a check, so it may run only after the
    // layout has loaded.
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

bool vqBookMallCollectScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "lb");
    CLCBase* head = root->FindByName("df");
    auto* back = head ? FindChildAs<CLCButton>(head, "Button_3") : nullptr;
    const bool templates = m_layout.Take(root);
    CLCBase* editRow = m_layout.editRow;
    m_pBoxTemplate = editRow ? CLCBase::TakeOut(editRow->FindByName(kBox)) : nullptr;
    // How far a row's content moves for its check box. With Panel_29 at 20 in the plain row and 80
    // in the edit row, the shift is 60.
    m_fEditShift = XOf(editRow, "Panel_29") - XOf(m_layout.row, "Panel_29");
    m_pEditButton = root->FindByName("Panel_133_0");
    m_pDoneButton = root->FindByName("Panel_133");
    m_pDeleteBar = root->FindByName("Panel_69_0_0");
    if (!list || !list->listView || !back || !templates || !m_pBoxTemplate ||
        !m_pEditButton || !m_pDoneButton || !m_pDeleteBar || !selectAllBox())
        return false;
    // The screen starts outside edit mode. The delete bar and the done button are among these
    // parts, and enterEdit brings them back.
    for (const char* hidden : {"Panel_69_0", "Panel_69_0_0", "Panel_39", "Panel_20", "Panel_27",
                               "Panel_108", "kong", "Panel_133"})
        if (CLCBase* part = root->FindByName(hidden))
            part->setVisible(false);
    back->event.SetHandler(this, event_selector(vqBookMallCollectScene::OnBack), nullptr);
    m_pListControl = list;
    m_pList = list->listView;
    // Drops what the layout itself put into the list; Take has already picked out the templates
    // above.
    m_pList->RemoveAllCells();
    m_pList->EnableShowNext(true);
    list->event.SetHandler(this, event_selector(vqBookMallCollectScene::OnListEvent), nullptr);
    m_pEditButton->setTag(kEditTag);
    // The edit button keeps the touch in both modes, its caption giving way to the done button's: a hidden
    // node would still be the one the touch layer finds there.
    root->AddTouchNode(m_pEditButton, this, touchnode_selector(vqBookMallCollectScene::OnBarTouch), false);
    const std::pair<const char*, int> areas[] = {{"Panel_19", kSelectAllTag}, {"Panel_58", kDeleteTag}};
    for (const auto& [name, tag] : areas)
        if (CLCBase* area = m_pDeleteBar->FindByName(name)) {
            area->setTag(tag);
            m_pDeleteBar->AddTouchNode(area, this, touchnode_selector(vqBookMallCollectScene::OnBarTouch), false);
        }
    // This box just displays a state: the tap belongs to the area around it, and showSelection
    // sets the tick.
    selectAllBox()->manualCheck = true;
    selectAllBox()->setTouchEnabled(false);
    m_fPriceGap = vqBookMallBookRows::PriceGap(m_layout.row);
    return true;
}

CLCCheckButton* vqBookMallCollectScene::selectAllBox() const {
    CLCBase* area = m_pDeleteBar ? m_pDeleteBar->FindByName("Panel_19") : nullptr;
    return area ? FindChildAs<CLCCheckButton>(area, "CheckBox_56") : nullptr;
}

// Null until the first onEnter has made the cart.
CLCBase* vqBookMallCollectScene::cartButton() const {
    return m_pCart ? m_pCart->button() : nullptr;
}

void vqBookMallCollectScene::onEnter() {
    CEasyScene::onEnter();
    // On coming back from another screen, such as a book's page that can add to the cart, the
    // count alone is refreshed and the list stays as it was. Edit mode hides the cart, so no count
    // is asked for then.
    if (m_bEntered) {
        if (m_pCart && !m_products.empty() && !m_bEditing)
            m_pCart->requestCount();
        return;
    }
    m_bEntered = true;
    auto* root = static_cast<CLCBase*>(rootControl);
    SetChildText(root, "Label_6", GetRscString("@bookmall_my_favorite"));
    // The list keeps the layout's place above the delete bar's, so edit mode moves nothing under the finger.
    m_pCart = vqBookMallFloatingCart::Create(root, m_layout.cartTemplate, "Button_132");
    CC_SAFE_RETAIN(m_pCart);
    requestPage();
}

void vqBookMallCollectScene::keyBackClicked() {
    // The first press in edit mode leaves that mode, and the next one closes the screen.
    if (m_bEditing) {
        leaveEdit();
        return;
    }
    CCDirector::sharedDirector()->popScene();
}

// Asks for the page after the last one taken. Its number travels as user data, so the reply can be
// matched with m_nPages.
void vqBookMallCollectScene::requestPage() {
    m_pList->StopBounce();
    const int page = m_nPages + 1;
    vqBookMallRequests::Get(vqBookMallRequests::MallPath("GetCollection?" + vqBookMallRequests::Query("pageSize", kPageSize) +
                                                         "&" + vqBookMallRequests::Query("pageIndex", page)),
                            this, httpresponse_selector(vqBookMallCollectScene::OnPageReply),
                            reinterpret_cast<void*>(static_cast<intptr_t>(page)));
}

// Takes one page into m_products and the list. If page 3 was asked for twice, the first reply
// raises m_nPages to 3 and the second is dropped, because 3 is no longer m_nPages + 1.
void vqBookMallCollectScene::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // A page asked twice is taken once.
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) != m_nPages + 1)
        return;
    // A failed page leaves m_nPages alone, so the next show-next event asks for the same page
    // again.
    if (reply == nullptr) {
        if (m_nPages == 0)
            showEmptyRow();
        return;
    }
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    // A page that is not full is taken as the last. When the last page happens to be full, one
    // more request is made, and its empty answer ends the paging.
    if (data == nullptr || data->size() < static_cast<size_t>(kPageSize))
        m_bMorePages = false;
    // The reply may arrive after edit mode began. Paging then stays off, and leaveEdit restores it
    // from m_bMorePages.
    setPaging(m_bMorePages && !m_bEditing);
    if (data == nullptr) {
        if (m_nPages == 0)
            showEmptyRow();
        return;
    }
    ++m_nPages;
    for (vqJsonNode* node : *data) {
        vqJson* element = node ? node->getObject() : nullptr;
        vqBookMallProductInfo book;
        if (m_products.size() >= kMaxBooks || !vqBookMallBookRows::ReadListed(element, &book))
            continue;
        // Pages can overlap when the favourites change between two requests. An id must be listed
        // once, because rowOf and the delete path find a book by its id alone.
        if (std::any_of(m_products.begin(), m_products.end(),
                        [&](const vqBookMallProductInfo& listed) { return listed.Id == book.Id; }))
            continue;
        m_products.push_back(book);
        addBookRow(book);
    }
    m_pList->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    // The steps below belong to the first page: a later one must not scroll the list away from
    // where the user is reading.
    if (m_nPages != 1)
        return;
    // Also reached when the page had elements but none of them could be read as a book.
    if (m_products.empty()) {
        showEmptyRow();
        return;
    }
    if (m_pCart)
        m_pCart->requestCount();
    m_pList->ScrollToBeginning(false);
}

void vqBookMallCollectScene::setPaging(bool on) {
    m_pList->EnableShowNext(on);
}

void vqBookMallCollectScene::addBookRow(const vqBookMallProductInfo& book) {
    CLCBase* row = vqBookMallBookRows::Make(m_layout.row, book, m_fPriceGap);
    // The book then stays in m_products without a row, which is why callers of rowOf check for
    // null.
    if (row == nullptr)
        return;
    row->SetLayoutOrder(book.Id, 0, 0);
    if (CLCBase* content = row->FindByName("Panel_29"))
        row->AddTouchNode(content, this, touchnode_selector(vqBookMallCollectScene::OnRowTouch), false);
    if (CLCBase* add = row->FindByName("Button_125"))
        row->AddTouchNode(add, this, touchnode_selector(vqBookMallCollectScene::OnAddTouch), true);
    m_pList->AddNode(row);
}

// Stands in for the list when there are no favourites or the first page failed. The cart and the
// edit button go, as there is nothing to edit.
void vqBookMallCollectScene::showEmptyRow() {
    if (m_pCart)
        m_pCart->hide();
    m_pEditButton->setVisible(false);
    CLCBase* row = CLCBase::Clone(m_layout.emptyRow);
    if (row == nullptr)
        return;
    row->setVisible(true);
    row->setContentSize(CCSize(row->getContentSize().width, row->getContentSize().height * kEmptyRowScale));
    SetChildText(row, "Label_154", GetRscString("@bookmall_collect_empty"));
    m_pList->AddNode(row);
    m_pList->Relayout(0);
}

// Walks the cells for the one tagged with the id. The add button marks a book's row, so the empty
// row cannot match by a chance tag.
CLCBase* vqBookMallCollectScene::rowOf(int productId) const {
    for (int i = 0; i < m_pList->GetCellCount(); ++i)
        if (CLCBase* row = CLCBase::AsControl(m_pList->GetNodeAt(i)); row && row->FindByName("Button_125") &&
                                                                         row->getTag() == productId)
            return row;
    return nullptr;
}

// Moves a row into edit form with a positive dx and back with the same amount negated. At 60 the
// parts go 60 to the right and the name becomes 60 narrower, to make up for its move. The sign
// also decides the add button: hidden on the way in, shown on the way back.
void vqBookMallCollectScene::shiftRow(CLCBase* row, float dx) {
    for (const char* name : kShifted)
        if (CLCBase* part = row->FindByName(name))
            part->setPositionX(part->getPositionX() + dx);
    if (CLCBase* name = row->FindByName("Label_34_0"))
        name->setContentSize(CCSize(name->getContentSize().width - dx, name->getContentSize().height));
    if (CLCBase* add = row->FindByName("Button_125"))
        add->setVisible(dx < 0);
}

// Starts with nothing ticked and gives the rows a box each. leaveEdit must undo the changes made
// here, so a new step needs its counterpart there.
void vqBookMallCollectScene::enterEdit() {
    m_bEditing = true;
    if (m_pCart)
        m_pCart->hide();
    showEditButton(false);
    m_pDeleteBar->setVisible(true);
    m_checked.clear();
    for (const vqBookMallProductInfo& book : m_products) {
        CLCBase* row = rowOf(book.Id);
        auto* box = dynamic_cast<CLCCheckButton*>(CLCBase::Clone(m_pBoxTemplate));
        // Tested before the shift, so a row that gets no box is not moved to make room for one.
        if (row == nullptr || box == nullptr)
            continue;
        box->setVisible(true);
        // showSelection and leaveEdit find the box again by this name.
        box->name = kBox;
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(vqBookMallCollectScene::OnRowBox),
                              reinterpret_cast<void*>(static_cast<intptr_t>(book.Id)));
        shiftRow(row, m_fEditShift);
        row->addChild(box, kBoxZ);
    }
    // Pages stop here because addBookRow builds rows in their plain form, with no box and no
    // shift.
    setPaging(false);
    showSelection();
    m_pList->Relayout(0);
}

void vqBookMallCollectScene::leaveEdit() {
    m_bEditing = false;
    m_pDeleteBar->setVisible(false);
    if (m_pCart)
        m_pCart->show();
    showEditButton(true);
    for (const vqBookMallProductInfo& book : m_products)
        if (CLCBase* row = rowOf(book.Id)) {
            if (CLCBase* box = row->FindByName(kBox))
                box->removeFromParent();
            shiftRow(row, -m_fEditShift);
        }
    m_checked.clear();
    showSelection();
    // Not simply true: a reply that came during editing may have found the last page.
    setPaging(m_bMorePages);
    m_pList->Relayout(0);
}

// With books listed, the edit button stays visible in both modes and only its caption changes,
// with the done button shown over it. With none, both are hidden, as after deleting the last book.
void vqBookMallCollectScene::showEditButton(bool edit) {
    m_pEditButton->setVisible(!m_products.empty());
    if (CLCBase* caption = m_pEditButton->FindByName("Label_133"))
        caption->setVisible(edit);
    m_pDoneButton->setVisible(!edit && !m_products.empty());
}

void vqBookMallCollectScene::switchEdit(float) {
    if (m_bEditing)
        leaveEdit();
    else if (!m_products.empty())
        enterEdit();
}

void vqBookMallCollectScene::toggle(int productId) {
    auto found = std::find(m_checked.begin(), m_checked.end(), productId);
    if (found == m_checked.end())
        m_checked.push_back(productId);
    else
        m_checked.erase(found);
    showSelection();
}

// Brings the boxes, the select-all tick and the delete caption in line with m_checked; call it
// after each change to that list.
void vqBookMallCollectScene::showSelection() {
    for (const vqBookMallProductInfo& book : m_products)
        SetBox(rowOf(book.Id) ? FindChildAs<CLCCheckButton>(rowOf(book.Id), kBox) : nullptr,
               Holds(m_checked, book.Id));
    // Comparing sizes is enough, because m_checked holds no id twice and takes its ids from
    // m_products. With three of three ticked the box is on and the caption ends in "(3)".
    SetBox(selectAllBox(), !m_products.empty() && m_checked.size() == m_products.size());
    std::string caption = GetRscString("@btntxt_delete");
    if (!m_checked.empty())
        caption += "(" + std::to_string(m_checked.size()) + ")";
    SetChildText(m_pDeleteBar, "Label_59", caption);
}

void vqBookMallCollectScene::OnBarTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    switch (node->getTag()) {
        case kEditTag:
            switchEdit(0);
            break;
        case kSelectAllTag: {
            // Anything short of a full selection selects all: 2 of 5 becomes 5, while 5 of 5
            // becomes none. The list is cleared first so that no id is added twice.
            const bool all = m_checked.size() < m_products.size();
            m_checked.clear();
            if (all)
                for (const vqBookMallProductInfo& book : m_products)
                    m_checked.push_back(book.Id);
            showSelection();
            break;
        }
        case kDeleteTag:
            if (!m_bEditing)
                break;
            if (m_checked.empty()) {
                GetDialogServices().CloseCurrentPopup();
                GetDialogServices().ShowMessageBox(GetMsgString("@msg_bookmall_select_2_del"),
                                                   {{"@btntxt_ok", vqAnswers::kOk}});
            } else {
                GetDialogServices().ShowMsgBox(GetMsgString("@msg_bookmall_is_delete"), nullptr, kOkAndCancel, this,
                                               msgbox_selector(vqBookMallCollectScene::OnDeleteAnswer));
            }
            break;
    }
}

void vqBookMallCollectScene::OnDeleteAnswer(int, int buttonId, void*, void*) {
    // A filled m_removing means a delete is still on its way. A second one would mix its ids with
    // those the first reply is about to remove.
    if (buttonId != vqAnswers::kOk || m_checked.empty() || !m_removing.empty())
        return;
    // In the order of the list.
    for (const vqBookMallProductInfo& book : m_products)
        if (Holds(m_checked, book.Id))
            m_removing.push_back(book.Id);
    vqJson body;
    body.addIntVector("", &m_removing);
    // If nothing was sent, no reply will come to clear the ids, and they would block later
    // deletes.
    if (!vqBookMallRequests::PostJson(vqBookMallRequests::MallPath("RemoveCollection"), &body, this,
                                      httpresponse_selector(vqBookMallCollectScene::OnRemoveReply)))
        m_removing.clear();
}

// On failure the rows and ticks stay, so the user can try again. The ids are cleared in both
// cases, but after removeSent, which reads them.
void vqBookMallCollectScene::OnRemoveReply(int status, vqHttpResponse* response, void*) {
    const bool removed = CheckHttpResult(status, response, 0, nullptr, nullptr) != nullptr;
    if (removed)
        removeSent();
    m_removing.clear();
}

// Removes what was sent, not what is ticked now. If three books were sent and a fourth was ticked
// meanwhile, the three go, the fourth keeps its tick and edit mode goes on; with no tick left,
// edit mode ends.
void vqBookMallCollectScene::removeSent() {
    for (int id : m_removing) {
        if (CLCBase* row = rowOf(id))
            m_pList->RemoveNode(row);
        m_products.erase(std::remove_if(m_products.begin(), m_products.end(),
                                        [id](const vqBookMallProductInfo& book) { return book.Id == id; }),
                         m_products.end());
        m_checked.erase(std::remove(m_checked.begin(), m_checked.end(), id), m_checked.end());
    }
    showSelection();
    if (m_checked.empty() && m_bEditing)
        leaveEdit();
    m_pList->Relayout(0);
}

// Unlike the back key, this button closes the screen at once, even in edit mode.
bool vqBookMallCollectScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqBookMallCollectScene::OnListEvent(int id, void*, void*, void*) {
    // The flags are tested here too, so an event that comes while paging is off asks for nothing.
    if (id == CListView::kShowNext && m_bMorePages && !m_bEditing)
        requestPage();
    return true;
}

bool vqBookMallCollectScene::OnRowBox(int id, void*, void*, void* userData) {
    if (id == CLCButton::kEventClicked)
        toggle(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// The book's id is the tag of the touched node, here and in OnAddTouch, so a row's content panel
// and add button must carry it.
void vqBookMallCollectScene::OnRowTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node && !m_bEditing)
        vqAppEntryFactories::PushOrTell(vqBookMallDetailScene2::scene(node->getTag()), GetRscString("@bookmall_title"));
}

void vqBookMallCollectScene::OnAddTouch(CCNode* node, int phase) {
    // The add button is hidden in edit mode, but a hidden node can still receive the touch, so the
    // mode is tested as well.
    if (phase == kTouchNodeTapped && node && m_pCart && !m_bEditing)
        m_pCart->add(node->getTag());
}
