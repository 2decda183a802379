#pragma once

#include "engine/core/AsyncImageLoader.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCTexture2D.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// Textures by the full path of their file. The cache holds one reference to each texture.
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    // Stops the loader thread and drops every texture and pending load.
    static void purgeSharedTextureCache();

    CCTextureCache();
    ~CCTextureCache() override;

    // The cached texture, or one decoded now; null when the file cannot be read as a picture.
    CCTexture2D* addImage(const char* path);
    // Decodes on the loader thread and calls target->selector(texture) on the UI thread, unless
    // the loader's reference is by then the last one on the target. An already cached texture is
    // handed over at once. A file that cannot be decoded gets no call.
    void addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector);
    // Drops the waiting loads whose target nobody else holds any more.
    void DeleteSpareAsyncItem();
    // Drops every waiting load and stops the loader thread (the program is ending); a later
    // asynchronous load starts it again.
    void removeAllAsyncLoads();

    CCTexture2D* textureForKey(const char* key);
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* key);
    void removeAllTextures();
    // Drops the textures only the cache still holds.
    void removeUnusedTextures();
    // Adds a texture made elsewhere under a key (retained).
    void addTexture(const std::string& key, CCTexture2D* texture);
    std::size_t textureCount() const { return m_textures.size(); }
    std::size_t pendingAsyncCount() const { return m_pending.size(); }

private:
    struct Pending {
        std::uint64_t id;
        CCObject* target;  // retained until delivered or dropped
        SEL_CallFuncO selector;
    };

    std::string keyFor(const char* path) const;
    void onLoaded(AsyncImageLoader::Result& result);
    AsyncImageLoader& loader();

    std::map<std::string, CCTexture2D*> m_textures;
    std::vector<Pending> m_pending;
    std::unique_ptr<AsyncImageLoader> m_loader;
};

}  // namespace cocos2d
