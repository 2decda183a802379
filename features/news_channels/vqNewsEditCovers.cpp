/*
 * Lets the user choose up to three title pictures for an article and turns them into the JSON text
 * and the uploads of a release. The list first shows an add row; a tap on it, or Show with an
 * existing title image, swaps it for one row of slots. A tap on a slot opens the chooser, and the
 * screen then does the picking, asking AcceptReturn about the result and delivering the file
 * through TakeFile. The pending slot and the picking flag tie these steps together, and DropPick
 * ends them.
 */
#include "features/news_channels/vqNewsEditCovers.h"

#include "app/public/CResourceRef.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqUploadBatchRun.h"
#include "app/public/vqAvatarChooser.h"
#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReturnRecord.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickedPicture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

const char* const kSlotNames[vqNewsEditCovers::kSlots] = {"Image_114", "Image_114_0", "Image_114_1"};
// In cocos2d-x the lower number gets a touch first, so -220 comes before -200.
constexpr int kShadePriority = -200;
constexpr int kButtonPriority = -220;
// A slot's state lives in its image's layout order: this value means filled, 0 means empty.
constexpr int kFilled = 1;

}  // namespace

vqNewsEditCovers* vqNewsEditCovers::create(CEasyScene* screen, CLCListView* list) {
    auto* covers = new vqNewsEditCovers();
    if (!covers->Init(screen, list)) {
        covers->release();
        return nullptr;
    }
    covers->autorelease();
    return covers;
}

vqNewsEditCovers::~vqNewsEditCovers() {
    CC_SAFE_RELEASE(m_pCoverTemplate);
}

bool vqNewsEditCovers::Init(CEasyScene* screen, CLCListView* list) {
    m_pScreen = screen;
    m_pList = list;
    CLCBase* addTemplate = list ? list->FindByName("Panel_81_0") : nullptr;
    m_pCoverTemplate = list ? list->FindByName("Panel_81") : nullptr;
    m_pAddRow = addTemplate ? CLCBase::Clone(addTemplate) : nullptr;
    CLCBase* add = m_pAddRow ? m_pAddRow->FindByName("Button_19_0_0_0") : nullptr;
    if (!m_pCoverTemplate || !add)
        return false;
    // The retain must come before the removal, which drops the parent's hold; MakeSlots clones
    // this template later.
    m_pCoverTemplate->retain();
    m_pCoverTemplate->removeFromParent();
    addTemplate->removeFromParent();
    add->event.SetHandler(this, event_selector(vqNewsEditCovers::OnAddClicked), nullptr);
    m_pAddRow->setVisible(true);
    m_pAddRow->SetLayoutOrder(kAddRowOrder, 0, 0);
    m_pList->AddItem(m_pAddRow, -1);
    return true;
}

bool vqNewsEditCovers::OnAddClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    MakeSlots();
    return true;
}

// Runs its swap once: a cover row that already exists ends it at once, so both a tap and Show can
// call it.
void vqNewsEditCovers::MakeSlots() {
    if (m_pCoverRow)
        return;
    CLCBase* row = CLCBase::Clone(m_pCoverTemplate);
    if (!row)
        return;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = m_slots[static_cast<size_t>(i)];
        slot.image = dynamic_cast<CLCImage*>(row->FindByName(kSlotNames[i]));
        slot.emptyMark = slot.image ? slot.image->FindByName("Image_63") : nullptr;
        slot.deleteMark = slot.image ? slot.image->FindByName("Image_44") : nullptr;
        if (!slot.image || !slot.emptyMark || !slot.deleteMark) {
            // A missing part undoes the slots already found. The add row is still in the list at
            // this point, so the screen stays as it was.
            m_slots = {};
            return;
        }
    }
    // Only now are all parts known to be there. The pointer is cleared because the row may not
    // outlive its removal from the list.
    m_pList->listView->RemoveNode(m_pAddRow);
    m_pAddRow = nullptr;
    m_pCoverRow = row;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = m_slots[static_cast<size_t>(i)];
        slot.image->SetLayoutOrder(0, 0, 0);
        slot.deleteMark->SetLayoutOrder(i + 1, 0, 0);
        slot.deleteMark->setVisible(false);
        // The newer registration takes a touch first: the delete mark lies over its slot.
        row->AddTouchNode(slot.image, this, touchnode_selector(vqNewsEditCovers::OnSlotTouch), false);
        row->AddTouchNode(slot.deleteMark, this, touchnode_selector(vqNewsEditCovers::OnDeleteTouch), false);
    }
    row->setVisible(true);
    row->SetLayoutOrder(kCoverRowOrder, 0, 0);
    m_pList->AddItem(row, -1);
    // The sort goes by the layout order set above, so the row's order has to be set before this
    // call.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void vqNewsEditCovers::Show(const std::string& titleImage) {
    if (titleImage.empty())
        return;
    // Fill uses the slot's nodes unchecked, so the slots must exist first.
    MakeSlots();
    if (!m_pCoverRow)
        return;
    const vqNewsTitleImages images = vqNewsTitleImages::Read(titleImage);
    if (!images.isSet) {
        // A single address carries no size; the zeros make BuildCoverJson measure the shown
        // picture instead.
        Fill(0, images.pictures.front().address, 0, 0, false);
        return;
    }
    // The set names its pictures by number; a missing number leaves its slot empty.
    vqJson set;
    set.parse(titleImage.c_str());
    // Slot i reads number i + 1: a set with name1 and name3 fills slots 0 and 2 and leaves slot 1
    // empty.
    for (int i = 0; i < kSlots; ++i) {
        const std::string n = std::to_string(i + 1);
        const char* address = set.getString(("name" + n).c_str(), nullptr);
        if (address && *address)
            Fill(i, address, set.getInt(("w" + n).c_str(), 0), set.getInt(("h" + n).c_str(), 0), false);
    }
}

