/*
 * Shows pictures as pages that can be zoomed, one record of m_pPictures to a page. CreatePageNode
 * builds a page from its record: a local picture is decoded at once, a remote one is left to a
 * download node that reports to OnPictureEvent. FitIntoPage then turns and scales the picture
 * inside a holder node. A page takes its rotation when it is built, so a turn changes the record
 * first and then reloads the pages. Turns of single pictures go to the shared rotation store,
 * which the destructor saves.
 */
#include "ui/widgets/views/CImageListView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqReducedSize.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/drawing/views/CImageEx.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/views/vqImageRotationStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace cocos2d;

namespace {

constexpr float kMinZoom = 1.0f;
constexpr float kMaxZoom = 3.0f;
// A small picture is enlarged to fill its page, but at most to twice its size; the user's zoom
// comes on top.
constexpr float kMaxFit = 2.0f;
constexpr int kMaxSide = 16384;
constexpr int kReducedStep = 128;
constexpr int kLocalPagesBeforeTrim = 20;
constexpr char kBrokenPicture[] = "images/viewer/broken.png";
const ccColor3B kPlaceholder{40, 40, 40};

// Local pages shown in this process since the texture cache last dropped its unused textures.
int g_localPages = 0;

bool IsUsableSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

bool IsQuarterTurned(int rotation) {
    return rotation == 90 || rotation == 270;
}

// The cached reduced copy of a server picture of that size, from the longer side down in steps of 128.
std::string FindCachedVariant(const CImageCellInfo& record) {
    // Both sides must be at least 1, since the longer one divides; CreateRemotePicture checks
    // this. For 1000 x 600 the first n is 896 and the box 896 x 537, then 768 and so on down to
    // 128, so the largest cached copy wins. A picture whose longer side is under 128 has no steps
    // and gives an empty string.
    const int longer = std::max(record.width, record.height);
    for (int n = longer / kReducedStep * kReducedStep; n >= kReducedStep; n -= kReducedStep) {
        const int other = static_cast<int>(static_cast<int64_t>(std::min(record.width, record.height)) * n / longer);
        const int boxWidth = record.width >= record.height ? n : other;
        const int boxHeight = record.width >= record.height ? other : n;
        int width = 0, height = 0, level = 0;
        std::string name;
        if (!ComputeReducedSize(record.path, record.width, record.height, boxWidth, boxHeight, &width, &height,
                                &name, &level))
            continue;
        vqDownloadPlace place;
        if (!GetResourcePlaceServices().LocateDownload(record.path, "", level, &place) ||
            place.localPath.empty())
            continue;
        std::error_code error;
        // On failure file_size returns the largest value of its type, which is above 0, so the
        // error must be tested too. An empty file does not count as cached.
        if (std::filesystem::file_size(place.localPath, error) > 0 && !error)
            return place.localPath;
    }
    return std::string();
}

// Puts the picture at the centre of a holder as large as the turned picture, fitted into the page.
void FitIntoPage(CCNode* holder, CCNode* picture, CCSize pictureSize, int rotation, CCSize view) {
    // A 400 x 200 picture turned by 90 gets a holder of 200 x 400. In a view of 800 x 600 the
    // scale is min(4, 1.5, 2) = 1.5, and the holder, then 300 x 600, stands at (250, 0). The
    // picture turns about its centre, so it fills the holder exactly at quarter turns.
    const CCSize turned = IsQuarterTurned(rotation) ? CCSize(pictureSize.height, pictureSize.width) : pictureSize;
    holder->setContentSize(turned);
    picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
    picture->setPosition(CCPoint(turned.width / 2, turned.height / 2));
    picture->setRotation(static_cast<float>(rotation));
    float scale = 1;
    // A picture without a size keeps scale 1 instead of dividing by 0.
    if (turned.width > 0 && turned.height > 0)
        scale = std::min({view.width / turned.width, view.height / turned.height, kMaxFit});
    holder->setAnchorPoint(CCPointZero);
    holder->setScale(scale);
    holder->setPosition(
        CCPoint((view.width - scale * turned.width) / 2, (view.height - scale * turned.height) / 2));
}

// The decoded picture as a sprite, its pixels limited by the application's picture settings.
CCSprite* LoadLocalSprite(const std::string& path, int* fileWidth, int* fileHeight) {
    CImageEx* image = path.empty() ? nullptr : CImageEx::create();
    if (!image || !image->InitWithFile(path.c_str()))
        return nullptr;
    int width = 0, height = 0;
    unsigned char* pixels = image->ReadOrientedPixels(image->GetOrientation(), &width, &height);
    if (!pixels)
        return nullptr;
    auto* texture = new CCTexture2D();
    const bool made = texture->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, width, height,
                                            CCSize(static_cast<float>(width), static_cast<float>(height)));
    // The pixel buffer belongs to this function and is freed whether or not the texture was made.
    // The sprite retains the texture, so the release below gives up only the reference from new;
    // without a sprite it destroys the texture.
    std::free(pixels);
    CCSprite* sprite = made ? CCSprite::createWithTexture(texture) : nullptr;
    texture->release();
    if (!sprite)
        return nullptr;
    // Orientations 5 to 8 swap the sides, as in EXIF: a file of 4000 x 3000 with orientation 6 is
    // reported as 3000 x 4000. The size is the file's, not that of the limited pixels.
    const bool turned = image->GetOrientation() >= 5 && image->GetOrientation() <= 8;
    *fileWidth = turned ? image->GetFileHeight() : image->GetFileWidth();
    *fileHeight = turned ? image->GetFileWidth() : image->GetFileHeight();
    return sprite;
}

