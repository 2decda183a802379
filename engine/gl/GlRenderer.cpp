#include "engine/gl/GlRenderer.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCConfiguration.h"
#include "engine/core/CCShaderCache.h"
#include "engine/core/CCTexture2D.h"
#include "engine/gl/GlPixels.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::gl {

namespace {

const cocos2d::ccTex2F kNoTexCoords[4] = {};

GLenum premultipliedSource(GLenum factor) { return factor == GL_SRC_ALPHA ? GL_ONE : factor; }

bool isPrimitiveMode(GLenum mode) { return mode <= GL_TRIANGLE_FAN; }

// Drawn "over" what is there, a colour of alpha 0 leaves it as it was, and one of alpha 1 (on an opaque
// picture) replaces it: such draws are skipped, or drawn without blending, which software GL fills faster.
bool drawsOver(const cocos2d::ccBlendFunc& blend) {
    return (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) && blend.dst == GL_ONE_MINUS_SRC_ALPHA;
}
const cocos2d::ccBlendFunc kReplace{GL_ONE, GL_ZERO};

bool allAlpha(const cocos2d::ccColor4F colors[4], float alpha) {
    return std::all_of(colors, colors + 4, [alpha](const cocos2d::ccColor4F& c) { return c.a == alpha; });
}

unsigned int stencilBit(int depth) { return 1u << (depth - 1); }

// Every clip up to `depth` must pass: bits are set where content may show.
unsigned int stencilBitsUpTo(int depth) {
    return (1u << depth) - 1;
}

// Whole pixels that the box covers at least half of.
PixelBox pixelsOf(const cocos2d::CCRect& box) {
    int x0 = static_cast<int>(std::lround(box.getMinX()));
    int y0 = static_cast<int>(std::lround(box.getMinY()));
    int x1 = static_cast<int>(std::lround(box.getMaxX()));
    int y1 = static_cast<int>(std::lround(box.getMaxY()));
    return PixelBox{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Mesa's software rasterisers; a renderer of theirs converts video pictures on the CPU.
GlRenderer::YuvConversion conversionFor(const GLubyte* rendererName) {
    const std::string name = rendererName ? reinterpret_cast<const char*>(rendererName) : "";
    const bool onCpu =
        name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    return onCpu ? GlRenderer::YuvConversion::BeforeUpload : GlRenderer::YuvConversion::WhileDrawing;
}

bool isGles3OrLater() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char prefix[] = "OpenGL ES ";
    return version && std::strncmp(version, prefix, sizeof prefix - 1) == 0 &&
           std::atoi(version + sizeof prefix - 1) >= 3;
}

bool hasGlExtension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string padded = " " + std::string(list ? list : "") + " ";
    return padded.find(" " + std::string(name) + " ") != std::string::npos;
}

// The byte order of the bound framebuffer's pixels, where a blit into it from a picture in that order is a
// plain copy; false where it is not known. A window's pixels on Mesa's software rasterisers are in X11's
// order, blue first (its read format says so only when it has alpha); our own framebuffers are RGBA.
bool frameOrder(unsigned int framebuffer, engine::Renderer::PixelOrder& order) {
    GLint readFormat = 0, readType = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    if (readType != GL_UNSIGNED_BYTE)
        return false;
    if (readFormat == GL_BGRA_EXT || (framebuffer == 0 && readFormat == GL_RGBA)) {
        order = engine::Renderer::PixelOrder::Bgra;
        return hasGlExtension("GL_EXT_texture_format_BGRA8888");
    }
    order = engine::Renderer::PixelOrder::Rgba;
    return readFormat == GL_RGBA;
}

// Converted pictures' rows run bottom first.
const cocos2d::ccTex2F kConvertedTexCoords[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// Each renderer draws in a context of its own.
std::atomic<uint64_t> s_contextIds{0};

}  // namespace

GlRenderer::GlRenderer(unsigned int framebuffer)
    : m_framebuffer(framebuffer),
      m_keepsPicture(framebuffer != 0),
      m_contextId(++s_contextIds),
      m_yuvConversion(conversionFor(glGetString(GL_RENDERER))) {
    m_vertices.reserve(6 * 1024);
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    GLint stencilBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    m_frameHasStencil = stencilBits > 0;
    Renderer::PixelOrder order = Renderer::PixelOrder::Rgba;
    if (m_yuvConversion == YuvConversion::BeforeUpload && isGles3OrLater() &&
        frameOrder(m_framebuffer, order)) {
        m_canBlit = true;
        m_textures.setConvertedOrder(order);
    }
    cocos2d::CCConfiguration::sharedConfiguration()->setMaxTextureSize(maxTextureSize);
}

GlRenderer::~GlRenderer()
{
    // Textures outlive their renderer (caches, a renderer switched in tests): they take their pixels back.
    m_textures.dropReleased();
    for (const cocos2d::CCTexture2D* kept : m_textures.keptTargets())
        kept->pixels();
    for (Target& target : m_targets) {
        if (target.ownsFramebuffer) deleteTarget(target.attachments, false);
        if (target.ownsColor) glDeleteTextures(1, &target.attachments.color);
    }
}

void GlRenderer::resize(const cocos2d::CCSize& viewSize)
{
    flush();
    Renderer::resize(viewSize);
    // An open render target keeps its own viewport; the frame's follows when the target ends.
    if (m_targets.empty()) glViewport(0, 0, static_cast<GLsizei>(viewSize.width), static_cast<GLsizei>(viewSize.height));
}

void GlRenderer::drawingSize(float& width, float& height) const
{
    if (m_targets.empty()) {
        width = viewSize().width;
        height = viewSize().height;
    } else {
        width = static_cast<float>(m_targets.back().width);
        height = static_cast<float>(m_targets.back().height);
    }
}

void GlRenderer::bindFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER,
                      m_targets.empty() ? frameBuffer() : m_targets.back().attachments.framebuffer);
    float width = 0, height = 0;
    drawingSize(width, height);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

