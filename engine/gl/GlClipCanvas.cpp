/*
 * Moves a frame's drawing into a texture with a stencil and later draws the result back. takeIn
 * makes or reuses the target, copies the box in and leaves the target bound; giveBack ends the use
 * by drawing that box over the framebuffer it is given. The size and box stored by takeIn set
 * giveBack's viewport and quad, and giveBack does nothing unless a takeIn succeeded before it. The
 * target is kept between uses and made again when the size changes.
 */
#include "engine/gl/GlClipCanvas.h"

#include "engine/gl/GlPixels.h"

#include <GLES2/gl2.h>

namespace engine::gl {

GlClipCanvas::~GlClipCanvas() {
    drop();
}

void GlClipCanvas::drop() {
    GLuint texture = m_target.color;
    // The colour is a texture, which deleteTarget would delete as a renderbuffer, so it is told to
    // leave it and the texture goes separately.
    deleteTarget(m_target, false);
    if (texture)
        glDeleteTextures(1, &texture);
    m_target = FramebufferAttachments{};
    m_width = m_height = 0;
}

bool GlClipCanvas::make(int width, int height) {
    if (m_target.complete && width == m_width && height == m_height)
        return true;
    drop();
    // Copied back one texel to one pixel: nearest sampling gives the pixels unchanged.
    const GLuint texture = createClampedTexture(true);
    // Storage only, with undefined contents: just the box copied in holds the frame's pixels, and
    // just that box is drawn back.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_target = createTextureTarget(texture, width, height);
    m_width = width;
    m_height = height;
    if (!m_copy.isBuilt() && !m_copy.build(vertexShaderSource(), copyFragmentShaderSource(), &m_error))
        return false;
    if (!m_target.complete && m_error.empty())
        m_error = "the clipping canvas's framebuffer is incomplete";
    return m_target.complete;
}

// The texture bound for the draw under way stays bound.
bool GlClipCanvas::takeIn(unsigned int source, const PixelBox& box, int width, int height) {
    // Read before make, which binds the new texture.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const bool made = width > 0 && height > 0 && make(width, height);
    // make can leave its own framebuffer bound, and glCopyTexSubImage2D reads from the bound one,
    // so the source must be bound again before the copy.
    glBindFramebuffer(GL_FRAMEBUFFER, source);
    if (made) {
        m_box = box;
        glBindTexture(GL_TEXTURE_2D, m_target.color);
        // Copied to the same x and y, so later draws need no change of coordinates. An empty box
        // copies nothing, yet the canvas still comes into use.
        if (box.width > 0 && box.height > 0)
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.x, box.y, box.width, box.height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_target.framebuffer);
        m_inUse = true;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return made;
}

void GlClipCanvas::giveBack(unsigned int framebuffer) {
    if (!m_inUse)
        return;
    m_inUse = false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, m_width, m_height);
    if (m_box.width <= 0 || m_box.height <= 0)
        return;
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(m_copy.name());
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    // Column by column, maps pixels to clip space as 2x / w - 1: in a width of 800, x = 200 lands
    // at -0.5.
    const GLfloat projection[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(m_copy.uniform("u_projection"), 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_target.color);
    glUniform1i(m_copy.uniform("u_texture"), 0);
    // x, y, then texture u, v: the box's corners as a strip.
    const float x0 = static_cast<float>(m_box.x), y0 = static_cast<float>(m_box.y);
    const float x1 = x0 + static_cast<float>(m_box.width), y1 = y0 + static_cast<float>(m_box.height);
    // Texture coordinates are pixel positions over the canvas size: a box from x = 200 to 600 in a
    // width of 800 runs from u = 0.25 to 0.75.
    const GLfloat corners[16] = {x0, y0, x0 / w, y0 / h, x1, y0, x1 / w, y0 / h,
                                 x0, y1, x0 / w, y1 / h, x1, y1, x1 / w, y1 / h};
    // The strip carries no colours; with the array off, the slot reads one constant instead of an
    // earlier draw's pointer.
    glDisableVertexAttribArray(kColor);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    // These are client memory addresses, which GL reads during glDrawArrays, so no array buffer
    // may be bound and the corners must live until then.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), &corners[0]);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), &corners[2]);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnableVertexAttribArray(kColor);
    glEnable(GL_BLEND);
}

}  // namespace engine::gl
