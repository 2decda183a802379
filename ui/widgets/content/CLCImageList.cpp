/*
 * Keeps an ordered list of picture records, unique by path, and turns it into nodes as a grid, a
 * horizontal strip or a fading slideshow; while editable it is shown as a grid whatever the mode.
 * Records come from JSON, from AddImage and from the editor, and BuildContent makes new nodes from
 * them each time. Changes made by the user go to the list first, are reported through events where
 * a handler may care, and end in RebuildAndRelayout. The nodes carry their record as plain user
 * data, which cocos2d does not retain, so the touch handlers check that the record is still in the
 * list before using it. An edit runs outside the control: StartEdit opens it, a scheduled poll
 * waits for it, and ApplyEditResult writes the outcome back.
 */
#include "ui/widgets/content/CLCImageList.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "ui/common/CImageInnerNodeInfo.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqImageViewerTool.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CListViewInCLCImageList.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/vqContentLists.h"
#include "ui/widgets/content/vqImageEntries.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CEasyBottomPopLayer.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqSceneServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPlaceholder = {211, 211, 211};
constexpr int kDeleteIconZ = 100;
// Over the picture of its slide.
constexpr int kInnerNodeZ = 100;
// Start value of the search for the lowest slide height, chosen larger than a real picture would
// give.
constexpr float kNoSlideHeight = 99999;
// cocos2d asks lower priorities first, so a negative value puts the menu's buttons ahead of
// handlers registered at 0.
constexpr int kMenuTouchPriority = -203;
// The position in this array is added to kAddPhoto to form the item value, so a new order here
// also changes which action a tap runs.
const char* const kAddIcons[] = {"images/multicontent/photo.png", "images/multicontent/pickphoto.png",
                                 "images/multicontent/capture.png"};
// The "type" written for a plain picture handed to the editor; the list itself is saved under
// kTypeCode.
constexpr int kImageType = 23;
constexpr const char* kVideoIcon = "images/multicontent/pickvideo.png";

// Stands in when no randomSource is set; a source of one's own makes the first slide predictable.
int DefaultRandom() {
    return std::rand();
}

}  // namespace

CLCImageList::CLCImageList() {
    typeCode = kTypeCode;
    allowNoGap = true;
    // create() returns an autoreleased array, so both arrays are retained here and released in the
    // destructor.
    images = CCArray::create();
    images->retain();
    slides = CCArray::create();
    slides->retain();
    if (CCEGLView* view = CCEGLView::sharedOpenGLView()) {
        const CCSize frame = view->getFrameSize();
        // A landscape frame, such as 1920 by 1080, gets six columns; a portrait or square one, or
        // a missing view, keeps the default.
        if (frame.width > frame.height)
            columns = 6;
    }
}

CLCImageList::~CLCImageList() {
    // An edit still open holds a retained record and a scheduled poll, so both go before the
    // arrays do.
    DropEdit();
    CC_SAFE_RELEASE_NULL(slides);
    CC_SAFE_RELEASE_NULL(images);
}

int CLCImageList::GetImageCount() const {
    return static_cast<int>(images->count());
}

// The index is not checked here: callers pass 0 to GetImageCount() - 1. The list keeps ownership
// of the record, so whoever needs it past a removal must retain it.
CImageRscInfo* CLCImageList::GetImage(int index) const {
    return static_cast<CImageRscInfo*>(images->objectAtIndex(static_cast<unsigned>(index)));
}

// The callers read a negative result as "not in the list".
int CLCImageList::IndexOfPath(const std::string& path) const {
    return FindImageEntry(images, path);
}

// The path is the identity of a record, so a null or already listed path is refused and true means
// the list grew by one. The shown content does not change until the next build.
bool CLCImageList::AddImage(const char* path, int width, int height, const char* url, void* userPointer) {
    if (!path || IndexOfPath(path) >= 0)
        return false;
    CImageRscInfo* entry = CImageRscInfo::create();
    entry->rsc = path;
    entry->width = width;
    entry->height = height;
    // The parent program keeps no remote name for its pictures.
    entry->url = url && !vqEdition::IsParent() ? url : "";
    entry->userPointer = userPointer;
    images->addObject(entry);
    return true;
}

