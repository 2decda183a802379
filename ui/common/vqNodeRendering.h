#pragma once

#include "engine/core/CCGeometry.h"

#include <string>

namespace cocos2d {
class CCImage;
class CCNode;
class CCSprite;
}  // namespace cocos2d

// Pictures and nodes turned into one another: sprites from pictures, nodes rendered offscreen into pixels,
// sprites or files, and pictures reduced to a size. UI thread (the renders use the engine's renderer);
// while a node renders it sits at (0, 0) by its corner, and its anchor, position and scale come back after.

cocos2d::CCSprite* CreateSpriteWithImage(cocos2d::CCImage* image);
// From width x height RGBA pixels; null for sizes without pixels.
cocos2d::CCSprite* CreateSpriteWithRGBA(const void* pixels, int width, int height);
// From encoded picture bytes (PNG, JPEG, ...); null when they are no picture.
cocos2d::CCSprite* CreateSpriteWithImageData(const void* data, int length);

// The part (x, y, width, height) of the node, as a sprite of its own texture.
cocos2d::CCSprite* RenderNodeRegionToSprite(cocos2d::CCNode* node, float x, float y, float width,
                                            float height);
// The node's pixels (malloc'd RGBA, rows top first), at width x height when given (a height of 0 keeps the
// proportions), at the height alone when only that is given, else at the node's own scale. outLength gets
// the bytes (0 on failure).
unsigned char* RenderNodeToPixels(cocos2d::CCNode* node, int* outLength, bool antiAlias, float width,
                                  float height, int* outWidth = nullptr, int* outHeight = nullptr);
// The node rendered into a picture file (".png" or ".jpg" by the name), at width x height as
// RenderNodeToPixels takes them (none: at its own scale).
bool SaveNodeToImageFile(cocos2d::CCNode* node, const char* path, float width = 0, float height = 0);
// The node saved at its content size as an upload picture in the download folder: outPath gets its resource
// name, the sizes that content size.
bool SaveNodeAsDownloadPicture(cocos2d::CCNode* node, std::string* outPath, int* outWidth, int* outHeight);

// Scales the sprite to show at size (a height of 0 keeps the proportions; no size: scale 1).
void ScaleSpriteTo(cocos2d::CCSprite* sprite, const cocos2d::CCSize* size);
// The sprite re-rendered within the limits (0: no limit); the caller hands over its reference to the sprite
// and holds one to the result (the sprite itself when it fits both limits or cannot be rendered).
cocos2d::CCSprite* ScaleSpriteToFit(cocos2d::CCSprite* sprite, bool keepAspect, float maxWidth,
                                    float maxHeight);
// The picture file reduced to exactly size and saved at targetPath; false when it is not larger than size in
// both directions or cannot be read or written.
bool SaveReducedPicture(const char* sourcePath, const char* targetPath, cocos2d::CCSize size);
