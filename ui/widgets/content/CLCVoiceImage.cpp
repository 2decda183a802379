/*
 * Loads, saves, builds and edits a picture with an attached voice clip, while playback and picture
 * layout stay with the inherited CLCVoice code. The picture decides whether the item counts:
 * without one nothing is saved, and only an editable control still loads and builds. The clip is
 * held as voicePath plus duration, which loading and Setup clear together when the duration is
 * zero. Deleting the clip from the edit menu runs through RunOwnMenuEntry and ends in a rebuild.
 */
#include "ui/widgets/content/CLCVoiceImage.h"

#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqUrlKinds.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/vqEditMenu.h"

#include <algorithm>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kAddPicture = "images/addshare.png";
// Shares one id space with the Action values in the same menu, so it must differ from the ids
// listed there.
constexpr int kDeleteVoiceEntry = 101;

}  // namespace

CLCVoiceImage::CLCVoiceImage() {
    // The CLCVoice constructor has already run here, so these assignments replace the voice
    // control's defaults.
    typeCode = kTypeCode;
    tracksPause = false;
    silentAccompanimentVolume = -1;
}

bool CLCVoiceImage::InitFromJson(vqJson* item, float width) {
    // Goes straight to CLCBase and bypasses CLCVoice::InitFromJson, so the clip and the picture
    // have to be read here.
    if (!CLCBase::InitFromJson(item, width))
        return false;
    typeCode = kTypeCode;
    voicePath = ReadContentReference(item, "rsc");
    if (voicePath.empty() || duration == 0)
        DropVoice();
    if (!ReadPicture(item))
        return false;
    linkUrl = item->getString("url", "");
    if (editable && tagText.empty())
        SetTagText("@lc_topbutton_setup");
    return editable || !imagePath.empty();
}

bool CLCVoiceImage::SaveToJson(vqJson* json, const char* key) {
    // A clip alone is not written: without a sized picture the call reports success and leaves the
    // JSON untouched.
    if (imagePath.empty() || imageWidth <= 0 || imageHeight <= 0)
        return true;
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target)
        return false;
    if (!CLCBase::SaveToJson(json, key))
        return true;
    target->setString("image", imagePath.c_str());
    if (!linkUrl.empty())
        target->setString("url", linkUrl.c_str());
    target->setInt("w", imageWidth);
    target->setInt("h", imageHeight);
    if (!voicePath.empty()) {
        target->setString("rsc", voicePath.c_str());
        // Seconds become whole milliseconds, with any rest cut off: 2.5 is stored as 2500.
        target->setInt("d", static_cast<int>(duration * 1000));
    }
    return true;
}

vqJson* CLCVoiceImage::MakeJson(const char* picture, int width, int height) {
    if (!picture || !*picture || width <= 0 || height <= 0)
        return nullptr;
    auto* json = new vqJson();
    json->setInt("type", kTypeCode);
    json->setString("image", picture);
    json->setInt("w", width);
    json->setInt("h", height);
    return json;
}

bool CLCVoiceImage::Setup(const char* newVoice, float seconds, const char* newImage, const char* newLink,
                          int width, int height, float newLayoutWidth) {
    // A null path keeps the current clip, but seconds replaces its duration either way. Null with
    // 0 seconds therefore removes an existing clip, and a negative length is raised to 0 and does
    // the same.
    if (newVoice)
        voicePath = newVoice;
    duration = voicePath.empty() ? 0 : std::max(0.0f, seconds);
    if (duration == 0)
        voicePath.clear();
    if (newLink)
        linkUrl = newLink;
    if (newImage)
        imagePath = newImage;
    if (!imagePath.empty()) {
        if (width <= 0 || height <= 0)
            return false;
        imageWidth = width;
        imageHeight = height;
    } else if (!editable) {
        return false;
    }
    if (editable && tagText.empty())
        SetTagText("@lc_topbutton_setup");
    setOpacity(255);
    if (newLayoutWidth != 0)
        layoutWidth = newLayoutWidth;
    return true;
}

void CLCVoiceImage::DropVoice() {
    voicePath.clear();
    duration = 0;
}

bool CLCVoiceImage::ReleaseContent(bool) {
    // The caller's flag is ignored here and in RestoreContent; both pass lazyBuild on instead, so
    // releasing and restoring follow the same setting.
    return CLCBase::ReleaseContent(lazyBuild);
}

bool CLCVoiceImage::RestoreContent(bool) {
    return CLCBase::RestoreContent(lazyBuild);
}

void CLCVoiceImage::ResetBeforeInit() {
    CLCVoice::ResetBeforeInit();
    linkUrl.clear();
}

bool CLCVoiceImage::BuildContent() {
    const CCSize box = PictureBox(false);
    if (box.width > 0) {
        // A link from content runs only when it is one the client may open.
        const bool linkUsable = !linkUrl.empty() && IsOpenableUrl(linkUrl.c_str());
        // A link that may not be opened is passed as null, so the picture still appears, just
        // without it.
        return PlacePicture(box, linkUsable ? linkUrl.c_str() : nullptr) != nullptr;
    }
    if (!editable)
        return false;
    CCSprite* add = CCSprite::create(kAddPicture);
    if (add) {
        add->setScale(designScale);
        AddTouchNode(add, this, touchnode_selector(CLCBase::OnClick), false);
    }
    PlaceInHolder(add);
    return true;
}

bool CLCVoiceImage::AddUploadFiles(CCObject* batch) {
    vqUploadBatchServices& uploads = GetUploadBatchServices();
    if (!imagePath.empty())
        uploads.AddFile(batch, imagePath, GetSceneUploadValueA(), GetSceneUploadValueB(), 0, 0);
    if (!voicePath.empty())
        uploads.AddFile(batch, voicePath, GetSceneUploadValueA(), GetSceneUploadValueB(), 0, 0);
    return true;
}

void CLCVoiceImage::OnDefaultClick() {
    using Action = vqInsertTargetScene::Action;
    std::vector<vqEditMenuEntry> entries;
    AppendPictureMenuEntries("@takephoto", "@pickphoto", "@copyfromscreen", altPickers, &entries);
    entries.push_back({"@lc_voiceimage_record", static_cast<int>(Action::RecordVoice)});
    entries.push_back({"@lc_voiceimage_mp3", static_cast<int>(Action::PickMp3)});
    if (!voicePath.empty())
        entries.push_back({"@lc_voiceimage_delvoice", kDeleteVoiceEntry});
    ShowControlMenu(this, std::move(entries), toucheventselector(CLCVoiceImage::OnMenu));
}

bool CLCVoiceImage::RunOwnMenuEntry(int id) {
    if (id != kDeleteVoiceEntry)
        return false;
    // The player is stopped only if this control owns it, so deleting a clip does not silence
    // another control's playback.
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    DropVoice();
    RebuildInList();
    return true;
}
