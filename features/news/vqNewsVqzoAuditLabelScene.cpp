/*
 * Shows the audit labels in one of two modes: managing them, with add and delete, or choosing one
 * as the reason for rejecting an article. scene() sets the mode and the article before the screen
 * is entered; the first onEnter then dresses the screen for the mode and requests the labels. A
 * list reply refills labels and rebuilds the rows, and the taps work on those rows. Adding a label
 * fetches the list again, while deleting one takes out just its row. A rejection ends in a message
 * box whose OK leaves this screen and the one below.
 */
#include "features/news/vqNewsVqzoAuditLabelScene.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/vqAuditingScene.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsVqzoAuditLabelScene;

namespace {

// The order value also tells the row kinds apart: onListEvent acts only on rows with kLabelOrder.
constexpr int kHeaderOrder = 1;
constexpr int kLabelOrder = 2;
// The rejected article's details lie below this screen: both go once the auditor has read the outcome.
constexpr int kScreensLeft = 2;
// The buttons share one handler; these values travel as its user data and tell it which one was
// clicked.
enum Button : intptr_t { kBack = 1, kBottom, kAdd };

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

Scene* Scene::create() {
    auto* screen = new Scene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene(Mode mode, const vqNewsArticle* rejected) {
    Scene* screen = create();
    if (!screen)
        return nullptr;
    // The mode has to be set before the scene is pushed, because onEnter and the row building
    // choose by it.
    screen->mode = mode;
    // The screen keeps its own copy, so the caller's article may go away. Without an article in
    // reject mode the labels still show, but submitReject does nothing.
    if (mode == kReject && rejected)
        screen->article = *rejected;
    return vqNewsScreens::InScene(screen);
}

// Gives back the row templates and the retained popup. After an init that stopped early some of
// them are still null, which the macro skips.
Scene::~vqNewsVqzoAuditLabelScene() {
    CC_SAFE_RELEASE(m_pHeader);
    CC_SAFE_RELEASE(m_pManageRow);
    CC_SAFE_RELEASE(m_pRejectRow);
    CC_SAFE_RELEASE(m_pAddPopup);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_83"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* bottom = CLCBase::AsControl(FindControl("Button_19_0_0"));
    auto* add = CLCBase::AsControl(FindControl("Button_22_0"));
    // Any missing control makes init fail and create return null, so later code may use the list
    // and the buttons without checking.
    if (!m_pList || !back || !bottom || !add)
        return false;
    // The templates are kept apart from the list's rows: buildRows clears the list and clones new
    // rows from them each time.
    m_pHeader = CLCBase::TakeTemplate(m_pList, "Panel_84");
    m_pManageRow = CLCBase::TakeTemplate(m_pList, "Panel_85_0_0");
    m_pRejectRow = CLCBase::TakeTemplate(m_pList, "Panel_85_0_0_0");
    if (!m_pHeader || !m_pManageRow || !m_pRejectRow)
        return false;
    add->setVisible(false);
    // The empty notice stays hidden until a reply shows that there is nothing to list.
    showEmpty(false);
    back->event.SetHandler(this, event_selector(Scene::onButton), AsData(kBack));
    bottom->event.SetHandler(this, event_selector(Scene::onButton), AsData(kBottom));
    add->event.SetHandler(this, event_selector(Scene::onButton), AsData(kAdd));
    m_pList->listView->spacing = 0;
    m_pList->event.SetHandler(this, event_selector(Scene::onListEvent), nullptr);
    return true;
}

void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back to the screen later keeps its rows and the choice made in them; only the first
    // entry builds and requests.
    if (!first)
        return;
    if (mode == kReject) {
        if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_2")))
            title->SetText(GetRscString("@news_select_unpass_reason", ""));
        if (auto* bottom = dynamic_cast<CLCButton*>(FindControl("Button_19_0_0")))
            bottom->SetText(GetRscString("@btntxt_ok", ""));
        // init has made sure this button exists, so the result is used unchecked.
        FindControl("Button_22_0")->setVisible(true);
    }
    // Puts the header in place at once; the label rows follow with the reply.
    buildRows(false);
    requestLabels(false);
}

// The flag travels as user data and comes back in onLabelsReply, where any non-null value means
// true.
void Scene::requestLabels(bool checkLast) {
    vqNewsRequest::PathOnly("/information/Common.ashx?m=GetAuditLabelList")
        .Send(this, httpresponse_selector(Scene::onLabelsReply), AsData(checkLast ? 1 : 0));
}

void Scene::onLabelsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    const std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A reply without a "data" array is shown like an empty list, and labels keeps what it held.
    if (!data) {
        showEmpty(true);
        return;
    }
    showEmpty(data->empty());
    labels.clear();
    for (vqJsonNode* node : *data) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
        if (entry)
            labels.push_back({entry->getInt("labelid", 0), entry->getString("label", "")});
    }
    // Only reject rows have a box to check. After an add the new label is taken to be the last of
    // the fetched list.
    buildRows(userData != nullptr && mode == kReject);
}

