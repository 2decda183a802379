/*
 * Shows one picture: a local file, a downloaded resource, or the logo of a user or group,
 * optionally clipped by a stencil with a frame above it. The setters put a picture node straight
 * into the control at the control's size, while BuildContent makes a content layer from the stored
 * path for an item in a layout. The setters go through ClearImage, which detaches the old nodes
 * and raises pictureChanges; answers that arrive later carry the number they were asked under and
 * are dropped if it has moved on. A group logo that turns out to be the standard one gives way to
 * a mosaic of members' logos. Release drops the nodes, and restore makes them again from the path
 * and ids that were kept.
 */
#include "ui/widgets/content/CLCImage.h"

#include "base/vqEdition.h"
#include "base/vqDigest.h"
#include "base/vqFile.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqUserLogoServices.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCUserVipLogoNode.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/content/vqLogoMosaic.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

const ccColor3B kPlaceholder{211, 211, 211};
const ccColor3B kMosaicBack{220, 221, 223};
constexpr const char* kCircleStencil = "images/btn/circleclip.png";
constexpr const char* kCircleFrame = "images/btn/circleon.png";
constexpr const char* kAddPicture = "images/addshare.png";

// Builds the reference a logo is located and downloaded by: kind "userlogo" and id 42 give
// "userlogo:42".
std::string LogoText(const char* kind, int id) {
    char text[48];
    std::snprintf(text, sizeof text, "%s:%d", kind, id);
    return text;
}

// Stretches the node from its own size to the box; nothing for a node of no size.
void ScaleToBox(CCNode* node, const CCSize& own, const CCSize& box) {
    if (own.width <= 0 || own.height <= 0)
        return;
    // Width and height scale separately, so the shape is not kept: a 100 by 50 node in an 80 by 80
    // box gets scales 0.8 and 1.6.
    node->setScaleX(box.width / own.width);
    node->setScaleY(box.height / own.height);
}

// The global parameter holds the number itself in its pointer value, not an address to read from.
// For the widget "_userImage" and the kind "UserID" the key is "_userImage_Widget_UserID". A null
// value gives 0, which ShowFromName takes as no id.
int WidgetId(const std::string& widgetName, const char* kind) {
    return static_cast<int>(
        reinterpret_cast<intptr_t>(GetGlobalParam((widgetName + "_Widget_" + kind).c_str())));
}

}  // namespace

CLCImage::CLCImage() {
    typeCode = kTypeCode;
    allowNoGap = true;
    // Made in the constructor because setOpacity walks this array and can already be called while
    // the base init runs.
    mosaicNodes = CCArray::create();
    mosaicNodes->retain();
}

bool CLCImage::init() {
    // The layer's clear ground is set through setOpacity, which here is the picture's: a control made in
    // code would show its picture fully transparent.
    if (!CLCBase::init())
        return false;
    imageOpacity = 255;
    return true;
}

CLCImage::~CLCImage() {
    // Takes this control off the logo listeners and clears the picture node's handler, both of
    // which refer to it. It also walks mosaicNodes, so it has to come before the release below.
    ClearImage();
    mosaicNodes->release();
    path.clear();
}

bool CLCImage::Setup(const char* newPath, int width, int height, float newLayoutWidth) {
    path = newPath ? newPath : "";
    imageWidth = width;
    imageHeight = height;
    // Any slash or backslash marks the path as a local file: "pics/a.png" is local, "userlogo:42"
    // is not.
    isLocalFile = path.find_first_of("\\/") != std::string::npos;
    // An editable control may be empty, as it then shows the add picture. Otherwise a picture that
    // is not local needs a path and both sides. On refusal the path and size fields have already
    // been changed.
    if (!editable && !isLocalFile && (path.empty() || width == 0 || height == 0))
        return false;
    setOpacity(255);
    if (newLayoutWidth != 0)
        layoutWidth = newLayoutWidth;
    return true;
}

