// Content items come from servers and other users: any JSON must make a control or none, build without a
// fault into a finite, non-negative size, and save (or save nothing) the same way after a second read
// that makes a control.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The control the item makes, saved; empty when it makes none.
std::string SaveOf(const char* text, float width, bool build) {
    vqJson item;
    if (!item.parse(text))
        return {};
    CLCBase* control = CLCBase::CreateFromJson(&item, width);
    if (!control)
        return {};
    if (build && control->Build())
        CheckBuiltSize(control);
    vqJson saved;
    std::string out;
    // Only an empty control (a video without its file, a vote of one option) may decline to save.
    if (!control->SaveToJson(&saved, nullptr)) {
        if (!control->IsEmpty())
            std::abort();
        return {};
    }
    // A control may save nothing, as a picture slot with no picture chosen does.
    saved.toString(&out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const float width = static_cast<float>(data[0]) * 8;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string first = SaveOf(text.c_str(), width, true);
    // Display-only controls save just the common keys, which need not make the control again; whatever
    // is made again saves the same.
    const std::string second = first.empty() ? std::string() : SaveOf(first.c_str(), width, false);
    if (!second.empty() && second != first)
        std::abort();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