// The position is in the picture's own units and is scaled together with the picture later, in
// PlaceInnerNodes. Of the three layouts only the slideshow places these nodes.
bool CLCImageList::AddInnerNode(int index, CCNode* node, const CCPoint& position) {
    CImageInnerNodeInfo* inner = CImageInnerNodeInfo::create(node, position);
    if (!inner || index < 0 || index >= GetImageCount() || vqEdition::IsParent())
        return false;
    CImageRscInfo* entry = GetImage(index);
    if (!entry->children) {
        // The array is made with the first inner node, so a null children pointer means there are
        // none.
        entry->children = CCArray::create();
        entry->children->retain();
    }
    entry->children->addObject(inner);
    return true;
}

// Changes the list alone: unlike DeleteImage it fires no event and rebuilds nothing, so the caller
// has to build again to update the view.
bool CLCImageList::RemoveImage(const char* path) {
    const int index = path ? IndexOfPath(path) : -1;
    if (index < 0)
        return false;
    images->removeObjectAtIndex(static_cast<unsigned>(index));
    return true;
}

// The caller owns the returned object and gets null for a null or empty array. No show mode is
// written, so InitFromJson reads such an object back as a grid.
vqJson* CLCImageList::MakeImageListJson(CCArray* entries) {
    if (!entries || entries->count() == 0)
        return nullptr;
    auto* json = new vqJson();
    json->setInt("type", kTypeCode);
    for (unsigned i = 0; i < entries->count(); ++i) {
        auto* item = new vqJson();
        static_cast<CImageRscInfo*>(entries->objectAtIndex(i))->SaveToJson(item, true);
        json->appendObjectToArray("imagelist", item, true);
    }
    return json;
}

bool CLCImageList::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    // Reading replaces the earlier pictures; without this the new ones would be appended to them.
    ResetBeforeInit();
    showMode = item->getInt("showmode", kGrid);
    std::vector<vqJsonNode*>* entries = item->getArray("imagelist");
    // The limit counts the records accepted, so entries skipped as unreadable, empty or repeated
    // do not use it up.
    for (size_t i = 0; entries && i < entries->size() && GetImageCount() < kMaxReadEntries; ++i) {
        vqJson* object = (*entries)[i] ? (*entries)[i]->getObject() : nullptr;
        CImageRscInfo* entry = CImageRscInfo::create();
        if (!object || !entry->InitFromJson(object))
            continue;
        // Outside content names no file of this computer.
        entry->rsc = ReadContentReference(object, "rsc");
        if (entry->video && !IsOwnContent())
            entry->video->remove("local", true);
        // Keeps the paths unique: references a, b, a give two records, the first a and b. A record
        // not added here is autoreleased and goes away by itself.
        if (!entry->rsc.empty() && IndexOfPath(entry->rsc) < 0)
            images->addObject(entry);
    }
    return true;
}

// Shared by both save methods; keepLocal is passed on to the records and is the one difference
// between them.
bool CLCImageList::Save(vqJson* json, const char* key, bool keepLocal) {
    return WriteContentList(
        this, json, key, images, "imagelist",
        [this](vqJson* target) { target->setInt("showmode", showMode); },
        [keepLocal](CCObject* record, vqJson* entry) {
            static_cast<CImageRscInfo*>(record)->SaveToJson(entry, keepLocal);
        });
}

bool CLCImageList::SaveToJson(vqJson* json, const char* key) {
    return Save(json, key, false);
}

// Keeps the local details of the records, which the plain SaveToJson asks them to leave out.
bool CLCImageList::SaveToJsonForUpload(vqJson* json, const char* key) {
    return Save(json, key, true);
}

// Empties the records only; nodes already on screen stay until the content is built or cleared.
void CLCImageList::ResetBeforeInit() {
    images->removeAllObjects();
}

bool CLCImageList::IsEmpty() {
    return images->count() == 0;
}

// Stops with false at the first video whose files cannot be added. The pictures, and the videos
// before it, have been offered to the batch by then.
bool CLCImageList::AddUploadFiles(CCObject* batch) {
    AddImageUploads(this, images, batch);
    // Only own content still names a video file of this computer: the reading drops it from any other.
    for (int i = 0; i < GetImageCount(); ++i) {
        if (vqJson* video = GetImage(i)->video.get();
            video && !CLCVideo::AddItemUploads(video, batch, GetSceneUploadValueA(), GetSceneUploadValueB()))
            return false;
    }
    return true;
}

void CLCImageList::onEnter() {
    CLCBase::onEnter();
    // cocos2d drops scheduled selectors when a node is removed with cleanup, so the timer is
    // started again on entering. Scheduling it twice does no harm: the second call just updates
    // the interval.
    if (slides->count() > 1)
        schedule(schedule_selector(CLCImageList::StepSlideshow), kSlideStepSeconds);
}