// The own flag marks a picture from this device: it is shown from its local path and later
// uploaded, while others are loaded by address and skipped by AddUploads.
void vqNewsEditCovers::Fill(int index, const std::string& reference, int width, int height, bool own) {
    Slot& slot = m_slots[static_cast<size_t>(index)];
    slot.reference = reference;
    slot.width = width;
    slot.height = height;
    slot.own = own;
    if (own)
        slot.image->SetImageFile(CResourceRef(reference.c_str()).GetLocalPath().c_str());
    else
        slot.image->SetImageURL(reference.c_str());
    slot.image->SetLayoutOrder(kFilled, 0, 0);
    slot.emptyMark->setVisible(false);
    slot.deleteMark->setVisible(true);
}

// The old size stays in the slot, but sizes are read only from filled slots and Fill sets them
// anew.
void vqNewsEditCovers::Empty(int index) {
    Slot& slot = m_slots[static_cast<size_t>(index)];
    slot.image->SetImageFile(kPlaceholder);
    slot.image->SetLayoutOrder(0, 0, 0);
    slot.emptyMark->setVisible(true);
    slot.deleteMark->setVisible(false);
    slot.reference.clear();
    slot.own = false;
}

// The null check lets this answer false before MakeSlots has run, so the JSON and the uploads then
// come out empty.
bool vqNewsEditCovers::IsFilled(int index) const {
    const Slot& slot = m_slots[static_cast<size_t>(index)];
    return slot.image && slot.image->layoutOrder == kFilled;
}

// Numbers run without gaps whatever slots are used: with slots 0 and 2 filled, the text holds
// name1 and name2, and a later Show puts them in slots 0 and 1.
std::string vqNewsEditCovers::BuildCoverJson() const {
    vqJson cover;
    int n = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (!IsFilled(i))
            continue;
        const Slot& slot = m_slots[static_cast<size_t>(i)];
        int width = slot.width, height = slot.height;
        // A plain address came without its size: the shown picture gives it.
        if (width <= 0 || height <= 0) {
            const CCSize size = slot.image->GetImageSize();
            width = static_cast<int>(size.width);
            height = static_cast<int>(size.height);
        }
        const std::string number = std::to_string(++n);
        cover.setStdString(("name" + number).c_str(), slot.reference);
        cover.setInt(("w" + number).c_str(), width);
        cover.setInt(("h" + number).c_str(), height);
    }
    std::string text;
    // No filled slot gives an empty string, not an empty JSON object.
    if (n)
        cover.toString(&text);
    return text;
}

// Stops at the first file the batch does not take; files added before it are not withdrawn here.
bool vqNewsEditCovers::AddUploads(CUploadFiles* batch) const {
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = m_slots[static_cast<size_t>(i)];
        if (!IsFilled(i) || !slot.own)
            continue;
        if (batch->AddFile(slot.reference.c_str(), vqNewsHomeScene::kAppId, 0, false, slot.width, slot.height,
                           0, 0, 0) != CUploadFiles::kAdded)
            return false;
    }
    return true;
}

// The image and its delete mark both lead to the same slot, so the two touch handlers share this
// lookup; -1 for a foreign node.
int vqNewsEditCovers::SlotOf(CCNode* node) const {
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[static_cast<size_t>(i)].image == node ||
            m_slots[static_cast<size_t>(i)].deleteMark == node)
            return i;
    return -1;
}

void vqNewsEditCovers::OnSlotTouch(CCNode* node, int phase) {
    const int slot = SlotOf(node);
    // An open popup blocks a second one, which would change the pending slot under the first.
    if (phase == kTouchNodeTapped && slot >= 0 && !m_pPopup)
        OpenPopup(slot);
}

void vqNewsEditCovers::OnDeleteTouch(CCNode* node, int phase) {
    const int slot = SlotOf(node);
    if (phase == kTouchNodeTapped && slot >= 0 && IsFilled(slot))
        Empty(slot);
}

