#include "engine/gl/GlTextureStore.h"

#include "engine/core/CCTexture2D.h"
#include "engine/gl/GlPixels.h"

#include <GLES2/gl2.h>

namespace engine::gl {

GlTextureStore::~GlTextureStore()
{
    for (auto& [id, entry] : m_entries) glDeleteTextures(1, &entry.name);
}

unsigned int GlTextureStore::nameFor(const cocos2d::CCTexture2D& texture)
{
    const cocos2d::image::Pixels& pixels = texture.pixels();
    if (pixels.width <= 0 || pixels.height <= 0) return 0;
    Entry& entry = m_entries[texture.getObjectID()];
    entry.lastUsed = m_frame;
    bool aliased = texture.isAliasTexParameters();
    if (entry.name == 0) {
        entry.name = uploadTexture(pixels, RowOrder::TopFirst, aliased);
    } else if (entry.version != texture.getPixelsVersion()) {
        replaceTexture(entry.name, pixels, RowOrder::TopFirst);
    }
    if (entry.aliased != aliased || entry.version != texture.getPixelsVersion()) {
        GLint filter = aliased ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    entry.version = texture.getPixelsVersion();
    entry.aliased = aliased;
    return entry.name;
}

bool GlTextureStore::needsUpload(const cocos2d::CCTexture2D& texture) const
{
    auto it = m_entries.find(texture.getObjectID());
    return it == m_entries.end() || it->second.version != texture.getPixelsVersion() ||
           it->second.aliased != texture.isAliasTexParameters();
}

void GlTextureStore::endFrame()
{
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.name);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