void Scene::showEmpty(bool shown) {
    for (const char* name : {"Image_11_0_0", "Label_13_0_0"})
        if (CCNode* node = FindControl(name))
            node->setVisible(shown);
}

void Scene::buildRows(bool checkLast) {
    m_pList->listView->RemoveAllCells();
    // m_rows points at the rows of the list without retaining them, so it has to be emptied
    // together with the cells.
    m_rows.clear();
    if (CLCBase* header = CLCBase::Clone(m_pHeader)) {
        header->setVisible(true);
        header->SetLayoutOrder(kHeaderOrder, 0, 0);
        m_pList->AddItem(header, -1);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        // Of 3 labels with checkLast set, only index 2 starts out checked. Without it a rebuild
        // starts with no choice.
        CLCBase* row = makeRow(labels[i], checkLast && i + 1 == labels.size());
        if (!row)
            continue;
        // The sub-order carries the label's id: askDelete gets it from there, and onLabelDeleted
        // finds the row by it.
        row->SetLayoutOrder(kLabelOrder, labels[i].labelid, 0);
        m_pList->AddItem(row, -1);
        m_rows.push_back(row);
    }
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

CLCBase* Scene::makeRow(const vqNewsAuditLabel& label, bool checked) {
    CLCBase* row = CLCBase::Clone(mode == kReject ? m_pRejectRow : m_pManageRow);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (auto* text = FindChildAs<CLCText>(row, "Label_34"))
        text->SetText(label.label.c_str());
    if (mode == kReject) {
        if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_15_0")) {
            // The row chooses; the box only shows the choice.
            box->manualCheck = true;
            box->SetChecked(checked);
        }
        // Fitting comes after SetText because it measures the height the text takes up.
        fitLabel(row, "CheckBox_15_0");
    } else {
        fitLabel(row, "trash");
    }
    return row;
}

// A label taller than the template's grows its row; the box or the delete button moves up with its top.
void Scene::fitLabel(CLCBase* row, const char* follower) {
    // Positions count from the row's bottom, so a taller row needs its upper parts moved up by the
    // same amount. With a template text 30 high and a label 54 high, a row of 80 becomes 104 and
    // the text and follower rise by 24. A shorter label changes nothing.
    auto* text = FindChildAs<CLCText>(row, "Label_34");
    auto* shape = FindChildAs<CLCText>(mode == kReject ? m_pRejectRow : m_pManageRow, "Label_34");
    if (!text || !shape)
        return;
    const float grow = text->getContentSize().height - shape->getContentSize().height;
    if (grow <= 0)
        return;
    const CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, size.height + grow));
    text->setPositionY(text->getPositionY() + grow);
    if (CLCBase* moved = FindChildAs<CLCBase>(row, follower))
        moved->setPositionY(moved->getPositionY() + grow);
}