void GlRenderer::onBeginFrame()
{
    m_vertices.clear();
    m_markingClip = false;
    m_clips.clear();
    m_ignoredClips = 0;
    bindFramebuffer();
    if (!m_frameHasStencil)
        drawNothing();
    // A frame limited to a box clears and draws only inside it; the rest stays as the last frame left it.
    if (const cocos2d::CCRect* limit = frameLimit())
        scissorTo(*limit);
    else
        glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(m_clearColor.r * m_clearColor.a, m_clearColor.g * m_clearColor.a, m_clearColor.b * m_clearColor.a,
                 m_clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
}

// Software GL decides at a frame's first clear whether the frame may take its fast path, from the
// framebuffer the last draw went to (a render target, say): a draw of nothing first shows it this one.
void GlRenderer::drawNothing() {
    GlProgram* shader = program(keyFor(false, false));
    if (!shader)
        return;
    useProgram(*shader);
    const Vertex point{0, 0, 0, 0, 0, 0, 0, 0};
    const Vertex none[3] = {point, point, point};
    drawArrays(GL_TRIANGLES, none, 3);
}

void GlRenderer::onEndFrame()
{
    flush();
    if (m_canvas.inUse())
        m_canvas.giveBack(m_framebuffer);
    ++m_framesDrawn;
    m_textures.endFrame();
}

// Drawing.

ProgramKey GlRenderer::keyFor(bool textured, bool masked) const
{
    return ProgramKey{textured, masked, m_markingClip && m_clipAlphaThreshold < 1};
}

bool GlRenderer::outsideFrameLimit(const cocos2d::CCPoint* points, unsigned int count) const {
    const cocos2d::CCRect* limit = frameLimit();
    if (!limit || !m_targets.empty())
        return false;
    const cocos2d::CCRect box = shownBox(points, count);
    return !(box.size.width > 0 && box.size.height > 0 && box.intersectsRect(*limit));
}

void GlRenderer::drawColorQuad(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                               const cocos2d::ccBlendFunc& blend)
{
    countDraw(corners, 4);
    if (outsideFrameLimit(corners, 4))
        return;
    const bool over = drawsOver(blend) && !m_markingClip;
    if (over && allAlpha(colors, 0))
        return;
    addQuad(Batch{keyFor(false, false), 0, 0, over && allAlpha(colors, 1) ? kReplace : blend}, corners,
            colors, nullptr);
}

void GlRenderer::drawGlTextureQuad(unsigned int texture, unsigned int mask, const cocos2d::CCPoint corners[4],
                                   const cocos2d::ccTex2F texCoords[4], const cocos2d::ccColor4F& color,
                                   const cocos2d::ccBlendFunc& blend) {
    drawPicture(texture, mask, false, corners, texCoords, color, blend);
}

void GlRenderer::drawPicture(unsigned int texture, unsigned int mask, bool opaque,
                             const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                             const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) {
    countDraw(corners, 4);
    addPicture(texture, mask, opaque, corners, texCoords, color, blend);
}

void GlRenderer::addPicture(unsigned int texture, unsigned int mask, bool opaque,
                            const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                            const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend) {
    if (!texture || outsideFrameLimit(corners, 4))
        return;
    const bool over = drawsOver(blend) && !m_markingClip;
    if (over && color.a == 0)
        return;
    const bool replaces = over && opaque && !mask && color.a == 1;
    ProgramKey key = keyFor(true, mask != 0);
    key.copied = replaces && !key.alphaTested && color.r == 1 && color.g == 1 && color.b == 1;
    const cocos2d::ccColor4F colors[4] = {color, color, color, color};
    addQuad(Batch{key, texture, mask, replaces ? kReplace : blend}, corners, colors, texCoords);
}

void GlRenderer::drawTextureQuad(const cocos2d::CCTexture2D& texture, const cocos2d::CCTexture2D* mask,
                                 const cocos2d::CCPoint corners[4], const cocos2d::ccTex2F texCoords[4],
                                 const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend)
{
    // Picture and mask share their coordinates: a kept target (rows bottom first) masked by a picture,
    // or the other way round, is read back and uploaded as pictures are.
    if (mask && m_textures.isBottomFirst(*mask) != m_textures.isBottomFirst(texture)) {
        flush();
        m_textures.forget(m_textures.isBottomFirst(texture) ? texture : *mask);
    }
    if (m_textures.needsUpload(texture) || (mask && m_textures.needsUpload(*mask))) flush();
    unsigned int maskName = mask ? m_textures.nameFor(*mask) : 0;
    unsigned int name = m_textures.nameFor(texture);
    if (!m_textures.isBottomFirst(texture)) {
        drawPicture(name, maskName, m_textures.isOpaque(texture), corners, texCoords, color, blend);
        return;
    }
    cocos2d::ccTex2F flipped[4];
    for (int i = 0; i < 4; ++i) flipped[i] = {texCoords[i].u, 1 - texCoords[i].v};
    drawPicture(name, maskName, false, corners, flipped, color, blend);
}

void GlRenderer::addQuad(const Batch& batch, const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F colors[4],
                         const cocos2d::ccTex2F* texCoords)
{
    if (!m_vertices.empty() && !(batch == m_batch)) flush();
    m_batch = batch;
    if (!texCoords) texCoords = kNoTexCoords;
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = vertexAt(corners[i], colors[i], texCoords[i]);
    // Corners come bottom-left, bottom-right, top-left, top-right: two triangles.
    for (int i : {0, 1, 2, 2, 1, 3}) m_vertices.push_back(quad[i]);
}

void GlRenderer::drawPrimitive(GLenum mode, const cocos2d::CCPoint* points, unsigned int count,
                               const cocos2d::ccColor4F& color, float size)
{
    countDraw(points, count);
    if (!points || count == 0 || !isPrimitiveMode(mode)) return;
    flush();
    std::vector<Vertex> vertices;
    vertices.reserve(count);
    for (unsigned int i = 0; i < count; ++i) vertices.push_back(vertexAt(points[i], color, kNoTexCoords[0]));
    m_primitiveSize = size > 0 ? size : 1;
    Batch batch{keyFor(false, false), 0, 0, cocos2d::ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}};
    drawVertices(batch, mode, vertices.data(), vertices.size());
    m_primitiveSize = 1;
}