void CLCImageList::Clear() {
    CLCBase::Clear();
    StopSlideshow();
    // A plain pointer into the content, not a retained one, so it must not outlive the nodes.
    innerList = nullptr;
}

void CLCImageList::StopSlideshow() {
    // The timer stops before the slides are let go, since its step works on the pointers reset
    // below. With currentSlide null, the next step starts again from a random picture.
    unschedule(schedule_selector(CLCImageList::StepSlideshow));
    slides->removeAllObjects();
    previousSlide = currentSlide = nullptr;
    slideContainer = nullptr;
}

bool CLCImageList::BuildContent() {
    StopSlideshow();
    // This and the next pointer refer to nodes of the previous content and are set again only by
    // the layout that uses them.
    addCell = nullptr;
    innerList = nullptr;
    // Editing needs the add cell and the delete badges, which the grid alone has, so the show mode
    // is ignored here.
    if (editable)
        return BuildGrid();
    switch (showMode) {
        case kGrid:
            return BuildGrid();
        case kStrip:
            return BuildStrip();
        case kSlideshow:
            return BuildSlideshow();
        // showMode is taken from JSON as it stands, so a number outside the three modes can arrive
        // here and fails the build.
        default:
            return false;
    }
}

// Returns a node whose download has been started, or null, on which the layouts give up the build.
// The record becomes its user data, which the edit and video handlers read back on a tap.
vqDownloadImageNode* CLCImageList::MakePictureNode(CImageRscInfo* entry, const CCSize& size) {
    vqDownloadImageNode* node = CreateContentPictureNode();
    if (!node || !node->InitImage(size, entry->rsc, entry->width, entry->height, kPlaceholder))
        return nullptr;
    // Cells and slides often have another proportion than the picture; filling them cuts the
    // overhang instead of leaving bars.
    node->SetCropToFill(true);
    node->setUserData(entry);
    node->StartTask();
    return node;
}

bool CLCImageList::BuildGrid() {
    const float width = std::max(0.0f, contentWidth);
    // The gaps lie between columns only. Width 320 with 3 columns and a gap of 4 gives (320 - 8) /
    // 3 = 104.
    const float cell = (width - static_cast<float>(columns - 1) * gap) / static_cast<float>(columns);
    const int count = GetImageCount();
    // The add cell follows the last picture and disappears once maxCount is reached.
    const bool withAddCell = editable && count < maxCount;
    const int cells = count + (withAddCell ? 1 : 0);
    // Division rounded up: 7 cells in 3 columns give (3 + 7 - 1) / 3 = 3 rows, and 0 cells give 2
    // / 3 = 0.
    const int rows = (columns + cells - 1) / columns;
    // No cell: no height, where the row formula would give minus one gap.
    const float height = rows == 0 ? 0 : static_cast<float>(rows - 1) * gap + static_cast<float>(rows) * cell;
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSize(width, height));
    for (int i = 0; i < cells; ++i) {
        // y grows upward, so the first row is placed at the top. With 3 rows, cell 104 and gap 4
        // the height is 320, and cell 4 lands in column 1, row 1, at (108, 108).
        const CCPoint at(static_cast<float>(i % columns) * (cell + gap),
                         height - cell - static_cast<float>(i / columns) * (cell + gap));
        CCNode* placed = nullptr;
        if (i < count) {
            placed = PlaceGridPicture(GetImage(i), cell);
            if (!placed)
                return false;
        } else {
            addCell = CCSprite::create(kAddCellImage);
            if (!addCell)
                return false;
            // The lower bound of 1 avoids a division by zero for an image without a width.
            addCell->setScale(cell / std::max(1.0f, addCell->getContentSize().width));
            addCell->ignoreAnchorPointForPosition(false);
            addCell->setAnchorPoint(CCPointZero);
            AddTouchNode(addCell, this, touchnode_selector(CLCImageList::OnClick), true);
            placed = addCell;
        }
        placed->setPosition(at);
        container->addChild(placed);
    }
    if (count > 0 && editable && imageViewer)
        imageViewer->SetViewMode(1);
    // Attached only after all cells were made: a failure above leaves the autoreleased container
    // to go away and adds nothing to the control.
    addChild(container);
    contentNode = container;
    return true;
}