std::string LocalPathOf(const CImageCellInfo& record) {
    // The path wins; the platform is asked only for a record with an id and no path.
    if (record.path.empty() && record.platformId != 0)
        return GetPlatformInterface().GetResourcePath(0, record.platformId);
    return record.path;
}

// The download node that a page's holder shows, or null.
vqDownloadImageNode* FindDownloadNode(CCNode* page) {
    // Follows the nesting CreatePageNode builds: cell, container, holder, picture. A null page, an
    // empty cell or a local picture's sprite ends in null.
    auto* cell = dynamic_cast<CImageCell*>(page);
    CCArray* holders = cell && cell->getContainer() ? cell->getContainer()->getChildren() : nullptr;
    for (unsigned i = 0; holders && i < holders->count(); ++i) {
        CCArray* pictures = static_cast<CCNode*>(holders->objectAtIndex(i))->getChildren();
        for (unsigned j = 0; pictures && j < pictures->count(); ++j) {
            if (auto* node = dynamic_cast<vqDownloadImageNode*>(pictures->objectAtIndex(j)))
                return node;
        }
    }
    return nullptr;
}

}  // namespace

CImageListView::CImageListView() : m_pPictures(CCArray::create()) {
    m_pPictures->retain();
}

CImageListView* CImageListView::create() {
    auto* view = new CImageListView();
    view->autorelease();
    return view;
}

CImageListView::~CImageListView() {
    // The store is written once, when the view goes, and only if RotateCurrent changed an entry.
    if (m_bRotationChanged)
        vqImageRotationStore::Shared().Save();
    m_pPictures->release();
}

bool CImageListView::InitWithViewSize(CCSize size) {
    return CPageTableView::InitWithViewSize(size);
}

int CImageListView::NumberOfPages() {
    return static_cast<int>(m_pPictures->count());
}

void CImageListView::ZoomBy(float factor) {
    if (auto* cell = dynamic_cast<CImageCell*>(PageNodeAt(GetCurrentPage())))
        cell->setZoomScale(cell->getZoomScale() * factor);
}

CCSize CImageListView::PageSize(CCNode* page) {
    auto* cell = dynamic_cast<CImageCell*>(page);
    return cell ? cell->getViewSize() : page->getContentSize();
}

void CImageListView::SetPageSize(CCNode* page, const CCSize& size) {
    if (auto* cell = dynamic_cast<CImageCell*>(page))
        cell->setViewSize(size);
}

float CImageListView::PageZoom(CCNode* page) {
    auto* cell = dynamic_cast<CImageCell*>(page);
    return cell && cell->getContainer() ? cell->getContainer()->getScale() : 1.0f;
}

