/*
 * Shows one category of system pictures, two to a row, each inside a frame that doubles as its
 * selection mark. MakeItem builds the scaled picture and its frame, and LayOutItems pairs the
 * frames into CSysImgCell rows. The item list holds frames while touch events name the image, so
 * the frame's user data leads from frame to image and FrameOf searches the other way. OnItemEvent
 * then opens the item menu or asks the picker to toggle the frame.
 */
#include "ui/scene/edit/CSelectSysImgView.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/edit/CSelectSysImg.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCVoiceImage.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPictureBackground{166, 166, 166};
constexpr float kPageMargin = 120;
constexpr float kFrameInset = 10;
constexpr float kRowGap = 20;

// A row of one or two framed pictures side by side. The frames are placed as the row is built: a build
// takes every child off first, and a frame may have come from a row laid out before.
class CSysImgCell : public CLCBase {
public:
    static CSysImgCell* create(float width) {
        auto* cell = new CSysImgCell();
        cell->init();
        cell->autorelease();
        cell->gap = cell->borderGap = cell->lrBorderGap = cell->tbBorderGap = 0;
        cell->layoutWidth = width;
        return cell;
    }
    ~CSysImgCell() override { SetPair(nullptr, nullptr); }

    // The old pair is released before the new one is retained, so the new frames need another
    // owner during the call; in LayOutItems that is the item list.
    void SetPair(CCNode* left, CCNode* right) {
        for (CCNode* frame : {m_pLeft, m_pRight}) {
            // A frame that went on to another row stays there.
            if (frame && contentNode && frame->getParent() == contentNode)
                frame->removeFromParent();
            if (frame)
                frame->release();
        }
        m_pLeft = left;
        m_pRight = right;
        for (CCNode* frame : {m_pLeft, m_pRight})
            if (frame)
                frame->retain();
    }

protected:
    bool BuildContent() override {
        if (!m_pLeft)
            return false;
        const CCSize left = m_pLeft->getContentSize();
        // A lone frame is measured as if it had a twin, which keeps it in the left column instead
        // of centring it.
        const CCSize right = m_pRight ? m_pRight->getContentSize() : left;
        const float height = std::max(left.height, right.height);
        CCNode* row = CCNode::create();
        row->setContentSize(CCSize(layoutWidth, height));
        // The free width is split into three equal spaces: with a row of 640 and two frames of 260
        // each space is 40, so the frames start at 40 and 340.
        const float space = (layoutWidth - left.width - right.width) / 3;
        m_pLeft->setPosition(CCPoint(space, (height - left.height) / 2));
        if (m_pRight)
            m_pRight->setPosition(CCPoint(left.width + 2 * space, (height - right.height) / 2));
        for (CCNode* frame : {m_pLeft, m_pRight}) {
            if (!frame)
                continue;
            // The frame may still hang in an earlier row; the cell's own reference from SetPair
            // keeps it alive until addChild.
            frame->removeFromParent();
            row->addChild(frame);
        }
        addChild(row);
        contentNode = row;
        return true;
    }

private:
    CCNode* m_pLeft = nullptr;  // retained
    CCNode* m_pRight = nullptr;
};

}  // namespace

