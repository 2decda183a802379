#include "ui/widgets/content/CLCGridDocList.h"

#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqFileKinds.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/content/CGridDocRscInfo.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/vqContentLists.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kPictureKind = 10;
constexpr int kUnknownSide = 100;
constexpr float kTileHeightShare = 1.5f;
constexpr ccColor3B kPlaceholder = {211, 211, 211};
constexpr float kNameFontSize = 30;
constexpr float kIconShare = 0.5f;

bool IsPicture(const CGridDocRscInfo* document) {
    return GetFileTypeByExt(document->path.c_str()) == kPictureKind;
}

}  // namespace

CLCGridDocList::CLCGridDocList() {
    typeCode = kTypeCode;
    documents = CCArray::create();
    documents->retain();
}

CLCGridDocList::~CLCGridDocList() {
    CC_SAFE_RELEASE_NULL(documents);
}

int CLCGridDocList::GetDocumentCount() const {
    return static_cast<int>(documents->count());
}

CGridDocRscInfo* CLCGridDocList::GetDocument(int index) const {
    return static_cast<CGridDocRscInfo*>(documents->objectAtIndex(static_cast<unsigned>(index)));
}

int CLCGridDocList::IndexOfPath(const std::string& path) const {
    return FindDocumentEntry(documents, path);
}

bool CLCGridDocList::AddDocument(bool isLocal, const char* path, const char* name, int width, int height,
                                 float duration) {
    if (!path || !*path)
        return false;
    const std::string cleaned = CLCDocList::CleanName(name);
    if (!CLCDocList::IsAllowedExtension(allowedExtensions, cleaned.empty() ? path : cleaned)) {
        CloseCurrentPopNode();
        ShowMsgBoxNoTitle("@error_doctype", MsgBoxFlag::StopIcon, nullptr, nullptr);
        return false;
    }
    if (GetDocumentCount() >= maxCount || IndexOfPath(path) >= 0)
        return false;
    CGridDocRscInfo* document = CGridDocRscInfo::create();
    document->path = path;
    document->name = cleaned;
    document->flag = isLocal ? 1 : 0;
    document->width = std::max(0, width);
    document->height = std::max(0, height);
    document->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    documents->addObject(document);
    return true;
}

bool CLCGridDocList::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    ResetBeforeInit();
    std::vector<vqJsonNode*>* entries = item->getArray("doclist");
    for (size_t i = 0; entries && i < entries->size() && GetDocumentCount() < kMaxReadEntries; ++i) {
        vqJson* entry = (*entries)[i] ? (*entries)[i]->getObject() : nullptr;
        const std::string path = entry ? ReadContentReference(entry, "rsc") : std::string();
        if (path.empty() || IndexOfPath(path) >= 0)
            continue;
        CGridDocRscInfo* document = CGridDocRscInfo::create();
        document->path = path;
        const char* name = entry->getString("docname", "");
        document->name = CLCDocList::CleanName(*name ? name : entry->getString("name", ""));
        document->width = ReadPictureSide(entry, "w");
        document->height = ReadPictureSide(entry, "h");
        const int milliseconds = entry->getInt("d", 0);
        document->duration = milliseconds > 0 ? static_cast<float>(milliseconds) / 1000 : 0;
        // Only the user's own content has documents still to upload.
        document->flag = IsOwnContent() && entry->getBool("draft", false) ? 1 : 0;
        documents->addObject(document);
    }
    return true;
}

bool CLCGridDocList::WriteJson(vqJson* json, const char* key, bool localFlag) {
    return WriteContentList(this, json, key, documents, "doclist", nullptr,
                            [&](CCObject* record, vqJson* entry) {
                                auto* document = static_cast<CGridDocRscInfo*>(record);
                                entry->setStdString("rsc", document->path);
                                if (!document->name.empty())
                                    entry->setStdString("docname", document->name);
                                if (document->width != 0) {
                                    entry->setInt("w", document->width);
                                    entry->setInt("h", document->height);
                                }
                                if (document->duration > 0)
                                    entry->setInt("d", static_cast<int>(document->duration * 1000));
                                if (localFlag && document->flag == 1)
                                    entry->setBool("draft", true);
                            });
}

