/*
 * Collects text and pictures, or one link picture, uploads what is not uploaded yet and then posts
 * a draft. Publish starts the batch, onUploadEvent waits for its last node, send makes the
 * request, and onPosted leaves the screen or keeps it open for another try. m_bUploading and
 * m_bSending are shared by these steps and keep a second publish out while one runs. The grid
 * shows the picture nodes followed by an add cell, and onEnter takes out pictures that were
 * deleted in the image viewer.
 */
#include "features/moments/screens/vqMomentsPublish.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/Widget.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNetErrorKeys.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/nodes/CUploadImageNode.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

using namespace cocos2d;

namespace {

// The base's pick actions act on a touch that ended, not on a click event.
constexpr int kTapEnded = ui::TOUCH_EVENT_ENDED;

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr ccColor3B kLinkGround{236, 236, 236};
constexpr ccColor3B kLinkTitle{0, 0, 0};
constexpr float kLinkWidth = 900;
constexpr float kLinkMargin = 20;
constexpr int kBoxOkCancel = 3;
constexpr int kViewerDeletes = 1;

// Creation numbers of the picture nodes, restarted by each new screen: the grid keeps this order.
int g_insertions = 0;

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

void ShowOk(const std::string& text) {
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
}

bool StartsWith(const std::string& text, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so a long text is not
    // scanned.
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

vqMomentsPublish::vqMomentsPublish() {
    pickCount = kMostPictures;
    // The album then opens the picker of several pictures.
    if (vqJson* settings = vqApp::GetUserSettings()) {
        settings->setInt("MultiImageSelect", 1);
        vqApp::SaveUserSettings();
    }
}

vqMomentsPublish* vqMomentsPublish::create() {
    auto* screen = new vqMomentsPublish();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqMomentsPublish::scene(char* refresh) {
    vqMomentsPublish* screen = create();
    if (!screen)
        return nullptr;
    // The flag is kept as a bare pointer that onPosted writes through, so the char must outlive
    // this screen.
    screen->SetRefreshFlag(refresh);
    return CEasyScene::SceneHolding(screen);
}

vqMomentsPublish::~vqMomentsPublish() {
    // Requests and uploads call back into this screen, so they are stopped before the nodes and
    // widgets they work with are released.
    vqApp::CancelRequestsOf(this);
    stopUploads();
    endLinkMode();
    for (CUploadImageNode* node : m_pictures)
        node->release();
    for (CCObject* kept : {static_cast<CCObject*>(m_pAddTemplate), static_cast<CCObject*>(m_pAddCell),
                           static_cast<CCObject*>(m_pViewerCells)}) {
        if (kept)
            kept->release();
    }
}

bool vqMomentsPublish::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("moments: %s lacks its widgets", kLayout);
        return false;
    }
    g_insertions = 0;
    buildGrid();
    return m_pGrid != nullptr;
}

bool vqMomentsPublish::bindWidgets() {
    m_pText = dynamic_cast<CLCEdit*>(FindControl("TextField_content"));
    m_pPanel = CLCBase::AsControl(FindControl("Panel_11"));
    CLCBase* cancel = CLCBase::AsControl(FindControl("cancel"));
    CLCBase* publish = CLCBase::AsControl(FindControl("cancel_0"));
    CLCBase* sample = CLCBase::AsControl(FindControl("Image_12"));
    // There is no retain here, unlike for the clone below, yet the destructor releases both: what
    // TakeOut returns already carries a reference for the caller.
    m_pAddTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Button_add")));
    if (!m_pText || !m_pPanel || !cancel || !publish || !sample || !m_pAddTemplate)
        return false;
    // The sample picture serves only for its x position, which buildGrid takes as the smallest gap
    // it accepts between columns; the widget itself is then hidden.
    m_fLeftMargin = sample->getPositionX();
    sample->setVisible(false);
    m_cellSize = m_pAddTemplate->getContentSize();
    m_pAddCell = CLCBase::Clone(m_pAddTemplate);
    if (!m_pAddCell)
        return false;
    // OnReturnFile takes this cell out of the grid and puts it back for each new picture; without
    // a reference of its own it could be freed in between.
    m_pAddCell->retain();
    m_pAddCell->setVisible(true);
    // The largest 32-bit number ranks the add cell behind the pictures, which are numbered upwards
    // from 0.
    m_pAddCell->setUserData(AsData(INT32_MAX));
    for (CLCBase* button : {cancel, publish})
        button->event.SetHandler(this, event_selector(vqMomentsPublish::onButtonEvent), nullptr);
    m_pText->SetMaxTextCount(kMostCharacters);
    m_pText->event.SetHandler(this, event_selector(vqMomentsPublish::onTextEvent), nullptr);
    return true;
}

void vqMomentsPublish::buildGrid() {
    const CCSize view = m_pPanel->getContentSize();
    const float cell = m_cellSize.width;
    // At least one column is used, even when the panel is narrower than a cell; a cell width of 0
    // also gives one column instead of a division by zero.
    int columns = cell > 0 ? std::max(1, static_cast<int>(std::floor(view.width / cell))) : 1;
    float gap = (view.width - static_cast<float>(columns) * cell) / static_cast<float>(columns + 1);
    // Drops columns until the gap reaches the left margin. With a view 700 wide, cells of 200 and
    // a margin of 30, three columns leave (700 - 600) / 4 = 25, which is too little; two leave
    // (700 - 400) / 3 = 100. A single column is kept whatever its gap.
    while (gap < m_fLeftMargin && columns > 1) {
        --columns;
        gap = (view.width - static_cast<float>(columns) * cell) / static_cast<float>(columns + 1);
    }
    m_pGrid = CGridView::create();
    if (!m_pGrid || !m_pGrid->Init(view, CGridView::kDirectionVertical, m_cellSize, gap, gap * 0.5f)) {
        // A null m_pGrid is how init learns that the grid failed, and create then returns null.
        m_pGrid = nullptr;
        return;
    }
    m_pGrid->setPosition(CCPointZero);
    m_pGrid->SetHandler(this, event_selector(vqMomentsPublish::onGridEvent), nullptr);
    m_pPanel->addChild(m_pGrid);
    m_pGrid->AddCell(m_pAddCell, -1);
    m_pGrid->Layout();
}

void vqMomentsPublish::onEnter() {
    CEasyScene::onEnter();
    // The screen is entered again when the image viewer closes, which is the moment to take over
    // its deletions. On the first entry no viewer list exists and nothing happens.
    syncWithViewer();
}

void vqMomentsPublish::keyBackClicked() {
    // With the add pop-up open, going back closes only the pop-up; the screen itself goes at the
    // next press.
    if (m_addPopup.Close())
        return;
    stopUploads();
    CCDirector* director = CCDirector::sharedDirector();
    // popScene acts on the top of the director's stack, so it is called only while this screen's
    // scene is the running one; otherwise another scene could be removed.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

bool vqMomentsPublish::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The button named cancel_0 is the one that publishes; the other button bound to this handler
    // goes back.
    if (vqMomentsPopup::NameOf(sender) == "cancel_0")
        Publish();
    else
        keyBackClicked();
    return true;
}

void vqMomentsPublish::OpenAddPicture() {
    if (!m_addPopup.Open(this, kAddLayout,
                         {"Button_cancel", "Button_Select", "Button_photograph", "Button_screenshot", "Button_connect"},
                         this, event_selector(vqMomentsPublish::onAddChoice)))
        return;
    // Set only when the pop-up really opened. With four pictures 9 - 4 = 5 remain, and this also
    // replaces the 1 that an earlier screenshot choice may have left.
    pickCount = kMostPictures - static_cast<int>(m_pictures.size());
}

bool vqMomentsPublish::onAddChoice(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string name = vqMomentsPopup::NameOf(sender);
    const int choice = name == "Button_Select"       ? kSelect
                       : name == "Button_photograph" ? kPhotograph
                       : name == "Button_screenshot" ? kScreenshot
                       : name == "Button_connect"    ? kConnect
                                                     : 0;
    // Button_cancel has no number of its own, so it ends up as 0 together with unknown names and
    // just closes the pop-up.
    if (choice == 0)
        m_addPopup.Close();
    else
        Choose(choice);
    return true;
}

void vqMomentsPublish::Choose(int choice) {
    m_addPopup.Close();
    // Allows one new message per choice: when several files come back and more than one is
    // refused, tellOnce shows a single box for all of them.
    m_bTold = false;
    switch (choice) {
        case kSelect:
            OnInsertImageClicked(nullptr, kTapEnded);
            break;
        case kPhotograph:
            OnTakePhotoClicked(nullptr, kTapEnded);
            break;
        case kScreenshot:
            // One picture: the single picker.
            pickCount = 1;
            OnInsertImageClicked(nullptr, kTapEnded);
            break;
        case kConnect:
            OnShareLinkClicked(nullptr, kTapEnded);
            break;
        default:
            break;
    }
}

void vqMomentsPublish::tellOnce(const char* key) {
    if (m_bTold)
        return;
    m_bTold = true;
    ShowOk(GetMsgString(key));
}

// Takes one file per call. A tenth picture and a path that is already in the grid are refused;
// since only paths are compared, the same image under a second path counts as a new picture.
void vqMomentsPublish::OnReturnFile(const char* path, int width, int height) {
    if (!path || !*path)
        return;
    if (static_cast<int>(m_pictures.size()) >= kMostPictures) {
        tellOnce("@msg_share_outofMax");
        return;
    }
    for (CUploadImageNode* node : m_pictures) {
        if (node->GetLocalPath() == path) {
            tellOnce("@msg_share_repeatimage");
            return;
        }
    }
    CUploadImageNode* node = CUploadImageNode::create();
    if (!node || !node->InitWithPicture(m_cellSize, path, width, height))
        return;
    node->setUserData(AsData(g_insertions++));
    node->uploadFlag = 1;
    // This reference belongs to m_pictures and is apart from the grid's hold on the node;
    // removePicture or the destructor gives it back.
    node->retain();
    m_pictures.push_back(node);
    m_sizes[node] = {width, height};
    // The add cell stays last.
    m_pGrid->RemoveCell(m_pAddCell);
    m_pGrid->AddCell(node, -1);
    m_pGrid->AddCell(m_pAddCell, -1);
    refreshGrid();
}

void vqMomentsPublish::refreshGrid() {
    const int count = static_cast<int>(m_pictures.size());
    // With nine pictures the difference is 0, and max keeps pickCount at 1; the add cell is hidden
    // at that point, so the grid offers no way to a tenth.
    pickCount = std::max(1, kMostPictures - count);
    m_pGrid->ShowCellByNode(m_pAddCell, count < kMostPictures);
    m_pGrid->Layout();
}

void vqMomentsPublish::removePicture(CUploadImageNode* node) {
    auto found = std::find(m_pictures.begin(), m_pictures.end(), node);
    if (found == m_pictures.end())
        return;
    m_pictures.erase(found);
    m_sizes.erase(node);
    // The handler goes before the task is cancelled, so an event raised by the cancelling cannot
    // reach onUploadEvent for a node that has already left m_pictures.
    node->ClearHandler();
    node->CancelTask();
    m_pGrid->RemoveCell(node);
    // Comes last because it may free the node, which the calls above still use.
    node->release();
}

bool vqMomentsPublish::onGridEvent(int id, void* node, void*, void*) {
    if (id != CGridView::kEventCellTapped || !node)
        return false;
    if (node == m_pAddCell)
        OpenAddPicture();
    else if (auto* picture = dynamic_cast<CUploadImageNode*>(static_cast<CCNode*>(node)))
        openViewer(picture);
    return true;
}

void vqMomentsPublish::openViewer(CUploadImageNode* node) {
    vqImageViewerRequest request;
    CCArray* cells = CCArray::create();
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = m_pictures[i]->GetLocalPath();
        cell->width = m_sizes[m_pictures[i]].first;
        cell->height = m_sizes[m_pictures[i]].second;
        cells->addObject(cell);
        request.cells.push_back(cell);
        // The viewer starts at the tapped picture; its index is the same in request.cells as in
        // m_pictures because both are filled in one order.
        if (m_pictures[i] == node)
            request.start = i;
    }
    request.viewMode = kViewerDeletes;
    CCArray* shown = GetImageViewerServices().ShowImageViewer(request);
    if (!shown)
        return;
    // The new list is retained before the old one is released, so that getting the same array
    // again does not free it.
    shown->retain();
    if (m_pViewerCells)
        m_pViewerCells->release();
    m_pViewerCells = shown;
}