// Returns the node to place by its lower left corner: the picture itself, or for round cells a
// holder with the clipped picture and the ring. badgeHolder is the node that takes the delete
// badge.
CCNode* CLCImageList::PlaceGridPicture(CImageRscInfo* entry, float cell) {
    vqDownloadImageNode* picture = MakePictureNode(entry, CCSize(cell, cell));
    if (!picture)
        return nullptr;
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(CCPointZero);
    CCNode* placed = picture;
    CCNode* badgeHolder = picture;
    if (roundCells) {
        picture->setPosition(CCPointZero);
        CCNode* clip = CreateCircleClipNode(picture);
        CCSprite* ring = CCSprite::create(kRingImage);
        CCNode* holder = CCNode::create();
        holder->setContentSize(CCSize(cell, cell));
        holder->addChild(clip);
        if (ring) {
            ring->setScale(cell / std::max(1.0f, ring->getContentSize().width));
            ring->setPosition(ccp(cell / 2, cell / 2));
            holder->addChild(ring);
            // The badge sits on a corner of the cell, where the circle clip would cut it off, so
            // it goes on the ring outside the clip.
            badgeHolder = ring;
        }
        placed = holder;
    }
    if (itemEditing) {
        // Before its badge: the newer registration takes a touch first.
        AddTouchNode(picture, this, touchnode_selector(CLCImageList::EditImage), false);
        if (CCSprite* badge = CCSprite::create(kDeleteIcon)) {
            // In the holder's own units: the ring is scaled to the cell.
            const float unit = badgeHolder == picture ? 1 : badgeHolder->getScale();
            // Makes the badge a third of the cell wide on screen. A 50 wide icon in a cell of 100
            // on a ring scaled by 0.5 gets 100 / 3 / 50 / 0.5 = 1.33, which the ring's scale
            // brings down to 0.67, about 33 wide.
            badge->setScale(cell / 3 / std::max(1.0f, badge->getContentSize().width) / unit);
            // The centre lies an eighteenth of the cell in from the top right corner, so the badge
            // overlaps the edge: in a cell of 90 it is centred at 85 and reaches to 100.
            badge->setPosition(ccp((cell - cell / 18) / unit, (cell - cell / 18) / unit));
            // DeleteImage reads the record from the node that was tapped, which is the badge and
            // not the picture.
            badge->setUserData(entry);
            badgeHolder->addChild(badge, kDeleteIconZ);
            AddTouchNode(badge, this, touchnode_selector(CLCImageList::DeleteImage), true);
        }
    } else {
        MakeTappable(picture, entry);
    }
    return placed;
}

bool CLCImageList::BuildSlideshow() {
    if (images->count() == 0)
        return false;
    const float width = std::max(0.0f, contentWidth);
    // The lowest picture at full width sets the height for all, and taller ones are cropped. At
    // width 300 a 600 by 400 picture needs 200 and a 300 by 300 one needs 300, so the slides are
    // 200 high.
    float height = kNoSlideHeight;
    for (int i = 0; i < GetImageCount(); ++i) {
        // A picture without a width takes no part: its height at full width is unknown.
        if (CImageRscInfo* entry = GetImage(i); entry->width > 0)
            height = std::min(height, static_cast<float>(entry->height) * width / static_cast<float>(entry->width));
    }
    for (int i = 0; i < GetImageCount(); ++i) {
        CImageRscInfo* entry = GetImage(i);
        vqDownloadImageNode* slide = MakePictureNode(entry, CCSize(width, height));
        if (!slide)
            return false;
        slide->ignoreAnchorPointForPosition(false);
        slide->setAnchorPoint(CCPointZero);
        MakeTappable(slide, entry);
        PlaceInnerNodes(slide, entry, width);
        // The array's reference keeps a slide alive while it is outside the node tree;
        // StepSlideshow adds and removes slides as they are needed.
        slides->addObject(slide);
    }
    slideContainer = CCLayer::create();
    slideContainer->setContentSize(CCSize(width, height));
    slideContainer->ignoreAnchorPointForPosition(false);
    slideContainer->setAnchorPoint(CCPointZero);
    // Inner nodes can reach past the edge of their slide; the clip cuts them there.
    CCNode* clip = CreateRectClipNode(CCSize(width, height), slideContainer);
    clip->setPosition(CCPointZero);
    CCLayer* content = CCLayer::create();
    content->setContentSize(CCSize(width, height));
    content->addChild(clip);
    addChild(content);
    contentNode = content;
    // Puts the first picture in place at once instead of after the first timer interval. It needs
    // slides and slideContainer to be ready.
    StepSlideshow(0);
    if (slides->count() > 1)
        schedule(schedule_selector(CLCImageList::StepSlideshow), kSlideStepSeconds);
    return true;
}

