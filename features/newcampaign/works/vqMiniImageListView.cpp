/*
 * Lays out up to nine pictures as one large image and, when there are several, a row of thumbnails
 * beneath it. Setting pictures runs build, which places the thumbnails and calls showLarge for the
 * first; a thumbnail tap calls showLarge again with another index. m_nShown holds that index and
 * also tells the viewer where to start.
 */
#include "features/newcampaign/works/vqMiniImageListView.h"

#include "ui/common/CImageCellInfo.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCImageList.h"

#include "engine/core/CCArray.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kPlaceholder{211, 211, 211};
constexpr int kTouchEnded = 2;
// Equal to kMaxPictures, so the thumbnails always fit in a single row.
constexpr int kThumbsInRow = 9;

}  // namespace

vqMiniImageListView* vqMiniImageListView::create(const CCSize& size) {
    auto* view = new vqMiniImageListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->layoutWidth = size.width;
    view->size = size;
    view->lazyBuild = false;
    // No height until it shows a picture.
    view->setContentSize(CCSize(size.width, 0));
    view->autorelease();
    return view;
}

// Adds the list's images to the pictures already held, skipping null entries. The layer colour is
// taken over before setPictures, because that builds at once.
void vqMiniImageListView::setImages(CLCImageList* list) {
    std::vector<Picture> pictures = m_pictures;
    for (int i = 0; list && i < list->GetImageCount(); ++i) {
        if (const CImageRscInfo* image = list->GetImage(i))
            pictures.push_back({image->rsc, image->width, image->height});
    }
    if (list)
        layerColor = list->layerColor;
    setPictures(pictures);
}

void vqMiniImageListView::setPictures(const std::vector<Picture>& pictures) {
    m_pictures = pictures;
    build();
}

CCSize vqMiniImageListView::Fit(const Picture& picture, const CCSize& box) {
    if (picture.width <= 0 || picture.height <= 0)
        return box;
    const float ratio = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    // Tries the full box height first and falls back to the full width. In a 300 by 300 box a 400
    // by 200 picture would be 600 by 300, too wide, so it becomes 300 by 150; a 200 by 400 one
    // fits at 150 by 300.
    CCSize fitted(ratio * box.height, box.height);
    if (fitted.width > box.width)
        fitted = CCSize(box.width, box.width / ratio);
    return fitted;
}

void vqMiniImageListView::build() {
    const size_t count = m_pictures.size();
    if (count == 0 || count > kMaxPictures)
        return;
    const float width = layoutWidth;
    const float area = width - 2 * lrBorderGap;
    const Picture& first = m_pictures[0];
    float height = area;
    // A single picture decides the height: 400 by 200 in an area 300 wide gives 150. Several
    // pictures share a square box, so the view keeps its height when another is chosen.
    if (count == 1)
        height = first.width > 0 && first.height > 0 ? area * first.height / first.width : area;
    m_fBaseHeight = lrBorderGap;
    float total = 2 * tbBorderGap + height;
    if (count > 1) {
        // Nine sides and eight gaps fill the area: 300 wide with gaps of 6 gives 28. The side
        // stays the same with fewer pictures.
        const float side = (area - (kThumbsInRow - 1) * gap) / kThumbsInRow;
        total += gap + side;
        // Positions count from the bottom, so raising the base by one row puts the large picture
        // above the thumbnails. showLarge reads this value, so it must be final before that call.
        m_fBaseHeight += gap + side;
        for (size_t k = 0; k < count; ++k) {
            vqDownloadImageNode* thumb = CreateContentPictureNode();
            const Picture& picture = m_pictures[k];
            if (!thumb || !thumb->InitImage(CCSize(side, side), picture.url, picture.width, picture.height,
                                            kPlaceholder))
                continue;
            thumb->setAnchorPoint(CCPointZero);
            thumb->setPosition(CCPoint(lrBorderGap + k * (side + gap), gap));
            // The tag is the picture's index plus one. It stays right even when an earlier
            // thumbnail could not be made, which an index into m_thumbs would not.
            thumb->setTag(static_cast<int>(k) + 1);
            thumb->StartTask();
            addChild(thumb);
            AddTouchNode(thumb, this, touchnode_selector(vqMiniImageListView::onThumbClicked), false);
            m_thumbs.push_back(thumb);
        }
    }
    m_nShown = 0;
    showLarge(0, CCSize(area, height));
    setContentSize(CCSize(width, total));
}

void vqMiniImageListView::showLarge(int index, const CCSize& box) {
    if (m_pLarge) {
        // The touch entry goes while the node still exists; removing it from its parent may free
        // it.
        RemoveTouchNode(m_pLarge);
        m_pLarge->removeFromParent();
        m_pLarge = nullptr;
    }
    const Picture& picture = m_pictures[static_cast<size_t>(index)];
    const CCSize fitted = Fit(picture, box);
    CLCImage* large = CLCImage::create();
    if (!large)
        return;
    large->InitWithRect(fitted, CCPointZero, kPlaceholder);
    large->setContentSize(fitted);
    large->SetImageURLWithSize(picture.url.c_str(), picture.width, picture.height);
    large->setAnchorPoint(CCPointZero);
    // Centres the picture in its box: 300 by 150 in a box of 300 by 300 sits 75 above the base.
    large->setPosition(
        CCPoint((layoutWidth - fitted.width) * 0.5f, (box.height - fitted.height) * 0.5f + m_fBaseHeight));
    addChild(large);
    AddTouchNode(large, this, touchnode_selector(vqMiniImageListView::onPictureClicked), false);
    m_pLarge = large;
    m_nShown = index;
}

void vqMiniImageListView::onThumbClicked(CCNode* node, int phase) {
    if (phase != kTouchEnded || !m_pLarge || !node)
        return;
    const int k = node->getTag();
    if (k < 1 || k > static_cast<int>(m_pictures.size()))
        return;
    const float area = layoutWidth - 2 * lrBorderGap;
    // Thumbnails exist only with several pictures, so this is the same square box that build used.
    showLarge(k - 1, CCSize(area, area));
}

void vqMiniImageListView::onPictureClicked(CCNode*, int phase) {
    if (phase != kTouchEnded || m_pictures.empty())
        return;
    vqImageViewerRequest request;
    // The array retains the cells while the request is handed to the viewer.
    CCArray* keep = CCArray::create();
    for (const Picture& picture : m_pictures) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = picture.url;
        cell->width = picture.width;
        cell->height = picture.height;
        cell->remote = true;
        keep->addObject(cell);
        request.cells.push_back(cell);
    }
    // Every picture gets a cell, in order, so the shown index is also the cell's index.
    request.start = static_cast<size_t>(m_nShown);
    GetImageViewerServices().ShowImageViewer(request);
}
