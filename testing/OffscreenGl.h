#pragma once

#include "engine/gl/OffscreenContext.h"

#include <memory>
#include <string>

namespace vqtest {

// An offscreen GL context for tests whose screens render pictures: made before the engine and gone after
// it (as a base class listed first), so the engine's textures are let go while it still stands.
struct OffscreenGl {
    OffscreenGl() { context = engine::gl::OffscreenContext::create(64, 64, &error); }
    std::string error;
    std::unique_ptr<engine::gl::OffscreenContext> context;
};

}  // namespace vqtest