// Keeps the pictures whose path is still in the viewer's list. If a, b and c were shown and the
// list now holds a and c, b is removed. Paths can stand for nodes here because OnReturnFile admits
// each path only once.
void vqMomentsPublish::syncWithViewer() {
    if (!m_pViewerCells)
        return;
    std::set<std::string> kept;
    for (unsigned int i = 0; i < m_pViewerCells->count(); ++i) {
        if (auto* cell = dynamic_cast<CImageCellInfo*>(m_pViewerCells->objectAtIndex(i)))
            kept.insert(cell->path);
    }
    // Dropping the list makes the comparison happen once per viewer opening; pictures added later
    // would be missing from it and be taken for deleted.
    m_pViewerCells->release();
    m_pViewerCells = nullptr;
    // Collected first, because removePicture erases from m_pictures and would invalidate the
    // iterator of a loop running over it.
    std::vector<CUploadImageNode*> gone;
    for (CUploadImageNode* node : m_pictures) {
        if (!kept.count(node->GetLocalPath()))
            gone.push_back(node);
    }
    for (CUploadImageNode* node : gone)
        removePicture(node);
    if (!gone.empty())
        refreshGrid();
}

bool vqMomentsPublish::onTextEvent(int id, void*, void* data, void*) {
    if (id == CLCEdit::kEventFetchAddress)
        return false;  // the screen asks first; the control fetches nothing itself
    if (id != CLCEdit::kEventPasteAddress)
        return false;
    // Only web pages become link posts: any other text is pasted as it is.
    const std::string pasted = data ? static_cast<const char*>(data) : "";
    if (!StartsWith(pasted, "http://") && !StartsWith(pasted, "https://"))
        return false;
    // The address waits here while the question is open; returning true tells the control that the
    // paste is dealt with, and onLinkAnswer decides where the address goes.
    m_strPasted = pasted;
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_share_issharelink"), nullptr, kBoxOkCancel, this,
                                   msgbox_selector(vqMomentsPublish::onLinkAnswer));
    return true;
}

