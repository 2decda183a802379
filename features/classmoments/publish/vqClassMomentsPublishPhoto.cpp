/*
 * Lets the user gather pictures in a grid, write a text and publish both as one post. Picked files
 * arrive in OnReturnFile and become upload nodes; OnConfirm checks the form and starts the
 * uploads, onUploadEvent waits for the batch to end, and publish fills the post and gives it to
 * the sender. A picture card takes the same upload path alone, without touching the grid.
 * m_pictures owns the nodes, m_sizes holds their dimensions by node, and batch decides which nodes
 * an upload run is about. Class and category must be set between creation and the first onEnter.
 */
#include "features/classmoments/publish/vqClassMomentsPublishPhoto.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/publish/vqClassMomentsLabelPopup.h"
#include "features/classmoments/publish/vqClassMomentsPostForm.h"
#include "features/classmoments/vqClassMomentsPopups.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNetErrorKeys.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CUploadImageNode.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

using namespace cocos2d;

namespace {

constexpr const char* kForceUpdate = "ForceUpdate";
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr ccColor3B kTipsColor{153, 153, 153};
// Held as int because upload events deliver their state as an int.
constexpr int kUploadDone = CBackgroundTask::kDone;
constexpr int kUploadFailed = CBackgroundTask::kFailed;
constexpr int kDeleteZ = 100;
// Card sizes are in design units and get multiplied by the design scale in OnReturnImageCard.
constexpr float kCardWidth = 900;
constexpr float kCardMargin = 20;
constexpr ccColor3B kCardGround{236, 236, 236};
constexpr ccColor3B kCardTitle{0, 0, 0};
constexpr int kTouchEnded = 2;

// Values the add menu's buttons carry as event data; they run from 10 for cancel to 13 for the
// screen copy.
enum Choice : int { kAddCancel = 10, kAlbum, kCamera, kScreenCopy };

void ShowOkBox(const char* text) {
    vqClassMomentsPostForm::ShowOkBox(text);
}

// Creation numbers of the picture nodes, reset by each new screen: the grid keeps this order.
int g_nodeCounter = 0;

}  // namespace

vqClassMomentsPublishPhoto::vqClassMomentsPublishPhoto() {
    pickCount = kMaxPictures;
    vqSettingsDocumentServices& settings = GetSettingsDocumentServices();
    // The album then opens the multi-picture picker.
    if (vqJson* document = settings.GetUserSettingsDocument()) {
        document->setInt("MultiImageSelect", 1);
        settings.SaveUserSettingsDocument();
    }
}

vqClassMomentsPublishPhoto* vqClassMomentsPublishPhoto::create() {
    auto* screen = new vqClassMomentsPublishPhoto();
    // A failed init drops the only reference, so the destructor also has to cope with a partly
    // built screen; it checks the kept objects for null.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqClassMomentsPublishPhoto::~vqClassMomentsPublishPhoto() {
    // Requests and uploads can call back into this object, so they are stopped before the nodes
    // they refer to are released.
    GetApiServerServices().CancelRequestsOf(this);
    stopUploads();
    endCardMode();
    for (CUploadImageNode* node : m_pictures)
        node->release();
    for (CCObject* kept : std::initializer_list<CCObject*>{m_pAddCell, m_pAddTemplate, m_pMarginImage,
                                                           m_pAddMenu, m_pViewerList, m_pSender}) {
        if (kept)
            kept->release();
    }
}

bool vqClassMomentsPublishPhoto::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("class moments: %s lacks its widgets", kLayout);
        return false;
    }
    // The pointer leads to the opener's flag, and send later writes 1 through it. The opener has
    // to set the parameter before creating the screen.
    m_pRefresh = static_cast<char*>(GetGlobalParam(kForceUpdate));
    m_pSender = vqClassMomentsPostSender::create();
    m_pSender->retain();
    g_nodeCounter = 0;
    return true;
}

