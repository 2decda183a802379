/*
 * Keeps picture records in order and shows them as one horizontal strip of cells of equal height.
 * The records are the lasting state: a build makes the cells from them, and saving and uploading
 * read them rather than the cells. Pictures read from JSON, inserted by the screen or added by
 * code all pass through AddImage, which checks path and size before a record enters. Changes alter
 * the records first; a rebuild then makes the row again and asks the owning list to lay itself
 * out.
 */
#include "ui/widgets/content/CLCHorImageList.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/vqContentLists.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/content/vqImageEntries.h"

#include <algorithm>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPlaceholder = {211, 211, 211};

}  // namespace

CLCHorImageList::CLCHorImageList() {
    typeCode = kTypeCode;
    // The array comes back autoreleased, so without the retain it would be gone soon after
    // construction. The destructor gives this reference up.
    images = CCArray::create();
    images->retain();
}

CLCHorImageList::~CLCHorImageList() {
    CC_SAFE_RELEASE_NULL(images);
}

int CLCHorImageList::GetImageCount() const {
    return static_cast<int>(images->count());
}

CImageRscInfo* CLCHorImageList::GetImage(int index) const {
    return static_cast<CImageRscInfo*>(images->objectAtIndex(static_cast<unsigned>(index)));
}

int CLCHorImageList::IndexOfPath(const char* path) const {
    return path ? FindImageEntry(images, path) : -1;
}

bool CLCHorImageList::InitWithHeight(float height, float width) {
    rowHeight = height;
    SetTagText("@btntxt_common_setup");
    setOpacity(255);
    // Zero means no width was given, and the present layout width stays.
    if (width != 0)
        layoutWidth = width;
    return true;
}

bool CLCHorImageList::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    TakeWidgetBackground(widget);
    setOpacity(0);
    gap = 0;
    // Width and row height are read from the control's own size, so PlaceOverWidget has to run
    // before this.
    layoutWidth = getContentSize().width;
    rowHeight = getContentSize().height;
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

bool CLCHorImageList::AddCell(CImageRscInfo* entry, bool viewable) {
    vqDownloadImageNode* node = CreateContentPictureNode();
    // The row height is fixed and the width follows the picture's shape: at row height 700, a 400
    // by 200 picture gets a cell 1400 wide. The entry's height must not be 0, which AddImage
    // ensures for the records it makes.
    const CCSize size(rowHeight * static_cast<float>(entry->width) / static_cast<float>(entry->height), rowHeight);
    if (!node || !node->InitImage(size, entry->rsc, entry->width, entry->height, kPlaceholder))
        return false;
    node->StartTask();
    if (entry->userPointer)
        node->setUserData(entry->userPointer);
    listView->AddNode(node);
    if (viewable)
        AddViewableImage(node, nullptr, nullptr);
    return true;
}

bool CLCHorImageList::AddImage(const char* path, int width, int height, void* userData, bool viewable,
                               bool refresh) {
    // A picture without a size has no shape to keep.
    if (!path || !*path || width <= 0 || height <= 0 || IndexOfPath(path) >= 0)
        return false;
    CImageRscInfo* entry = CImageRscInfo::create();
    entry->rsc = path;
    entry->width = width;
    entry->height = height;
    entry->userPointer = userData;
    images->addObject(entry);
    // Before the first build there is no list view and the record alone is enough, since
    // BuildContent makes cells from the records.
    if (listView) {
        AddCell(entry, viewable);
        if (refresh) {
            listView->Reload();
            listView->ScrollToEnd(false);
        }
    }
    return true;
}

bool CLCHorImageList::RemoveImage(const char* path, bool refresh) {
    const int index = IndexOfPath(path);
    if (index < 0)
        return false;
    // The record goes before any rebuild, because the rebuild reads this array. With refresh false
    // the shown cell stays until the next build.
    images->removeObjectAtIndex(static_cast<unsigned>(index));
    // The cells are made again from the pictures left, and the viewer hears of them again.
    if (listView && refresh)
        RebuildAndRelayout();
    return true;
}