void vqMomentsPublish::onLinkAnswer(int, int buttonId, void*, void*) {
    // Takes the address and empties the field in one step, so a second answer finds nothing to act
    // on.
    const std::string pasted = std::exchange(m_strPasted, std::string());
    if (pasted.empty())
        return;
    if (buttonId == vqAnswers::kOk) {
        FetchWebPageInfo(pasted.c_str());
        return;
    }
    // Any answer other than OK turns the address into ordinary text at the end of what is there. A
    // null from GetText is replaced by "" because std::string cannot be built from a null pointer.
    m_pText->SetPlainText(std::string(m_pText->GetText() ? m_pText->GetText() : "") + pasted);
}

void vqMomentsPublish::OnReturnLink(const char* picture, int width, int height, const char* key,
                                    const char* title) {
    // A link that arrives during an upload or a request is dropped, since setting m_pLink would
    // change what batch() returns in the middle of a publish.
    if (!picture || !*picture || m_bUploading || m_bSending)
        return;
    endLinkMode();
    CUploadImageNode* link = CUploadImageNode::create();
    if (!link)
        return;
    const float scale = GetScreenStateServices().GetDesignScale();
    link->SetBackgroundColour(kLinkGround);
    link->SetTaskInfo(CTaskNode::kActionLink, key ? key : "", title ? title : "", kLinkTitle);
    link->uploadFlag = 1;
    // A negative height counts as 0. With a height of 200 and a scale of 0.5 the node becomes 900
    // * 0.5 = 450 wide and (200 + 20) * 0.5 = 110 high.
    const CCSize size(kLinkWidth * scale, (static_cast<float>(std::max(height, 0)) + kLinkMargin) * scale);
    if (!link->InitWithPicture(size, picture, width, height))
        return;
    link->retain();
    // Set only after the picture was initialised, so link mode never begins with a node that
    // failed to load.
    m_pLink = link;
    m_strLinkTitle = title ? title : "";
    // A link post carries no text, so the field is emptied and publishing starts at once. Pictures
    // in the grid stay there but are not part of this post.
    m_pText->SetPlainText("");
    Publish();
}