void CImageListView::SetPageZoom(CCNode* page, float zoom) {
    if (auto* cell = dynamic_cast<CImageCell*>(page))
        cell->setZoomScale(zoom);
}

void* CImageListView::PageItem(CCNode*, int index) {
    return GetRecord(index);
}

// Null for an index out of range, which the callers use as their range check. The array keeps
// ownership.
CImageCellInfo* CImageListView::GetRecord(int index) const {
    if (index < 0 || index >= static_cast<int>(m_pPictures->count()))
        return nullptr;
    return static_cast<CImageCellInfo*>(m_pPictures->objectAtIndex(static_cast<unsigned>(index)));
}

std::string CImageListView::ShownFileOf(int index) {
    CImageCellInfo* record = GetRecord(index);
    if (!record)
        return std::string();
    if (!record->remote)
        return LocalPathOf(*record);
    // A remote picture has a file to name only once its node has the download; until then the
    // result is empty.
    vqDownloadImageNode* node = FindDownloadNode(PageNodeAt(index));
    return node && node->HasArrived() ? node->GetLocalPath() : std::string();
}

bool CImageListView::AddRecord(CImageCellInfo* record) {
    if (!record)
        return false;
    // Replaces a rotation set by the caller, and must come before the page is built from the
    // record.
    record->rotation = StoredRotation(record->path);
    m_pPictures->addObject(record);
    return true;
}

bool CImageListView::AddImageCell(int kind, void* pointer1, void* pointer2, const char* name, int width,
                                  int height) {
    CImageCellInfo* record = CImageCellInfo::create();
    record->kind = kind;
    record->pointer1 = pointer1;
    record->pointer2 = pointer2;
    record->path = name ? name : "";
    record->width = width;
    record->height = height;
    record->remote = true;
    return AddRecord(record);
}

bool CImageListView::AddLocalImage(const char* path, int platformId, int selected, bool remote, int width,
                                   int height) {
    CImageCellInfo* record = CImageCellInfo::create();
    record->path = path ? path : "";
    record->platformId = platformId;
    record->selected = selected;
    // Despite the method's name the picture may be remote; this flag decides how CreatePageNode
    // makes it.
    record->remote = remote;
    record->width = width;
    record->height = height;
    m_pPictures->addObject(record);
    return true;
}

int CImageListView::StoredRotation(const std::string& name) {
    return vqImageRotationStore::Shared().Get(name);
}

bool CImageListView::RemoveImage(int index) {
    if (!GetRecord(index))
        return false;
    m_pPictures->removeObjectAtIndex(static_cast<unsigned>(index));
    const int pages = NumberOfPages();
    if (pages > 0) {
        reloadData();
        // The next picture moves up into the freed index and is shown. After removing index 4 of
        // 5, min(4, 3) shows the new last page.
        ScrollToPage(std::min(index, pages - 1), false);
    }
    return true;
}

bool CImageListView::RotateCurrent() {
    CImageCellInfo* current = GetCurrentRecord();
    if (!current)
        return false;
    // Adding 270 is a quarter turn back that never goes negative: 0, 270, 180, 90, 0.
    const int rotation = (current->rotation + 270) % 360;
    if (m_bDocumentMode) {
        // In document mode all pages take the current page's new rotation, and nothing goes to the
        // store.
        for (int i = 0; i < NumberOfPages(); ++i)
            GetRecord(i)->rotation = rotation;
    } else {
        current->rotation = rotation;
        vqImageRotationStore::Shared().Set(current->path, rotation);
        m_bRotationChanged = true;
    }
    ShowAgain();
    return true;
}

void CImageListView::ShowAgain() {
    // Read before the reload, which may change the current page.
    const int page = GetCurrentPage();
    reloadData();
    ScrollToPage(page, false);
}