bool CLCImage::InitWithRect(CCSize rectSize, CCPoint position, ccColor3B color) {
    imageWidth = static_cast<int>(rectSize.width);
    imageHeight = static_cast<int>(rectSize.height);
    setPosition(position);
    setAnchorPoint(CCPointZero);
    setContentSize(rectSize);
    setColor(color);
    // With lazy building off, ReleaseContent and RestoreContent drop and remake just the picture
    // node instead of clearing and building the whole content.
    lazyBuild = false;
    return true;
}

void CLCImage::SetImageFile(const char* file) {
    BeginPicture(file, true);
    CCSprite* sprite = path.empty() ? nullptr : CCSprite::create(path.c_str());
    if (!sprite)
        return;
    // Scaling comes before ApplyClip, which measures the sprite's size as shown to fit the stencil
    // and frame.
    ScaleToBox(sprite, sprite->getContentSize(), getContentSize());
    sprite->setOpacity(imageOpacity);
    sprite->setColor(imageColor);
    ApplyClip(sprite);
    PlacePicture(sprite);
    imageNode = sprite;
}

void CLCImage::SetImageColor(const ccColor3B& colour) {
    // Kept as well as applied, so a file set later is tinted the same way.
    imageColor = colour;
    if (auto* sprite = dynamic_cast<CCSprite*>(imageNode))
        sprite->setColor(colour);
}

vqDownloadImageNode* CLCImage::MakeDownloadNode(const std::string& source, bool intoCacheFile, int width,
                                                int height) {
    vqDownloadImageNode* node = CreateContentPictureNode();
    if (!node)
        return nullptr;
    // The cache file is used only when the caller asks for it and a name is set; otherwise the
    // node is given the source and its natural size, 0 by 0 when unknown.
    const bool ready = !intoCacheFile || cacheFileName.empty()
                           ? node->InitImage(getContentSize(), source, width, height, kPlaceholder)
                           : node->InitWithCacheFile(getContentSize(), source, cacheFileName);
    if (!ready)
        return nullptr;
    node->SetPictureOpacity(imageOpacity);
    // The handler is set before the node is handed back, and callers start the task only
    // afterwards, so no event of the download is missed.
    node->event.SetHandler(this, event_selector(CLCImage::OnImageNodeEvent), nullptr);
    downloading = true;
    return node;
}

void CLCImage::SetImageURL(const char* url) {
    BeginPicture(url, false);
    ShowDownloadNode(MakeDownloadNode(path, true));
}

bool CLCImage::SetImageURLWithSize(const char* url, int width, int height) {
    BeginPicture(url, false);
    return ShowDownloadNode(MakeDownloadNode(path, false, width, height));
}

bool CLCImage::ShowDownloadNode(vqDownloadImageNode* node) {
    if (!node)
        return false;
    imageNode = node;
    ApplyClip(node);
    PlacePicture(node);
    // Started last, so that imageNode, clip and frame are in place should the picture's event come
    // during this call.
    node->StartTask();
    return true;
}

void CLCImage::SetUserLogo(int id, bool isGroup) {
    ClearImage();
    isLocalFile = false;
    // One id is set and the other zeroed, because Reload, IsDefaultLogo and RestorePicture tell a
    // user's logo from a group's by which id is above 0.
    if (isGroup) {
        groupId = id;
        userId = 0;
    } else {
        userId = id;
        groupId = 0;
        // Empty strings select the built-in circle images. A stencil chosen earlier stays, and a
        // group logo gets no clip of its own accord.
        if (clipStencilPath.empty())
            SetClipImages("", "");
    }
    path = userId < 1 ? LogoText("grouplogo", groupId) : LogoText("userlogo", userId);
    // Has to come before the node is made, or the node could pick up the outdated file again.
    if (!isGroup)
        DropChangedUserLogo(path);
    vqDownloadImageNode* node = MakeDownloadNode(path, false);
    if (!node)
        return;
    imageNode = node;
    node->setTag(kPictureTag);
    ApplyClip(node);
    PlacePicture(node);
    // Added after the picture at the same z order, so the badges draw above it.
    if (!isGroup)
        AddVipBadges(node);
    // Only the logo of the session's own user is listened for. The flag lets ClearImage take the
    // control off the list again.
    if (!isGroup && id > 0 && id == GetSessionUserServices().GetUserId()) {
        GetUserLogoServices().AddLogoListener(this, userlogo_selector(CLCImage::ShowOwnLogo));
        listedAsOwnLogo = true;
    }
    node->StartTask();
}

