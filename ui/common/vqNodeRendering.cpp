#include "ui/common/vqNodeRendering.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCRenderTexture.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "runtime/vqAppFolderServices.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Puts the node at (0, 0) by its corner at a scale for one render, and back as it was afterwards.
class RenderPose {
public:
    RenderPose(cocos2d::CCNode* node, float scaleX, float scaleY)
        : m_node(node),
          m_anchor(node->getAnchorPoint()),
          m_position(node->getPosition()),
          m_scaleX(node->getScaleX()),
          m_scaleY(node->getScaleY()) {
        node->setAnchorPoint(cocos2d::CCPoint(0, 0));
        node->setPosition(cocos2d::CCPoint(0, 0));
        node->setScaleX(scaleX);
        node->setScaleY(scaleY);
    }
    ~RenderPose() {
        m_node->setAnchorPoint(m_anchor);
        m_node->setPosition(m_position);
        m_node->setScaleX(m_scaleX);
        m_node->setScaleY(m_scaleY);
    }
    RenderPose(const RenderPose&) = delete;
    RenderPose& operator=(const RenderPose&) = delete;

private:
    cocos2d::CCNode* m_node;
    cocos2d::CCPoint m_anchor;
    cocos2d::CCPoint m_position;
    float m_scaleX;
    float m_scaleY;
};

// A render texture of whole pixels holding the node drawn at the given offset; null when it cannot be made.
cocos2d::CCRenderTexture* RenderNode(cocos2d::CCNode* node, float width, float height, bool antiAlias,
                                     cocos2d::CCPoint offset = cocos2d::CCPoint(0, 0)) {
    cocos2d::CCRenderTexture* canvas =
        cocos2d::CCRenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (!canvas)
        return nullptr;
    if (antiAlias) {
        canvas->getTexture()->setAntiAliasTexParameters();
    } else {
        canvas->getTexture()->setAliasTexParameters();
    }
    const cocos2d::CCPoint position = node->getPosition();
    node->setPosition(offset);
    canvas->beginWithClear(0, 0, 0, 0);
    node->visit();
    canvas->end();
    node->setPosition(position);
    return canvas;
}

// The scale at which a node of this content size shows at width x height (see RenderNodeToPixels).
cocos2d::CCPoint ScaleFor(const cocos2d::CCSize& content, float width, float height, cocos2d::CCPoint own) {
    if (width > 0 && content.width > 0) {
        const float scaleX = width / content.width;
        return cocos2d::CCPoint(scaleX, height > 0 && content.height > 0 ? height / content.height : scaleX);
    }
    if (height > 0 && content.height > 0)
        return cocos2d::CCPoint(height / content.height, height / content.height);
    return own;
}

cocos2d::CCSprite* SpriteOfCanvas(cocos2d::CCRenderTexture* canvas) {
    return cocos2d::CCSprite::createWithTexture(canvas->getTexture());
}

}  // namespace

cocos2d::CCSprite* CreateSpriteWithImage(cocos2d::CCImage* image) {
    if (!image)
        return nullptr;
    auto* texture = new cocos2d::CCTexture2D();
    const bool made = texture->initWithImage(image);
    cocos2d::CCSprite* sprite = made ? cocos2d::CCSprite::createWithTexture(texture) : nullptr;
    texture->release();
    return sprite;
}

cocos2d::CCSprite* CreateSpriteWithRGBA(const void* pixels, int width, int height) {
    if (!pixels || !cocos2d::image::sizeAllowed(width, height))
        return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    cocos2d::image::Pixels copy{
        width, height, std::vector<std::uint8_t>(bytes, bytes + static_cast<size_t>(width) * height * 4)};
    cocos2d::CCImage image;
    if (!image.initWithPixels(std::move(copy)))
        return nullptr;
    return CreateSpriteWithImage(&image);
}

cocos2d::CCSprite* CreateSpriteWithImageData(const void* data, int length) {
    if (!data || length <= 0)
        return nullptr;
    cocos2d::CCImage image;
    if (!image.initWithImageData(const_cast<void*>(data), length))
        return nullptr;
    return CreateSpriteWithImage(&image);
}

cocos2d::CCSprite* RenderNodeRegionToSprite(cocos2d::CCNode* node, float x, float y, float width,
                                            float height) {
    if (!node)
        return nullptr;
    const RenderPose pose(node, node->getScaleX(), node->getScaleY());
    cocos2d::CCRenderTexture* canvas = RenderNode(node, width, height, false, cocos2d::CCPoint(-x, -y));
    return canvas ? SpriteOfCanvas(canvas) : nullptr;
}

