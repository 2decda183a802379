#include "ui/widgets/content/CLCBGMusic.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqSceneServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CAdjustVolumeRate.h"
#include "ui/widgets/popups/CLabelTextList.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kMusicIcon = "images/multicontent/bgmicon.png";
constexpr const char* kGoPicture = "images/ico/go.png";
constexpr const char* kDeletePicture = "images/ico/delete.png";
constexpr const char* kArrowPicture = "images/ico/arrow.png";
constexpr const char* kCheckedPicture = "images/checkbox/press4.png";
constexpr const char* kUncheckedPicture = "images/checkbox/empty.png";
constexpr float kIconSide = 96;
constexpr float kFontSize = 35;
constexpr int kTurnTag = 31;
const ccColor3B kHintColor{120, 120, 120};
const ccColor3B kIconPlaceholder{236, 236, 236};
const ccColor3B kArrowTint{211, 211, 211};
const ccColor3B kTrackColor{220, 220, 220};
const ccColor3B kFillColor{182, 54, 53};
const ccColor3B kMenuHighlight{3, 157, 149};
const ccColor3B kMenuFrame{166, 166, 166};

int ReadRate(vqJson* item, const char* key, int current) {
    return std::clamp(item->getInt(key, current), 0, 100);
}

bool IsNoAutoPlaySet() {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    return settings && settings->getChildInt("setting", "noautoplay", 0) != 0;
}

// A sprite of the file at that width, or null when the file gives none.
CCSprite* PictureOfWidth(const char* file, float width) {
    CCSprite* sprite = CCSprite::create(file);
    if (sprite && sprite->getContentSize().width > 0)
        sprite->setScale(width / sprite->getContentSize().width);
    return sprite;
}

CCLabelTTF* MakeLabel(const std::string& text, float width, const ccColor3B& color) {
    const float fontSize = kFontSize * GetScreenStateServices().GetFontScale();
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CLCBase::kControlFont, fontSize, CCSize(width, 0),
                                           kCCTextAlignmentLeft, false, false, CLCBase::kControlFontWeight);
    label->setColor(color);
    label->setAnchorPoint(CCPointZero);
    return label;
}

CCLayerColor* MakeBar(const ccColor3B& color, float width, float height) {
    CCLayerColor* bar = CCLayerColor::create(ccc4(color.r, color.g, color.b, 255), width, height);
    bar->setAnchorPoint(CCPointZero);
    return bar;
}

float ScaledHeight(CCNode* node) {
    return node->getContentSize().height * node->getScaleY();
}

float ScaledWidth(CCNode* node) {
    return node->getContentSize().width * node->getScaleX();
}

}  // namespace

CLCBGMusic::CLCBGMusic() {
    typeCode = kTypeCode;
    contentTouchable = true;
    autoPlay = !IsNoAutoPlaySet();
}

CLCBGMusic::~CLCBGMusic() {
    // The player knows its owner by address: a later object at this one's must not inherit it.
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    CC_SAFE_RELEASE(icon);
}

bool CLCBGMusic::InitFromJson(vqJson* item, float width) {
    Stop();
    if (!CLCBase::InitFromJson(item, width))
        return false;
    typeCode = kTypeCode;
    isLocal = IsOwnContent() && item->getInt("local", 0) != 0;
    note = item->getString("note", "");
    // Another user's content never makes this computer play one of its files.
    rsc = ReadContentReference(item, "rsc");
    volumeRate = ReadRate(item, "vr", volumeRate);
    secondRate = ReadRate(item, "svr", secondRate);
    image = ReadContentReference(item, "image");
    if (!image.empty()) {
        imageWidth = ReadPictureSide(item, "w");
        imageHeight = ReadPictureSide(item, "h");
    }
    needsRefresh = true;
    return !rsc.empty() && (image.empty() || (imageWidth != 0 && imageHeight != 0));
}

bool CLCBGMusic::SaveToJson(vqJson* json, const char* key) {
    if (rsc.empty()) {
        if (json && key)
            json->getObject(key, true);
        return true;
    }
    if (!CLCBase::SaveToJson(json, key))
        return false;
    vqJson* target = key ? json->getObject(key, true) : json;
    target->setString("note", note.c_str());
    target->setString("rsc", rsc.c_str());
    target->setInt("d", static_cast<int>(duration * 1000));
    target->setInt("vr", volumeRate);
    if (secondRate != 100)
        target->setInt("svr", secondRate);
    if (!image.empty()) {
        target->setString("image", image.c_str());
        target->setInt("w", imageWidth);
        target->setInt("h", imageHeight);
    }
    return true;
}

bool CLCBGMusic::SaveToJsonForUpload(vqJson* json, const char* key) {
    if (!SaveToJson(json, key))
        return false;
    if (isLocal && json)
        (key ? json->getObject(key, true) : json)->setInt("local", 1);
    return true;
}