void CLCImage::DropChangedUserLogo(const std::string& reference) {
    if (!GetNameServices().TakeUserUpdateMark(userId))
        return;
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(reference, "", 0, &place) || place.localPath.empty())
        return;
    // Both copies have to go. The texture cache is keyed by the file's path, so with only the file
    // removed, the next load of that path would still show the old picture.
    vq_remove(place.localPath.c_str());
    CCTextureCache::sharedTextureCache()->removeTextureForKey(place.localPath.c_str());
}

void CLCImage::AddVipBadges(CCNode* logo) {
    vipNode = CLCUserVipLogoNode::create();
    vipNode->setContentSize(CCSize(logo->getContentSize().width * logo->getScaleX(),
                                   logo->getContentSize().height * logo->getScaleY()));
    vipNode->setAnchorPoint(CCPointZero);
    vipNode->setPosition(CCPointZero);
    vipNode->SetUser(userId);
    addChild(vipNode, 0);
}

// For either argument null means none, an empty string means the built-in circle image, and other
// text is the image file. So "" with null clips to a circle without a frame. The paths are only
// stored here and take effect the next time ApplyClip runs.
bool CLCImage::SetClipImages(const char* stencil, const char* frame) {
    clipStencilPath.clear();
    clipFramePath.clear();
    if (stencil)
        clipStencilPath = *stencil ? stencil : kCircleStencil;
    if (frame)
        clipFramePath = *frame ? frame : kCircleFrame;
    return true;
}

// Makes the clip node and frame for a picture that already has its final size. When the stencil
// image cannot be loaded clipNode stays null and PlacePicture shows the picture unclipped.
void CLCImage::ApplyClip(CCNode* node) {
    if (clipNode) {
        clipNode->removeFromParent();
        clipNode = nullptr;
    }
    if (clipFrame) {
        clipFrame->removeFromParent();
        clipFrame = nullptr;
    }
    // The size as shown, not the node's own: a 200 by 200 sprite at scale 0.5 gives a box of 100
    // by 100.
    const CCSize box(node->getContentSize().width * node->getScaleX(),
                     node->getContentSize().height * node->getScaleY());
    auto fitted = [&box](CCSprite* sprite) {
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(CCPointZero);
        ScaleToBox(sprite, sprite->getContentSize(), box);
        return sprite;
    };
    if (!clipStencilPath.empty()) {
        if (CCSprite* stencil = CCSprite::create(clipStencilPath.c_str())) {
            clipNode = CCClippingNode::create(fitted(stencil));
            clipNode->setInverted(false);
            // The stencil's soft rim counts only where it is more than half there, as the ring over it is
            // drawn: a lower threshold lets the picture show past the ring.
            clipNode->setAlphaThreshold(0.5f);
            clipNode->setContentSize(box);
            clipNode->setAnchorPoint(CCPointZero);
            node->ignoreAnchorPointForPosition(false);
            node->setAnchorPoint(CCPointZero);
            node->setPosition(CCPointZero);
            clipNode->addChild(node);
        }
    }
    if (!clipFramePath.empty()) {
        if (CCSprite* frame = CCSprite::create(clipFramePath.c_str())) {
            // The frame has no parent yet and is autoreleased, as is the clip node, so
            // PlacePicture must follow straight away to keep them alive.
            clipFrame = fitted(frame);
            clipFrame->setTag(kClipFrameTag);
        }
    }
}

void CLCImage::PlacePicture(CCNode* picture) {
    // With a clip the picture is already a child of the clip node, so the clip node is what gets
    // added to the control.
    CCNode* shown = clipNode ? static_cast<CCNode*>(clipNode) : picture;
    shown->setPosition(CCPointZero);
    shown->setAnchorPoint(CCPointZero);
    addChild(shown, 0);
    if (clipFrame)
        addChild(clipFrame, 0);
}