bool vqClassMomentsPublishPhoto::bindWidgets() {
    m_pText = dynamic_cast<CLCEdit*>(FindControl("TextField_content"));
    m_pPanel = CLCBase::AsControl(FindControl("Panel_11"));
    // These three are taken out of the layout and kept by the screen: the button as a template for
    // the add cell, the image for its position, and the menu to be shown on demand. The destructor
    // releases them.
    m_pAddTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Button_add")));
    m_pMarginImage = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Image_12")));
    m_pAddMenu = CLCBase::TakeOut(CLCBase::AsControl(FindControl("add_select")));
    if (!m_pText || !m_pPanel || !m_pAddTemplate || !m_pMarginImage || !m_pAddMenu ||
        !m_members.Bind(CLCBase::AsControl(FindControl("Panel_record")),
                        CLCBase::AsControl(FindControl("Panel_more"))))
        return false;
    // The image's x position serves as the smallest gap allowed between grid cells.
    m_fLeftMargin = m_pMarginImage->getPositionX();
    m_cellSize = m_pAddTemplate->getContentSize();
    m_pAddCell = CLCBase::Clone(m_pAddTemplate);
    if (!m_pAddCell)
        return false;
    m_pAddCell->retain();
    // Picture nodes are numbered upwards from 0, so this number places the add cell behind them.
    m_pAddCell->setUserData(AsEventData(INT32_MAX));
    m_form.BindButtons(
        CLCBase::AsControl(FindControl("return")), CLCBase::AsControl(FindControl("determine")),
        [this] { keyBackClicked(); }, [this] { OnConfirm(); });
    const std::pair<const char*, int> choices[] = {{"Button_cancel", kAddCancel},
                                                   {"Button_select", kAlbum},
                                                   {"Button_photograph", kCamera},
                                                   {"Button_screenshot_0", kScreenCopy}};
    m_pAddMenu->setPosition(CCPointZero);
    for (const auto& [name, value] : choices) {
        // A layout may lack one of these buttons; the menu then works without it.
        if (CLCBase* button = m_pAddMenu->FindByName(name)) {
            button->event.SetHandler(this, event_selector(vqClassMomentsPublishPhoto::onAddMenuButton),
                                     AsEventData(value));
        }
    }
    m_form.Bind(this, m_pText, CLCBase::AsControl(FindControl("Button_choose_biaoqian")), &m_post);
    // The sign is turned: when the member rows report a change of 120, moveRows gets -120, which
    // moves the rows above down by 120 and takes 120 from the picture panel's height.
    m_members.onToggled = [this](float dy) { moveRows(-dy); };
    return true;
}

void vqClassMomentsPublishPhoto::onEnter() {
    // The first entry builds the content, since class and category are known only now. Later
    // entries, such as the return from the picture viewer, keep the grid and just drop pictures
    // that were removed there.
    if (m_bFirstEntry) {
        m_bFirstEntry = false;
        buildFirstEntry();
        CEasyScene::onEnter();
        return;
    }
    CEasyScene::onEnter();
    syncWithViewer();
}

void vqClassMomentsPublishPhoto::buildFirstEntry() {
    showCategory();
    buildGrid();
}

void vqClassMomentsPublishPhoto::showCategory() {
    const bool growth = m_post.IsGrowthRecord();
    const char* title = growth ? "@classspace_publish_title_growup" : "@classspace_publish_photo_title";
    const char* hint = growth                               ? "@classspace_publish_text_growup"
                       : m_post.category == kHonourCategory ? "@classspace_publish_text_honor"
                                                            : "@classspace_publish_text_photo";
    m_form.ShowTexts(dynamic_cast<CLCText*>(FindControl("Label_zi")), title, hint);
    CLCBase* labelButton = CLCBase::AsControl(FindControl("Button_choose_biaoqian"));
    CLCBase* record = CLCBase::AsControl(FindControl("Panel_record"));
    // A growth record starts with label 0 and shows the member rows, so the layout keeps its full
    // set of rows and nothing has to move.
    if (growth) {
        m_form.ChooseLabel(0);
        m_members.Setup(m_post.classId, &m_post);
        return;
    }
    // Without the label and member rows the pictures take their height.
    float height = 0;
    // Heights add up only for rows the layout has. With rows of 80 and 60 the panel grows by 140,
    // and the text field and its neighbour move up by 140.
    for (CLCBase* row : {labelButton, record}) {
        if (!row)
            continue;
        height += row->getContentSize().height;
        row->setVisible(false);
    }
    const CCSize panel = m_pPanel->getContentSize();
    m_pPanel->setContentSize(CCSize(panel.width, panel.height + height));
    for (const char* name : {"TextField_content", "Panel_27"}) {
        if (CCNode* node = FindControl(name))
            node->setPositionY(node->getPositionY() + height);
    }
}