void vqMomentsPublish::Publish() {
    if (m_bUploading || m_bSending)
        return;
    vqDetachActiveEditor();
    const char* text = m_pText->GetText();
    // A link is enough by itself; without one, either some text or a picture is required.
    if (!m_pLink && (!text || !*text) && m_pictures.empty()) {
        ShowOk(GetMsgString(GetRscString("@moment_publish_empty")));
        return;
    }
    // AllDone also covers a post of text alone, whose batch is empty, and another try after a
    // failed request, when the pictures are already up. For Failed nothing is left to do, as
    // startUploads has shown the message.
    const Uploads uploads = startUploads();
    if (uploads == Uploads::Started)
        GetDialogServices().ShowWaitingBoxOnRunningScene("@uploadattachment", kWaitText, kWaitGround);
    else if (uploads == Uploads::AllDone)
        send();
}

std::vector<CUploadImageNode*> vqMomentsPublish::batch() const {
    // In link mode the link stands alone, so pictures waiting in the grid are neither uploaded nor
    // waited for.
    return m_pLink ? std::vector<CUploadImageNode*>{m_pLink} : m_pictures;
}

// A picture whose upload cannot start counts as failed.
vqMomentsPublish::Uploads vqMomentsPublish::startUploads() {
    // Must be set before the first StartTask: onUploadEvent ignores events while it is false, so
    // one raised during the start would be lost.
    m_bUploading = true;
    bool started = false;
    bool failed = false;
    for (CUploadImageNode* node : batch()) {
        // Finished nodes are skipped. If one of nine pictures failed, the next publish uploads
        // just that one.
        if (node->GetLastState() == CBackgroundTask::kDone)
            continue;
        node->SetHandler(this, event_selector(vqMomentsPublish::onUploadEvent), nullptr);
        if (node->StartTask())
            started = true;
        else
            failed = true;
    }
    // When some nodes started and others did not, the started ones go on; onUploadEvent later
    // finds the rest not done, and the post is not sent.
    if (started)
        return Uploads::Started;
    m_bUploading = false;
    if (!failed)
        return Uploads::AllDone;
    endLinkMode();
    ShowOk(GetMsgString("@error_uploadattachmentfail"));
    return Uploads::Failed;
}