// Reads the texts back from the rows on screen, in row order. The touch handling keeps at most one
// checked, and submitReject uses the first.
std::vector<std::string> Scene::CheckedLabels() const {
    std::vector<std::string> checked;
    for (CLCBase* row : m_rows) {
        auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_15_0");
        auto* text = FindChildAs<CLCText>(row, "Label_34");
        if (box && box->checked && text)
            checked.push_back(text->text);
    }
    return checked;
}

void Scene::onRowTouched(CLCBase* chosen) {
    auto* chosenBox = FindChildAs<CLCCheckButton>(chosen, "CheckBox_15_0");
    // A tap on the checked row changes nothing, so a choice can be moved but not cleared.
    if (!chosenBox || chosenBox->checked)
        return;
    for (CLCBase* row : m_rows)
        if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_15_0"))
            box->SetChecked(box == chosenBox);
}

void Scene::submitReject() {
    if (!article)
        return;
    const std::vector<std::string> checked = CheckedLabels();
    if (checked.empty()) {
        vqNewsScreens::ShowNotice("@msg_news_select_audit_label");
        return;
    }
    // The waiting box shows only when the request went out, since it is the reply that hides it.
    if (vqNewsRequest(vqNewsPaths::kDetail, "AuditInformation")
            .Text("informationid", article->informationid)
            .Number("pass", 0)
            .Text("reason", checked.front())
            .Text("context", article->context)
            .Send(this, httpresponse_selector(Scene::onRejectReply), nullptr))
        vqNewsScreens::ShowWaiting();
}

void Scene::onRejectReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    // Hidden before the reply is looked at, so that a failed one does not leave the box on screen.
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    // "result" goes before "code"; a reply with neither counts as -1 and so not as success.
    const int outcome = reply->getInt("result", reply->getInt("code", -1));
    const std::string known = vqNewsErrorText(outcome);
    // These codes have a text of their own, and OK on that box leaves the screens just as after a
    // success. Other failures below keep the screen open, so the auditor can try again.
    if (!known.empty()) {
        GetDialogServices().ShowMsgBox(known.c_str(), nullptr, kMsgBoxOk | kMsgBoxFailIcon, this,
                                       msgbox_selector(Scene::onRejectBoxClosed));
        return;
    }
    if (outcome != 0) {
        vqNewsShowFailure(reply->getString("msg", ""));
        return;
    }
    // Set only when the rejection went through; the error paths above return without it.
    SetGlobalParam(vqNewsVqzoMyScene::vqAuditingScene::kAuditedName, AsData(1));
    GetDialogServices().ShowMsgBox("@msg_news_audit_unpass", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(Scene::onRejectBoxClosed));
}

void Scene::onRejectBoxClosed(int, int buttonId, void*, void*) {
    // Any other way of closing the box leaves both screens in place.
    if (buttonId == vqAnswers::kOk)
        vqNewsScreens::PopScenes(kScreensLeft);
}

void Scene::showAddLabel() {
    // A popup still on screen is not doubled. One that was closed has no parent any more and is
    // replaced by a fresh one.
    if (m_pAddPopup && m_pAddPopup->getParent())
        return;
    CC_SAFE_RELEASE_NULL(m_pAddPopup);
    m_pAddPopup = vqTextEntryPopup::create(
        {kAddLayout, "TextField_103_1", "Button_19_0_1", "Button_19_0", "Panel_1", kMaxLabelChars}, this);
    if (!m_pAddPopup)
        return;
    // The reference keeps the pointer valid after the popup has left the screen, so that getParent
    // can be asked next time. The destructor or the next showAddLabel gives it back.
    m_pAddPopup->retain();
    addChild(m_pAddPopup, vqTextEntryPopup::kZOrder);
}

