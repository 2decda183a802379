/*
 * Shows several pictures as one big picture above a row of thumbnails and opens the picture viewer
 * from the big one. Pictures go in through AddImage before SetImages, which fixes the sizes, makes
 * the thumbnails and shows the first picture. Each thumbnail carries its index; a tap reads it
 * back and ShowBig exchanges the big picture. The field current ties this together: it stops a
 * rebuild for the picture already shown and tells the viewer where to start.
 */
#include "features/talentshow/view/CNewArtShowImageView.h"

#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/content/CLCImage.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPictureGround{211, 211, 211};
constexpr ccColor3B kStripGround{255, 255, 255};
constexpr int kTapEnded = 2;
// Shares of the view's height. At a height of 1000 the thumbnails are 180 high, the gap above them
// is 0.75 * 100 = 75 and the big picture's box is 4 * 180 = 720, together 975.
constexpr float kThumbShare = 0.9f / 5;
constexpr float kMarginShare = 0.1f;
constexpr float kBigInThumbs = 4;
constexpr float kThumbColumns = 9;

}  // namespace

CNewArtShowImageView* CNewArtShowImageView::create() {
    auto* view = new CNewArtShowImageView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CNewArtShowImageView::AddImage(std::string url, int h, int w) {
    CNewArtShowAttachmentInfo* picture = CNewArtShowAttachmentInfo::create();
    picture->rsc = std::move(url);
    picture->w = w;
    picture->h = h;
    pictures.append(picture);
    return true;
}

bool CNewArtShowImageView::SetImages(float height, float width) {
    if (pictures.empty() || height <= 0 || width <= 0)
        return false;
    // These measures are kept in fields because ShowBig needs them again at each later tap.
    topMargin = kMarginShare * height;
    thumbHeight = kThumbShare * height;
    viewWidth = width;
    // At a width of 900 a column is 100 wide, 90 for the thumbnail and 10 for the gap, so
    // thumbnail 2 starts at 2 * 100 + 5 = 205.
    const float thumbWidth = width / kThumbColumns - kGap;
    InitWithSize(CCSize(width, height), getPosition(), kStripGround);
    CLCLayout* strip = CLCLayout::create();
    strip->InitWithSize(CCSize(width, thumbHeight), CCPointZero, kStripGround);
    for (size_t i = 0; i < pictures.size(); ++i) {
        CLCImage* thumb = CLCImage::create();
        thumb->InitWithRect(CCSize(thumbWidth, thumbHeight),
                            CCPoint(static_cast<float>(i) * (thumbWidth + kGap) + 5, 0), kPictureGround);
        thumb->SetImageURL(pictures[i]->rsc.c_str());
        // The index itself is stored in the pointer, so nothing is allocated and nothing has to be
        // freed.
        thumb->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        strip->addChild(thumb);
        AddTouchNode(thumb, this, touchnode_selector(CNewArtShowImageView::OnThumbnailTapped), false);
    }
    addChild(strip);
    ShowBig(0);
    setContentSize(CCSize(width, height));
    return true;
}

// The index must be valid, as it is not tested here: SetImages has ruled out an empty list and
// OnThumbnailTapped checks the range.
void CNewArtShowImageView::ShowBig(size_t index) {
    if (bigPicture) {
        // Done while the node is still there, so that no touch entry is left behind for a picture
        // that has been removed.
        RemoveTouchNode(bigPicture);
        bigPicture->removeFromParent();
        bigPicture = nullptr;
    }
    current = index;
    const CNewArtShowAttachmentInfo* picture = pictures[index];
    const float boxHeight = kBigInThumbs * thumbHeight;
    float shownHeight = boxHeight;
    float shownWidth = viewWidth;
    // A picture without a usable size takes the whole box: nothing is divided by it.
    if (picture->w > 0 && picture->h > 0) {
        // Fits the height first and the width if needed. With a box of 400 and a view of 640, a
        // 300 by 400 picture keeps its size, while one of 1600 by 400 would be 1600 wide and is
        // shown at 640 by 160.
        shownWidth = static_cast<float>(picture->w) / static_cast<float>(picture->h) * boxHeight;
        if (shownWidth > viewWidth) {
            shownWidth = viewWidth;
            shownHeight = static_cast<float>(picture->h) / static_cast<float>(picture->w) * viewWidth;
        }
    }
    bigPicture = CLCImage::create();
    bigPicture->InitWithRect(CCSize(shownWidth, shownHeight),
                             CCPoint((viewWidth - shownWidth) / 2,
                                     (boxHeight - shownHeight) / 2 + thumbHeight + 0.75f * topMargin),
                             kPictureGround);
    bigPicture->SetImageURL(picture->rsc.c_str());
    addChild(bigPicture);
    AddTouchNode(bigPicture, this, touchnode_selector(CNewArtShowImageView::OnBigPictureTapped), false);
}

void CNewArtShowImageView::OnThumbnailTapped(CCNode* node, int phase) {
    if (phase != kTapEnded || !node)
        return;
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(node->getUserData()));
    if (index == current || index >= pictures.size())
        return;
    ShowBig(index);
}

void CNewArtShowImageView::OnBigPictureTapped(CCNode*, int phase) {
    if (phase != kTapEnded)
        return;
    vqImageViewerRequest request;
    // The array holds a reference to each cell, so the cells live at least as long as it does.
    CCArray* keep = CCArray::create();
    for (CNewArtShowAttachmentInfo* picture : pictures) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = picture->rsc;
        cell->width = picture->w;
        cell->height = picture->h;
        cell->remote = true;
        keep->addObject(cell);
        request.cells.push_back(cell);
    }
    request.start = current;
    GetImageViewerServices().ShowImageViewer(request);
}
