#include "features/ebook/rsc/CBookRscBase.h"

#include "base/vqText.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/rsc/CBookRscKinds.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
const ccColor3B kTextColour{33, 33, 33};
const ccColor3B kCountColour{128, 128, 128};
const ccColor3B kPictureGround{211, 211, 211};
constexpr int kMediaNameChars = 15;

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float Font(float points) {
    return points * GetScreenStateServices().GetFontScale();
}

// The info bar's and the name's rows of a media tile.
float RowHeight() {
    return 1.6f * Font(24);
}

float NameMargin() {
    return 20 * Scale();
}

// A picture stretched over the size; null when it does not load.
CCSprite* Stretched(const std::string& picture, const CCSize& size) {
    CCSprite* sprite = CCSprite::create(picture.c_str());
    if (!sprite || sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0)
        return nullptr;
    sprite->setAnchorPoint(CCPointZero);
    sprite->setScaleX(size.width / sprite->getContentSize().width);
    sprite->setScaleY(size.height / sprite->getContentSize().height);
    return sprite;
}

CCSprite* OfHeight(const char* picture, float height) {
    CCSprite* sprite = CCSprite::create(picture);
    if (!sprite || sprite->getContentSize().height <= 0)
        return nullptr;
    sprite->setScale(height / sprite->getContentSize().height);
    return sprite;
}

CCNode* Frame(const CCSize& size, bool highlighted, const ccColor3B& colour) {
    auto* frame = extension::CCScale9Sprite::create("ui/teachtool/grayframe.png", CCRect(0, 0, 32, 32),
                                                    CCRect(5, 5, 22, 22));
    if (!frame)
        return nullptr;
    frame->setContentSize(size);
    frame->setAnchorPoint(CCPointZero);
    if (highlighted)
        frame->setColor(colour);
    return frame;
}

// The text's first characters.
std::string Prefix(const std::string& text, int chars) {
    return text.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(text.c_str(), chars)));
}

// The longest start of the text, whole characters, that one line of the label shows within the room.
std::string Fitting(CCLabelTTF* label, const std::string& text, float room, const std::string& suffix) {
    label->setString(text.c_str());
    if (label->getContentSize().width <= room)
        return text;
    int low = 0;
    int high = vq_utf8_char_count(text.c_str());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        label->setString((Prefix(text, middle) + suffix).c_str());
        if (label->getContentSize().width <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return Prefix(text, low) + (low > 0 ? suffix : "");
}

CCLabelTTF* OneLine(const std::string& text, float size, float room, const std::string& suffix) {
    CCLabelTTF* label = CCLabelTTF::create("", kFont, size);
    if (!label)
        return nullptr;
    label->setString(Fitting(label, text, room, suffix).c_str());
    label->setColor(kTextColour);
    label->setAnchorPoint(CCPointZero);
    return label;
}

// The tiles' name size, found once: from 10 down by twentieths until a letter is at most 10 points high.
float TileFontSize() {
    static float found = 0;
    if (found > 0)
        return found;
    float size = 10;
    for (int i = 0; i < 100; ++i, size *= 0.95f) {
        CCLabelTTF* letter = CCLabelTTF::create("W", kFont, size);
        if (!letter || letter->getContentSize().height <= 10)
            break;
    }
    return found = size;
}

CCLabelTTF* CountLabel(int count, float height) {
    CCLabelTTF* label = CCLabelTTF::create(FormatRscCount(count).c_str(), kFont, Font(20));
    if (!label)
        return nullptr;
    label->setColor(kCountColour);
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPositionY(height / 2);
    return label;
}

}  // namespace

float CBookRscBase::DocCellHeight(float width) {
    return 80 * width / 220;
}

float CBookRscBase::MediaCellHeight(float width) {
    return 0.8f * width + 2 * RowHeight() + NameMargin();
}

CCNode* CBookRscBase::CreateDocIcon(float size) {
    CCLayer* layer = CCLayer::create();
    if (!layer)
        return nullptr;
    layer->setContentSize(CCSize(size, size));
    std::string icon;
    GetDocIconPath(&icon, GetPath() ? GetPath() : "", true);
    if (CCSprite* sprite = Stretched(icon, CCSize(size, size)))
        layer->addChild(sprite);
    return layer;
}