// Finds how many cells fit side by side with at least minGap around them. Width 700, cells of 200
// and a minimum of 30 start with 3 columns and a gap of (700 - 600) / 4 = 25; that is too small,
// so 2 columns remain with a gap of (700 - 400) / 3 = 100.
int vqClassMomentsPublishPhoto::ColumnsFor(float width, float cellWidth, float minGap, float* gap) {
    int columns = cellWidth > 0 ? static_cast<int>(std::floor(width / cellWidth)) : 1;
    // At least one column is kept, even when a cell is wider than the view; the gap then comes out
    // negative.
    columns = std::max(columns, 1);
    float between = (width - static_cast<float>(columns) * cellWidth) / static_cast<float>(columns + 1);
    while (minGap > between && columns > 1) {
        --columns;
        between = (width - static_cast<float>(columns) * cellWidth) / static_cast<float>(columns + 1);
    }
    *gap = between;
    return columns;
}

void vqClassMomentsPublishPhoto::buildGrid() {
    const CCSize panel = m_pPanel->getContentSize();
    const float fontSize = static_cast<float>(StdFontSize(25));
    FormatRscString(&m_strTips, "@classspace_publish_photo_tips", 0);
    m_pTipsLabel = CCLabelTTF::create(m_strTips.c_str(), "宋体", fontSize);
    if (m_pTipsLabel) {
        m_pTipsLabel->setColor(kTipsColor);
        m_pTipsLabel->setAnchorPoint(CCPoint(0.5f, 0));
        m_pTipsLabel->setPosition(CCPoint(panel.width / 2, panel.height - fontSize - 5));
        m_pPanel->addChild(m_pTipsLabel);
    }
    m_pGrid = CGridView::create();
    // The grid leaves a strip of the font size plus 5 at the top of the panel for the tips line.
    const CCSize view(panel.width, panel.height - (fontSize + 5));
    float gap = 0;
    // Only the gap is used here; the grid gets the cell size and gap in Init.
    ColumnsFor(view.width, m_cellSize.width, m_fLeftMargin, &gap);
    m_pGrid->Init(view, CGridView::kDirectionVertical, m_cellSize, gap, gap / 2);
    m_pGrid->setPosition(CCPointZero);
    m_pGrid->SetHandler(this, event_selector(vqClassMomentsPublishPhoto::onGridEvent), nullptr);
    m_pPanel->addChild(m_pGrid);
    m_pGrid->AddCell(m_pAddCell, -1);
    m_pGrid->Layout();
}

void vqClassMomentsPublishPhoto::moveRows(float dy) {
    // A positive dy moves the rows up and gives the pictures more height; a negative one does the
    // opposite.
    for (const char* name : {"Panel_27", "TextField_content", "Button_choose_biaoqian"}) {
        if (CCNode* node = FindControl(name))
            node->setPositionY(node->getPositionY() + dy);
    }
    const CCSize panel = m_pPanel->getContentSize();
    m_pPanel->setContentSize(CCSize(panel.width, panel.height + dy));
    // The member rows can report a change before the grid has been built.
    if (!m_pGrid)
        return;
    const float fontSize = static_cast<float>(StdFontSize(25));
    // The variable panel still holds the old size, so dy is added here once more to match the
    // panel's new height.
    const CCSize view(panel.width, panel.height + dy - (fontSize + 5));
    m_pGrid->setContentSize(view);
    m_pGrid->setViewSize(view);
    if (m_pTipsLabel)
        m_pTipsLabel->setPositionY(panel.height + dy - fontSize - 5);
    m_pGrid->Layout();
}