unsigned char* RenderNodeToPixels(cocos2d::CCNode* node, int* outLength, bool antiAlias, float width,
                                  float height, int* outWidth, int* outHeight) {
    *outLength = 0;
    if (!node)
        return nullptr;
    const cocos2d::CCSize& content = node->getContentSize();
    const cocos2d::CCPoint scale =
        ScaleFor(content, width, height, cocos2d::CCPoint(node->getScaleX(), node->getScaleY()));
    const RenderPose pose(node, scale.x, scale.y);
    cocos2d::CCRenderTexture* canvas =
        RenderNode(node, content.width * std::fabs(scale.x), content.height * std::fabs(scale.y), antiAlias);
    if (!canvas)
        return nullptr;
    const cocos2d::image::Pixels& pixels = canvas->getTexture()->pixels();
    if (pixels.rgba.empty())
        return nullptr;
    auto* copy = static_cast<unsigned char*>(std::malloc(pixels.rgba.size()));
    if (!copy)
        return nullptr;
    std::memcpy(copy, pixels.rgba.data(), pixels.rgba.size());
    *outLength = static_cast<int>(pixels.rgba.size());
    if (outWidth)
        *outWidth = pixels.width;
    if (outHeight)
        *outHeight = pixels.height;
    return copy;
}

bool SaveNodeToImageFile(cocos2d::CCNode* node, const char* path, float atWidth, float atHeight) {
    int length = 0;
    int width = 0;
    int height = 0;
    unsigned char* pixels = RenderNodeToPixels(node, &length, false, atWidth, atHeight, &width, &height);
    if (!pixels)
        return false;
    cocos2d::CCImage image;
    const bool saved =
        image.initWithImageData(pixels, length, cocos2d::CCImage::kFmtRawData, width, height) &&
        image.saveToFile(path, false);
    std::free(pixels);
    return saved;
}

bool SaveNodeAsDownloadPicture(cocos2d::CCNode* node, std::string* outPath, int* outWidth, int* outHeight) {
    if (!node)
        return false;
    *outWidth = static_cast<int>(node->getContentSize().width);
    *outHeight = static_cast<int>(node->getContentSize().height);
    vqAppFolderServices& app = GetAppFolderServices();
    const std::string temporary = app.MakeTempName(".jpg");
    if (temporary.empty())
        return false;
    int size = 0;
    const bool saved = *outWidth > 0 && *outHeight > 0 &&
                       SaveNodeToImageFile(node, temporary.c_str(), static_cast<float>(*outWidth),
                                           static_cast<float>(*outHeight)) &&
                       app.DupFileToDownloadDir(temporary, outPath, &size, "imfile", false);
    app.ReturnTempName(temporary);
    return saved;
}

void ScaleSpriteTo(cocos2d::CCSprite* sprite, const cocos2d::CCSize* size) {
    if (!sprite)
        return;
    const cocos2d::CCPoint scale =
        size ? ScaleFor(sprite->getContentSize(), size->width, size->height, cocos2d::CCPoint(1, 1))
             : cocos2d::CCPoint(1, 1);
    sprite->setScaleX(scale.x);
    sprite->setScaleY(scale.y);
}

cocos2d::CCSprite* ScaleSpriteToFit(cocos2d::CCSprite* sprite, bool keepAspect, float maxWidth,
                                    float maxHeight) {
    if (!sprite)
        return nullptr;
    const cocos2d::CCSize content = sprite->getContentSize();
    if (maxWidth > 0 && maxHeight > 0 && content.width <= maxWidth && content.height <= maxHeight)
        return sprite;
    float scaleX = maxWidth > 0 && maxWidth <= content.width ? maxWidth / content.width : 1;
    float scaleY = maxHeight > 0 && maxHeight <= content.height ? maxHeight / content.height : 1;
    if (keepAspect)
        scaleX = scaleY = std::min(scaleX, scaleY);
    cocos2d::CCSprite* scaled = nullptr;
    {
        const RenderPose pose(sprite, scaleX, scaleY);
        cocos2d::CCRenderTexture* canvas =
            RenderNode(sprite, scaleX * content.width, scaleY * content.height, false);
        if (!canvas)
            return sprite;
        scaled = SpriteOfCanvas(canvas);
    }
    if (!scaled)
        return sprite;
    scaled->retain();
    sprite->release();
    return scaled;
}

bool SaveReducedPicture(const char* sourcePath, const char* targetPath, cocos2d::CCSize size) {
    cocos2d::CCSprite* picture = sourcePath ? cocos2d::CCSprite::create(sourcePath) : nullptr;
    if (!picture)
        return false;
    const cocos2d::CCSize content = picture->getContentSize();
    if (content.width <= size.width || content.height <= size.height)
        return false;
    int length = 0;
    int width = 0;
    int height = 0;
    unsigned char* pixels =
        RenderNodeToPixels(picture, &length, false, size.width, size.height, &width, &height);
    if (!pixels)
        return false;
    cocos2d::CCImage image;
    const bool saved =
        image.initWithImageData(pixels, length, cocos2d::CCImage::kFmtRawData, width, height) &&
        image.saveToFile(targetPath, false);
    std::free(pixels);
    return saved;
}