// Takes away everything shown but keeps path, userId and groupId, from which RestorePicture can
// make the picture again.
void CLCImage::ClearImage() {
    // Raised even when nothing is shown, since a question may still be open for the earlier
    // picture and its answer must no longer match.
    ++pictureChanges;
    for (unsigned i = 0; i < mosaicNodes->count(); ++i)
        static_cast<CCNode*>(mosaicNodes->objectAtIndex(i))->removeFromParent();
    mosaicNodes->removeAllObjects();
    if (listedAsOwnLogo) {
        GetUserLogoServices().RemoveLogoListener(this);
        listedAsOwnLogo = false;
    }
    if (imageNode) {
        // The handler goes before the node is let go: a node still held elsewhere would otherwise
        // report to a control that has moved on or is gone.
        if (auto* node = dynamic_cast<vqDownloadImageNode*>(imageNode))
            node->event.ClearHandler();
        imageNode->removeFromParent();
        imageNode = nullptr;
    }
    if (clipNode) {
        clipNode->removeFromParent();
        clipNode = nullptr;
    }
    if (clipFrame) {
        clipFrame->removeFromParent();
        clipFrame = nullptr;
    }
    if (vipNode) {
        vipNode->removeFromParent();
        vipNode = nullptr;
    }
    downloading = false;
}

void CLCImage::Reset() {
    BeginPicture(nullptr, false);
}

// A new picture replaces the old one and whatever logo it showed.
void CLCImage::BeginPicture(const char* source, bool localFile) {
    ClearImage();
    userId = groupId = 0;
    isLocalFile = localFile;
    // RestorePicture passes in path's own text. That works because ClearImage leaves path alone
    // and the string copes with being assigned from itself.
    path = source ? source : "";
}

void CLCImage::Reload() {
    if (isLocalFile)
        return;
    if (!imageNode) {
        // The second argument says whether the id is a group's: with userId 0 and groupId 7 the
        // call is SetUserLogo(7, true).
        if (userId > 0 || groupId > 0)
            SetUserLogo(userId > 0 ? userId : groupId, userId <= 0);
        return;
    }
    // A picture still on its way is left alone, as it will show by itself when it arrives.
    if (auto* node = dynamic_cast<vqDownloadImageNode*>(imageNode); node && node->HasArrived())
        node->ShowPictureAgain();
}

// Gives the picture's natural size where it is known. With no picture, or a download whose size is
// not known yet, the answer is the control's own size.
CCSize CLCImage::GetImageSize() {
    if (auto* node = dynamic_cast<vqDownloadImageNode*>(imageNode)) {
        const CCSize picture = node->GetPictureSize();
        if (picture.width > 0 && picture.height > 0)
            return picture;
    } else if (auto* sprite = dynamic_cast<CCSprite*>(imageNode); sprite && sprite->getTexture()) {
        return sprite->getTexture()->getContentSize();
    }
    return getContentSize();
}

void CLCImage::SetMemberIds(int count, const int* ids) {
    memberIds.clear();
    // Null or a count of 0 leaves the list empty, and OnImageNodeEvent then asks for the group's
    // members itself.
    if (ids && count > 0)
        memberIds.assign(ids, ids + count);
}

// Compares the downloaded logo with the standard one by the SHA-1 of their files. With no id set,
// or no local place for the logo, the answer is true; a downloaded file that cannot be hashed
// counts as not the default.
bool CLCImage::IsDefaultLogo() {
    const char* kind = groupId > 0 ? "grouplogo" : userId > 0 ? "userlogo" : nullptr;
    if (!kind)
        return true;
    vqDownloadPlace place;
    const std::string reference = LogoText(kind, groupId > 0 ? groupId : userId);
    if (!GetResourcePlaceServices().LocateDownload(reference, "", 0, &place) || place.localPath.empty())
        return true;
    // Room for the 40 hex digits of a SHA-1 and the closing zero.
    char cached[41] = {0};
    char standard[41] = {0};
    const std::string defaultFile = GetUserLogoServices().GetDefaultLogo(kind);
    if (!vq_sha1_file_hex(place.localPath.c_str(), cached))
        return false;
    return !defaultFile.empty() && vq_sha1_file_hex(defaultFile.c_str(), standard) &&
           strcasecmp(cached, standard) == 0;
}