// Compares the grid with the list the viewer was given, by local path. If a, b and c were shown
// and the list now holds a and c, then b leaves the grid.
void vqClassMomentsPublishPhoto::syncWithViewer() {
    if (!m_pViewerList)
        return;
    std::set<std::string> kept;
    for (unsigned int i = 0; i < m_pViewerList->count(); ++i) {
        if (auto* cell = dynamic_cast<CImageCellInfo*>(m_pViewerList->objectAtIndex(i)))
            kept.insert(cell->path);
    }
    // The list is used up by one comparison, so entering the screen again without the viewer
    // changes nothing.
    m_pViewerList->release();
    m_pViewerList = nullptr;
    std::vector<CUploadImageNode*> gone;
    for (CUploadImageNode* node : m_pictures) {
        if (!kept.count(node->GetLocalPath()))
            gone.push_back(node);
    }
    // Removal waits until the search is over, because RemovePicture erases from the vector the
    // search walks through.
    for (CUploadImageNode* node : gone)
        RemovePicture(node);
}

void vqClassMomentsPublishPhoto::keyBackClicked() {
    // The first back closes an open label pop-up; the screen itself closes only when there was
    // none.
    if (!m_form.CloseLabels())
        closeScreen();
}

void vqClassMomentsPublishPhoto::closeScreen() {
    stopUploads();
    CCDirector* director = CCDirector::sharedDirector();
    // The screen sits inside a holding scene. If another scene is running, popping would remove
    // that one instead, so nothing is popped.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

void vqClassMomentsPublishPhoto::ChooseLabel(int label) {
    m_form.ChooseLabel(label);
}

void vqClassMomentsPublishPhoto::OpenAddMenu() {
    // A menu that is already showing has a parent and must not be added twice.
    if (m_pAddMenu->getParent())
        return;
    addChild(m_pAddMenu, 50);
    m_pAddMenu->EnsureTouchPriority(kPopupPriority);
    for (const char* name : {"Button_cancel", "Button_select", "Button_photograph", "Button_screenshot_0"}) {
        if (CLCBase* button = m_pAddMenu->FindByName(name))
            button->EnsureTouchPriority(kPopupButtonPriority);
    }
    // Limits the next pick to the free places: with 3 pictures in the grid it is kMaxPictures - 3.
    pickCount = kMaxPictures - static_cast<int>(m_pictures.size());
}

bool vqClassMomentsPublishPhoto::onAddMenuButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The menu goes away before the pick starts, whichever button was tapped; the screen's own
    // reference keeps it for the next time.
    m_pAddMenu->removeFromParent();
    const int choice = FromEventData(userData);
    if (choice == kAddCancel)
        return true;
    // A pick can return several files, and toastOnce shows one message for them; a new pick may
    // show one again.
    m_bToastShown = false;
    if (choice == kAlbum)
        OnInsertImageClicked(nullptr, kTouchEnded);
    else if (choice == kCamera)
        OnTakePhotoClicked(nullptr, kTouchEnded);
    else if (choice == kScreenCopy)
        OnPickImageClicked(nullptr, kTouchEnded);
    return true;
}

void vqClassMomentsPublishPhoto::toastOnce(const char* text) {
    if (m_bToastShown)
        return;
    m_bToastShown = true;
    GetDialogServices().ShowAutoClearToast(text, 2, 4, kWaitText, kWaitGround);
}