CSelectSysImgView* CSelectSysImgView::create() {
    auto* view = new CSelectSysImgView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CSelectSysImgView::InitPage(const CCSize& size, vqJson* category, CSelectSysImg* picker) {
    m_pPicker = picker;
    return InitCategory(size, category, std::trunc(kRowGap * GetScreenStateServices().GetDesignScale()),
                        picker);
}

CCNode* CSelectSysImgView::MakeItem(vqJson* item) {
    const float scale = GetScreenStateServices().GetDesignScale();
    // Half of the view's width after the margin: a view of 640 at scale 1 gives pictures 260 wide.
    const float targetWidth = (getViewSize().width - kPageMargin * scale) / 2;
    // The width is later the divisor of the scale, so an item without a positive one is dropped
    // here.
    const int width = CLCBase::ReadPictureSide(item, "w");
    if (width <= 0 || targetWidth <= 0)
        return nullptr;
    CLCVoiceImage* image = CLCVoiceImage::create();
    image->borderRatio = 1;
    image->gap = image->borderGap = image->lrBorderGap = image->tbBorderGap = 0;
    // The stored list is another user's content unless the editor's own: a reference naming a file of this
    // computer is then refused.
    if (!image->InitFromJson(item, static_cast<float>(width)))
        return nullptr;
    image->layerColor = kPictureBackground;
    image->setOpacity(255);
    image->event.SetHandler(this, event_selector(CSelectSysImgView::OnItemEvent), nullptr);
    // The touch that opened the editor's menu does not also choose the picture.
    if (m_pPicker && m_pPicker->IsEditor())
        image->SetDeliverAfterLongPress(false);
    if (!image->Build())
        return nullptr;
    image->ignoreAnchorPointForPosition(false);
    image->setAnchorPoint(CCPointZero);
    // The picture is laid out at its stored width and then scaled to the column: 520 shown at 260
    // gives a scale of 0.5.
    image->setScale(targetWidth / static_cast<float>(width));
    const float inset = std::trunc(kFrameInset * scale);
    // The content size does not include the node's own scale, so the frame's size is worked out by
    // hand.
    const CCSize shown(image->getContentSize().width * image->getScale(),
                       image->getContentSize().height * image->getScale());
    // Alpha 0 hides the frame at first; when ToggleImage raises it to 255, a border as wide as the
    // inset appears around the picture.
    CCLayerColor* frame = CCLayerColor::create(ccc4(kFrameColorR, kFrameColorG, kFrameColorB, 0),
                                               shown.width + 2 * inset, shown.height + 2 * inset);
    image->setPosition(CCPoint(inset, inset));
    frame->addChild(image);
    // ImageOf casts this pointer back without a check, so only frames made here may be passed to
    // it. User data is not retained; the image lives on as the frame's child.
    frame->setUserData(image);
    return frame;
}

void CSelectSysImgView::WriteItem(CCNode* item, vqJson* out) {
    CLCVoiceImage* image = ImageOf(item);
    out->setInt("type", CCommonEditParamInfo::kImage);
    out->setStdString("image", image->imagePath);
    // MakeItem reads the width back from "w" and rejects an item without it.
    out->setInt("w", image->imageWidth);
    out->setInt("h", image->imageHeight);
}

CLCVoiceImage* CSelectSysImgView::ImageOf(CCNode* frame) {
    return frame ? static_cast<CLCVoiceImage*>(frame->getUserData()) : nullptr;
}

void CSelectSysImgView::LayOutItems() {
    // The frames outlive their old rows because the item list retains them, so the same frames are
    // moved into new cells.
    RemoveAllCells();
    CCArray* frames = GetItems();
    const unsigned count = frames->count();
    // Five frames give the rows 0 and 1, 2 and 3, and 4 alone with a null right side.
    for (unsigned i = 0; i < count; i += 2) {
        CSysImgCell* cell = CSysImgCell::create(getViewSize().width);
        auto* left = static_cast<CCNode*>(frames->objectAtIndex(i));
        auto* right = i + 1 < count ? static_cast<CCNode*>(frames->objectAtIndex(i + 1)) : nullptr;
        cell->SetPair(left, right);
        cell->Build();
        AddNode(cell);
    }
    Reload();
}

std::vector<vqStoredListPage::Action> CSelectSysImgView::EditActions() const {
    return {Action::Edit, Action::Delete, Action::Insert, Action::Cut};
}

// The single static is shared by every page of this class, so a picture cut in one category can be
// pasted in another. Returning a reference lets the caller fill or empty it.
std::unique_ptr<vqJson>& CSelectSysImgView::Clipboard() const {
    // Outlives the screens: a picture cut on one visit is pasted on a later one.
    static std::unique_ptr<vqJson> clipboard;
    return clipboard;
}

int CSelectSysImgView::EditKind() const {
    return CCommonEditParamInfo::kImage;
}

void CSelectSysImgView::PrepareEdit(CCommonEditParamInfo* record, bool existing) {
    // The limit of one picture is set only for a new item; an existing record keeps the count it
    // came with.
    if (!existing)
        record->image.maxCount = 1;
}

// Compares addresses only and never reads through the pointer, so a control that is not on this
// page simply gives null.
CCNode* CSelectSysImgView::FrameOf(void* image) const {
    for (CCObject* object : *GetItems()) {
        auto* frame = static_cast<CCNode*>(object);
        if (ImageOf(frame) == image)
            return frame;
    }
    return nullptr;
}

bool CSelectSysImgView::OnItemEvent(int event, void* control, void*, void*) {
    // Both the menu and the picker work on frames, so the touched image is translated first;
    // without a picker or a matching frame the event is left unhandled.
    CCNode* frame = m_pPicker ? FrameOf(control) : nullptr;
    if (!frame)
        return false;
    if (event == CLCBase::kEventItemLongPress)
        return OpenItemMenu(frame);
    if (event != CLCBase::kEventImageTouch)
        return false;
    m_pPicker->ToggleImage(frame);
    return true;
}
