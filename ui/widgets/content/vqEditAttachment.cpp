/*
 * Builds the boxes that stand for inserted objects, each carrying the markup that saves it. The
 * public makers check their input, work out the box size and compose the segment, then go through
 * Make for the node itself. Pictures and texts are added afterwards as children, and one that
 * can't be made leaves the box and its segment intact.
 */
#include "ui/widgets/content/vqEditAttachment.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
constexpr ccColor3B kCardTextColor{32, 32, 32};
// Clip length at which the voice box reaches its full width.
constexpr float kFullVoiceSeconds = 60;

// A markup value in quotes; quotes and backslashes inside are escaped so the segment reads back whole.
std::string Quoted(const char* value) {
    // A null value becomes a pair of quotes with nothing between; a"b becomes "a\"b".
    std::string quoted = "\"";
    for (const char* c = value ? value : ""; *c; ++c) {
        if (*c == '"' || *c == '\\')
            quoted += '\\';
        quoted += *c;
    }
    return quoted + "\"";
}

bool Missing(const char* path) {
    return !path || !*path;
}

}  // namespace

vqEditAttachment* vqEditAttachment::Make(const CCSize& size, std::string markup) {
    auto* node = new vqEditAttachment();
    const ccColor3B c = kPlaceholderColor;
    // Until autorelease is called the node belongs to this function, so a failed init has to
    // delete it here. A successful caller gets an autoreleased node and must add it to a parent or
    // retain it.
    if (!node->initWithColor(ccc4(c.r, c.g, c.b, 255), size.width, size.height)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    node->segment = std::move(markup);
    return node;
}

vqEditAttachment* vqEditAttachment::CreateImage(const char* path, int width, int height, float scale) {
    if (Missing(path) || width <= 0 || height <= 0)
        return nullptr;
    // At scale 1 a 640 x 480 picture has a limit of 320, so shrink is 0.5 and the box 320 x 240.
    // Smaller pictures aren't enlarged.
    const float longest = static_cast<float>(std::max(width, height));
    const float limit = kLongestPictureSide * scale;
    const float shrink = longest > limit ? limit / longest : 1;
    const CCSize size(static_cast<float>(width) * shrink, static_cast<float>(height) * shrink);
    // The segment stores the original dimensions, not the shrunk ones, so the saved text doesn't
    // depend on the scale.
    vqEditAttachment* node = Make(size, "<type=\"dlimage\",width=" + std::to_string(width) +
                                            ",height=" + std::to_string(height) + ",name=" + Quoted(path) + ">");
    if (node)
        node->AddPicture(path, size);
    return node;
}

float vqEditAttachment::VoiceWidth(float seconds, float height, float scale) {
    // Either bound can be the larger, depending on height and scale, hence the min and max below.
    // At scale 1 and height 60 they are 200 and 294, so a 30 s clip gets 200 + 94 * 0.5 = 247.
    const float a = 200 * scale;
    const float b = 0.7f * 7 * height;
    const float share = std::clamp(seconds / kFullVoiceSeconds, 0.0f, 1.0f);
    return std::min(a, b) + (std::max(a, b) - std::min(a, b)) * share;
}

vqEditAttachment* vqEditAttachment::CreateVoice(float seconds, const char* path, float scale) {
    if (Missing(path))
        return nullptr;
    const float height = kVoiceHeight * scale;
    // Negative lengths count as 0 and fractions of a millisecond are cut off. The width is
    // computed from this same value, so it agrees with the duration in the segment.
    const long ms = std::lround(std::trunc(std::max(0.0f, seconds) * 1000));
    return Make(CCSize(VoiceWidth(static_cast<float>(ms) / 1000, height, scale), height),
                "<type=\"dlvoice\",duration=" + std::to_string(ms) + ",name=" + Quoted(path) + ">");
}

vqEditAttachment* vqEditAttachment::CreateWebLink(const char* picture, int width, int height, const char* text1,
                                                  const char* text2, float scale) {
    // A negative picture height counts as 0 for the box, while the segment keeps the number as
    // given. Neither a missing picture nor missing texts prevent the card.
    const CCSize size(kCardWidth * scale, static_cast<float>(std::max(0, height) + 20) * scale);
    vqEditAttachment* node =
        Make(size, "<type=\"weblink\",width=" + std::to_string(width) + ",height=" + std::to_string(height) +
                       ",picture=" + Quoted(picture) + ",title=" + Quoted(text1) + ",url=" + Quoted(text2) + ">");
    if (!node)
        return nullptr;
    if (!Missing(picture) && width > 0 && height > 0)
        node->AddPicture(picture, CCSize(static_cast<float>(width), static_cast<float>(height)));
    node->AddText(text1, 35 * scale, kCardTextColor, size.height - 10 * scale);
    node->AddText(text2, 30 * scale, kCardTextColor, size.height / 2);
    return node;
}

vqEditAttachment* vqEditAttachment::CreateDocument(const char* path, const char* name, float scale) {
    if (Missing(path))
        return nullptr;
    const CCSize size(kCardWidth * scale, kDocumentHeight * scale);
    // A null name is saved as an empty title and gets no label; only the path is required.
    vqEditAttachment* node =
        Make(size, "<type=\"dldoc\",name=" + Quoted(path) + ",title=" + Quoted(name ? name : "") + ">");
    if (node)
        node->AddText(name ? name : "", 35 * scale, kCardTextColor, size.height - 20 * scale);
    return node;
}

void vqEditAttachment::AddPicture(const char* path, const CCSize& size) {
    CCSprite* picture = CCSprite::create(path);
    // An empty sprite would make the scale divisions below divide by zero.
    if (!picture || picture->getContentSize().width <= 0 || picture->getContentSize().height <= 0)
        return;
    picture->setAnchorPoint(CCPointZero);
    // The axes are scaled separately, so the picture fills the given size exactly, whatever its
    // own proportions.
    picture->setScaleX(size.width / picture->getContentSize().width);
    picture->setScaleY(size.height / picture->getContentSize().height);
    addChild(picture);
}

void vqEditAttachment::AddText(const char* value, float fontSize, const ccColor3B& color, float top) {
    if (Missing(value))
        return;
    const float width = getContentSize().width;
    // The side insets follow the font size: 10 on each side at size 35, 20 at size 70. Height 0
    // leaves the label free to grow with its wrapped lines.
    CCLabelTTF* label = CCLabelTTF::create(value, kFont, fontSize, CCSize(width - 20 * fontSize / 35, 0),
                                           kCCTextAlignmentLeft);
    if (!label)
        return;
    label->setColor(color);
    // Anchored at its top-left corner, so top is the upper edge and further lines extend
    // downwards.
    label->setAnchorPoint(ccp(0, 1));
    label->setPosition(ccp(10 * fontSize / 35, top));
    addChild(label);
}