// Takes one picked file into the grid. An empty path, a full grid or a path already present adds
// nothing, and the last two tell the user.
void vqClassMomentsPublishPhoto::OnReturnFile(const char* path, int width, int height) {
    if (!path || !*path)
        return;
    if (static_cast<int>(m_pictures.size()) >= kMaxPictures) {
        toastOnce("@msg_classmoments_outofMax");
        return;
    }
    for (CUploadImageNode* node : m_pictures) {
        if (node->GetLocalPath() == path) {
            toastOnce("@msg_share_repeatimage");
            return;
        }
    }
    CUploadImageNode* node = CUploadImageNode::create();
    if (!node || !node->InitWithPicture(m_cellSize, path, width, height))
        return;
    node->setUserData(AsEventData(g_nodeCounter++));
    node->uploadFlag = 1;
    const float side = m_cellSize.width / 3;
    auto* remove = CLCButton::create();
    if (remove && remove->InitImageButton("images/ico/delicon.png", nullptr, nullptr, CCSize(side, side)) &&
        remove->Build()) {
        remove->setAnchorPoint(CCPointZero);
        // With the anchor at the lower left, this puts the button flush in the upper right corner.
        // For a cell 180 wide and 240 high the side is 60, x is 180 - 30 - 30 = 120 and y is 240 -
        // 30 - 30 = 180.
        remove->setPosition(CCPoint(m_cellSize.width - m_cellSize.width / 6 - side / 2,
                                    m_cellSize.height - m_cellSize.width / 6 - side / 2));
        // The button carries its picture node, while the event data 1 lets onGridEvent tell a
        // delete tap from the grid's own events.
        remove->setUserData(node);
        remove->event.SetHandler(this, event_selector(vqClassMomentsPublishPhoto::onGridEvent),
                                 AsEventData(1));
        node->addChild(remove, kDeleteZ);
    }
    // This reference belongs to m_pictures; RemovePicture or the destructor gives it back.
    node->retain();
    m_pictures.push_back(node);
    m_sizes[node] = {width, height};
    // The add cell stays last.
    m_pGrid->RemoveCell(m_pAddCell);
    m_pGrid->AddCell(node, -1);
    m_pGrid->AddCell(m_pAddCell, -1);
    refreshPictures();
}

void vqClassMomentsPublishPhoto::OnReturnImageCard(const char* name, int width, int height, const char* key,
                                                   const char* title) {
    // A card is accepted only while nothing is being sent and no other card is waiting, because
    // batch can hold just one.
    if (!name || !*name || IsBusy() || m_pCard)
        return;
    CUploadImageNode* card = CUploadImageNode::create();
    if (!card)
        return;
    const float scale = GetScreenStateServices().GetDesignScale();
    card->SetBackgroundColour(kCardGround);
    card->SetTaskInfo(CTaskNode::kActionLink, key ? key : "", title ? title : "", kCardTitle);
    card->uploadFlag = 1;
    // A negative height counts as 0. With a height of 400 and a scale of 0.5 the card measures 900
    // * 0.5 = 450 by (400 + 20) * 0.5 = 210.
    const CCSize size(kCardWidth * scale, (static_cast<float>(std::max(height, 0)) + kCardMargin) * scale);
    if (!card->InitWithPicture(size, name, width, height))
        return;
    card->retain();
    m_pCard = card;
    m_sizes[card] = {width, height};
    m_strCardTitle = title ? title : "";
    // There is no OK step for a card: it uploads at once, and since m_pCard is set the grid's
    // pictures stay out of the batch.
    startUploads();
}

void vqClassMomentsPublishPhoto::endCardMode() {
    if (!m_pCard)
        return;
    // The handler is cleared before the task is cancelled, so the cancellation cannot come back as
    // an upload event.
    m_pCard->ClearHandler();
    if (CBackgroundTask* task = m_pCard->GetTask())
        task->Cancel();
    m_sizes.erase(m_pCard);
    // The card may be the sender of the event that ends it.
    m_pCard->autorelease();
    // From here on batch means the grid's pictures again.
    m_pCard = nullptr;
}

void vqClassMomentsPublishPhoto::RemovePicture(CUploadImageNode* node) {
    // A node that is not in the list is ignored, so a repeated removal does no harm.
    auto found = std::find(m_pictures.begin(), m_pictures.end(), node);
    if (found == m_pictures.end())
        return;
    m_pictures.erase(found);
    m_sizes.erase(node);
    node->ClearHandler();
    m_pGrid->RemoveCell(node);
    // The node may be the sender of the event that removes it.
    node->autorelease();
    refreshPictures();
}

void vqClassMomentsPublishPhoto::refreshPictures() {
    const int count = static_cast<int>(m_pictures.size());
    // With a full grid pickCount keeps its last value; the add cell is hidden instead, so no
    // further pick can start from it.
    if (count < kMaxPictures)
        pickCount = kMaxPictures - count;
    m_pGrid->ShowCellByNode(m_pAddCell, count < kMaxPictures);
    FormatRscString(&m_strTips, "@classspace_publish_photo_tips", count);
    if (m_pTipsLabel)
        m_pTipsLabel->setString(m_strTips.c_str());
    m_pGrid->Layout();
}

