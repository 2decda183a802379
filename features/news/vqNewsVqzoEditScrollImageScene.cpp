/*
 * Edits a working copy of one carousel and writes it back only after the news service has accepted
 * it. The first entry fills m_carousel from the registered portal scene; each later change goes
 * into m_carousel and sets m_bChanged, and RebuildRows then makes the item rows anew from it. A
 * picture travels from the chooser through OnReturnBuf, which may refuse it, to OnReturnFile, and
 * becomes an item in Add. Saving runs Upload, then OnUploadBox when there are files to send, then
 * Send and OnSaved, which hands the sent text to the portal.
 */
#include "features/news/vqNewsVqzoEditScrollImageScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqAvatarChooser.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReturnRecord.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickedPicture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsVqzoEditScrollImageScene;

namespace {

// These values travel as the handlers' user data pointers. They start at 1, so null user data
// matches no button.
enum Button : intptr_t { kBack = 1, kSave, kAdd };
enum ItemAction : intptr_t { kMoveUp = 0, kMoveDown, kDelete };
// Must equal the number of ItemAction values: ItemData multiplies by it and OnItemButton divides
// by it.
constexpr int kActions = 3;
constexpr int kShadePriority = -100;
constexpr int kMenuPriority = -200;
// The crop frame takes this share of the screen along the side that limits it.
constexpr float kCropShare = 0.8f;

// Packs the item index and the action into one pointer-sized number, so a single handler can serve
// the buttons of all rows. Nothing is allocated, so nothing has to be freed with the row.
void* ItemData(int index, ItemAction action) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index) * kActions + action);
}

void Tell(const char* key, int icon) {
    GetDialogServices().ShowMsgBox(key, nullptr, icon, nullptr, nullptr);
}

}  // namespace

// A screen whose init fails is released here and gives null. Otherwise autorelease gives up this
// function's own reference.
CCScene* Scene::scene(int columnId) {
    auto* screen = new vqNewsVqzoEditScrollImageScene(columnId);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

// The batch is cancelled before it is released, because it may still be running and its waiting
// box reports to this screen. Both pointers may be null when init stopped early.
Scene::~vqNewsVqzoEditScrollImageScene() {
    if (m_pUploads)
        m_pUploads->CancelAll();
    CC_SAFE_RELEASE(m_pUploads);
    CC_SAFE_RELEASE(m_pItemTemplate);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_12"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* save = CLCBase::AsControl(FindControl("Button_22"));
    m_pItemTemplate = CLCBase::TakeTemplate(m_pList, "Panel_81_00");
    if (!back || !save || !m_pItemTemplate || !TakeEditRow())
        return false;
    back->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kBack));
    save->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kSave));
    // One picture at a time, since m_picked holds a single path.
    pickCount = 1;
    return true;
}

// The row at the top where the next picture is picked and its caption and link typed.
bool Scene::TakeEditRow() {
    CLCBase* edit = m_pList ? m_pList->FindByName("Panel_71") : nullptr;
    // The list gets a clone, and the layout's own row is taken out so that the row does not appear
    // twice. The controls must therefore be looked up in the clone.
    m_pEditRow = edit ? CLCBase::Clone(edit) : nullptr;
    if (!m_pEditRow)
        return false;
    edit->removeFromParent();
    CLCBase* area = FindChildAs<CLCBase>(m_pEditRow, "Panel_81_0");
    m_pPicture = FindChildAs<CLCBase>(m_pEditRow, "Image_15");
    m_pAddMark = FindChildAs<CLCBase>(m_pEditRow, "Image_14");
    m_pCaption = FindChildAs<CLCEdit>(m_pEditRow, "TextField_103");
    m_pLink = FindChildAs<CLCEdit>(m_pEditRow, "TextField_103_0");
    auto* add = FindChildAs<CLCBase>(m_pEditRow, "Button_19");
    if (!area || !m_pPicture || !m_pAddMark || !m_pCaption || !m_pLink || !add)
        return false;
    // The size of the picture area gives the proportion of the crop frame in GetClipSize and
    // GetClipAspectRatio.
    m_clipSize = area->getContentSize();
    m_pEditRow->AddTouchNode(area, this, touchnode_selector(Scene::OnPickTouched), false);
    m_pCaption->SetMaxLength(kCaptionLimit);
    m_pLink->SetMaxLength(kLinkLimit);
    add->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kAdd));
    m_pEditRow->setVisible(true);
    // Group 0 keeps this row above the item rows, which use group 1 and their index within it.
    m_pEditRow->SetLayoutOrder(0, 0, 0);
    m_pList->AddItem(m_pEditRow, -1);
    return true;
}