bool CLCGridDocList::SaveToJson(vqJson* json, const char* key) {
    return WriteJson(json, key, false);
}

bool CLCGridDocList::SaveToJsonForUpload(vqJson* json, const char* key) {
    return WriteJson(json, key, true);
}

void CLCGridDocList::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    documents->removeAllObjects();
    addCell = nullptr;
    touchedTile = nullptr;
}

bool CLCGridDocList::IsEmpty() {
    return documents->count() == 0;
}

bool CLCGridDocList::AddUploadFiles(CCObject* batch) {
    return AddDocumentUploads(this, documents, batch, [](CDocInfo* document, int* width, int* height) {
        *width = static_cast<CGridDocRscInfo*>(document)->width;
        *height = static_cast<CGridDocRscInfo*>(document)->height;
    });
}

CCNode* CLCGridDocList::MakePictureTile(CGridDocRscInfo* document, float cell) {
    if (document->width == 0 && document->height == 0) {
        document->width = document->height = kUnknownSide;
        const std::string cached = CTaskNode::LocalFileOf(document->path, IsOwnContent());
        CCImage image;
        if (!cached.empty() && image.initWithImageFile(cached.c_str(), CCImage::kFmtUnKnown) && image.getWidth() > 0) {
            document->width = image.getWidth();
            document->height = image.getHeight();
        }
    }
    vqDownloadImageNode* node = CreateContentPictureNode();
    if (!node || !node->InitImage(CCSize(cell, cell), document->path, document->width, document->height, kPlaceholder))
        return nullptr;
    node->SetCropToFill(true);
    node->setUserData(document);
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(CCPointZero);
    // A picture opens in the viewer, where it can also be removed while editing.
    AddViewableImage(node, nullptr, nullptr);
    node->StartTask();
    return node;
}

CCNode* CLCGridDocList::MakeDocumentTile(CGridDocRscInfo* document, float cell) {
    const float height = kTileHeightShare * cell;
    CCLayerColor* tile = CCLayerColor::create(ccc4(tileColor.r, tileColor.g, tileColor.b, 255), cell, height);
    std::string icon;
    GetDocIconPath(&icon, document->name.empty() ? document->path.c_str() : document->name.c_str(), false);
    if (CCSprite* sprite = icon.empty() ? nullptr : CCSprite::create(icon.c_str())) {
        const float side = std::max(1.0f, sprite->getContentSize().width);
        sprite->setScale(cell * kIconShare / side);
        sprite->setPosition(ccp(cell / 2, height * 0.6f));
        tile->addChild(sprite);
    }
    CCLabelTTF* label = CCLabelTTF::create(document->name.c_str(), kControlFont, kNameFontSize * designScale, false,
                                           false, kControlFontWeight);
    if (label) {
        label->setColor(nameColor);
        label->setPosition(ccp(cell / 2, height * 0.18f));
        if (label->getContentSize().width > cell)
            label->setScaleX(cell / label->getContentSize().width);
        tile->addChild(label);
    }
    tile->setUserData(document);
    AddTouchNode(tile, this, touchnode_selector(CLCGridDocList::OnTileTouch), false);
    return tile;
}

bool CLCGridDocList::BuildContent() {
    const float width = std::max(0.0f, contentWidth);
    const float cell = (width - static_cast<float>(columns - 1) * gap) / static_cast<float>(columns);
    const float tileHeight = kTileHeightShare * cell;
    const int count = GetDocumentCount();
    const bool withAddCell = editable && count < maxCount;
    const int cells = count + (withAddCell ? 1 : 0);
    const int rows = (columns + cells - 1) / columns;
    // No tile: no height, where the row formula would give minus one gap.
    const float height = rows == 0 ? 0 : static_cast<float>(rows - 1) * gap + static_cast<float>(rows) * tileHeight;
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSize(width, height));
    bool anyPicture = false;
    for (int i = 0; i < cells; ++i) {
        const CCPoint tileOrigin(static_cast<float>(i % columns) * (cell + gap),
                                 height - tileHeight - static_cast<float>(i / columns) * (gap + tileHeight));
        CCNode* placed = nullptr;
        CCPoint at = tileOrigin;
        if (i < count && IsPicture(GetDocument(i))) {
            placed = MakePictureTile(GetDocument(i), cell);
            if (!placed)
                return false;
            anyPicture = true;
            at.y += 0.5f * cell;
        } else if (i < count) {
            placed = MakeDocumentTile(GetDocument(i), cell);
        } else {
            addCell = CCSprite::create(kAddCellImage);
            if (!addCell)
                return false;
            addCell->setScale(cell / std::max(1.0f, addCell->getContentSize().width));
            addCell->ignoreAnchorPointForPosition(false);
            addCell->setAnchorPoint(CCPointZero);
            AddTouchNode(addCell, this, touchnode_selector(CLCGridDocList::OnAddCellTouch), true);
            placed = addCell;
            at.y += 0.5f * cell;
        }
        placed->setPosition(at);
        container->addChild(placed);
    }
    if (anyPicture && editable && imageViewer)
        imageViewer->SetViewMode(1);
    addChild(container);
    contentNode = container;
    return true;
}

