/*
 * Keeps one thumbnail per picked picture in a grid view, followed by an add tile, and connects the
 * grid with the image viewer. A tap on the add tile goes to the owner, a tap on a thumbnail opens
 * the viewer on all pictures. The page array the viewer returns is kept until TakeViewerDeletions
 * compares it with the thumbnails and removes those without a page. Add, RemoveAll and
 * TakeViewerDeletions finish with Relayout, which also decides whether the add tile shows.
 */
#include "features/classspace/CClassSpaceUploadGrid.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "features/classspace/CClassSpaceUploadImage.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace cocos2d;

namespace {

constexpr const char* kAddTileImage = "ui/ClassSpace/addimage.png";
// Sets the cell's side to a sixth of the width; how many columns really fit is settled by
// ColumnGap.
constexpr int kCellsAcross = 6;
constexpr int kViewerDeleteMode = 1;

// The add tile: the picture scaled to one cell.
CCNode* MakeAddTile(const CCSize& cell) {
    CCNode* tile = CCNode::create();
    CCSprite* picture = CCSprite::create(kAddTileImage);
    if (!tile || !picture)
        return nullptr;
    tile->setContentSize(cell);
    const CCSize size = picture->getContentSize();
    // With the anchor at the lower left corner the scaled picture covers the tile exactly. A
    // picture 50 wide in a cell 100 wide is scaled by 2; a size of 0 keeps scale 1 and avoids the
    // division.
    picture->setAnchorPoint(CCPointZero);
    picture->setScaleX(size.width > 0 ? cell.width / size.width : 1);
    picture->setScaleY(size.height > 0 ? cell.height / size.height : 1);
    tile->addChild(picture);
    return tile;
}

}  // namespace

// Each thumbnail in the list holds the reference taken in Add.
CClassSpaceUploadGrid::~CClassSpaceUploadGrid() {
    for (CClassSpaceUploadImage* thumbnail : m_thumbnails)
        thumbnail->release();
    CC_SAFE_RELEASE(m_pAddTile);
    CC_SAFE_RELEASE(m_pViewerPages);
}

