/*
 * Asks EGL to preserve the current draw surface across swaps, then reads the attribute back, so
 * true means that the surface itself reports preserved behaviour; with nothing current it returns
 * false.
 */
#include "engine/gl/KeptSurface.h"

#include <EGL/egl.h>

namespace engine::gl {

bool keepCurrentSurfaceAcrossSwaps() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return false;
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED))
        return false;
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
}

}  // namespace engine::gl
