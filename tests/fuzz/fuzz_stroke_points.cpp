// Stroke JSON from a stored page or a peer: any "pts" text and eraser fields. Reading never crashes, never
// keeps more points than a stroke may hold, and every point kept is a finite place; the stroke then
// writes itself out and reads back to the same number of points.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "ui/drawing/board/CDrawLine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson json;
    json.setString("pts", text.c_str());
    json.setFloat("e", size > 0 ? static_cast<float>(data[0]) : 0.0f);
    CDrawLine* line = new CDrawLine();
    line->FromJson(1.5f, 0.5f, &json);
    if (line->PointCount() > CDrawLine::kMaxPoints)
        std::abort();
    for (unsigned i = 0; i < line->PointCount(); ++i) {
        const CDrawPoint* point = line->PointAt(i);
        if (!std::isfinite(point->x) || !std::isfinite(point->y) || !(point->m_fScale > 0))
            std::abort();
    }
    vqJson saved;
    line->ToJson(&saved);
    CDrawLine* again = new CDrawLine();
    again->FromJson(1, 1, &saved);
    if (again->PointCount() != line->PointCount())
        std::abort();
    again->release();
    line->release();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