void CLCImage::ShowMemberMosaic(const std::vector<int>& ids) {
    ClearImage();
    layerColor = kMosaicBack;
    setColor(kMosaicBack);
    // The base version is called on purpose: this class's own setOpacity would change the
    // pictures' opacity and leave the grey ground clear.
    CLCBase::setOpacity(255);
    const CCSize box = getContentSize();
    imageWidth = static_cast<int>(box.width);
    imageHeight = static_cast<int>(box.height);
    // The gap follows the design scale: at a scale of 0.5 it is 3.
    const float gapSize = 6 * GetScreenStateServices().GetDesignScale();
    const std::vector<CCRect> cells =
        LogoMosaicCells(static_cast<int>(ids.size()), box.width, box.height, gapSize);
    for (size_t i = 0; i < cells.size(); ++i) {
        vqDownloadImageNode* cell = GetDownloadImageNodeServices().CreateDownloadImageNode();
        // Cell i shows member i, so there must be no more cells than ids. A cell that cannot be
        // made leaves its place empty and the others still show.
        if (!cell || !cell->InitImage(cells[i].size, LogoText("userlogo", ids[i]), 0, 0, kPlaceholder))
            continue;
        cell->SetPictureOpacity(imageOpacity);
        cell->setAnchorPoint(CCPointZero);
        cell->setPosition(cells[i].origin);
        cell->StartTask();
        addChild(cell);
        // Listed so that setOpacity reaches the cell and ClearImage can remove it.
        mosaicNodes->addObject(cell);
    }
}

bool CLCImage::LoadKeyValueImage(int n) {
    char key[40];
    // For n = 3 the key is "vqimage0-3".
    std::snprintf(key, sizeof key, "vqimage%d-%d", 0, n);
    GetApiServerServices().GetServerValue(
        key, this, static_cast<vqApiServerServices::SEL_ServerValue>(&CLCImage::OnKeyValueImage),
        reinterpret_cast<void*>(pictureChanges));
    return true;
}

void CLCImage::OnKeyValueImage(int result, void* userData, const char* text) {
    // The number sent with the question must still be current: asked at 4, an answer is dropped
    // once another picture has raised the count to 5.
    if (result != 0 || !text || reinterpret_cast<intptr_t>(userData) != pictureChanges)
        return;
    vqJson value;
    if (!value.parse(text))
        return;
    const char* picture = value.getString("resname", nullptr);
    // A server's answer names a picture on a server, never a file of this computer.
    if (!picture || !*picture || vqNamesLocalFile(picture))
        return;
    SetImageURL(picture);
}

bool CLCImage::OnImageNodeEvent(int id, void* /*p1*/, void* /*p2*/, void* /*userData*/) {
    // The mosaic replaces the node, so everything about the node is read first.
    const bool defaultGroupLogo = id == vqDownloadImageNode::kEventArrived && groupId > 0 && IsDefaultLogo();
    downloading = false;
    // Members given through SetMemberIds are used at once; without them the group's members are
    // asked for and the mosaic waits for OnZoneMembers.
    if (defaultGroupLogo && !memberIds.empty()) {
        ShowFirstMembers(memberIds);
    } else if (defaultGroupLogo) {
        GetSessionUserServices().ReadZoneMemberIds(
            groupId, this, static_cast<SEL_vqZoneMembers>(&CLCImage::OnZoneMembers),
            reinterpret_cast<void*>(pictureChanges));
    }
    // The parent program's listeners hear only that the picture shows.
    if (!vqEdition::IsParent() || id == vqDownloadImageNode::kEventProgress)
        event.Fire(kNodeEventBase + id, this, nullptr);
    // ReleaseContent leaves a running download in place, so the picture is dropped here when its
    // event comes in after the release.
    if (IsContentReleased())
        ClearImage();
    return true;
}

void CLCImage::ShowFirstMembers(const std::vector<int>& ids) {
    // At most nine members show: of 12 ids the first 9 are taken, of 4 all 4.
    ShowMemberMosaic(std::vector<int>(ids.begin(), ids.begin() + std::min<size_t>(9, ids.size())));
}