// The entry's nodes scaled with the picture to the slide's width, over the picture. A rebuild takes them
// from the slide they were on.
void CLCImageList::PlaceInnerNodes(CCNode* slide, CImageRscInfo* entry, float width) {
    // Without a picture width there is no scale to convert the positions with, so the nodes are
    // left out.
    if (!entry->children || entry->width <= 0)
        return;
    const float scale = width / static_cast<float>(entry->width);
    for (unsigned i = 0; i < entry->children->count(); ++i) {
        auto* inner = static_cast<CImageInnerNodeInfo*>(entry->children->objectAtIndex(i));
        CCNode* node = inner->GetNode();
        // A node can have one parent only, so it leaves its old slide first; passing false keeps
        // its running actions and timers.
        if (node->getParent())
            node->removeFromParentAndCleanup(false);
        node->setScale(scale);
        node->ignoreAnchorPointForPosition(false);
        node->setAnchorPoint(CCPointZero);
        // A picture 600 wide on a slide of 300 has scale 0.5, so a node at (100, 40) goes to (50,
        // 20).
        node->setPosition(CCPoint(inner->GetPosition().x * scale, inner->GetPosition().y * scale));
        slide->addChild(node, kInnerNodeZ);
    }
}

bool CLCImageList::BuildStrip() {
    const float width = std::max(0.0f, contentWidth);
    const float cellW = width * stripWidthRatio;
    float shape = 0;
    for (int i = 0; i < GetImageCount(); ++i) {
        // Looks for the tallest proportion, so that without a crop ratio the cells are high enough
        // for every picture of known width.
        if (CImageRscInfo* entry = GetImage(i); entry->width > 0)
            shape = std::max(shape, static_cast<float>(entry->height) / static_cast<float>(entry->width));
    }
    // cropRatio is width over height. With cellW 240 a ratio of 1.5 gives a height of 160; without
    // a ratio, a tallest shape of 0.75 gives 180.
    const float cellH = cropRatio > 0.01f ? cellW / cropRatio : cellW * shape;
    // What is left beside a cell, halved: 300 wide with cells of 240 gives 30. The same value is
    // added to the height of the strip, half of it below the pictures and half above.
    const float margin = (width - cellW) / 2;
    innerList = CListViewInCLCImageList::create();
    innerList->InitWithViewSize(CCSize(width, margin + cellH), CListView::kDirectionHorizontal, gap);
    // The first and the last cell are the strip's margins.
    auto spacer = [&] {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(margin, margin + cellH));
        innerList->AddNode(node);
    };
    spacer();
    for (int i = 0; i < GetImageCount(); ++i) {
        CCNode* row = MakeStripRow(GetImage(i), CCSize(cellW, margin + cellH), CCSize(cellW, cellH), margin);
        if (!row)
            return false;
        innerList->AddNode(row);
    }
    spacer();
    innerList->Reload();
    innerList->ignoreAnchorPointForPosition(false);
    innerList->setAnchorPoint(CCPointZero);
    innerList->setPosition(CCPointZero);
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSize(width, margin + cellH));
    container->addChild(innerList);
    addChild(container);
    contentNode = container;
    return true;
}

CCNode* CLCImageList::MakeStripRow(CImageRscInfo* entry, const CCSize& rowSize, const CCSize& pictureSize, float margin) {
    vqDownloadImageNode* picture = MakePictureNode(entry, pictureSize);
    if (!picture)
        return nullptr;
    CCLayer* row = CCLayer::create();
    row->setContentSize(rowSize);
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(CCPointZero);
    picture->setPosition(ccp(0, margin / 2));
    row->addChild(picture);
    // A nine-part frame: the middle stretches to the picture's size while the 16 wide borders keep
    // theirs. The row is still shown when the frame image cannot be loaded.
    if (auto* frame = extension::CCScale9Sprite::create(CCRect(16, 16, 224, 224), kFrameImage)) {
        frame->setContentSize(pictureSize);
        frame->setAnchorPoint(CCPointZero);
        frame->setPosition(ccp(0, margin / 2));
        row->addChild(frame);
    }
    row->setUserData(entry);
    MakeTappable(picture, entry);
    return row;
}