std::string CLCGridDocList::FileFilter() const {
    return CLCDocList::JoinExtensions(allowedExtensions);
}

void CLCGridDocList::RebuildAndRelayout() {
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CLCGridDocList::OnTileTouch(CCNode* tile, int phase) {
    auto* document = tile && phase == kTouchNodeTapped ? static_cast<CGridDocRscInfo*>(tile->getUserData()) : nullptr;
    if (!document || !documents->containsObject(document))
        return;
    touchedTile = tile;
    if (!editable) {
        CLCDocList::OpenOrDownload(document, false, IsOwnContent());
        return;
    }
    CLCDocList::ShowDocumentMenu(this, document, toucheventselector(CLCGridDocList::OnMenu));
}

void CLCGridDocList::OnAddCellTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    touchedTile = nullptr;
    using Action = vqInsertTargetScene::Action;
    std::vector<vqEditMenuEntry> entries = {{"@pickphoto", static_cast<int>(Action::InsertImage)},
                                            {"@add_other_docfile", static_cast<int>(Action::PickAnyFile)}};
    if (vqInsertTargetScene* screen =
            ShowControlMenu(this, std::move(entries), toucheventselector(CLCGridDocList::OnMenu))) {
        screen->SetPickMode(maxCount - GetDocumentCount());
        screen->SetFileFilter(FileFilter());
    }
}

void CLCGridDocList::OnMenu(CCObject* sender, int type) {
    int id = 0;
    if (!GetTappedMenuEntry(sender, type, &id) || RunControlMenuEntry(this, id))
        return;
    auto* document = touchedTile ? static_cast<CGridDocRscInfo*>(touchedTile->getUserData()) : nullptr;
    const int index = document ? IndexOfPath(document->path) : -1;
    using Entry = CLCDocList::DocumentEntry;
    if (id == Entry::kEntryOpen && index >= 0) {
        CLCDocList::OpenOrDownload(document, false, IsOwnContent());
    } else if (id == Entry::kEntryDelete && index >= 0) {
        touchedTile = nullptr;
        documents->removeObjectAtIndex(static_cast<unsigned>(index));
        RebuildAndRelayout();
    } else if (id != Entry::kEntryOpen && id != Entry::kEntryDelete) {
        RunScreenMenuAction(this, id, sender);
    }
}

void CLCGridDocList::OnViewerImagesChanged() {
    if (!imageViewer)
        return;
    const auto& shown = imageViewer->GetImages();
    bool dropped = false;
    for (int i = GetDocumentCount(); i-- > 0;) {
        CGridDocRscInfo* document = GetDocument(i);
        if (!IsPicture(document))
            continue;
        const bool kept = std::any_of(shown.begin(), shown.end(), [document](const CImageCellInfo* cell) {
            return ::strcasecmp(cell->path.c_str(), document->path.c_str()) == 0;
        });
        if (!kept) {
            documents->removeObjectAtIndex(static_cast<unsigned>(i));
            dropped = true;
        }
    }
    if (dropped)
        RebuildAndRelayout();
}

void CLCGridDocList::InsertImage(const char* path, int width, int height) {
    if (AddDocument(true, path, "", width, height, 0))
        RebuildAndRelayout();
}

void CLCGridDocList::InsertDocument(const char* path, const char* name) {
    if (AddDocument(true, path, name, 0, 0, 0))
        RebuildAndRelayout();
}