void CLCImage::OnZoneMembers(bool ok, const std::vector<int>& ids, void* userData) {
    // Another picture set since the question makes the answer stale.
    if (ok && !ids.empty() && reinterpret_cast<intptr_t>(userData) == pictureChanges)
        ShowFirstMembers(ids);
}

// Serves the node made by BuildContent. Listeners get its arrived and progress events under the
// node's own ids, without the kNodeEventBase that OnImageNodeEvent adds.
bool CLCImage::OnBuiltImageEvent(int id, void* p1, void* p2, void* /*userData*/) {
    if (id == vqDownloadImageNode::kEventArrived || id == vqDownloadImageNode::kEventProgress)
        event.Fire(id, p1, p2);
    return true;
}

void CLCImage::setContentSize(const CCSize& newSize) {
    CLCBase::setContentSize(newSize);
    if (clipNode) {
        // Scaling the clip node scales the picture inside it. The scale is worked out from the
        // unscaled size each time, so calls do not add up: a clip 100 wide gets 1.5 for a width of
        // 150, then 0.5 for 50.
        ScaleToBox(clipNode, clipNode->getContentSize(), newSize);
        if (clipFrame)
            ScaleToBox(clipFrame, clipFrame->getContentSize(), newSize);
    } else if (imageNode) {
        // A sprite is stretched by its scale, measured from its texture; another kind of node is
        // given the new size directly.
        if (auto* sprite = dynamic_cast<CCSprite*>(imageNode); sprite && sprite->getTexture()) {
            ScaleToBox(sprite, sprite->getTexture()->getContentSize(), newSize);
        } else {
            imageNode->setContentSize(newSize);
        }
    }
}

void CLCImage::setOpacity(GLubyte opacity) {
    imageOpacity = opacity;
    for (unsigned i = 0; i < mosaicNodes->count(); ++i)
        static_cast<vqDownloadImageNode*>(mosaicNodes->objectAtIndex(i))->SetPictureOpacity(opacity);
    if (auto* node = dynamic_cast<vqDownloadImageNode*>(imageNode))
        node->SetPictureOpacity(opacity);
    else if (auto* sprite = dynamic_cast<CCSprite*>(imageNode))
        sprite->setOpacity(opacity);
    // The base opacity belongs to the ground behind the picture, which stays clear whatever the
    // picture's opacity; that one lives in imageOpacity.
    CLCBase::setOpacity(0);
}

bool CLCImage::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    typeCode = kTypeCode;
    path = item->getString("rsc", "");
    // A path naming a local file is kept only in the user's own content. Elsewhere it is cleared,
    // and the width and height are then not read either.
    if (!path.empty() && !IsOwnContent() && vqNamesLocalFile(path))
        path.clear();
    if (!path.empty()) {
        imageWidth = ReadPictureSide(item, "w");
        imageHeight = ReadPictureSide(item, "h");
    }
    return true;
}

bool CLCImage::SaveToJson(vqJson* json, const char* key) {
    // An empty control writes nothing and still reports success, so it does not make the caller's
    // save fail.
    if (path.empty())
        return true;
    if (!CLCBase::SaveToJson(json, key))
        return false;
    vqJson* target = key ? json->getObject(key, true) : json;
    target->setString("rsc", path.c_str());
    target->setInt("w", imageWidth);
    target->setInt("h", imageHeight);
    return true;
}