void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    SetGlobalParam("curlistview", m_pList->listView);
    // Entering also happens when a scene pushed on top is closed. Loading the carousel again then
    // would throw away unsaved edits.
    if (!first)
        return;
    vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
    if (!home) {
        // Reached without the portal underneath: there is no carousel to edit.
        vqNewsScreens::ShowNotice("@msg_news_bad_operation");
        // The pop waits for the scheduler's next tick, because the director is still in the middle
        // of entering this scene.
        scheduleOnce(schedule_selector(Scene::CloseWithoutHome), 0);
        return;
    }
    const vqNewsColumn* column = m_nColumnId ? home->findColumn(m_nColumnId) : nullptr;
    m_pPicture->setVisible(false);
    // This is a copy: the portal's carousel stays as it was until OnSaved.
    m_carousel = vqNewsCarouselEdit(column ? column->carousel : home->GetHomeCarouselText());
    RebuildRows(false);
    ShowTitle();
}

void Scene::CloseWithoutHome(float) {
    vqNewsScreens::Pop(this);
}

void Scene::ShowTitle() {
    auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"));
    vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
    if (!title || !home)
        return;
    const std::string name =
        m_nColumnId ? home->getColumnName(m_nColumnId) : GetRscString("@news_recommend", "");
    std::string text;
    FormatRscString(&text, "@news_edit_channle_scroll_image", name.c_str());
    title->SetText(text.c_str());
    // Centred only after the text is set, since the width depends on it: on a 720 wide screen a
    // 200 wide title starts at 260.
    title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
}

// All item rows are replaced, not only the changed one, because each row's buttons carry an item
// index that a move, an add or a deletion makes stale. The edit row is not in m_itemRows and
// stays, with whatever is typed in it.
void Scene::RebuildRows(bool toTop) {
    for (CLCBase* row : m_itemRows)
        vqNewsScreens::RemoveRow(m_pList, row);
    m_itemRows.clear();
    for (const vqNewsCarouselItem& item : m_carousel.Items()) {
        CLCBase* row = CLCBase::Clone(m_pItemTemplate);
        // An item whose row cannot be cloned is only not shown; it stays in m_carousel and is
        // still sent.
        if (!row)
            continue;
        row->setVisible(true);
        if (auto* picture = FindChildAs<CLCImage>(row, "Image_15"))
            picture->SetImageURL(item.img.c_str());
        if (auto* caption = FindChildAs<CLCText>(row, "Label_83")) {
            caption->SetOverflowEllipsis(true, "..");
            caption->SetText(item.text.c_str());
        }
        const ItemAction actions[] = {kMoveUp, kMoveDown, kDelete};
        const char* names[] = {"Button_76", "Button_77", "Button_78"};
        for (int i = 0; i < kActions; ++i)
            if (auto* button = FindChildAs<CLCBase>(row, names[i]))
                button->event.SetHandler(this, event_selector(Scene::OnItemButton),
                                         ItemData(item.index, actions[i]));
        row->SetLayoutOrder(1, item.index, 0);
        m_pList->AddItem(row, -1);
        m_itemRows.push_back(row);
    }
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    if (toTop)
        m_pList->listView->ScrollToBeginning(false);
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            Leave();
            break;
        case kSave:
            GetDialogServices().ShowMsgBox("@msg_news_is_update", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                           msgbox_selector(Scene::OnSaveAnswer));
            break;
        case kAdd:
            Add();
            break;
        default:
            break;
    }
    return true;
}

// The caption and the link may be empty. Their lengths are not checked here, as TakeEditRow has
// already limited the edits.
void Scene::Add() {
    if (m_carousel.IsFull()) {
        Tell("@msg_news_max_scrollimage", kMsgBoxExclamationIcon);
        return;
    }
    if (m_picked.empty()) {
        Tell("@msg_mysetup_pick_pic", kMsgBoxExclamationIcon);
        return;
    }
    vqNewsCarouselItem item;
    item.img = m_picked;
    item.text = m_pCaption->GetText();
    item.url = m_pLink->GetText();
    m_carousel.Add(std::move(item));
    m_bChanged = true;
    RebuildRows(true);
}