bool CLCBGMusic::SetMusic(const char* newNote, const char* newRsc, float newDuration, int newVolumeRate,
                          const char* newImage, int newImageWidth, int newImageHeight) {
    needsRefresh = true;
    ResetBeforeInit();
    if (newNote)
        note = newNote;
    if (newRsc)
        rsc = newRsc;
    duration = std::max(0.0f, newDuration);
    if (newVolumeRate >= 0)
        volumeRate = std::min(newVolumeRate, 100);
    if (newImage && *newImage) {
        image = newImage;
        imageWidth = newImageWidth;
        imageHeight = newImageHeight;
    }
    return true;
}

CLCBGMusic* CLCBGMusic::CopyAsAccompaniment() {
    if (IsEmpty())
        return nullptr;
    vqJson saved;
    SaveToJsonForUpload(&saved, nullptr);
    CLCContentOriginScope origin(contentOrigin);
    CLCBGMusic* copy = create();
    copy->InitFromJson(&saved, 0);
    return copy;
}

void CLCBGMusic::ResetBeforeInit() {
    note.clear();
    rsc.clear();
    image.clear();
    imageWidth = imageHeight = 0;
}

bool CLCBGMusic::CanBuild() {
    hasProgressBar = false;
    return true;
}

void CLCBGMusic::Clear() {
    rateSlider = secondSlider = nullptr;
    progressTrack = progressFill = nullptr;
    CLCBase::Clear();
}

bool CLCBGMusic::AddUploadFiles(CCObject* batch) {
    if (isLocal && !rsc.empty())
        GetUploadBatchServices().AddFile(batch, rsc, GetSceneUploadValueA(), GetSceneUploadValueB(), 0, 0);
    return true;
}

std::string CLCBGMusic::GetPlayUrl() {
    if (rsc.empty())
        return std::string();
    if (isLocal || (IsOwnContent() && vq_file_exists(rsc.c_str())))
        return rsc;
    vqDownloadPlace place;
    if (!GetResourcePlaceServices().LocateDownload(rsc, std::string(), 0, &place))
        return std::string();
    return !place.localPath.empty() && vq_file_exists(place.localPath.c_str()) ? place.localPath : place.url;
}

void CLCBGMusic::Play() {
    CPlatformInterface& player = GetPlatformInterface();
    const std::string url = GetPlayUrl();
    playedSinceStart = false;
    if (url.empty() || !player.PlayMedia(this, url, 0, 0, std::string(), -1)) {
        Stop();
        return;
    }
    playingUrl = url;
    player.SetMediaVolume(volumeRate / 100.0f);
    schedule(schedule_selector(CLCBGMusic::OnPlayTimer));
}

void CLCBGMusic::Stop() {
    unschedule(schedule_selector(CLCBGMusic::OnPlayTimer));
    if (icon) {
        icon->stopAllActions();
        if (!playing)
            icon->setRotation(0);
    }
    if (GetPlatformInterface().IsMediaOwner(this))
        GetPlatformInterface().StopMedia();
    playing = false;
}

void CLCBGMusic::TogglePlay() {
    CPlatformInterface& player = GetPlatformInterface();
    if (player.IsMediaOwner(this)) {
        player.ToggleMediaPause();
        TurnIcon(player.IsMediaPlaying(playingUrl.c_str()));
    } else {
        playing = true;
        TurnIcon(true);
        Play();
    }
    if (editable)
        return;
    if (CCSprite* arrow = CCSprite::create(kArrowPicture)) {
        arrow->setScale(GetScreenStateServices().GetDesignScale());
        arrow->setColor(kArrowTint);
        SetBackgroundSprite(arrow, false, false);
    }
    Build();
}

void CLCBGMusic::TurnIcon(bool on) {
    if (!icon)
        return;
    if (on) {
        if (!icon->getActionByTag(kTurnTag)) {
            CCAction* turn = CCRepeatForever::create(CCRotateBy::create(kTurnSeconds, 360));
            turn->setTag(kTurnTag);
            icon->runAction(turn);
        }
        return;
    }
    icon->stopAllActions();
    if (!playing)
        icon->setRotation(0);
}

bool CLCBGMusic::OwnsUnpausedPlayer() {
    CPlatformInterface& player = GetPlatformInterface();
    return playing && player.IsMediaOwner(this) && !player.IsMediaPaused();
}