// Serves two senders: the delete buttons, whose event data is 1, and the grid itself, which was
// given null.
bool vqClassMomentsPublishPhoto::onGridEvent(int id, void* node, void*, void* userData) {
    if (FromEventData(userData) == 1) {
        // A picture's delete button.
        if (id == vqEvents::kClicked) {
            auto* button = static_cast<CCNode*>(node);
            if (auto* control = CLCBase::AsControl(button))
                RemovePicture(static_cast<CUploadImageNode*>(control->getUserData()));
        }
        return true;
    }
    if (id != CGridView::kEventCellTapped || !node)
        return false;
    if (node == m_pAddCell)
        OpenAddMenu();
    else if (auto* picture = dynamic_cast<CUploadImageNode*>(static_cast<CCNode*>(node)))
        OpenViewer(picture);
    return true;
}

void vqClassMomentsPublishPhoto::OpenViewer(CUploadImageNode* node) {
    vqImageViewerRequest request;
    CCArray* cells = CCArray::create();
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        // The viewer works on these information objects and not on the nodes, so syncWithViewer
        // has to match them by path later.
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = m_pictures[i]->GetLocalPath();
        cells->addObject(cell);
        request.cells.push_back(cell);
        if (m_pictures[i] == node)
            request.start = i;
    }
    request.viewMode = 1;
    CCArray* shown = GetImageViewerServices().ShowImageViewer(request);
    if (!shown)
        return;
    // Kept until the next onEnter, where the comparison takes place; an older list that was not
    // used is replaced.
    shown->retain();
    if (m_pViewerList)
        m_pViewerList->release();
    m_pViewerList = shown;
}

void vqClassMomentsPublishPhoto::OnConfirm() {
    // One post per OK: nothing while this screen's uploads or its request are under way.
    if (IsBusy())
        return;
    vqDetachActiveEditor();
    // The text goes into the post before the uploads begin, so an incomplete form costs no
    // transfer.
    if (!m_form.TakeText())
        return;
    if (m_pictures.empty()) {
        ShowOkBox(GetMsgString("@msg_classmoments_nophoto"));
        return;
    }
    // If an earlier reply was lost, the uploads wait for the user's answer. The screen may have
    // become busy by then, for example with a card, so the answer checks again.
    if (m_pSender->AskBeforeResending([this] {
            if (!IsBusy())
                startUploads();
        }))
        return;
    startUploads();
}

void vqClassMomentsPublishPhoto::startUploads() {
    m_nFailed = 0;
    // Set before the first task starts, because onUploadEvent ignores events while it is false.
    m_bUploading = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("@uploadattachment", kWaitText, kWaitGround);
    bool started = false;
    for (CUploadImageNode* node : batch()) {
        // Pictures uploaded in an earlier attempt are not sent again, so a retry after a failure
        // covers only the rest.
        if (node->GetLastState() == kUploadDone)
            continue;
        node->SetHandler(this, event_selector(vqClassMomentsPublishPhoto::onUploadEvent), nullptr);
        if (node->StartTask()) {
            started = true;
        } else {
            ++m_nFailed;
        }
    }
    // Nothing is on its way, so no event will come to end the batch; the failure is reported here.
    // If some tasks did start, onUploadEvent reports it when they end.
    if (m_nFailed > 0 && !started) {
        m_bUploading = false;
        endCardMode();
        GetDialogServices().HideWaitingBox();
        ShowOkBox(GetMsgString("@error_uploadattachmentfail"));
        return;
    }
    // Reached when the whole batch was uploaded before, as on a retry after a refused post;
    // publishing can follow at once.
    if (!started) {
        m_bUploading = false;
        publish();
    }
}

std::vector<CUploadImageNode*> vqClassMomentsPublishPhoto::batch() const {
    return m_pCard ? std::vector<CUploadImageNode*>{m_pCard} : m_pictures;
}

