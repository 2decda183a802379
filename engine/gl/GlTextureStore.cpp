/*
 * Keeps GL textures for engine textures and for video pictures, in two maps keyed by id. Engine
 * textures enter through nameFor, which uploads CPU pixels top row first, or through adoptTarget,
 * which takes over a texture already drawn into, bottom row first. Pictures enter through
 * planesFor or rgbaFor, which share pictureFor and so can reuse the textures of a replaced
 * picture. Using an entry stamps it with m_frame; endFrame advances that counter and drops stale
 * entries. The store owns the GL names it holds, so the context must be current even in the
 * destructor.
 */
#include "engine/gl/GlTextureStore.h"

#include "engine/core/CCTexture2D.h"
#include "engine/gl/GlPixels.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

namespace engine::gl {

namespace {

// Plane i of a 4:2:0 picture: how many bytes of each row the picture uses, and how many rows.
int planeWidth(const Renderer::YuvPicture& picture, int plane) { return plane == 0 ? picture.width : picture.width / 2; }
// Halves round down: a 5 by 5 picture has chroma planes of 2 by 2.
int planeRows(const Renderer::YuvPicture& picture, int plane) { return plane == 0 ? picture.height : picture.height / 2; }

bool planesFit(const Renderer::YuvPicture& picture)
{
    // A side of 1 would halve to 0 and leave the chroma planes empty.
    if (!cocos2d::image::sizeAllowed(picture.width, picture.height) || picture.width < 2 || picture.height < 2) return false;
    for (int i = 0; i < 3; ++i) {
        int line = picture.lineSizes[i];
        // A line size may exceed the plane's width, as decoders pad rows, but it becomes the
        // texture's width in uploadRows and so must stay within the side limit too.
        if (!picture.planes[i] || line < planeWidth(picture, i) || line > cocos2d::image::kMaxSide) return false;
    }
    return true;
}

template <typename Map, typename Delete>
void dropUnused(Map& entries, unsigned int frame, Delete deleteTextures)
{
    for (auto it = entries.begin(); it != entries.end();) {
        // Unsigned subtraction stays right when the frame counter wraps. With kKeepFrames at 600,
        // an entry last used in frame 10 survives frame 610 and goes in frame 611.
        if (frame - it->second.lastUsed > GlTextureStore::kKeepFrames) {
            deleteTextures(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool allOpaque(const cocos2d::image::Pixels& pixels) {
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4. Empty pixels
    // count as opaque.
    for (size_t i = 3; i < pixels.rgba.size(); i += 4)
        if (pixels.rgba[i] != 255)
            return false;
    return true;
}

// Makes a texture as wide as the whole row, padding included, since plain GLES2 cannot skip bytes
// between rows. `lineSize` counts texels: bytes for a luminance plane, pixels for RGBA.
unsigned int uploadRows(const unsigned char* bytes, int lineSize, int rows, GLenum format = GL_LUMINANCE) {
    const GLuint texture = createClampedTexture(false);
    // Rows follow each other without gaps. With GL's default alignment of 4, a luminance row of
    // 853 bytes would be read as 856 and each later row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GLES2 wants the internal format equal to the pixel format, hence `format` twice.
    glTexImage2D(GL_TEXTURE_2D, 0, format, lineSize, rows, 0, format, GL_UNSIGNED_BYTE, bytes);
    return texture;
}

}  // namespace

GlTextureStore::~GlTextureStore()
{
    for (auto& [id, entry] : m_entries) deleteNames(entry);
    for (auto& [id, picture] : m_pictures)
        deleteNames(picture);
}

void GlTextureStore::deleteNames(Entry& entry) {
    // Goes through dropFramebuffer so that m_framebuffersKept stays equal to the number of entries
    // holding one.
    dropFramebuffer(entry);
    glDeleteTextures(1, &entry.name);
    entry.name = 0;
}

// Leaves entry.name alone: deleteNames deletes it next, while nameFor and keepFewerFramebuffers go
// on using it.
void GlTextureStore::dropFramebuffer(Entry& entry) {
    if (!entry.framebuffer.framebuffer)
        return;
    deleteTarget(entry.framebuffer, false);
    entry.framebuffer = {};
    --m_framebuffersKept;
}

void GlTextureStore::deleteNames(Picture& entry) {
    if (entry.framebuffer)
        glDeleteFramebuffers(1, &entry.framebuffer);
    // GL ignores zero names, so this serves an RGBA entry, which fills names[0] only, and a blank
    // one.
    glDeleteTextures(3, entry.names.data());
    entry.framebuffer = 0;
    entry.names = {};
}

// A known id is returned without calling `fill`, so new pixels under an old id are not noticed
// here; a new picture needs a new id.
template <typename Fill>
GlTextureStore::Picture* GlTextureStore::pictureFor(const Renderer::YuvPicture& picture, Fill fill) {
    if (!planesFit(picture))
        return nullptr;
    auto found = m_pictures.find(picture.id);
    if (found == m_pictures.end()) {
        Picture entry;
        auto replaced = picture.replaces != picture.id ? m_pictures.find(picture.replaces) : m_pictures.end();
        if (replaced != m_pictures.end()) {
            // The entry is copied and its old slot erased before filling, so the GL names have one
            // owner at a time. From here the replaced picture is gone from the store, even if
            // `fill` fails.
            entry = replaced->second;
            m_pictures.erase(replaced);
        }
        if (!fill(entry)) {
            // The entry is not in the map yet, so names taken from the replaced picture would leak
            // unless deleted here.
            deleteNames(entry);
            return nullptr;
        }
        found = m_pictures.emplace(picture.id, entry).first;
    }
    found->second.lastUsed = m_frame;
    return &found->second;
}

std::array<unsigned int, 3> GlTextureStore::planesFor(const Renderer::YuvPicture& picture) {
    Picture* entry = pictureFor(picture, [&](Picture& filled) {
        fill(filled, picture);
        return true;
    });
    // An id is kept either as planes or as RGBA. One already kept as RGBA gives zeros here, just
    // as rgbaFor gives 0 for one kept as planes.
    return entry && !entry->rgba ? entry->names : std::array<unsigned int, 3>{};
}

unsigned int GlTextureStore::rgbaFor(const Renderer::YuvPicture& picture, int width, int height) {
    if (!picture.toRgba || width < 1 || height < 1 || width > picture.width || height > picture.height)
        return 0;
    Picture* entry =
        pictureFor(picture, [&](Picture& filled) { return fillRgba(filled, picture, width, height); });
    if (!entry || !entry->rgba)
        return 0;
    // True only for an entry kept from an earlier call, since a new one was just filled at this
    // size. The result is ignored because a failed conversion leaves the old texture and its size
    // in place.
    if (entry->width != width || entry->height != height)
        fillRgba(*entry, picture, width, height);
    return entry->names[0];
}

// Finishes the conversion before touching the entry or GL, so a failure changes nothing but the
// scratch buffer.
bool GlTextureStore::fillRgba(Picture& entry, const Renderer::YuvPicture& picture, int width, int height) {
    const Renderer::YuvPicture::Converted& ahead = picture.converted;
    const unsigned char* rows = ahead.rows;
    // Rows converted ahead serve only when both size and byte order match; otherwise the picture
    // is converted now into m_rgba.
    if (!rows || ahead.width != width || ahead.height != height || ahead.order != m_order) {
        const int stride = width * 4;
        m_rgba.resize(static_cast<size_t>(stride) * static_cast<size_t>(height));
        // The picture's first row goes last: GL's rows run bottom first.
        unsigned char* top = m_rgba.data() + static_cast<size_t>(stride) * static_cast<size_t>(height - 1);
        // The negative stride makes the converter walk up the buffer. At 4 by 3 the stride is 16
        // bytes: the first row lands at offset 32, the second at 16 and the last at 0.
        if (!picture.toRgba(picture, top, -stride, width, height, m_order))
            return false;
        rows = m_rgba.data();
    }
    const GLenum format = m_order == Renderer::PixelOrder::Bgra ? GL_BGRA_EXT : GL_RGBA;
    // Refilling in place keeps the texture name, so a framebuffer already attached to it stays
    // valid.
    const bool sameSize = entry.rgba && entry.width == width && entry.height == height;
    if (sameSize) {
        glBindTexture(GL_TEXTURE_2D, entry.names[0]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, rows);
    } else {
        // Also deletes the framebuffer, which holds the old texture; framebufferFor makes another
        // when next asked.
        deleteNames(entry);
        entry.names[0] = uploadRows(rows, width, height, format);
        ++m_planeSetsMade;
    }
    entry.rgba = true;
    entry.width = width;
    entry.height = height;
    return true;
}

void GlTextureStore::fill(Picture& entry, const Renderer::YuvPicture& picture)
{
    // Width is not compared because the plane textures are as wide as the line sizes. The height
    // and three line sizes therefore settle whether the old storage fits.
    const bool sameSizes = entry.names[0] != 0 && !entry.rgba && entry.height == picture.height &&
                           std::equal(entry.lineSizes, entry.lineSizes + 3, picture.lineSizes);
    if (!sameSizes) {
        deleteNames(entry);
        entry.rgba = false;
        ++m_planeSetsMade;
    }
    for (int i = 0; i < 3; ++i) {
        const auto plane = static_cast<size_t>(i);
        if (sameSizes) {
            glBindTexture(GL_TEXTURE_2D, entry.names[plane]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.lineSizes[i], planeRows(picture, i), GL_LUMINANCE,
                            GL_UNSIGNED_BYTE, picture.planes[i]);
        } else {
            entry.names[plane] = uploadRows(picture.planes[i], picture.lineSizes[i], planeRows(picture, i));
        }
        entry.lineSizes[i] = picture.lineSizes[i];
    }
    entry.width = picture.width;
    entry.height = picture.height;
}

unsigned int GlTextureStore::framebufferFor(const Renderer::YuvPicture& picture) {
    auto found = m_pictures.find(picture.id);
    if (found == m_pictures.end() || !found->second.rgba)
        return 0;
    Picture& entry = found->second;
    if (entry.framebuffer == 0) {
        GLint bound = 0;
        // The caller may be drawing into a framebuffer of its own, so its binding is saved and put
        // back before returning.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGenFramebuffers(1, &entry.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.names[0], 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        if (!complete) {
            glDeleteFramebuffers(1, &entry.framebuffer);
            // Back to 0, so the next call tries again instead of handing out a deleted name.
            entry.framebuffer = 0;
        }
    }
    return entry.framebuffer;
}

unsigned int GlTextureStore::nameFor(const cocos2d::CCTexture2D& texture)
{
    if (texture.getPixelsWide() == 0 || texture.getPixelsHigh() == 0) return 0;
    // Creates a blank entry on first sight; its zero name makes `current` false and so leads to an
    // upload.
    Entry& entry = m_entries[texture.getObjectID()];
    entry.lastUsed = m_frame;
    bool aliased = texture.isAliasTexParameters();
    // The address guards against another texture under the same id, the version against changed
    // pixels.
    const bool current = entry.name != 0 && entry.texture == &texture && entry.version == texture.getPixelsVersion();
    if (!current) {
        // Only now are the pixels read: those of a target kept here would come back from this very copy.
        const cocos2d::image::Pixels& pixels = texture.pixels();
        // Freshly uploaded pixels are top row first, so the copy stops being a target and no
        // longer needs its framebuffer. This comes after the pixels are read, as the read may
        // depend on this copy.
        dropFramebuffer(entry);
        if (entry.name == 0) {
            entry.name = uploadTexture(pixels, RowOrder::TopFirst, aliased);
        } else {
            replaceTexture(entry.name, pixels, RowOrder::TopFirst);
        }
        entry.opaque = allOpaque(pixels);
        entry.bottomFirst = false;
    }
    entry.texture = &texture;
    // A change of sampling alone only resets the filters; the pixels are not uploaded again.
    if (entry.aliased != aliased || !current) {
        GLint filter = aliased ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    entry.version = texture.getPixelsVersion();
    entry.aliased = aliased;
    return entry.name;
}

// A pure lookup that does not refresh lastUsed: asking about a copy does not keep it alive, only
// nameFor and adoptTarget do.
const GlTextureStore::Entry* GlTextureStore::currentEntry(const cocos2d::CCTexture2D& texture) const {
    auto it = m_entries.find(texture.getObjectID());
    if (it == m_entries.end() || it->second.texture != &texture || it->second.version != texture.getPixelsVersion())
        return nullptr;
    return &it->second;
}

unsigned int GlTextureStore::targetFor(const cocos2d::CCTexture2D& texture) const {
    const Entry* entry = currentEntry(texture);
    return entry && entry->bottomFirst ? entry->name : 0;
}

// Takes ownership of `name` and `framebuffer`; the caller must not delete them afterwards.
void GlTextureStore::adoptTarget(const cocos2d::CCTexture2D& texture, unsigned int name,
                                 const FramebufferAttachments& framebuffer) {
    Entry& entry = m_entries[texture.getObjectID()];
    if (entry.framebuffer.framebuffer != framebuffer.framebuffer) {
        dropFramebuffer(entry);
        // Makes room before the new framebuffer is stored, so it cannot be the one evicted. With 4
        // kept, the oldest goes, leaving 3, and this one makes 4 again.
        keepFewerFramebuffers();
        entry.framebuffer = framebuffer;
        ++m_framebuffersKept;
    }
    entry.framebufferUse = ++m_framebufferUses;
    // When the target was drawn into again, `name` is the entry's own texture and must survive.
    if (entry.name != 0 && entry.name != name)
        glDeleteTextures(1, &entry.name);
    entry.name = name;
    entry.texture = &texture;
    entry.version = texture.getPixelsVersion();
    entry.aliased = texture.isAliasTexParameters();
    // The drawn pixels are not read back to check, so the copy counts as translucent.
    entry.opaque = false;
    entry.bottomFirst = true;
    entry.lastUsed = m_frame;
    const GLint filter = entry.aliased ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GlTextureStore::keepFewerFramebuffers() {
    while (m_framebuffersKept >= kKeptFramebuffers) {
        Entry* oldest = nullptr;
        // The use counter grows at each adoption, so the smallest value marks the target adopted
        // longest ago. It loses only its framebuffer: targetFor still gives its texture, while
        // targetFramebuffer turns empty.
        for (auto& [id, entry] : m_entries)
            if (entry.framebuffer.framebuffer && (!oldest || entry.framebufferUse < oldest->framebufferUse))
                oldest = &entry;
        if (!oldest)
            return;
        dropFramebuffer(*oldest);
    }
}

FramebufferAttachments GlTextureStore::targetFramebuffer(const cocos2d::CCTexture2D& texture) const {
    const Entry* entry = currentEntry(texture);
    return entry && entry->bottomFirst ? entry->framebuffer : FramebufferAttachments{};
}

bool GlTextureStore::isBottomFirst(const cocos2d::CCTexture2D& texture) const {
    const Entry* entry = currentEntry(texture);
    return entry && entry->bottomFirst;
}

void GlTextureStore::forget(const cocos2d::CCTexture2D& texture) {
    auto it = m_entries.find(texture.getObjectID());
    if (it == m_entries.end())
        return;
    // Reading the pixels brings a target's newest ones back to the CPU, so it must precede the
    // deletion. An entry made for another texture with the same id is not read.
    if (it->second.texture == &texture)
        texture.pixels();
    deleteNames(it->second);
    m_entries.erase(it);
}

std::vector<const cocos2d::CCTexture2D*> GlTextureStore::keptTargets() const {
    std::vector<const cocos2d::CCTexture2D*> kept;
    for (const auto& [id, entry] : m_entries)
        if (entry.bottomFirst && entry.texture && entry.texture->pixelsKeptElsewhere() &&
            entry.version == entry.texture->getPixelsVersion())
            kept.push_back(entry.texture);
    return kept;
}

bool GlTextureStore::isOpaque(const cocos2d::CCTexture2D& texture) const {
    auto it = m_entries.find(texture.getObjectID());
    // Looks at the last upload without comparing versions, so the answer describes the copy, not
    // pixels changed since.
    return it != m_entries.end() && it->second.texture == &texture && it->second.opaque;
}

bool GlTextureStore::needsUpload(const cocos2d::CCTexture2D& texture) const
{
    const Entry* entry = currentEntry(texture);
    // A filter change counts too: filters belong to the texture object, so draws still queued
    // would otherwise be drawn with the new ones.
    return !entry || entry->aliased != texture.isAliasTexParameters();
}

void GlTextureStore::dropReleased() {
    // These textures no longer exist, so entries are found by id alone and entry.texture is not
    // touched.
    for (unsigned int id : m_released->take()) {
        auto found = m_entries.find(id);
        if (found == m_entries.end())
            continue;
        deleteNames(found->second);
        m_entries.erase(found);
    }
}

void GlTextureStore::endFrame()
{
    ++m_frame;
    // Must run before dropUnused, whose callback follows entry.texture and would reach a destroyed
    // texture if its entry were still there.
    dropReleased();
    dropUnused(m_entries, m_frame, [this](Entry& entry) {
        // A target's newest pixels go back to its texture before their only copy does.
        if (entry.bottomFirst && entry.texture->pixelsKeptElsewhere() &&
            entry.version == entry.texture->getPixelsVersion())
            entry.texture->pixels();
        deleteNames(entry);
    });
    dropUnused(m_pictures, m_frame, [](Picture& picture) { deleteNames(picture); });
}

}  // namespace engine::gl