CCNode* CImageListView::CreatePageNode(int index) {
    CImageCellInfo* record = GetRecord(index);
    if (!record)
        return nullptr;
    const CCSize view = getViewSize();
    CImageCell* cell = CImageCell::create(this, view);
    if (!cell)
        return nullptr;
    cell->setContentSize(view);
    cell->setMinScale(kMinZoom);
    cell->setMaxScale(kMaxZoom);
    // Must precede the picture's creation: a local picture sets the flag there, a remote one on
    // arrival.
    record->loaded = false;
    CCNode* picture = record->remote ? CreateRemotePicture(record) : CreateLocalPicture(record);
    // A page whose picture could not be made is still returned as an empty cell.
    if (!picture)
        return cell;
    // The holder carries the fitting scale, so the cell's zoom starts at 1 for a picture of
    // whatever size.
    CCNode* holder = CCNode::create();
    holder->addChild(picture);
    // A server picture's box has the record's size (the view's while unknown); a local one is as large
    // as its size-limited texture.
    FitIntoPage(holder, picture, picture->getContentSize(), record->rotation, view);
    cell->addChild(holder);
    return cell;
}

CCNode* CImageListView::CreateRemotePicture(CImageCellInfo* record) {
    vqDownloadImageNode* node = GetDownloadImageNodeServices().CreateDownloadImageNode();
    if (!node)
        return nullptr;
    const bool sized = IsUsableSize(record->width, record->height);
    // Reduced copies are found by sizes computed from the full one, so an unknown size goes
    // straight to the record's path.
    const std::string variant = sized ? FindCachedVariant(*record) : std::string();
    const CCSize box = sized ? CCSize(static_cast<float>(record->width), static_cast<float>(record->height))
                             : getViewSize();
    if (!node->InitImage(box, variant.empty() ? record->path : variant, record->width, record->height,
                         kPlaceholder))
        return nullptr;
    // The handler is set before the task starts, so that an early arrival is not missed. The
    // record goes along as a plain pointer, which OnPictureEvent must check.
    node->event.SetHandler(this, event_selector(CImageListView::OnPictureEvent), record);
    node->StartTask();
    return node;
}

CCNode* CImageListView::CreateLocalPicture(CImageCellInfo* record) {
    // The count is shared by all lists of the process and includes pictures that fail to load.
    // From 0 it reaches 21 after 21 pages, so the 22nd trims the cache first and then counts as 1.
    if (g_localPages > kLocalPagesBeforeTrim) {
        CCTextureCache::sharedTextureCache()->removeUnusedTextures();
        g_localPages = 0;
    }
    ++g_localPages;
    const std::string path = LocalPathOf(*record);
    int width = 0, height = 0;
    if (CCSprite* sprite = LoadLocalSprite(path, &width, &height)) {
        record->width = width;
        record->height = height;
        record->loaded = width != 0;
        return sprite;
    }
    // A picture that cannot be read shows the failure picture at its own size.
    record->width = 0;
    record->height = 0;
    // The record's loaded flag stays false, as CreatePageNode left it.
    return CCSprite::create(kBrokenPicture);
}

bool CImageListView::OnPictureEvent(int id, void* node, void*, void* record) {
    // The pointer may be stale, so it is only looked up in the array and not read until found
    // there.
    auto* shown = static_cast<CImageCellInfo*>(record);
    // A page's node may report after its record left the list.
    if (id != vqDownloadImageNode::kEventArrived || !m_pPictures->containsObject(shown))
        return false;
    shown->loaded = true;
    auto* picture = static_cast<vqDownloadImageNode*>(node);
    const CCSize size = picture->GetPictureSize();
    // A record without a usable size takes that of the arrived picture: for 0 x 0 and an arrival
    // of 1200 x 800, the box grows from the view's size to 1200 x 800 and is fitted again. A known
    // size is kept. The parent is the holder to refit; a node reporting before CreatePageNode has
    // added it to one has none.
    if (!IsUsableSize(shown->width, shown->height) &&
        IsUsableSize(static_cast<int>(size.width), static_cast<int>(size.height)) && picture->getParent()) {
        shown->width = static_cast<int>(size.width);
        shown->height = static_cast<int>(size.height);
        picture->setContentSize(size);
        FitIntoPage(picture->getParent(), picture, size, shown->rotation, getViewSize());
    }
    return true;
}