bool Scene::OnItemButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // Undoes ItemData: 7 gives index 7 / 3 = 2 and action 7 % 3 = 1, so item 2 moves down.
    const intptr_t data = reinterpret_cast<intptr_t>(userData);
    const int index = static_cast<int>(data / kActions);
    switch (data % kActions) {
        case kMoveUp:
            // Even the first item counts as a change.
            m_bChanged = true;
            if (m_carousel.MoveUp(index))
                RebuildRows(false);
            break;
        case kMoveDown:
            if (m_carousel.MoveDown(index)) {
                m_bChanged = true;
                RebuildRows(false);
            }
            break;
        default:
            // The answer comes later and does not carry the index, so it is kept here until
            // OnDeleteAnswer.
            m_nPendingDelete = index;
            GetDialogServices().ShowMsgBox("@msg_news_del_scrollimage", nullptr, kMsgBoxOk | kMsgBoxCancel,
                                           this, msgbox_selector(Scene::OnDeleteAnswer));
            break;
    }
    return true;
}

void Scene::OnDeleteAnswer(int, int buttonId, void*, void*) {
    const int index = m_nPendingDelete;
    // Cleared whatever the answer is, so an index cannot be used for a second deletion.
    m_nPendingDelete = -1;
    if (buttonId != vqAnswers::kOk || !m_carousel.Remove(index))
        return;
    m_bChanged = true;
    RebuildRows(false);
}

void Scene::keyBackClicked() {
    Leave();
}

// Shared by the back button and the back key. Only changes of the carousel itself make it ask: a
// picked picture or a typed caption that was not added does not set m_bChanged.
void Scene::Leave() {
    if (!m_bChanged) {
        vqNewsScreens::Pop(this);
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_news_leave_scrollimage", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::OnLeaveAnswer));
}

void Scene::OnLeaveAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        vqNewsScreens::Pop(this);
}

void Scene::OnSaveAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        Upload();
}

// Only the pictures picked here go up: a reference that came with the carousel may name anything, and
// uploading it would send whatever file it names from this user's disk.
void Scene::Upload() {
    // A save may follow a failed or cancelled one, so the earlier batch is stopped and dropped
    // before the pointer is overwritten.
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    m_pUploads = new CUploadFiles();
    for (const vqNewsCarouselItem& item : m_carousel.Items()) {
        auto own = m_ownPictures.find(item.img);
        if (own != m_ownPictures.end())
            m_pUploads->AddFile(item.img.c_str(), vqNewsVqzoHomeScene::kAppId, 0, false,
                                static_cast<int>(own->second.width), static_cast<int>(own->second.height), 0,
                                0, 0);
    }
    // A picture whose cached copy is gone cannot go up: sending its reference would name nothing.
    if (!m_pUploads->Unprepared().empty()) {
        Tell("@msg_uploadingrscfail", 0);
        return;
    }
    // Happens when only the order, a deletion or the service's own pictures are involved. No
    // upload would report its end, so the carousel is sent at once.
    if (m_pUploads->Tasks().empty()) {
        Send();
        return;
    }
    m_pUploads->SetWaitingBox(this, uploadbox_selector(Scene::OnUploadBox), nullptr, true);
    m_pUploads->StartAll();
}

// Only a finished batch leads to Send. After a cancel or a failure m_bChanged is still set, so the
// user can save again and is asked before leaving.
void Scene::OnUploadBox(int code, void*) {
    if (code == vqUploadWaitingBox::kCancelled && m_pUploads) {
        m_pUploads->CancelAll();
    } else if (code == vqUploadWaitingBox::kFailed) {
        GetDialogServices().HideWaitingBox();
        Tell("@msg_uploadingrscfail", 0);
    } else if (code == vqUploadWaitingBox::kFinished) {
        GetDialogServices().HideWaitingBox();
        Send();
    }
}

void Scene::Send() {
    // Kept until the reply, so that the portal gets exactly the text that was sent, whatever
    // m_carousel holds by then.
    m_sentText = m_carousel.Text();
    const bool sent = vqNewsRequest(vqNewsPaths::kCommon, "SetCarouselImages")
                          .Number("carouselid", m_nColumnId)
                          .Text("images", m_sentText)
                          .Send(this, httpresponse_selector(Scene::OnSaved), nullptr);
    if (sent)
        vqNewsScreens::ShowWaiting();
}

void Scene::OnSaved(int status, vqHttpResponse* response, void*) {
    // On a failed reply the change mark stays, and the portal keeps its old carousel.
    if (!vqNewsCheckReply(vqNewsCheck::Outcome, status, response))
        return;
    // Looked up again instead of being kept as a pointer, since the portal may be gone when the
    // reply arrives.
    if (vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered())
        home->SetCarouselText(m_nColumnId, m_sentText);
    m_bChanged = false;
    Tell("@msg_news_update_success", kMsgBoxExclamationIcon);
}