bool CLCHorImageList::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    // Earlier records go first, so reading a second time replaces the row instead of adding to it.
    ResetBeforeInit();
    const int height = item->getInt("h", 0);
    // A stored height is used as it stands, while the default is scaled: with "h" missing and a
    // design scale of 0.5 the row is 350 high.
    rowHeight = height > 0 ? static_cast<float>(height) : kDefaultRowHeight * designScale;
    std::vector<vqJsonNode*>* entries = item->getArray("imagelist");
    // The limit counts accepted pictures, so entries refused for a missing size or a repeated path
    // do not use it up.
    for (size_t i = 0; entries && i < entries->size() && GetImageCount() < kMaxReadEntries; ++i) {
        vqJson* entry = (*entries)[i] ? (*entries)[i]->getObject() : nullptr;
        if (!entry)
            continue;
        const std::string path = ReadContentReference(entry, "rsc");
        AddImage(path.c_str(), entry->getInt("w", 0), entry->getInt("h", 0), nullptr, true, false);
    }
    if (listView)
        listView->Reload();
    return true;
}

bool CLCHorImageList::SaveToJson(vqJson* json, const char* key) {
    // The row height is written as a whole number, its fraction cut off: 350.5 is saved as 350.
    return WriteContentList(
        this, json, key, images, "imagelist",
        [this](vqJson* target) { target->setInt("h", static_cast<int>(rowHeight)); },
        [](CCObject* record, vqJson* entry) {
            auto* image = static_cast<CImageRscInfo*>(record);
            entry->setStdString("rsc", image->rsc);
            entry->setInt("w", image->width);
            entry->setInt("h", image->height);
        });
}

bool CLCHorImageList::BuildContent() {
    // A negative layout width becomes 0, so the view never gets a negative size.
    const float width = std::max(0.0f, layoutWidth);
    listView = CListView::create();
    listView->InitWithViewSize(CCSize(width, rowHeight), CListView::kDirectionHorizontal, gap);
    for (int i = 0; i < GetImageCount(); ++i) {
        if (!AddCell(GetImage(i), true))
            break;
    }
    if (GetImageCount() > 0 && editable && imageViewer)
        imageViewer->SetViewMode(1);
    listView->Reload();
    listView->ignoreAnchorPointForPosition(false);
    listView->setAnchorPoint(CCPointZero);
    listView->setPosition(CCPointZero);
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSize(width, rowHeight));
    container->addChild(listView);
    addChild(container);
    contentNode = container;
    return true;
}

void CLCHorImageList::ResetBeforeInit() {
    images->removeAllObjects();
}

bool CLCHorImageList::IsEmpty() {
    return images->count() == 0;
}

bool CLCHorImageList::AddUploadFiles(CCObject* batch) {
    AddImageUploads(this, images, batch);
    return true;
}

void CLCHorImageList::OnDefaultClick() {
    std::vector<vqEditMenuEntry> entries;
    AppendPictureMenuEntries("@takephoto", "@pickphoto", nullptr, false, &entries);
    // The picker is told the room left, not the full limit: with maxCount 16 and 5 pictures in the
    // row it gets 11.
    if (vqInsertTargetScene* screen = ShowControlMenu(this, std::move(entries), toucheventselector(CLCHorImageList::OnMenu)))
        screen->SetPickMode(maxCount - GetImageCount());
}

void CLCHorImageList::OnMenu(CCObject* sender, int type) {
    int id = 0;
    // The control's own commands are tried first; an id they do not take goes on to the screen.
    if (!GetTappedMenuEntry(sender, type, &id) || RunControlMenuEntry(this, id))
        return;
    RunScreenMenuAction(this, id, sender);
}

void CLCHorImageList::InsertImage(const char* path, int width, int height) {
    // A refused picture, such as one already in the row, causes no rebuild.
    if (AddImage(path, width, height, nullptr, true, true))
        RebuildAndRelayout();
}

void CLCHorImageList::RebuildAndRelayout() {
    Build();
    if (CListView* owner = GetOwnerListView())
        owner->Relayout(0);
}

void CLCHorImageList::OnViewerImagesChanged() {
    // The viewer's pictures decide which records stay; the row is rebuilt only when the call
    // reports true.
    if (DropImagesLeftOutOfViewer(images, imageViewer, nullptr))
        RebuildAndRelayout();
}
