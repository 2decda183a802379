/*
 * Builds a GLES2 context that draws into a renderbuffer target of a given size instead of a
 * window. All contexts share one EGL display, set up on first use. create runs init, which picks a
 * configuration, makes the context and, where the driver needs one, a tiny pbuffer, and then
 * creates the target with the context current. makeCurrent must be called again before drawing
 * once another context has been current on the thread.
 */
#include "engine/gl/OffscreenContext.h"

#include "engine/gl/RasterThreads.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace engine::gl {

// The empty defaults mean "not made yet"; the destructor relies on them to clean up after an init
// that stopped halfway.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

// Matches whole names in a space-separated list. A plain search for "EGL_KHR_image" would also hit
// "EGL_KHR_image_base"; here the underscore after the match rejects it and the search goes on.
bool hasExtension(const char* list, const char* name)
{
    if (!list) return false;
    size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        bool starts = p == list || p[-1] == ' ';
        bool ends = p[length] == ' ' || p[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

// Mesa's surfaceless platform needs no X server; the default display is the fallback.
EGLDisplay initializeDisplay()
{
    // Client extensions are asked for without a display. The result is null where EGL lacks them,
    // which hasExtension takes as "not there".
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that exists but fails to initialize falls through to the default one
            // below.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

// One display for the process, never terminated: loading the driver again for every context is slow,
// and the driver does not give back everything a terminate should.
EGLDisplay sharedDisplay()
{
    // A static local is initialized once, even with several threads arriving together. A failure
    // is kept as well: later calls get EGL_NO_DISPLAY without another try.
    static const EGLDisplay display = [] {
        // Comes before eglInitialize, so the limit is in place by the time the driver starts.
        limitSoftwareRasterThreads();
        return initializeDisplay();
    }();
    return display;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string* error,
                                                           Stencil stencil) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "the offscreen size must be positive";
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> context(new OffscreenContext(width, height));
    // On failure the unique_ptr destroys the half-built context, and the destructor releases
    // whatever init had made.
    if (!context->init(error, stencil))
        return nullptr;
    return context;
}

OffscreenContext::OffscreenContext(int width, int height) : m_width(width), m_height(height), m_egl(new Egl) {}

OffscreenContext::~OffscreenContext()
{
    if (m_egl->display == EGL_NO_DISPLAY) return;
    // GL objects can be deleted only with their context current, so the target goes first.
    if (m_egl->context != EGL_NO_CONTEXT && makeCurrent()) deleteTarget(m_target, true);
    // EGL puts off destroying a context or surface while it is current, so both are released
    // first. This leaves the thread with no current context, even if another one was current
    // before.
    eglMakeCurrent(m_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_egl->surface != EGL_NO_SURFACE) eglDestroySurface(m_egl->display, m_egl->surface);
    if (m_egl->context != EGL_NO_CONTEXT) eglDestroyContext(m_egl->display, m_egl->context);
}

bool OffscreenContext::init(std::string* error, Stencil stencil) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    m_egl->display = sharedDisplay();
    if (m_egl->display == EGL_NO_DISPLAY) return fail("no EGL display");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL has no OpenGL ES");

    // Without this extension a context needs some surface to become current, so the configuration
    // must support pbuffers; with it, 0 asks for no surface type at all.
    bool surfaceless = hasExtension(eglQueryString(m_egl->display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(m_egl->display, configAttributes, &config, 1, &count) || count < 1)
        return fail("no EGL configuration for GLES2 with stencil");

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_egl->context = eglCreateContext(m_egl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_egl->context == EGL_NO_CONTEXT) return fail("cannot create a GLES2 context");
    if (!surfaceless) {
        // One pixel is enough, because drawing goes to m_target, which has the real size.
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        m_egl->surface = eglCreatePbufferSurface(m_egl->display, config, surfaceAttributes);
        if (m_egl->surface == EGL_NO_SURFACE) return fail("cannot create a pbuffer");
    }
    // Creating the target needs a current context. m_target is still empty at this point, so
    // makeCurrent binds no framebuffer yet.
    if (!makeCurrent()) return fail("cannot make the context current");
    m_target = createRenderbufferTarget(m_width, m_height, stencil);
    if (!m_target.complete) return fail("the offscreen framebuffer is incomplete");
    return true;
}

bool OffscreenContext::makeCurrent()
{
    // With a surfaceless context, m_egl->surface is still EGL_NO_SURFACE, which that extension
    // allows.
    if (!eglMakeCurrent(m_egl->display, m_egl->surface, m_egl->surface, m_egl->context)) return false;
    // Rebinds the target each time, so drawing after makeCurrent lands there even if another
    // framebuffer was bound in between.
    if (m_target.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, m_target.framebuffer);
    return true;
}

}  // namespace engine::gl