bool CLCImage::BuildContent() {
    const float cw = contentWidth;
    CCNode* picture = nullptr;
    // Without a path there is content only while editing: the add picture, whose tap goes to
    // OnClick.
    if (path.empty()) {
        if (!editable)
            return false;
        CCSprite* add = CCSprite::create(kAddPicture);
        if (!add)
            return false;
        add->setScale(designScale);
        picture = add;
        AddTouchNode(add, this, touchnode_selector(CLCBase::OnClick), false);
    } else if (isLocalFile) {
        CCSprite* sprite = CCSprite::create(path.c_str());
        if (!sprite)
            return false;
        const CCSize own = sprite->getContentSize();
        imageWidth = static_cast<int>(own.width);
        imageHeight = static_cast<int>(own.height);
        // One scale for both directions, so the picture fills the content width and keeps its
        // shape: 400 by 300 in a width of 200 is shown at 0.5, 150 high.
        sprite->setScale(own.width > 0 ? cw / own.width : 1);
        picture = sprite;
    } else {
        // An unknown natural size shows as a square until the picture tells its own.
        CCSize shown = displaySize.width > 0.1f ? displaySize
                       : imageWidth > 0 && imageHeight > 0
                           ? CCSize(cw, imageHeight * cw / imageWidth)
                           : CCSize(cw, cw);
        // A set displaySize wins over the natural size. Without it, an 800 by 600 picture in a
        // content width of 400 is shown as 400 by 300.
        vqDownloadImageNode* node = CreateContentPictureNode();
        if (!node || !node->InitImage(shown, path, imageWidth, imageHeight, kPlaceholder))
            return false;
        node->event.SetHandler(this, event_selector(CLCImage::OnBuiltImageEvent), nullptr);
        node->SetDeferredStart(deferDownload);
        node->StartTask();
        // While editing a tap goes to the control's click; otherwise the picture is handed to the
        // viewer.
        if (editable)
            AddTouchNode(node, this, touchnode_selector(CLCBase::OnClick), false);
        else
            AddViewableImage(node, nullptr, nullptr);
        picture = node;
    }
    picture->setAnchorPoint(CCPointZero);
    const CCSize pictureSize(picture->getContentSize().width * picture->getScaleX(),
                             picture->getContentSize().height * picture->getScaleY());
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(cw, pictureSize.height));
    // The layer spans the full content width and the picture is centred in it: one 300 wide in a
    // width of 400 stands at x = 50.
    picture->setPosition(ccp((cw - pictureSize.width) / 2, 0));
    layer->addChild(picture);
    addChild(layer);
    contentNode = layer;
    return true;
}

void CLCImage::Clear() {
    ClearImage();
    CLCBase::Clear();
}

bool CLCImage::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    imageColor = widget->getColor();
    setOpacity(255);
    imageWidth = static_cast<int>(getContentSize().width);
    imageHeight = static_cast<int>(getContentSize().height);
    const std::string widgetName = GetWidgetBaseName(widget);
    if (!CLCBase::InitFromWidget(widget, anchorOffset))
        return false;
    // Widget children stay above the picture.
    if (CCArray* children = getChildren()) {
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            // PlacePicture adds the picture at z order 0, so a child that was at 0 has to move to
            // 1.
            child->setZOrder(child->getZOrder() + 1);
        }
    }
    auto* image = dynamic_cast<ui::ImageView*>(widget);
    ShowFromName(widgetName, image ? image->getTextureFileName() : "");
    return true;
}

// The names "_userImage" and "_groupImage", in any case, show the logo whose id is in the global
// parameters. Any other name, or an id not above 0, shows a file: the one named by the
// "_Widget_ImageName" parameter if set, else the fallback.
void CLCImage::ShowFromName(const std::string& widgetName, const std::string& fallbackFile) {
    const int user = strcasecmp(widgetName.c_str(), "_userImage") == 0 ? WidgetId(widgetName, "UserID") : 0;
    const int group = strcasecmp(widgetName.c_str(), "_groupImage") == 0 ? WidgetId(widgetName, "GroupID") : 0;
    if (user > 0) {
        SetUserLogo(user, false);
    } else if (group > 0) {
        SetUserLogo(group, true);
    } else {
        const auto* named = static_cast<const char*>(GetGlobalParam((widgetName + "_Widget_ImageName").c_str()));
        SetImageFile(named ? named : fallbackFile.c_str());
    }
}