void CLCBGMusic::OnPlayTimer(float) {
    CPlatformInterface& player = GetPlatformInterface();
    if (!player.IsMediaOwner(this) || player.HasMediaError()) {
        Stop();
        return;
    }
    if (player.IsMediaAtEnd()) {
        if (loop && playedSinceStart)
            Play();
        else
            Stop();
        return;
    }
    const int position = player.GetMediaPosition(nullptr);
    if (position > 0)
        playedSinceStart = true;
    if (resumePosition > 0 && player.IsMediaPlaying(playingUrl.c_str())) {
        player.SeekMedia(resumePosition);
        resumePosition = 0;
    }
    if (!editable && progressFill && duration > 0) {
        const float width = progressTrack->getContentSize().width;
        const float done = std::clamp(position / (duration * 1000), 0.0f, 1.0f);
        progressFill->setContentSize(CCSize(width * done, progressFill->getContentSize().height));
    }
}

bool CLCBGMusic::MakeIcon() {
    const float side = kIconSide * designScale;
    CCNode* made = nullptr;
    if (!image.empty()) {
        vqDownloadImageNode* node = CreateContentPictureNode();
        if (!node || !node->InitImage(CCSize(side, side), image, imageWidth, imageHeight, kIconPlaceholder))
            return false;
        node->StartTask();
        made = node;
    } else {
        CCSprite* sprite = CCSprite::create(kMusicIcon);
        if (!sprite || sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0)
            return false;
        sprite->setScaleX(side / sprite->getContentSize().width);
        sprite->setScaleY(side / sprite->getContentSize().height);
        made = sprite;
    }
    made->ignoreAnchorPointForPosition(false);
    made->setAnchorPoint(ccp(0.5f, 0.5f));
    made->retain();
    CC_SAFE_RELEASE(icon);
    icon = made;
    TurnIcon(OwnsUnpausedPlayer());
    return true;
}

bool CLCBGMusic::BuildContent() {
    const bool done = editable ? BuildEditBody() : BuildViewBody();
    needsRefresh = false;
    return done;
}

bool CLCBGMusic::BuildEditBody() {
    if (!MakeIcon())
        return false;
    const float width = contentWidth;
    const float iconSide = kIconSide * designScale;
    const float m = lrBorderGap;
    CCSprite* right = IsEmpty() ? PictureOfWidth(kGoPicture, 0.7f * iconSide)
                                : PictureOfWidth(kDeletePicture, 0.6f * iconSide);
    const float rightWidth = right ? ScaledWidth(right) : 0;
    const float textWidth = std::max(0.0f, width - (m + iconSide + m + rightWidth));
    CCLabelTTF* text = IsEmpty() ? MakeLabel(GetRscString(hintText.c_str()), textWidth, kHintColor)
                                 : MakeLabel(note, textWidth, playing ? playingColor : noteColor);
    float slidersHeight = 0;
    if (!IsEmpty()) {
        rateSlider = CAdjustVolumeRate::create();
        rateSlider->Init(textWidth + 2 * gap, gap, static_cast<float>(volumeRate), "@common_bgm_hints_vr");
        rateSlider->event.SetHandler(this, event_selector(CLCBGMusic::OnRateChanged), nullptr);
        slidersHeight += rateSlider->getContentSize().height;
        if (showSecondRate) {
            secondSlider = CAdjustVolumeRate::create();
            secondSlider->Init(textWidth + 2 * gap, gap, static_cast<float>(secondRate), "@common_bgm_hints_svr");
            secondSlider->event.SetHandler(this, event_selector(CLCBGMusic::OnRateChanged), nullptr);
            slidersHeight += secondSlider->getContentSize().height;
        }
    }
    const float textHeight = text->getContentSize().height;
    const float height = std::max({iconSide, textHeight + slidersHeight, right ? ScaledHeight(right) : 0});
    CCLayer* body = CCLayer::create();
    body->setContentSize(CCSize(width, height));
    icon->setPosition(ccp(iconSide / 2, height - iconSide / 2));
    body->addChild(icon);
    text->setPosition(ccp(m + iconSide, height - textHeight));
    body->addChild(text);
    float y = height - textHeight;
    for (CAdjustVolumeRate* slider : {rateSlider, secondSlider}) {
        if (!slider)
            continue;
        y -= slider->getContentSize().height;
        slider->setPosition(ccp(m + iconSide - gap, y));
        body->addChild(slider);
    }
    if (right) {
        right->setAnchorPoint(ccp(0, 0.5f));
        right->setPosition(ccp(width - rightWidth, height / 2));
        body->addChild(right);
        if (!IsEmpty())
            AddTouchNode(right, this, touchnode_selector(CLCBGMusic::OnDeleteTouch), false);
    }
    AddTouchNode(icon, this, touchnode_selector(CLCBGMusic::OnIconTouch), false);
    addChild(body);
    contentNode = body;
    return true;
}