void GlRenderer::drawYuvQuad(const YuvPicture& picture, const cocos2d::CCPoint corners[4],
                             const cocos2d::ccColor4F& color, const cocos2d::ccBlendFunc& blend)
{
    countDraw(corners, 4);
    flush();
    // Built whichever way the picture converts: the shader cache names it.
    GlProgram* yuv = discarding() ? nullptr : yuvProgram();
    // The first row of each plane at the top.
    const cocos2d::ccTex2F texCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    if (picture.toRgba && m_yuvConversion == YuvConversion::BeforeUpload) {
        // Asked for even when the draw is left out, so the picture stays kept for the frames that show it.
        int width = 0, height = 0;
        drawnSize(picture, corners, width, height);
        if (picture.drawnSize)
            picture.drawnSize->set(width, height, m_textures.convertedOrder());
        if (const unsigned int rgba = m_textures.rgbaFor(picture, width, height)) {
            // Converted pictures are opaque: drawn over, they replace what is below without blending.
            if (yuv) {
                // A texel to a pixel, linear sampling gives the texels as they are; sampled nearest,
                // software GL fills the quad in about half the time, and a blit copies it in far less.
                const bool onGrid = onPixelGrid(corners, width, height);
                if (onGrid && mayBlit(corners, color, blend) && blitPicture(picture, corners, width, height))
                    return;
                const GLint filter = onGrid ? GL_NEAREST : GL_LINEAR;
                glBindTexture(GL_TEXTURE_2D, rgba);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                addPicture(rgba, 0, true, corners, kConvertedTexCoords, color, blend);
            }
            return;
        }
        // A picture its converter refused still shows, converted while it draws.
    }
    std::array<unsigned int, 3> planes = m_textures.planesFor(picture);
    if (!yuv || planes[0] == 0 || outsideFrameLimit(corners, 4))
        return;
    Vertex strip[4];
    for (int i = 0; i < 4; ++i) strip[i] = vertexAt(corners[i], color, texCoords[i]);
    useProgram(*yuv);
    const char* samplers[3] = {"u_texture", "u_textureU", "u_textureV"};
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, planes[static_cast<size_t>(i)]);
        glUniform1i(yuv->uniform(samplers[i]), i);
    }
    glActiveTexture(GL_TEXTURE0);
    // Plane widths in use against the row lengths uploaded; limits at the last used texel's centre.
    float used[3] = {static_cast<float>(picture.width), picture.width / 2.0f, picture.width / 2.0f};
    float borders[3], limits[3];
    for (int i = 0; i < 3; ++i) {
        float line = static_cast<float>(picture.lineSizes[i]);
        borders[i] = used[i] / line;
        limits[i] = (std::floor(used[i]) - 0.5f) / line;
    }
    glUniform3fv(yuv->uniform("u_borders"), 1, borders);
    glUniform3fv(yuv->uniform("u_limits"), 1, limits);
    glBlendFunc(premultipliedSource(blend.src), blend.dst);
    drawArrays(GL_TRIANGLE_STRIP, strip, 4);
}