CCNode* CBookRscBase::CreatePreviewIcon(float size) {
    CCLayer* layer = CCLayer::create();
    if (!layer)
        return nullptr;
    layer->setContentSize(CCSize(size, size));
    if (CCNode* preview = CreatePreview(size)) {
        preview->ignoreAnchorPointForPosition(false);
        preview->setAnchorPoint(CCPointZero);
        preview->setPosition(CCPointZero);
        layer->addChild(preview);
    }
    return layer;
}

CCNode* CBookRscBase::CreatePicturePreview(float size, const std::string& reference, int width, int height,
                                           bool moreMark) const {
    CDownloadImageNode* picture = CDownloadImageNode::create();
    if (!picture ||
        !picture->InitWithColour(CCSize(size, 0.8f * size), reference.c_str(), width, height, kPictureGround))
        return nullptr;
    if (moreMark) {
        if (CCSprite* more = OfHeight("ui/teachtool/ico/more.png", size / 5)) {
            more->setAnchorPoint(ccp(1, 0));
            more->setPosition(ccp(size, 0));
            picture->addChild(more, 10);
        }
    }
    return picture;
}

CCNode* CBookRscBase::CreatePlaceholderPreview(float size, const char* picture) const {
    CCLayer* layer = CCLayer::create();
    if (!layer)
        return nullptr;
    const CCSize area(size, 0.8f * size);
    layer->setContentSize(area);
    if (CCSprite* sprite = Stretched(picture, area))
        layer->addChild(sprite);
    AddPlayMark(layer);
    return layer;
}

CCNode* CBookRscBase::CreateFramePreview(float size) const {
    const CCSize area(size, 0.8f * size);
    CCNode* frame = Frame(area, highlighted, highlightColour);
    if (!frame)
        return nullptr;
    std::string icon;
    GetDocIconPath(&icon, GetPath() ? GetPath() : "", false);
    if (CCSprite* sprite = CCSprite::create(icon.c_str())) {
        sprite->setScale(Scale());
        sprite->setPosition(ccp(area.width / 2, area.height / 2));
        frame->addChild(sprite);
    }
    return frame;
}

void CBookRscBase::AddPlayMark(CCNode* preview) {
    CCSprite* play = CCSprite::create("ui/teachtool/play.png");
    if (!play || play->getContentSize().width <= 0)
        return;
    play->setScale(preview->getContentSize().width / 4 / play->getContentSize().width);
    play->setAnchorPoint(CCPointZero);
    play->setPosition(ccp(5 * Scale(), 5 * Scale()));
    preview->addChild(play, 10);
}

CCNode* CBookRscImageList::CreatePreview(float size) {
    if (images.empty())
        return nullptr;
    const CBookRscImageInfo& first = images.front();
    return CreatePicturePreview(size, first.rsc, first.width, first.height, images.size() >= 2);
}

CCNode* CBookRscAudio::CreatePreview(float size) {
    return CreatePlaceholderPreview(size, "ui/teachtool/ico/audio.png");
}

CCNode* CBookRscVideo::CreatePreview(float size) {
    if (preview.empty())
        return CreatePlaceholderPreview(size, "ui/teachtool/ico/video.png");
    CCNode* cover = CreatePicturePreview(size, preview, previewWidth, previewHeight, false);
    if (cover)
        AddPlayMark(cover);
    return cover;
}

CCNode* CBookRscBase::CreateTile(float size) {
    const float side = std::max(size - 16, 1.0f);
    CCLayer* tile = CCLayer::create();
    if (!tile)
        return nullptr;
    tile->setContentSize(CCSize(side, size));
    if (CCNode* icon = CreateIcon(side)) {
        icon->ignoreAnchorPointForPosition(false);
        icon->setAnchorPoint(CCPointZero);
        icon->setPosition(ccp(0, size - side));
        tile->addChild(icon);
    }
    if (CCLabelTTF* name = OneLine(GetShownName(), TileFontSize(), side, "")) {
        if (CCTexture2D* texture = name->getTexture())
            texture->setAliasTexParameters();
        name->setPosition(ccp(0, std::max(0.0f, size - side - name->getContentSize().height)));
        tile->addChild(name);
    }
    return tile;
}