bool vqMomentsPublish::onUploadEvent(int state, void*, void* sender, void*) {
    // Progress states are passed over; only the end of an upload, good or bad, can finish the
    // batch.
    if (!m_bUploading || (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed))
        return false;
    auto* node = static_cast<CUploadImageNode*>(sender);
    const std::vector<CUploadImageNode*> sent = batch();
    // An event from a node outside the current batch must not end it, for example one from a
    // picture while a link is being sent.
    if (std::find(sent.begin(), sent.end(), node) == sent.end())
        return false;
    // The batch ends when no upload is still on its way; the nodes' states decide.
    bool running = false;
    bool allDone = true;
    for (CUploadImageNode* picture : sent) {
        // The sender's state comes from the event itself, so the result does not depend on whether
        // the node has stored it yet.
        const int last = picture == node ? state : picture->GetLastState();
        if (last != CBackgroundTask::kDone && last != CBackgroundTask::kFailed && picture->GetTask())
            running = true;
        if (last != CBackgroundTask::kDone)
            allDone = false;
    }
    if (running)
        return false;
    m_bUploading = false;
    GetDialogServices().HideWaitingBox();
    // One failure is enough to hold the post back, but it is reported only after the last upload
    // has ended. With states done, failed and running nothing happens yet; when the third is done,
    // the message appears.
    if (!allDone) {
        endLinkMode();
        ShowOk(GetMsgString("@error_uploadattachmentfail"));
        return false;
    }
    send();
    return false;
}