void GlRenderer::drawnSize(const YuvPicture& picture, const cocos2d::CCPoint corners[4], int& width,
                           int& height) const {
    const cocos2d::CCAffineTransform& matrix = currentMatrix();
    const cocos2d::CCPoint origin = cocos2d::CCPointApplyAffineTransform(corners[0], matrix);
    // Along the picture's rows and down its columns, however the quad is turned or flipped.
    const cocos2d::CCPoint across = cocos2d::CCPointApplyAffineTransform(corners[1], matrix) - origin;
    const cocos2d::CCPoint down = cocos2d::CCPointApplyAffineTransform(corners[2], matrix) - origin;
    // The viewport is as large as what is drawn into: a point is a pixel. A hair under a whole pixel
    // (float error) does not round up to the next.
    auto pixels = [](const cocos2d::CCPoint& edge, int most) {
        const double length = std::ceil(std::hypot(double{edge.x}, double{edge.y}) - 1e-3);
        if (!(length > 2))  // a quad drawn flat or a transform gone NaN
            return 2;
        return length < most ? static_cast<int>(length) : most;
    };
    width = pixels(across, picture.width);
    height = pixels(down, picture.height);
}

bool GlRenderer::onPixelGrid(const cocos2d::CCPoint corners[4], int width, int height) const {
    const cocos2d::CCAffineTransform& matrix = currentMatrix();
    const cocos2d::CCPoint origin = cocos2d::CCPointApplyAffineTransform(corners[0], matrix);
    const cocos2d::CCPoint across = cocos2d::CCPointApplyAffineTransform(corners[1], matrix) - origin;
    const cocos2d::CCPoint down = cocos2d::CCPointApplyAffineTransform(corners[2], matrix) - origin;
    auto whole = [](float value) { return std::abs(value - std::round(value)) < 1e-3f; };
    auto is = [](float value, float wanted) { return std::abs(value - wanted) < 1e-3f; };
    return whole(origin.x) && whole(origin.y) && is(across.x, static_cast<float>(width)) && is(across.y, 0) &&
           is(down.x, 0) && is(down.y, static_cast<float>(height));
}