void vqNewsEditCovers::OpenPopup(int slot) {
    m_pPopup = vqAvatarChooser::Open(
        m_pScreen, kPopupZ, {kShadePriority, kButtonPriority},
        [this](vqAvatarChooser::Choice choice) { OnPopupChoice(choice); },
        IsFilled(slot) ? "@btntxt_delete" : nullptr);
    if (!m_pPopup)
        return;
    m_nPendingSlot = slot;
    if (auto* remove = dynamic_cast<CLCButton*>(m_pPopup->GetMenu()->FindByName("Button_5")))
        remove->SetTextColor(ccc3(255, 0, 0));
    // The picture comes back to the covers, not to a content item.
    m_pScreen->SetInsertDelegate(nullptr);
    // From here until DropPick the clip functions and TakeFile answer for the covers.
    m_bPicking = true;
}

void vqNewsEditCovers::OnPopupChoice(int choice) {
    m_pPopup = nullptr;
    if (choice == vqAvatarChooser::kClear) {
        Empty(m_nPendingSlot);
    } else if (choice == vqAvatarChooser::kTakePhoto) {
        m_pScreen->OnTakePhotoAltClicked(nullptr, ui::TOUCH_EVENT_ENDED);
        // Returning here skips DropPick, so the slot stays pending until the picture arrives.
        return;
    } else if (choice == vqAvatarChooser::kPickPicture) {
        // A slot takes one picture, so the screen's limit is lowered for this pick: a limit of 9
        // is kept here, becomes 1, and DropPick sets it back to 9.
        m_nContentPickCount = m_pScreen->pickCount;
        m_pScreen->pickCount = 1;
        m_pScreen->OnPickFileStorageClicked(nullptr, ui::TOUCH_EVENT_ENDED);
        return;
    }
    DropPick();
}

// A refused picture leaves the slot as it was: only a delete empties it.
bool vqNewsEditCovers::AcceptReturn(const vqReturnRecord& result) {
    // True lets the screen go on. With no slot pending, or a result that is no picture, the covers
    // have nothing to object to.
    if (m_nPendingSlot < 0 || !vqPickedPicture::IsPicture(result.type) || !result.hasData)
        return true;
    vqDialogServices& dialogs = GetDialogServices();
    if (vqPickedPicture::IsAnimatedGif(result)) {
        DropPick();
        dialogs.ShowMsgBox("@msg_no_dynamic_img", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
        return false;
    }
    if (!m_pScreen->clipRequired)
        return true;
    int width = 0, height = 0;
    if (!vqPickedPicture::Size(result, &width, &height)) {
        DropPick();
        return false;
    }
    if (width < kLeastWidth || height < kLeastHeight) {
        DropPick();
        dialogs.ShowMsgBox("@msg_news_pic_pix_too_low", nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
        return false;
    }
    // A picture already in the slots' proportion goes in as it is.
    if (static_cast<int64_t>(width) * kLeastHeight == static_cast<int64_t>(height) * kLeastWidth)
        m_pScreen->clipRequired = false;
    return true;
}

void vqNewsEditCovers::DropPick() {
    m_nPendingSlot = -1;
    m_bPicking = false;
    // Zero means no limit was saved, as after taking a photo, and the screen's limit is left
    // alone.
    if (m_nContentPickCount > 0)
        m_pScreen->pickCount = m_nContentPickCount;
    m_nContentPickCount = 0;
}

// True means the file was meant for the covers, even if its path was empty and no slot changed;
// false leaves it to others.
bool vqNewsEditCovers::TakeFile(const char* path, int width, int height) {
    if (!m_bPicking)
        return false;
    // Read before DropPick, which resets it to -1.
    const int slot = m_nPendingSlot;
    DropPick();
    if (slot < 0 || !path || !*path)
        return true;
    // The pick hands over the bare name of the program's own copy, which would be looked up among the
    // cached pictures.
    Fill(slot, vqUploadBatchRun::CopiedFileReference(path), width, height, true);
    return true;
}

// Three times the slot's shown size, so a slot of 200 by 150 asks for 600 by 450; zero size when
// no cover is being picked.
CCSize vqNewsEditCovers::ClipSize() const {
    CLCImage* first = m_slots[0].image;
    if (!m_bPicking || !first)
        return CCSize(0, 0);
    const CCSize& size = first->getContentSize();
    return CCSize(size.width * 3, size.height * 3);
}

// Width over height of the first slot, 200 by 150 giving about 1.33. The height test avoids a
// division by zero, and 0 means the covers ask for no ratio.
float vqNewsEditCovers::ClipAspectRatio() const {
    CLCImage* first = m_slots[0].image;
    if (!m_bPicking || !first || first->getContentSize().height <= 0)
        return 0.0f;
    return first->getContentSize().width / first->getContentSize().height;
}