CClassSpaceUploadGrid* CClassSpaceUploadGrid::create(Owner* owner, CCNode* parent, const CCRect& place) {
    auto* grid = new CClassSpaceUploadGrid();
    grid->m_pOwner = owner;
    if (!grid->Build(parent, place)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

// Spreads the leftover width evenly between and beside the columns. If that gap is too small, one
// column is given up: width 600 and cell 100 leave 0 for six columns, below a smallest gap of 10,
// so five columns get (600 - 500) / 6, about 16.7. Returns 0 if not even one cell fits.
float CClassSpaceUploadGrid::ColumnGap(float width, float cellWidth, float smallestGap) {
    const float columns = cellWidth > 0 ? std::floor(width / cellWidth) : 0;
    if (columns < 1)
        return 0;
    const float gap = (width - columns * cellWidth) / (columns + 1);
    return gap >= smallestGap ? gap : (width - (columns - 1) * cellWidth) / columns;
}

bool CClassSpaceUploadGrid::Build(CCNode* parent, const CCRect& place) {
    const float side = place.size.width / kCellsAcross;
    m_cellSize = CCSize(side, side);
    m_pAddTile = MakeAddTile(m_cellSize);
    m_pGrid = CGridView::create();
    if (!parent || !m_pAddTile || !m_pGrid)
        return false;
    // This reference keeps the tile alive while Add takes it out of the grid and puts it back.
    m_pAddTile->retain();
    const float gap = ColumnGap(place.size.width, side, side / 5 / 2);
    m_pGrid->Init(place.size, CGridView::kDirectionVertical, m_cellSize, gap, gap);
    m_pGrid->setPosition(place.origin);
    m_pGrid->SetHandler(this, event_selector(CClassSpaceUploadGrid::OnGridEvent), nullptr);
    parent->addChild(m_pGrid);
    m_pGrid->AddCell(m_pAddTile, -1);
    m_pGrid->Layout();
    return true;
}

bool CClassSpaceUploadGrid::Add(const std::string& reference, int width, int height) {
    CClassSpaceUploadImage* thumbnail = CClassSpaceUploadImage::create();
    // Fails before the list or the grid has changed, so the caller can simply drop the picture.
    if (!thumbnail || !thumbnail->InitWithImage(reference, width, height, m_cellSize))
        return false;
    // Numbers are not reused after a removal.
    thumbnail->number = ++m_nNextNumber;
    thumbnail->retain();
    m_thumbnails.push_back(thumbnail);
    // The add tile stays last.
    m_pGrid->RemoveCell(m_pAddTile);
    m_pGrid->AddCell(thumbnail, -1);
    m_pGrid->AddCell(m_pAddTile, -1);
    Relayout();
    return true;
}

bool CClassSpaceUploadGrid::Shows(const std::string& reference) const {
    return std::any_of(
        m_thumbnails.begin(), m_thumbnails.end(),
        [&](const CClassSpaceUploadImage* thumbnail) { return thumbnail->GetReference() == reference; });
}

// Doesn't lay out the grid, so that callers can remove several and call Relayout once. The release
// comes last because it may delete the thumbnail.
void CClassSpaceUploadGrid::Remove(CClassSpaceUploadImage* thumbnail) {
    m_thumbnails.erase(std::remove(m_thumbnails.begin(), m_thumbnails.end(), thumbnail), m_thumbnails.end());
    m_pGrid->RemoveCell(thumbnail);
    thumbnail->release();
}

void CClassSpaceUploadGrid::RemoveAll() {
    // Without the pages, a later TakeViewerDeletions has nothing to compare and reports no
    // deletions.
    CC_SAFE_RELEASE_NULL(m_pViewerPages);
    while (!m_thumbnails.empty())
        Remove(m_thumbnails.back());
    Relayout();
}

void CClassSpaceUploadGrid::Relayout() {
    // The add tile disappears once kMaxPictures is reached and returns when a picture is removed.
    m_pGrid->ShowCellByNode(m_pAddTile, m_thumbnails.size() < static_cast<size_t>(kMaxPictures));
    m_pGrid->Layout();
}

bool CClassSpaceUploadGrid::IsAddTileShown() const {
    return m_pAddTile->getParent() != nullptr;
}

CCNode* CClassSpaceUploadGrid::GetAddTile() const {
    return m_pAddTile;
}

void CClassSpaceUploadGrid::OpenViewer(size_t index) {
    if (index >= m_thumbnails.size())
        return;
    vqImageViewerRequest request;
    // The cells follow the order of m_thumbnails, so the index of the tapped thumbnail is also the
    // viewer's start page.
    for (CClassSpaceUploadImage* thumbnail : m_thumbnails) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = thumbnail->GetReference();
        request.cells.push_back(cell);
    }
    request.start = index;
    request.viewMode = kViewerDeleteMode;
    CCArray* pages = GetImageViewerServices().ShowImageViewer(request);
    if (!pages)
        return;
    // Retained before the old array is released, which stays correct even if both are the same
    // object.
    pages->retain();
    CC_SAFE_RELEASE(m_pViewerPages);
    m_pViewerPages = pages;
}

// Thumbnails a, b and c with pages a and c left give b. An array with no pages left removes every
// thumbnail, whereas no array at all means no viewer result is waiting.
std::vector<std::string> CClassSpaceUploadGrid::TakeViewerDeletions() {
    std::vector<std::string> deleted;
    if (!m_pViewerPages)
        return deleted;
    std::set<std::string> kept;
    for (unsigned int i = 0; i < m_pViewerPages->count(); ++i) {
        if (auto* cell = dynamic_cast<CImageCellInfo*>(m_pViewerPages->objectAtIndex(i)))
            kept.insert(cell->path);
    }
    // Each viewer result is used once; a second call returns an empty list.
    CC_SAFE_RELEASE_NULL(m_pViewerPages);
    // Collected first, because Remove erases from m_thumbnails and would upset a loop over it.
    std::vector<CClassSpaceUploadImage*> gone;
    for (CClassSpaceUploadImage* thumbnail : m_thumbnails) {
        if (!kept.count(thumbnail->GetReference()))
            gone.push_back(thumbnail);
    }
    for (CClassSpaceUploadImage* thumbnail : gone) {
        // The reference is copied before Remove, which may delete the thumbnail.
        deleted.push_back(thumbnail->GetReference());
        Remove(thumbnail);
    }
    if (!gone.empty())
        Relayout();
    return deleted;
}

bool CClassSpaceUploadGrid::OnGridEvent(int id, void* node, void*, void*) {
    if (id != CGridView::kEventCellTapped || !node)
        return false;
    if (node == m_pAddTile) {
        m_pOwner->OnAddTileTapped();
        return true;
    }
    // The tapped cell is found by its pointer, and its place in the list becomes the viewer's
    // start page.
    for (size_t i = 0; i < m_thumbnails.size(); ++i) {
        if (m_thumbnails[i] == node)
            OpenViewer(i);
    }
    return true;
}