bool GlRenderer::mayBlit(const cocos2d::CCPoint corners[4], const cocos2d::ccColor4F& color,
                         const cocos2d::ccBlendFunc& blend) const {
    // A blit ignores blending, tint, stencil and colour masks; it honours the scissor as a draw does.
    return m_canBlit && m_gridPictures == GridPictures::Blitted && drawsOver(blend) && color.r == 1 &&
           color.g == 1 && color.b == 1 && color.a == 1 && !m_markingClip && m_clips.empty() &&
           m_targets.empty() && !m_canvas.inUse() && !outsideFrameLimit(corners, 4);
}

bool GlRenderer::blitPicture(const YuvPicture& picture, const cocos2d::CCPoint corners[4], int width,
                             int height) {
    const unsigned int source = m_textures.framebufferFor(picture);
    if (!source)
        return false;
    const cocos2d::CCPoint origin = cocos2d::CCPointApplyAffineTransform(corners[0], currentMatrix());
    const auto x = static_cast<GLint>(std::lround(origin.x)), y = static_cast<GLint>(std::lround(origin.y));
    if (!m_blitChecked)
        while (glGetError() != GL_NO_ERROR) {
        }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (!m_blitChecked) {
        m_blitChecked = true;
        if (glGetError() != GL_NO_ERROR) {
            cocos2d::CCLog("video pictures cannot be blitted into this frame; they are drawn");
            m_canBlit = false;
            return false;
        }
    }
    ++m_picturesBlitted;
    return true;
}

void GlRenderer::flush()
{
    if (m_vertices.empty()) return;
    drawVertices(m_batch, GL_TRIANGLES, m_vertices.data(), m_vertices.size());
    m_vertices.clear();
}

