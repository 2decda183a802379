/*
 * Runs the cover row of the article editor: three slots, each empty, holding a stored picture or
 * holding one picked here. A tap on a slot marks it as pending and opens a menu; the chosen source
 * hands its picture to OnReturnBuf, which checks it, and the final file arrives in OnReturnFile,
 * which fills the pending slot. clipRequired and pickCount also govern content pictures, so a
 * cover pick has to end in EndCoverPick. The filled slots are read back through getCoverImagesJson
 * and OwnCoverFiles.
 */
#include "app/public/vqUploadBatchRun.h"
#include "app/public/CResourceRef.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqAvatarChooser.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/ui/Widget.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReturnRecord.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqPickedPicture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsVqzoEditScene;

namespace {

constexpr int kMenuZ = 200;
// Lower numbers get touches first, so the menu at -220 comes before its shade at -200, and both
// come before the screen's own buttons at -190.
constexpr int kShadePriority = -200;
constexpr int kMenuPriority = -220;
constexpr int kLeastWidth = 300;
constexpr int kLeastHeight = 200;
constexpr const char* kEmptySlotPicture = "ui/NewsVqzoScene/anniu.png";
const char* const kSlotNames[] = {"Image_114", "Image_114_0", "Image_114_1"};

}  // namespace

void Scene::onAddCoverClicked() {
    if (m_pCoverRow)
        return;
    // Cloned before the add-cover row goes, so a failed clone leaves the list as it was.
    CLCBase* row = CLCBase::Clone(m_pCoverTemplate);
    if (!row)
        return;
    vqNewsScreens::RemoveRow(m_pList, m_pAddCoverRow);
    m_pAddCoverRow = nullptr;
    m_pCoverRow = row;
    row->setVisible(true);
    // The order set here gives the row its place once SortRows runs, whatever position AddItem
    // used.
    row->SetLayoutOrder(kCoverRow, 0, 0);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        CoverSlot& slot = m_slots[i];
        slot.image = FindChildAs<CLCImage>(row, kSlotNames[i]);
        slot.addIcon = slot.image ? FindChildAs<CLCBase>(slot.image, "Image_63") : nullptr;
        slot.deleteMark = slot.image ? FindChildAs<CLCBase>(slot.image, "Image_44") : nullptr;
        if (!slot.image)
            continue;
        row->AddTouchNode(slot.image, this, touchnode_selector(Scene::onCoverSlotTouched), false);
        if (slot.deleteMark)
            row->AddTouchNode(slot.deleteMark, this, touchnode_selector(Scene::onCoverRemoveTouched), false);
        slot.filled = false;
        slot.own = false;
        slot.picture = {};
        if (slot.deleteMark)
            slot.deleteMark->setVisible(false);
    }
    m_pList->AddItem(row, -1);
    SortRows();
}

Scene::CoverSlot* Scene::SlotOf(CCNode* node) {
    for (CoverSlot& slot : m_slots)
        if (slot.image && (node == slot.image || node == slot.deleteMark))
            return &slot;
    return nullptr;
}

void Scene::onCoverSlotTouched(CCNode* node, int phase) {
    CoverSlot* slot = SlotOf(node);
    // An open menu blocks further taps, so the pending slot can't change under it.
    if (phase != kTouchNodeTapped || !slot || m_pCoverMenu)
        return;
    m_pPendingSlot = slot;
    m_bCoverPick = true;
    m_pCoverMenu = vqAvatarChooser::Open(
        this, kMenuZ, {kShadePriority, kMenuPriority},
        [this](vqAvatarChooser::Choice choice) { OnCoverChosen(choice); },
        slot->filled ? "@btntxt_delete" : nullptr);
    // Deleting a cover stands out from the ways to pick one.
    CLCBase* menu = m_pCoverMenu ? m_pCoverMenu->GetMenu() : nullptr;
    if (auto* remove = dynamic_cast<CLCButton*>(menu ? menu->FindByName("Button_5") : nullptr))
        remove->SetTextColor(ccc3(255, 0, 0));
}

void Scene::OnCoverChosen(int choice) {
    // Dropped first, since onCoverSlotTouched ignores taps while the pointer is set. The two
    // picking choices keep the pending slot for OnReturnFile.
    m_pCoverMenu = nullptr;
    if (choice == vqAvatarChooser::kTakePhoto || choice == vqAvatarChooser::kPickPicture) {
        clipRequired = true;
        // One slot waits, so one picture is asked for; EndCoverPick brings back the content's
        // count.
        pickCount = 1;
        if (choice == vqAvatarChooser::kTakePhoto)
            OnTakePhotoAltClicked(nullptr, ui::TOUCH_EVENT_ENDED);
        else
            OnPickFileStorageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
        return;
    }
    // Any other way out ends the cover pick: the next picture belongs to the content again.
    if (choice == vqAvatarChooser::kClear && m_pPendingSlot)
        EmptySlot(*m_pPendingSlot);
    EndCoverPick();
}

// Returns the picking state to content pictures. If a cover pick ended without this, the next
// content picture would be taken for the old slot and clipped to its shape.
void Scene::EndCoverPick() {
    m_pPendingSlot = nullptr;
    m_bCoverPick = false;
    clipRequired = false;
    pickCount = kContentPickCount;
}