bool CLCBGMusic::BuildViewBody() {
    if (IsEmpty() || !MakeIcon())
        return false;
    const float width = contentWidth;
    const float iconSide = kIconSide * designScale;
    const float m = lrBorderGap;
    CCSprite* check = nullptr;
    if (checkStyle)
        check = PictureOfWidth(playing ? kCheckedPicture : kUncheckedPicture, 0.8f * iconSide);
    float textWidth = width - (m + iconSide);
    if (check)
        textWidth -= m + ScaledWidth(check);
    textWidth = std::max(0.0f, textWidth);
    CCLabelTTF* text = MakeLabel(note, textWidth, checkStyle && playing ? playingColor : noteColor);
    CCNode* block = CCNode::create();
    float blockHeight = text->getContentSize().height;
    if (showProgress) {
        const float barHeight = 10 * designScale;
        progressTrack = MakeBar(kTrackColor, textWidth, barHeight);
        progressFill = MakeBar(kFillColor, 0, barHeight);
        progressTrack->addChild(progressFill);
        block->addChild(progressTrack);
        blockHeight += gap + barHeight;
    }
    text->setPosition(ccp(0, blockHeight - text->getContentSize().height));
    block->addChild(text);
    block->setContentSize(CCSize(textWidth, blockHeight));
    const float height = std::max({iconSide, blockHeight, check ? ScaledHeight(check) : 0});
    CCLayer* body = CCLayer::create();
    body->setContentSize(CCSize(width, height));
    icon->setPosition(ccp(iconSide / 2, iconSide / 2));
    body->addChild(icon);
    block->setPosition(ccp(iconSide + m, (height - blockHeight) / 2));
    body->addChild(block);
    if (check) {
        check->setAnchorPoint(ccp(0, 0.5f));
        check->setPosition(ccp(width - ScaledWidth(check), height / 2));
        body->addChild(check);
    }
    addChild(body);
    contentNode = body;
    return true;
}

void CLCBGMusic::OnIconTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && !IsEmpty())
        TogglePlay();
}

void CLCBGMusic::OnItemTouch(CCNode* node, int phase) {
    if (phase == 100) {
        CLCBase::OnItemTouch(node, phase);
        return;
    }
    if (phase != kTouchNodeTapped)
        return;
    if (editable) {
        needsRefresh = false;
        SetGlobalParam("BGMusic", this);
        GetSceneServices().OpenMusicPicker();
        RemoveGlobalParam("BGMusic");
        return;
    }
    if (!event.Fire(kEventItemTouch, this, reinterpret_cast<void*>(static_cast<intptr_t>(layoutOrder))))
        TogglePlay();
}

void CLCBGMusic::OnDeleteTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    Stop();
    ResetBeforeInit();
    RebuildInList();
}

void CLCBGMusic::RebuildInList() {
    Build();
    if (CListView* list = GetOwnerListView())
        list->Reload();
    event.Fire(kEventRebuilt, this, nullptr);
}

bool CLCBGMusic::OnRateChanged(int, void* slider, void* rate, void*) {
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(rate));
    if (slider == rateSlider) {
        volumeRate = value;
        if (GetPlatformInterface().IsMediaOwner(this))
            GetPlatformInterface().SetMediaVolume(value / 100.0f);
        event.Fire(kEventRateChanged, this, rate);
    } else if (slider == secondSlider) {
        secondRate = value;
        event.Fire(kEventSecondRateChanged, this, rate);
    }
    return true;
}

void CLCBGMusic::OnNotify(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    CLabelTextList* choices = CLabelTextList::create();
    choices->AddItem(autoPlay ? "@common_bgm_noauto" : "@common_bgm_auto", 1);
    choices->ShowSelect(node, this, event_selector(CLCBGMusic::OnAutoPlayMenuSelect), nullptr, nullptr,
                        kMenuHighlight, ccc3(255, 255, 255), kMenuFrame, 0);
}

bool CLCBGMusic::OnAutoPlayMenuSelect(int id, void*, void*, void*) {
    if (id != CNodeSelect::kChosen)
        return true;
    autoPlay = !autoPlay;
    if (vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument()) {
        settings->setChildInt("setting", "noautoplay", autoPlay ? 0 : 1);
        GetSettingsDocumentServices().SaveSettingsDocument();
    }
    return true;
}

void CLCBGMusic::onEnter() {
    CLCBase::onEnter();
    if (firstEnter) {
        firstEnter = false;
        if (!editable && !checkStyle && autoPlay && !playing && !IsEmpty()) {
            playing = true;
            Play();
        }
    }
    if (needsRefresh) {
        needsRefresh = false;
        RebuildInList();
    }
    TurnIcon(playing);
    if (resumePosition > 0)
        Play();
}

void CLCBGMusic::onExit() {
    unschedule(schedule_selector(CLCBGMusic::OnPlayTimer));
    resumePosition = 0;
    CPlatformInterface& player = GetPlatformInterface();
    if (keepPositionOnExit && player.IsMediaOwner(this) && player.IsMediaPlaying(playingUrl.c_str()))
        resumePosition = player.GetMediaPosition(nullptr);
    CLCBase::onExit();
}