bool CLCImage::CopyFrom(const CLCBase* src) {
    if (auto* source = dynamic_cast<const CLCImage*>(src)) {
        auto* from = const_cast<CLCImage*>(source);
        imageWidth = source->imageWidth;
        imageHeight = source->imageHeight;
        imageColor = source->imageColor;
        setOpacity(source->imageOpacity);
        // Size and opacity are copied before the picture is set, because the setters below fit the
        // new node to the control's present size.
        setContentSize(from->getContentSize());
        setPosition(from->getPosition());
        setAnchorPoint(from->getAnchorPoint());
        // A logo's path names the logo's resource, not a file: the copy shows the same logo.
        if (source->userId > 0 || source->groupId > 0)
            SetUserLogo(source->userId > 0 ? source->userId : source->groupId, source->userId <= 0);
        else
            ShowFromName(source->name, source->path);
    }
    return CLCBase::CopyFrom(src);
}

// A lazily built control clears its whole content and notes that for RestoreContent. Any other
// keeps a picture that is still downloading; OnImageNodeEvent drops that one later.
bool CLCImage::ReleaseContent(bool fromParent) {
    if (lazyBuild && !fromParent) {
        contentReleased = true;
        Clear();
        return false;
    }
    CLCBase::ReleaseContent(true);
    if (!downloading)
        ClearImage();
    return true;
}

bool CLCImage::RestoreContent(bool fromParent) {
    if (lazyBuild && !fromParent) {
        // Content that is built and was not released is left as it is, so repeated restores do not
        // build it again.
        if (contentReleased || !built)
            Build();
        contentReleased = false;
        return false;
    }
    CLCBase::RestoreContent(true);
    // A picture that was still downloading at the release may have kept its node and then needs no
    // second download.
    if (!imageNode)
        RestorePicture();
    return true;
}

void CLCImage::RestorePicture() {
    // The ids are tested before the path, because a logo also has a path such as "userlogo:42".
    // Loading that as a plain picture would zero the ids and lose the badges.
    if (userId > 0)
        SetUserLogo(userId, false);
    else if (groupId > 0)
        SetUserLogo(groupId, true);
    else if (path.empty())
        return;
    else if (isLocalFile)
        SetImageFile(path.c_str());
    else
        SetImageURL(path.c_str());
    setOpacity(imageOpacity);
}

void CLCImage::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    // The children were removed all at once above and may be destroyed by now, so the pointers are
    // cleared before ClearImage could use them.
    imageNode = nullptr;
    clipNode = nullptr;
    clipFrame = nullptr;
    vipNode = nullptr;
    mosaicNodes->removeAllObjects();
    path.clear();
    imageWidth = imageHeight = 0;
}

void CLCImage::InsertImage(const char* newPath, int width, int height) {
    path = newPath ? newPath : "";
    imageWidth = width;
    imageHeight = height;
    if (tagText.empty())
        SetTagText("@lc_topbutton_reselect");
    // The build comes first, so that the owning list lays out with the new picture's height.
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}

bool CLCImage::AddUploadFiles(CCObject* batch) {
    if (!path.empty())
        GetUploadBatchServices().AddFile(batch, path, GetSceneUploadValueA(), GetSceneUploadValueB(), imageWidth,
                                         imageHeight);
    return true;
}

void CLCImage::OnDefaultClick() {
    std::vector<vqEditMenuEntry> entries;
    AppendPictureMenuEntries("@takephoto", "@pickphoto", "@copyfromscreen", altPickers, &entries);
    if (vqInsertTargetScene* screen =
            ShowControlMenu(this, std::move(entries), toucheventselector(CLCImage::OnPictureMenu)))
        screen->SetPickMode(kPicturePickMode);
}

void CLCImage::OnPictureMenu(CCObject* sender, int type) {
    int id = 0;
    if (!GetTappedMenuEntry(sender, type, &id) || RunControlMenuEntry(this, id))
        return;
    vqInsertTargetScene::Action action;
    vqInsertTargetScene* screen = GetScreenMenuAction(this, id, &action);
    if (!screen)
        return;
    // The control goes along with the two picture picking actions; for the others the screen gets
    // null.
    const bool needsOwner = action == vqInsertTargetScene::Action::PickImage ||
                            action == vqInsertTargetScene::Action::PickImageForwarder;
    screen->OnInsertAction(action, sender, needsOwner ? this : nullptr);
}