void GlRenderer::drawVertices(const Batch& batch, GLenum mode, const Vertex* vertices, size_t count)
{
    if (discarding()) return;
    GlProgram* shader = program(batch.key);
    if (!shader) return;
    useProgram(*shader);
    if (batch.key.alphaTested) glUniform1f(shader->uniform("u_alphaThreshold"), m_clipAlphaThreshold);
    if (batch.key.textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glUniform1i(shader->uniform("u_texture"), 0);
    }
    if (batch.key.masked) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.mask);
        glUniform1i(shader->uniform("u_mask"), 1);
        glActiveTexture(GL_TEXTURE0);
    }
    const bool replaces = batch.blend == kReplace;
    if (replaces)
        glDisable(GL_BLEND);
    else
        glBlendFunc(premultipliedSource(batch.blend.src), batch.blend.dst);
    if (mode == GL_LINES || mode == GL_LINE_LOOP || mode == GL_LINE_STRIP) {
        GLfloat range[2] = {1, 1};
        glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
        glLineWidth(std::clamp(m_primitiveSize, range[0], range[1]));
    }
    drawArrays(mode, vertices, count);
    if (replaces)
        glEnable(GL_BLEND);
}

GlRenderer::Vertex GlRenderer::vertexAt(const cocos2d::CCPoint& point, const cocos2d::ccColor4F& color,
                                        const cocos2d::ccTex2F& texCoord) const
{
    cocos2d::CCPoint p = cocos2d::CCPointApplyAffineTransform(point, currentMatrix());
    return Vertex{p.x, p.y, color.r, color.g, color.b, color.a, texCoord.u, texCoord.v};
}

void GlRenderer::drawArrays(GLenum mode, const Vertex* vertices, size_t count)
{
    if (!m_frameHasStencil && !m_clips.empty() && m_targets.empty() && !m_canvas.inUse())
        useCanvasForClips();
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].x);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].r);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].u);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}