bool vqClassMomentsPublishPhoto::allUploaded(CUploadImageNode* justDone) const {
    for (CUploadImageNode* node : batch()) {
        // The node whose event is being handled counts as done without asking it for its state; a
        // null argument makes no such exception.
        if (node != justDone && node->GetLastState() != kUploadDone)
            return false;
    }
    return true;
}

bool vqClassMomentsPublishPhoto::onUploadEvent(int state, void*, void* sender, void*) {
    // Progress states are skipped, and so are late events after the uploads were stopped.
    if (!m_bUploading || (state != kUploadDone && state != kUploadFailed))
        return false;
    auto* node = static_cast<CUploadImageNode*>(sender);
    const std::vector<CUploadImageNode*> sent = batch();
    // The sender must belong to the current batch; a grid picture's event does not count while a
    // card is being sent.
    if (std::find(sent.begin(), sent.end(), node) == sent.end())
        return false;
    if (state == kUploadFailed)
        ++m_nFailed;
    // The batch ends when no picture is still on its way; the nodes' states decide, not counters.
    bool running = false;
    for (CUploadImageNode* picture : sent) {
        // The reporting node is judged by the state in its event, the others by their last known
        // state. With two pictures, the first one's success ends nothing while the second still
        // has a task without a final state.
        const int last = picture == node ? state : picture->GetLastState();
        if (last != kUploadDone && last != kUploadFailed && picture->GetTask())
            running = true;
    }
    if (running)
        return false;
    m_bUploading = false;
    GetDialogServices().HideWaitingBox();
    // One failure is enough to hold back the post; the pictures that did arrive keep their state
    // for the next OK.
    if (m_nFailed > 0 || !allUploaded(state == kUploadDone ? node : nullptr)) {
        endCardMode();
        ShowOkBox(GetMsgString("@error_uploadattachmentfail"));
        return false;
    }
    publish();
    return false;
}

void vqClassMomentsPublishPhoto::publish() {
    if (m_pCard) {
        // The card goes under the text written so far, else under its own title.
        vqClassMomentsPost card = m_post;
        const char* text = m_pText->GetText();
        // An empty text field counts as no text: the card then goes out under its title.
        card.text = text && *text ? text : m_strCardTitle;
        card.pictures = {{m_pCard->GetLocalPath(), m_sizes[m_pCard].first, m_sizes[m_pCard].second}};
        // Everything needed from the card has been copied by now; afterwards m_pCard is null and
        // its size entry is gone.
        endCardMode();
        send(card);
        return;
    }
    // Rebuilt from the grid on each attempt, so a retry does not list pictures twice and follows
    // removals made in between.
    m_post.pictures.clear();
    for (CUploadImageNode* node : m_pictures) {
        vqClassMomentsPostPicture picture;
        picture.name = node->GetLocalPath();
        // The size is the one reported when the file was picked, not that of the grid cell.
        picture.width = m_sizes[node].first;
        picture.height = m_sizes[node].second;
        m_post.pictures.push_back(picture);
    }
    send(m_post);
}

void vqClassMomentsPublishPhoto::send(const vqClassMomentsPost& post) {
    m_pSender->Send(post, [this](vqClassMomentsPostSender::Outcome outcome) {
        using Outcome = vqClassMomentsPostSender::Outcome;
        // A refused post leaves the screen open and the feed's flag untouched, so the user can
        // change the post and try again.
        if (outcome == Outcome::Refused)
            return;
        // A lost reply may have created the post all the same: the feed reloads, and another OK asks first.
        if (m_pRefresh)
            *m_pRefresh = 1;
        // Only a confirmed post closes the screen; after a lost reply the text and pictures stay
        // for another attempt.
        if (outcome == Outcome::Published)
            closeScreen();
    });
}

void vqClassMomentsPublishPhoto::stopUploads() {
    // Cleared first, so onUploadEvent drops whatever still arrives. Only the grid's pictures are
    // handled here; a card is ended through endCardMode.
    m_bUploading = false;
    for (CUploadImageNode* node : m_pictures) {
        node->ClearHandler();
        if (CBackgroundTask* task = node->GetTask())
            task->Cancel();
    }
}