void vqMomentsPublish::send() {
    vqMomentsDraft draft;
    draft.deviceKind = vqApp::GetDeviceKind();
    if (m_pLink) {
        draft.link = true;
        draft.linkName = m_pLink->GetLocalPath();
        draft.linkTitle = m_strLinkTitle;
        draft.linkKey = m_pLink->GetKey();
        // Follows the last read from the link node. The link is given up before the request is
        // made, so unlike the pictures it lasts for one attempt.
        endLinkMode();
    } else {
        draft.text = m_pText->GetText() ? m_pText->GetText() : "";
        for (CUploadImageNode* node : m_pictures)
            draft.pictures.push_back({node->GetLocalPath(), m_sizes[node].first, m_sizes[node].second});
    }
    if (!vqMomentsRequests::Publish(draft, {this, httpresponse_selector(vqMomentsPublish::onPosted), nullptr}))
        return;
    // Set only for a request that went out, because onPosted is what clears it; otherwise Publish
    // would stay blocked.
    m_bSending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

void vqMomentsPublish::onPosted(int status, vqHttpResponse* response, void*) {
    m_bSending = false;
    GetDialogServices().HideWaitingBox();
    if (status != 200) {
        ShowOk(GetMsgString(("@" + std::string(GetNetErrorKey(status))).c_str()));
        return;
    }
    // A body that is no object (a proxy's error page) posted nothing: the content stays.
    vqJson* reply = response ? response->getJson() : nullptr;
    if (!reply) {
        ShowOk(GetMsgString("@error_unknown"));
        return;
    }
    // A reply without a result field counts as success, since the default is 0.
    if (reply->getInt("result", 0) != 0) {
        ShowOk(GetMsgString(reply->getString("msg", "@error_unknown")));
        return;
    }
    // Written before the scene is popped, so the opener already finds the flag set when it is
    // entered again.
    if (m_pRefresh)
        *m_pRefresh = 1;
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == getParent())
        director->popScene();
}

// Does nothing without a link, so the failure paths can call it for picture posts too.
void vqMomentsPublish::endLinkMode() {
    if (!m_pLink)
        return;
    m_pLink->ClearHandler();
    m_pLink->CancelTask();
    // The node may be the sender of the event that ends it.
    m_pLink->autorelease();
    m_pLink = nullptr;
}

// Nodes stay in the grid and in m_pictures; startUploads sets the handler again for each node it
// starts. The link node is not covered here, as endLinkMode stops that one.
void vqMomentsPublish::stopUploads() {
    m_bUploading = false;
    for (CUploadImageNode* node : m_pictures) {
        node->ClearHandler();
        node->CancelTask();
    }
}
