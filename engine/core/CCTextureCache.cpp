/*
 * Keeps one reference to each texture under its key, normally the full path, and loads missing
 * ones directly or through AsyncImageLoader. An asynchronous request is stored in m_pending with a
 * retained target; onLoaded matches the result by id, caches the texture and calls the target.
 * Dropping requests releases those targets, and a result whose request is gone is ignored. Lookups
 * return borrowed pointers, so callers retain what they want to keep beyond a removal.
 */
#include "engine/core/CCTextureCache.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCImage.h"
#include "engine/core/SharedObject.h"

#include <algorithm>

namespace cocos2d {
CCTextureCache* CCTextureCache::sharedTextureCache() { return SharedObject<CCTextureCache>::get(); }

void CCTextureCache::purgeSharedTextureCache() { SharedObject<CCTextureCache>::purge(); }

CCTextureCache::CCTextureCache() = default;

CCTextureCache::~CCTextureCache() {
    // Loads are stopped first, so none can add a texture after the map is emptied.
    removeAllAsyncLoads();
    removeAllTextures();
}

std::string CCTextureCache::keyFor(const char* path) const {
    return path == nullptr ? std::string() : CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

CCTexture2D* CCTextureCache::addImage(const char* path) {
    const std::string key = keyFor(path);
    if (key.empty()) return nullptr;
    if (CCTexture2D* cached = textureForKey(key.c_str())) return cached;
    CCImage image;
    if (!image.initWithImageFile(key.c_str(), CCImage::kFmtUnKnown)) return nullptr;
    auto* texture = new CCTexture2D();
    if (!texture->initWithImage(&image)) {
        texture->release();
        return nullptr;
    }
    // The creation reference becomes the cache's own, so there is no extra retain.
    m_textures[key] = texture;
    return texture;
}

AsyncImageLoader& CCTextureCache::loader() {
    if (!m_loader) {
        // Taken on the UI thread: the worker must not create the director. The cache is purged
        // before the director at shut-down.
        CCDirector* director = CCDirector::sharedDirector();
        // The first callback posts the loader's tasks to the UI thread; the second receives each
        // finished result.
        m_loader = std::make_unique<AsyncImageLoader>(
            [director](AsyncImageLoader::Task task) { director->runOnUIThread(std::move(task)); },
            [this](AsyncImageLoader::Result& result) { onLoaded(result); });
    }
    return *m_loader;
}

void CCTextureCache::addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector) {
    const std::string key = keyFor(path);
    if (key.empty()) return;
    if (CCTexture2D* cached = textureForKey(key.c_str())) {
        // For a cached texture the callback runs before this function returns, so callers must be
        // ready for it beforehand.
        if (target != nullptr && selector != nullptr) (target->*selector)(cached);
        return;
    }
    const std::uint64_t id = loader().load(key, CCFileUtils::sharedFileUtils()->fileAccess());
    // Keeps the target alive until its result arrives or the request is dropped.
    if (target != nullptr) target->retain();
    m_pending.push_back({id, target, selector});
}

void CCTextureCache::onLoaded(AsyncImageLoader::Result& result) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.id == result.id; });
    // The request was cancelled or dropped, and its target has already been released.
    if (it == m_pending.end()) return;
    const Pending pending = *it;
    // The entry is copied and erased before the callback, which may itself add or drop requests
    // and invalidate the iterator.
    m_pending.erase(it);
    // The same file may have been cached since the request began; that texture is then used and
    // the decoded pixels are discarded.
    CCTexture2D* texture = textureForKey(result.path.c_str());
    if (texture == nullptr && result.ok) {
        texture = new CCTexture2D();
        if (texture->initWithPixels(std::move(result.pixels))) {
            m_textures[result.path] = texture;
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    if (texture == nullptr) CCLog("CCTextureCache: cannot load %s", result.path.c_str());
    CCObject* target = pending.target;
    // A target that only the loader still holds has been dropped by its owner: no call.
    if (texture != nullptr && target != nullptr && pending.selector != nullptr && !target->isSingleReference()) {
        // Held across the call: the callback may empty the cache.
        texture->retain();
        (target->*pending.selector)(texture);
        texture->release();
    }
    // Balances the retain in addImageAsync, whether or not the callback ran.
    if (target != nullptr) target->release();
}

// Drops requests whose target is held by nothing but the request itself.
void CCTextureCache::DeleteSpareAsyncItem() {
    std::vector<Pending> spare;
    std::erase_if(m_pending, [&](const Pending& p) {
        if (p.target == nullptr || !p.target->isSingleReference()) return false;
        spare.push_back(p);
        return true;
    });
    // Releasing can destroy a target, and its destructor may call the cache, so this waits until
    // m_pending is no longer being edited.
    for (const Pending& p : spare) {
        if (m_loader) m_loader->cancel(p.id);
        p.target->release();
    }
}

void CCTextureCache::removeAllAsyncLoads() {
    // The loader thread stops too, so nothing is posted to a director that shuts down next.
    m_loader.reset();
    // Swapping first leaves m_pending empty while targets are released and possibly destroyed.
    std::vector<Pending> dropped;
    dropped.swap(m_pending);
    for (const Pending& p : dropped) {
        if (p.target != nullptr) p.target->release();
    }
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
    if (key == nullptr) return nullptr;
    auto it = m_textures.find(key);
    // The key is tried as given, which also finds textures added under names that are not paths;
    // only then is it resolved to a full path.
    if (it == m_textures.end()) it = m_textures.find(keyFor(key));
    return it == m_textures.end() ? nullptr : it->second;
}

void CCTextureCache::addTexture(const std::string& key, CCTexture2D* texture) {
    if (texture == nullptr || key.empty()) return;
    // Retaining first keeps the texture alive when it replaces itself under the same key.
    texture->retain();
    auto [it, inserted] = m_textures.try_emplace(key, texture);
    if (!inserted) {
        it->second->release();
        it->second = texture;
    }
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    // Goes through the whole map because one texture may be stored under several keys, each with
    // its own reference.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* key) {
    CCTexture2D* texture = textureForKey(key);
    // Removes the texture under all its keys, not just the one given.
    if (texture != nullptr) removeTexture(texture);
}

void CCTextureCache::removeAllTextures() {
    std::map<std::string, CCTexture2D*> textures;
    textures.swap(m_textures);
    for (auto& [key, texture] : textures) texture->release();
}

void CCTextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means only the cache holds the texture. Anything used elsewhere, or stored
        // under a second key, stays.
        if (it->second->retainCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace cocos2d