// Runs one step of the cycle: hold the picture, fade the next one in over it, then swap.
// currentSlide is the slide coming in and previousSlide the one going out, which stays fully
// visible during the hold.
void CLCImageList::StepSlideshow(float dt) {
    const unsigned count = slides->count();
    if (count == 0 || !slideContainer)
        return;
    if (!currentSlide) {
        const int pick = (randomSource ? randomSource : DefaultRandom)();
        // abs allows a source that returns negative numbers: -7 with 3 slides picks slide 1.
        currentSlide = static_cast<CCNode*>(slides->objectAtIndex(static_cast<unsigned>(std::abs(pick)) % count));
        slideContainer->addChild(currentSlide);
        // The parent program's first picture stands its own hold time before its first fade.
        slideElapsed = vqEdition::IsParent() ? 0 : holdDuration;
        return;
    }
    if (count == 1)
        return;
    // The very first slide goes through a fade time too, but with no previousSlide its opacity is
    // left alone. At the end of it the slide becomes previousSlide and the real cycle begins.
    slideElapsed += dt;
    if (slideElapsed < holdDuration)
        return;
    // Added after the hold, and so above the outgoing slide, which is already in the container.
    if (!currentSlide->getParent())
        slideContainer->addChild(currentSlide);
    // A fade time of 0 or less switches at once.
    const float t =
        fadeDuration > 0 ? std::clamp((slideElapsed - holdDuration) / fadeDuration, 0.0f, 1.0f) : 1.0f;
    // With a hold of 3 and a fade of 1, an elapsed 3.5 gives t 0.5, so the new slide gets 127 and
    // the old one 128.
    const auto alpha = static_cast<GLubyte>(t * 255);
    if (previousSlide) {
        static_cast<vqDownloadImageNode*>(previousSlide)->SetPictureOpacity(static_cast<GLubyte>(255 - alpha));
        static_cast<vqDownloadImageNode*>(currentSlide)->SetPictureOpacity(alpha);
    }
    if (alpha < 255)
        return;
    const unsigned index = slides->indexOfObject(currentSlide);
    // The slide that has faded out leaves the container but stays in slides for its next turn. It
    // must go before previousSlide is overwritten below.
    if (previousSlide && previousSlide->getParent())
        previousSlide->removeFromParent();
    previousSlide = currentSlide;
    // Wraps round: after the last slide comes index 0. The next slide starts invisible, so adding
    // it does not flash.
    currentSlide = static_cast<CCNode*>(slides->objectAtIndex((index + 1) % count));
    static_cast<vqDownloadImageNode*>(currentSlide)->SetPictureOpacity(0);
    slideElapsed = 0;
    // Here the parent program adds the next slide at once, still invisible; otherwise it joins
    // when its hold is over.
    if (vqEdition::IsParent() && !currentSlide->getParent())
        slideContainer->addChild(currentSlide);
}

// A changed number of pictures can change the height, so the owning list view, if there is one,
// has to lay out its rows again.
void CLCImageList::RebuildAndRelayout() {
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

void CLCImageList::DeleteImage(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    auto* entry = static_cast<CImageRscInfo*>(node->getUserData());
    // Besides a record no longer listed, a handler that returns true for kEventBeforeDelete stops
    // the deletion.
    if (!entry || !images->containsObject(entry) || event.Fire(kEventBeforeDelete, this, entry))
        return;
    // The entry outlives the report even though the list lets it go.
    entry->retain();
    // Fired while the record is still in the list, so a handler can look up its position.
    event.Fire(kEventRemoved, this, entry);
    images->removeObject(entry);
    entry->release();
    RebuildAndRelayout();
}

void CLCImageList::OnClick(CCNode* node, int phase) {
    // A true answer to kEventBeforeAdd ends the tap here. Otherwise kEventClick is offered, and
    // only when nobody handles that does the default menu open.
    if (phase != kTouchNodeTapped || event.Fire(kEventBeforeAdd, this, node))
        return;
    if (!event.Fire(kEventClick, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder))))
        OnDefaultClick();
}