void Scene::OnPickTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && !m_pChooser)
        OpenChooser();
}

// The entry for clearing is offered only while a picture is picked; otherwise its label is null.
void Scene::OpenChooser() {
    m_pChooser = vqAvatarChooser::Open(
        this, kChooserZ, {kShadePriority, kMenuPriority},
        [this](vqAvatarChooser::Choice choice) { OnChosen(choice); },
        m_picked.empty() ? nullptr : "@news_clear_image");
}

void Scene::OnChosen(int choice) {
    // Reset first, because OnPickTouched opens no chooser while this is set.
    m_pChooser = nullptr;
    if (choice == vqAvatarChooser::kClear) {
        ForgetPicked();
    } else if (choice == vqAvatarChooser::kTakePhoto) {
        // Switched on again for each pick, since AcceptPicture may have switched it off for the
        // one before.
        clipRequired = true;
        // The base class method is a touch handler, so it is called as if a touch had just ended.
        OnTakePhotoAltClicked(nullptr, ui::TOUCH_EVENT_ENDED);
    } else if (choice == vqAvatarChooser::kPickPicture) {
        clipRequired = true;
        OnPickFileStorageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
    }
}

// The entry in m_ownPictures stays: items already added may use the same file and still need it
// for the upload.
void Scene::ForgetPicked() {
    m_picked.clear();
    m_pAddMark->setVisible(true);
    m_pPicture->setVisible(false);
}

// A refused picture stops here and does not reach the base class. Every other record is passed on.
void Scene::OnReturnBuf(const vqReturnRecord& result) {
    if (vqPickedPicture::IsPicture(result.type) && result.hasData && !AcceptPicture(result))
        return;
    CEasyScene::OnReturnBuf(result);
}

bool Scene::AcceptPicture(const vqReturnRecord& result) {
    if (vqPickedPicture::IsAnimatedGif(result)) {
        Tell("@msg_no_dynamic_img", kMsgBoxFailIcon);
        return false;
    }
    // With cropping off, the size is not checked, only that the picture is not an animated GIF.
    if (!clipRequired)
        return true;
    int width = 0, height = 0;
    // A picture whose size cannot be read is refused like one that is too small. Both sides must
    // reach the minimum: 1000 x 279 is refused.
    if (!vqPickedPicture::Size(result, &width, &height) || width < kLeastWidth || height < kLeastHeight) {
        Tell("@msg_news_pic_pix_too_low", kMsgBoxExclamationIcon);
        return false;
    }
    // A picture already in the carousel's proportion goes in as it is.
    if (static_cast<int64_t>(width) * kLeastHeight == static_cast<int64_t>(height) * kLeastWidth)
        clipRequired = false;
    return true;
}

// Gives the largest frame of the picture area's proportion within the allowed share of the screen.
// For an area of 360 x 140 on a 720 x 1280 screen the width limits (2 against about 9.1), which
// gives 576 x 224.
void Scene::GetClipSize(CCSize* out) {
    const CCSize& screen = getContentSize();
    const float w = m_clipSize.width, h = m_clipSize.height;
    // An area without a size gives an empty frame instead of a division by zero.
    if (w <= 0 || h <= 0) {
        *out = CCSize(0, 0);
        return;
    }
    if (screen.width / w > screen.height / h)
        *out = CCSize(w * kCropShare * screen.height / h, kCropShare * screen.height);
    else
        *out = CCSize(kCropShare * screen.width, h * kCropShare * screen.width / w);
}

float Scene::GetClipAspectRatio() {
    return m_clipSize.height > 0 ? m_clipSize.width / m_clipSize.height : 0.0f;
}

void Scene::OnReturnFile(const char* path, int width, int height) {
    // Without a path the earlier pick stays as it is.
    if (!path || !*path)
        return;
    m_picked = path;
    // The path is the key by which Upload recognises an item's picture as picked here and finds
    // its size.
    m_ownPictures[m_picked] = CCSize(static_cast<float>(width), static_cast<float>(height));
    if (auto* picture = dynamic_cast<CLCImage*>(m_pPicture))
        picture->SetImageFile(CResourceRef(path).GetLocalPath().c_str());
    m_pPicture->setVisible(true);
    m_pAddMark->setVisible(false);
}