void GlRenderer::useProgram(const GlProgram& shader)
{
    glUseProgram(shader.name());
    // Points (x, y) in target points, y up, onto clip space.
    float w = 1, h = 1;
    drawingSize(w, h);
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    const GLfloat projection[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(shader.uniform("u_projection"), 1, GL_FALSE, projection);
    glUniform1f(shader.uniform("u_pointSize"), m_primitiveSize);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
}

GlProgram* GlRenderer::program(const ProgramKey& key)
{
    std::unique_ptr<GlProgram>& slot = m_programs[static_cast<size_t>(key.index())];
    if (!slot) {
        auto built = std::make_unique<GlProgram>();
        std::string error;
        if (!built->build(vertexShaderSource(), fragmentShaderSource(key), &error)) {
            if (m_error.empty()) m_error = error;
            cocos2d::CCLog("GL program %d does not build: %s", key.index(), error.c_str());
            return nullptr;
        }
        slot = std::move(built);
    }
    return slot.get();
}

GlProgram* GlRenderer::yuvProgram()
{
    if (!m_yuvProgram) {
        auto built = std::make_unique<GlProgram>();
        std::string error;
        if (!built->build(vertexShaderSource(), yuvFragmentShaderSource(), &error)) {
            if (m_error.empty()) m_error = error;
            cocos2d::CCLog("the YUV program does not build: %s", error.c_str());
            return nullptr;
        }
        m_yuvProgram = std::move(built);
        nameYuvProgram(*m_yuvProgram);
    }
    return m_yuvProgram.get();
}

void GlRenderer::nameYuvProgram(const GlProgram& built) {
    cocos2d::CCShaderCache* cache = cocos2d::CCShaderCache::sharedShaderCache();
    cocos2d::CCGLProgram* named = cache->programForKey(kCCShader_Yuv420p);
    // Rebuilt in place, so whoever holds the entry sees the new context's program.
    if (named) {
        named->reset();
    } else {
        named = new cocos2d::CCGLProgram();
        cache->addProgram(named, kCCShader_Yuv420p);
        named->release();
    }
    named->initWithVertexShaderByteArray(vertexShaderSource().c_str(), yuvFragmentShaderSource().c_str());
    named->addAttribute(kCCAttributeNamePosition, kPosition);
    named->addAttribute(kCCAttributeNameTexCoord, kTexCoord);
    named->link();
    named->setProgram(built.name());
}

void GlRenderer::clearTarget(const cocos2d::ccColor4F& color)
{
    flush();
    if (discarding()) return;
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Scissor and stencil.

void GlRenderer::applyScissor(const cocos2d::CCRect* box)
{
    flush();
    const cocos2d::CCRect* limit = m_targets.empty() ? frameLimit() : nullptr;
    if (!box && !limit) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    if (!box || !limit) {
        scissorTo(box ? *box : *limit);
        return;
    }
    scissorTo(box->intersectsRect(*limit) ? box->intersection(*limit) : cocos2d::CCRect(0, 0, 0, 0));
}

void GlRenderer::scissorTo(const cocos2d::CCRect& box) {
    PixelBox pixels = pixelsOf(box);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pixels.x, pixels.y, pixels.width, pixels.height);
}

// Quads waiting to be drawn go out with the clips they were added under.
void GlRenderer::beginStencil(float alphaThreshold, bool inverted)
{
    flush();
    if (m_ignoredClips > 0 || clipDepth() >= kMaxClipDepth) {
        if (m_ignoredClips == 0) cocos2d::CCLog("clipping nested deeper than %d levels does not cut", kMaxClipDepth);
        ++m_ignoredClips;
        return;
    }
    m_clips.push_back(ClipLevel{alphaThreshold, inverted});
    markClip(clipDepth(), m_clips.back());
}

void GlRenderer::useStencil()
{
    if (m_ignoredClips > 0 || m_clips.empty()) return;
    showInsideClips(clipDepth());
}

void GlRenderer::endStencil()
{
    flush();
    if (m_ignoredClips > 0) {
        --m_ignoredClips;
        return;
    }
    if (m_clips.empty()) return;
    m_clips.pop_back();
    showInsideClips(clipDepth());
}

void GlRenderer::useCanvasForClips() {
    if (m_canvasFailed)
        return;
    const int width = static_cast<int>(viewSize().width), height = static_cast<int>(viewSize().height);
    PixelBox box{0, 0, width, height};
    if (const cocos2d::CCRect* limit = frameLimit()) {
        PixelBox limited = pixelsOf(*limit);
        int x1 = std::min(width, limited.x + limited.width),
            y1 = std::min(height, limited.y + limited.height);
        box.x = std::max(0, limited.x);
        box.y = std::max(0, limited.y);
        box.width = std::max(0, x1 - box.x);
        box.height = std::max(0, y1 - box.y);
    }
    if (!m_canvas.takeIn(m_framebuffer, box, width, height)) {
        m_canvasFailed = true;
        cocos2d::CCLog("clipping does not cut: %s", m_canvas.lastError().c_str());
        return;
    }
    clearStencilOfOpenClips();
}

// The masks drawn so far in this frame all fell outside it (else drawing would have moved already), so
// each open clip holds what its start cleared its bit to; outside the scissor in force no bit is set, as
// the frame's start left the stencil.
void GlRenderer::clearStencilOfOpenClips() {
    GLint writeMask = 0, scissor[4] = {};
    glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    unsigned int bits = 0;
    for (int depth = 1; depth <= clipDepth(); ++depth)
        if (m_clips[static_cast<size_t>(depth - 1)].inverted)
            bits |= stencilBit(depth);
    glStencilMask(0xFF);
    if (const cocos2d::CCRect* limit = frameLimit())
        scissorTo(*limit);
    else
        glDisable(GL_SCISSOR_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    if (scissored) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearStencil(static_cast<GLint>(bits));
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glStencilMask(static_cast<GLuint>(writeMask));
}

// Draws that follow set this level's bit where they land (clear it, when inverted); nothing shows.
void GlRenderer::markClip(int depth, const ClipLevel& level)
{
    flush();
    m_markingClip = true;
    m_clipAlphaThreshold = level.alphaThreshold;
    unsigned int bit = stencilBit(depth);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(level.inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    glStencilFunc(GL_NEVER, level.inverted ? 0 : bit, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

// Draws that follow show only where every level up to `depth` has its bit set; depth 0 shows all.
void GlRenderer::showInsideClips(int depth)
{
    flush();
    m_markingClip = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (depth == 0) {
        glStencilMask(0xFF);
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glStencilMask(0);
    glEnable(GL_STENCIL_TEST);
    unsigned int bits = stencilBitsUpTo(depth);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Render targets.

void GlRenderer::onBeginTarget(cocos2d::CCTexture2D& texture)
{
    flush();
    Target target;
    target.width = static_cast<int>(texture.getPixelsWide());
    target.height = static_cast<int>(texture.getPixelsHigh());
    target.clips = std::move(m_clips);
    target.ignoredClips = m_ignoredClips;
    m_clips.clear();
    m_ignoredClips = 0;
    m_markingClip = false;
    // A target drawn into before is still here with its framebuffer: only a new one (or one whose pixels
    // changed) is uploaded.
    unsigned int color = m_textures.targetFor(texture);
    target.ownsColor = color == 0;
    if (color) target.attachments = m_textures.targetFramebuffer(texture);
    target.ownsFramebuffer = !target.attachments.complete;
    if (!color) color = uploadTexture(texture.pixels(), RowOrder::BottomFirst);
    if (color && target.ownsFramebuffer) target.attachments = createTextureTarget(color, target.width, target.height);
    if (!target.attachments.complete) cocos2d::CCLog("render target %dx%d is incomplete", target.width, target.height);
    m_targets.push_back(std::move(target));
    bindFramebuffer();
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
}

void GlRenderer::onEndTarget(cocos2d::CCTexture2D& texture)
{
    flush();
    if (m_targets.empty()) return;
    Target target = std::move(m_targets.back());
    m_targets.pop_back();
    GLuint color = target.attachments.color;
    // The pixels stay here, the texture's copy from now on; they come back only when someone reads them.
    if (target.attachments.complete) {
        texture.keepPixelsIn(this);
        m_textures.adoptTarget(texture, color, target.attachments);
    } else {
        if (target.ownsColor && color) glDeleteTextures(1, &color);
        if (target.ownsFramebuffer) deleteTarget(target.attachments, false);
    }
    m_clips = std::move(target.clips);
    m_ignoredClips = target.ignoredClips;
    bindFramebuffer();
    showInsideClips(clipDepth());
}

void GlRenderer::readBackPixels(const cocos2d::CCTexture2D& texture)
{
    const unsigned int name = m_textures.targetFor(texture);
    if (!name) return;
    flush();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const int width = static_cast<int>(texture.getPixelsWide()), height = static_cast<int>(texture.getPixelsHigh());
    FramebufferAttachments reading = m_textures.targetFramebuffer(texture);
    const bool kept = reading.complete;
    if (kept)
        glBindFramebuffer(GL_FRAMEBUFFER, reading.framebuffer);
    else
        reading = createTextureTarget(name, width, height);
    if (reading.complete) {
        texture.restorePixels(readFramebuffer(0, 0, width, height));
        ++m_targetsReadBack;
    } else {
        cocos2d::CCLog("render target %dx%d cannot be read back", width, height);
    }
    if (!kept) deleteTarget(reading, false);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

cocos2d::image::Pixels GlRenderer::readFrame()
{
    flush();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    cocos2d::image::Pixels frame = readFramebuffer(0, 0, static_cast<int>(viewSize().width),
                                                   static_cast<int>(viewSize().height));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return frame;
}

}  // namespace engine::gl