void CLCImageList::OnDefaultClick() {
    // The menu's picture actions run on the owning scene, so a scene that cannot insert gets no
    // menu.
    if (!dynamic_cast<vqInsertTargetScene*>(GetOwnerScene()))
        return;
    CEasyBottomPopLayer* menu = CEasyBottomPopLayer::create();
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    row->designScale = designScale;
    row->SetLayoutWidth(CCDirector::sharedDirector()->getWinSize().width);
    for (int i = 0; i < static_cast<int>(std::size(kAddIcons)); ++i)
        row->AddImage(kAddIcons[i], kAddPhoto + i);
    if (allowVideo)
        row->AddImage(kVideoIcon, kAddVideo);
    // Held by the menu's row while the menu is open.
    row->event.SetHandlerRetained(this, event_selector(CLCImageList::OnAddMenuEvent), menu);
    row->Build();
    row->EnsureTouchPriority(kMenuTouchPriority);
    menu->AddNode(row, 0, false);
    menu->Show(0);
}

// Returns true once the tap has been taken, even when there is no room left or no screen to run
// the action.
bool CLCImageList::OnAddMenuEvent(int id, void* p1, void* p2, void* userData) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    auto* row = static_cast<CLCMultiNodeButton*>(p1);
    // p2 holds the index of the tapped item itself, packed into the pointer, not an address.
    const int entry = row->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    // The row is still delivering the tap that closes its menu.
    row->retain();
    row->autorelease();
    static_cast<CEasyBottomPopLayer*>(userData)->Close();
    // The room left is also the number of pictures the picker may return: maxCount 9 with 7
    // pictures leaves 2.
    int remaining = maxCount - GetImageCount();
    auto* screen = dynamic_cast<vqInsertTargetScene*>(GetOwnerScene());
    if (remaining <= 0 || !screen)
        return true;
    const bool crop = cropRatio > 0.01f;
    // cropRatio can change between taps, so the capability is set or cleared each time. With
    // cropping, one picture is picked at a time.
    if (crop) {
        caps |= CInsertObjectDelegate::kCapClipRatio;
        remaining = 1;
    } else {
        caps &= ~CInsertObjectDelegate::kCapClipRatio;
    }
    // This control must be the delegate, with the pick mode set, before the action below starts.
    screen->SetInsertDelegate(this);
    screen->SetPickMode(remaining);
    using Action = vqInsertTargetScene::Action;
    switch (entry) {
        case kAddPhoto:
            screen->OnInsertAction(crop ? Action::TakePhotoAlt : Action::TakePhoto, nullptr, this);
            break;
        case kAddPicture:
            screen->OnInsertAction(crop ? Action::PickFileStorage : Action::InsertImage, nullptr, this);
            break;
        case kAddCapture:
            screen->OnInsertAction(Action::PickImage, nullptr, this);
            break;
        case kAddVideo:
            // Videos go through the editor and its poll instead of the screen's insert actions.
            AddVideoByEditor();
            break;
        default:
            break;
    }
    return true;
}

bool CLCImageList::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    TakeWidgetBackground(widget);
    setOpacity(0);
    gap = 0;
    // Read after the control was placed over the widget, so that the width is the one it has
    // there; the base gets it for its own setup below.
    layoutWidth = getContentSize().width;
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

// A record with a video plays on a tap, while the others open in the image viewer. The node must
// come from MakePictureNode, because PlayImageVideo needs the record in its user data.
void CLCImageList::MakeTappable(vqDownloadImageNode* picture, CImageRscInfo* entry) {
    if (!entry->video) {
        AddViewableImage(picture, entry->url.empty() ? nullptr : entry->url.c_str(), entry->userPointer);
        return;
    }
    AddTouchNode(picture, this, touchnode_selector(CLCImageList::PlayImageVideo), false);
}

void CLCImageList::PlayImageVideo(CCNode* node, int phase) {
    auto* entry = node && phase == kTouchNodeTapped ? static_cast<CImageRscInfo*>(node->getUserData()) : nullptr;
    if (!entry || !images->containsObject(entry) || !entry->video)
        return;
    // The parameter lends out the record's own JSON and is there only while the play screen is
    // being opened.
    SetGlobalParam("VideoJson", entry->video.get());
    GetSceneServices().OpenVideoPlayScreen();
    RemoveGlobalParam("VideoJson");
}

void CLCImageList::InsertImage(const char* path, int width, int height) {
    // A null or already listed path is refused by AddImage, and then nothing is rebuilt.
    if (AddImage(path, width, height, nullptr, nullptr))
        RebuildAndRelayout();
}

void CLCImageList::OnViewerImagesChanged() {
    // The callback reports a dropped record; the rebuild follows once, after the helper is done
    // with the list.
    if (DropImagesLeftOutOfViewer(images, imageViewer,
                                  [this](CImageRscInfo* entry) { event.Fire(kEventRemoved, this, entry); }))
        RebuildAndRelayout();
}