// Called with the text of the add popup. An empty text is refused with a notice and nothing is
// sent.
void Scene::OnTextEntered(const std::string& text) {
    if (text.empty()) {
        vqNewsScreens::ShowNotice("@msg_news_input_audit_label");
        return;
    }
    if (vqNewsRequest(vqNewsPaths::kCommon, "CreateAuditLabel")
            .Text("label", text)
            .Send(this, httpresponse_selector(Scene::onLabelCreated), nullptr))
        vqNewsScreens::ShowWaiting();
}

void Scene::onLabelCreated(int status, vqHttpResponse* response, void*) {
    // On failure the popup is not closed here, so the text need not be typed again.
    if (!vqNewsCheckReply(vqNewsCheck::Outcome, status, response))
        return;
    vqNewsScreens::ShowNotice("@msg_news_add_audit_label_success");
    if (m_pAddPopup)
        m_pAddPopup->Close();
    // The new label's id comes only with the list, so the list is fetched again. In reject mode
    // the new label then starts out checked.
    requestLabels(true);
}

void Scene::askDelete(int labelId) {
    auto found = std::find_if(labels.begin(), labels.end(),
                              [&](const vqNewsAuditLabel& label) { return label.labelid == labelId; });
    if (found == labels.end())
        return;
    // The message box does not carry the id, so it waits here for the answer.
    m_nDeleting = labelId;
    GetDialogServices().ShowMsgBox("@msg_news_del_scrollimage", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::onDeleteAnswer));
}

void Scene::onDeleteAnswer(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    if (vqNewsRequest(vqNewsPaths::kCommon, "DeleteAuditLabel")
            .Number("labelid", m_nDeleting)
            .Send(this, httpresponse_selector(Scene::onLabelDeleted), AsData(m_nDeleting)))
        vqNewsScreens::ShowWaiting();
}

void Scene::onLabelDeleted(int status, vqHttpResponse* response, void* userData) {
    if (!vqNewsCheckReply(vqNewsCheck::Outcome, status, response))
        return;
    vqNewsScreens::ShowNotice("@msg_news_del_audit_label_success");
    const int labelId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    auto row = std::find_if(m_rows.begin(), m_rows.end(),
                            [&](CLCBase* shown) { return shown->layoutSubOrder == labelId; });
    if (row != m_rows.end()) {
        // The list row goes first, because erase ends the iterator that names it.
        vqNewsScreens::RemoveRow(m_pList, *row);
        m_rows.erase(row);
    }
    m_pList->Relayout(0);
}

// The back key takes the same way as the back button.
void Scene::keyBackClicked() {
    onButton(vqEvents::kClicked, nullptr, nullptr, AsData(kBack));
}

bool Scene::onButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            vqNewsScreens::Pop(this);
            break;
        case kBottom:
            // The bottom button confirms the rejection in reject mode and adds a label in manage
            // mode, which is why reject mode shows a separate add button.
            if (mode == kReject)
                submitReject();
            else
                showAddLabel();
            break;
        case kAdd:
            showAddLabel();
            break;
        default:
            return false;
    }
    return true;
}

bool Scene::onListEvent(int id, void* p1, void* p2, void*) {
    if (id != CListView::kRowTapped)
        return id == CListView::kShowNext || id == CListView::kShowPrev || id == CListView::kDoubleTap;
    CLCBase* row = CLCBase::AsControl(static_cast<CCNode*>(p1));
    // Taps on the header are reported as handled but do nothing.
    if (!row || row->layoutOrder != kLabelOrder)
        return true;
    // In reject mode the whole row is the target. In manage mode only a tap whose point falls on
    // the "trash" control asks to delete, and a tap without a point is ignored.
    if (mode == kReject) {
        onRowTouched(row);
    } else if (p2 && vqNewsScreens::Holds(FindChildAs<CLCBase>(row, "trash"), *static_cast<CCPoint*>(p2))) {
        askDelete(row->layoutSubOrder);
    }
    return true;
}