CCNode* CBookRscBase::CreateInfoBar(float height, float width, float unit) {
    CCLayerColor* bar = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    if (!bar)
        return nullptr;
    const char* path = GetPath() ? GetPath() : "";
    auto* picker = static_cast<CBookRscSelectLayer*>(GetGlobalParam(CBookRscSelectLayer::kParamName));
    const bool favourite = picker && picker->IsFavourite(path);
    const bool downloaded = !HasFile() || CRscDownloadHistroyMng::Get().Find(path);
    const float gap = 4 * Scale();
    const float mark = std::min(unit, 0.8f * height);
    float x = gap;
    if (CCSprite* sprite =
            OfHeight(favourite ? "images/ico/favorite2.png" : "images/ico/favorite1.png", mark)) {
        sprite->setPosition(ccp(x + mark / 2, height / 2));
        bar->addChild(sprite, 0, kFavouriteMarkTag);
        x += mark + gap;
    }
    CRscCountInfo* counter = CRscCountMsg::Get()->GetCounter(path);
    if (counter && counter->favourites > 0 && GetKind() != kVideo) {
        if (CCLabelTTF* count = CountLabel(counter->favourites, height)) {
            count->setPositionX(x);
            bar->addChild(count);
            x += count->getContentSize().width + gap;
        }
    }
    if (counter && counter->downloads > 0 && !downloaded) {
        if (CCLabelTTF* count = CountLabel(counter->downloads, height)) {
            count->setPositionX(x);
            bar->addChild(count);
        }
    }
    if (CCSprite* sprite =
            OfHeight(downloaded ? "ui/teachtool/ico/open1.png" : "ui/teachtool/ico/download1.png", mark)) {
        sprite->setPosition(ccp(width - gap - mark / 2, height / 2));
        bar->addChild(sprite, 0, kOpenMarkTag);
    }
    return bar;
}

CCNode* CBookRscBase::CreateDocCell(float /*height*/, float width, bool asMedia) {
    if (asMedia)
        return CreateMediaCell(width);
    const float k = width / 220;
    const CCSize size(width, DocCellHeight(width));
    CCLayerColor* cell = CCLayerColor::create(ccc4(255, 255, 255, 255), size.width, size.height);
    if (!cell)
        return nullptr;
    if (CCNode* frame = Frame(size, highlighted, highlightColour))
        cell->addChild(frame, -1);
    float right = 16 * k;
    std::string iconPath;
    GetDocIconPath(&iconPath, GetPath() ? GetPath() : "", false);
    if (CCSprite* icon = OfHeight(iconPath.c_str(), 64 * k)) {
        icon->setAnchorPoint(ccp(0, 0.5f));
        icon->setPosition(ccp(16 * k, size.height / 2));
        cell->addChild(icon);
        right += icon->getContentSize().width * icon->getScale();
    }
    const float room = std::max(width - right - 3 * 16 * k, 1.0f);
    if (CCLabelTTF* name = OneLine(GetShownName(), 16 * k, room, "...")) {
        name->setPosition(ccp(right + 16 * k, size.height - 16 * k - name->getContentSize().height));
        cell->addChild(name);
    }
    if (CCNode* bar = CreateInfoBar(32 * k, width - right - 16 * k, 50 * Scale())) {
        bar->setPosition(ccp(right + 16 * k, 8 * k));
        cell->addChild(bar, 1, kInfoBarTag);
    }
    return cell;
}

CCNode* CBookRscBase::CreateMediaCell(float width) {
    const CCSize size(width, MediaCellHeight(width));
    CCLayerColor* cell = CCLayerColor::create(ccc4(255, 255, 255, 255), size.width, size.height);
    if (!cell)
        return nullptr;
    const float previewHeight = 0.8f * width;
    const float previewBottom = size.height - previewHeight;
    if (CCNode* frame = Frame(CCSize(width, previewHeight), highlighted, highlightColour)) {
        frame->setPosition(ccp(0, previewBottom));
        cell->addChild(frame, -1);
    }
    if (CCNode* preview = CreatePreview(width)) {
        preview->ignoreAnchorPointForPosition(false);
        preview->setAnchorPoint(CCPointZero);
        preview->setPosition(ccp(0, previewBottom));
        cell->addChild(preview);
    }
    if (CCNode* bar = CreateInfoBar(RowHeight(), width, RowHeight())) {
        bar->setPosition(ccp(0, previewBottom - RowHeight()));
        cell->addChild(bar, 1, kInfoBarTag);
    }
    std::string name = GetShownName();
    if (vq_utf8_char_count(name.c_str()) > kMediaNameChars)
        name = Prefix(name, kMediaNameChars) + "...";
    if (CCLabelTTF* label = OneLine(name, Font(24), width - 2 * NameMargin(), "...")) {
        label->setPosition(ccp(NameMargin(), (RowHeight() - label->getContentSize().height) / 2));
        cell->addChild(label);
    }
    return cell;
}