void CLCImageList::EditImage(CCNode* node, int phase) {
    auto* entry = node && phase == kTouchNodeTapped ? static_cast<CImageRscInfo*>(node->getUserData()) : nullptr;
    if (!entry || !images->containsObject(entry) || event.Fire(kEventBeforeEdit, this, entry))
        return;
    vqJson item;
    if (entry->video) {
        // The editor gets a copy, so the record's own video stays as it was until a result is
        // applied. The emptied clone is deleted after its nodes have moved.
        vqJson* copy = entry->video->clone();
        item.moveNodesFrom(nullptr, copy);
        delete copy;
    } else {
        item.setInt("type", kImageType);
        item.setStdString("image", entry->rsc);
        item.setInt("w", entry->width);
        item.setInt("h", entry->height);
    }
    StartEdit(&item, 0, entry);
}

bool CLCImageList::AddVideoByEditor() {
    // No item and no record mark a new video; ApplyEditResult recognises it by the null record.
    return StartEdit(nullptr, kVideoType, nullptr);
}

bool CLCImageList::StartEdit(vqJson* item, int newType, CImageRscInfo* entry) {
    if (!pendingEdit.Open(item, newType, cropRatio))
        return false;
    // Retained before the old one is released, because both can be the same record. Null is
    // allowed and stands for a new entry.
    CC_SAFE_RETAIN(entry);
    CC_SAFE_RELEASE(editedEntry);
    editedEntry = entry;
    // The result is fetched by polling, so the edit ends only when PollEditResult sees it finished
    // or DropEdit gives it up.
    schedule(schedule_selector(CLCImageList::PollEditResult));
    return true;
}

void CLCImageList::DropEdit() {
    unschedule(schedule_selector(CLCImageList::PollEditResult));
    pendingEdit.Drop();
    CC_SAFE_RELEASE_NULL(editedEntry);
}

void CLCImageList::PollEditResult(float) {
    std::unique_ptr<vqJson> result;
    if (!pendingEdit.Finished(&result))
        return;
    CImageRscInfo* entry = editedEntry;
    // DropEdit releases editedEntry, so a reference of its own keeps the record alive until the
    // result is applied.
    CC_SAFE_RETAIN(entry);
    // Done before applying: event handlers run in there, and an edit they start must not be
    // dropped afterwards.
    DropEdit();
    // While the result is applied, its content counts as made here and not as coming from outside.
    CLCContentOriginScope own(vqContentOrigin::Own);
    if (result)
        ApplyEditResult(result.get(), entry && images->containsObject(entry) ? entry : nullptr);
    CC_SAFE_RELEASE(entry);
}

void CLCImageList::ApplyEditResult(vqJson* result, CImageRscInfo* entry) {
    const bool isNew = !entry;
    // A null record comes from the video editor, so a new result is read as a video, with its
    // picture under "preview".
    const bool video = isNew || entry->video;
    const std::string path = result->getString(video ? "preview" : "image", "");
    // A result without a picture changes nothing.
    if (path.empty())
        return;
    const int found = IndexOfPath(path);
    if (found >= 0) {
        // The picture is in the list already: the edited one goes, or nothing changed.
        if (entry && GetImage(found) != entry) {
            event.Fire(kEventRemoved, this, entry);
            images->removeObject(entry);
        }
        RebuildAndRelayout();
        return;
    }
    CImageRscInfo* edited = entry ? entry : CImageRscInfo::create();
    // The record is changed in place, so the old path is copied first for kEventChanged, the one
    // event here whose first argument is a path and not the control. That text is valid only
    // during the call.
    const std::string previous = edited->rsc;
    edited->rsc = path;
    if (video) {
        edited->width = result->getInt("pw", 0);
        edited->height = result->getInt("ph", 0);
        // The caller owns the result and deletes it after this call, so the record keeps a clone.
        edited->video.reset(result->clone());
    } else {
        edited->width = result->getInt("w", 0);
        edited->height = result->getInt("h", 0);
    }
    if (isNew) {
        // Added before the event, so that a handler already finds the new picture in the list.
        images->addObject(edited);
        event.Fire(kEventAdded, this, nullptr);
    } else {
        event.Fire(kEventChanged, const_cast<char*>(previous.c_str()), edited);
    }
    RebuildAndRelayout();
}