void Scene::onCoverRemoveTouched(CCNode* node, int phase) {
    CoverSlot* slot = SlotOf(node);
    if (phase == kTouchNodeTapped && slot && slot->filled)
        EmptySlot(*slot);
}

// Needs a slot with an image widget, which SlotOf guarantees for its results. The other slots keep
// their places.
void Scene::EmptySlot(CoverSlot& slot) {
    slot.image->SetImageFile(CCFileUtils::sharedFileUtils()->fullPathForFilename(kEmptySlotPicture).c_str());
    if (slot.deleteMark)
        slot.deleteMark->setVisible(false);
    if (slot.addIcon)
        slot.addIcon->setVisible(true);
    slot.filled = false;
    slot.own = false;
    slot.picture = {};
}

// A picked picture is shown from its local file, a stored one from its URL. The flag is kept so
// that OwnCoverFiles can tell them apart later.
void Scene::FillSlot(CoverSlot& slot, const vqNewsCoverImage& picture, bool own) {
    if (own)
        slot.image->SetImageFile(CResourceRef(picture.name.c_str()).GetLocalPath().c_str());
    else
        slot.image->SetImageURLWithSize(picture.name.c_str(), picture.width, picture.height);
    if (slot.addIcon)
        slot.addIcon->setVisible(false);
    if (slot.deleteMark)
        slot.deleteMark->setVisible(true);
    slot.filled = true;
    slot.own = own;
    slot.picture = picture;
}

void Scene::loadCoverImages() {
    if (m_article.image.empty())
        return;
    // The slots have no image widgets until the row exists, so it is built before they are filled.
    onAddCoverClicked();
    const vqNewsCoverSlotPictures stored = vqNewsReadCoverSlots(m_article.image);
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (stored.filled[i] && m_slots[i].image)
            FillSlot(m_slots[i], stored.slots[i], false);
}

// Empty slots are skipped: with the first and third filled, the list holds two pictures in slot
// order.
std::string Scene::getCoverImagesJson() const {
    std::vector<vqNewsCoverImage> pictures;
    for (const CoverSlot& slot : m_slots)
        if (slot.filled)
            pictures.push_back(slot.picture);
    return vqNewsCoverImagesJson(pictures);
}

// Only the covers picked here are read from the disk: a stored cover is the service's reference, even
// when it happens to name a file of this computer.
std::set<std::string> Scene::OwnCoverFiles() const {
    std::set<std::string> files;
    for (const CoverSlot& slot : m_slots)
        if (slot.filled && slot.own)
            files.insert(slot.picture.name);
    return files;
}

// Only a picture with data for a pending slot is checked. A refused one ends the cover pick and
// goes no further; anything else continues in the base class.
void Scene::OnReturnBuf(const vqReturnRecord& result) {
    if (m_pPendingSlot && vqPickedPicture::IsPicture(result.type) && result.hasData && !AcceptCover(result)) {
        EndCoverPick();
        return;
    }
    if (!m_pPendingSlot && m_bCoverPick)
        clipRequired = true;
    CEasyScene::OnReturnBuf(result);
}

// May also clear clipRequired: 600 x 400 gives 600 * 200 = 400 * 300 and needs no clipping, while
// 600 x 500 gives 120000 against 150000 and is still clipped. The products are 64-bit so that
// large sides can't overflow.
bool Scene::AcceptCover(const vqReturnRecord& result) {
    if (vqPickedPicture::IsFile(result.type) && vqPickedPicture::IsAnimatedGif(result)) {
        GetDialogServices().ShowMsgBox("@msg_no_dynamic_img", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
        return false;
    }
    if (!clipRequired)
        return true;
    int width = 0, height = 0;
    if (!vqPickedPicture::Size(result, &width, &height))
        return false;
    // Both sides must reach the minimum: 300 x 200 passes, 1000 x 199 is refused.
    if (width < kLeastWidth || height < kLeastHeight) {
        vqNewsScreens::ShowNotice("@msg_news_pic_pix_too_low");
        return false;
    }
    // A cover already in the slots' proportion goes in as it is.
    if (static_cast<int64_t>(width) * kLeastHeight == static_cast<int64_t>(height) * kLeastWidth)
        clipRequired = false;
    return true;
}

// Three times the first slot's size, so a 100 x 70 slot asks for 300 x 210; outside a cover pick
// the size is 0 x 0.
void Scene::GetClipSize(CCSize* out) {
    const CLCImage* first = m_slots[0].image;
    if (!m_bCoverPick || !first) {
        *out = CCSize(0, 0);
        return;
    }
    const CCSize& size = first->getContentSize();
    *out = CCSize(size.width * 3, size.height * 3);
}

// Outside a cover pick, or for a slot without height, the result is 0; the height check also keeps
// the division valid.
float Scene::GetClipAspectRatio() {
    const CLCImage* first = m_slots[0].image;
    if (!m_bCoverPick || !first || first->getContentSize().height <= 0)
        return 0;
    return first->getContentSize().width / first->getContentSize().height;
}

void Scene::OnReturnFile(const char* path, int width, int height) {
    // Copied first because EndCoverPick clears the member. With a null or empty path the pick
    // still ends, and the slot keeps what it had.
    CoverSlot* slot = m_pPendingSlot;
    EndCoverPick();
    if (slot && path && *path)
        FillSlot(*slot, {vqUploadBatchRun::CopiedFileReference(path), width, height}, true);
}
