#pragma once

#include <cstdint>
#include <optional>

namespace demo {

struct DemoContext;
struct DemoRequest;

// A teacher as the teaching-resource library sees them: where they teach, and whether they audit the
// library (app 1062's power).
struct DemoResourceViewer {
    int64_t userId = 0;
    int64_t school = 0;
    int64_t province = 0;
    int64_t city = 0;
    int64_t county = 0;
    bool auditor = false;
};

// The signed-in user when a teacher; nobody else uses the library.
std::optional<DemoResourceViewer> ResourceViewerOf(DemoContext& context);

// The resource named by "template_id" when the viewer may see it; 0 otherwise.
int64_t SeenResource(const DemoRequest& request, DemoContext& context, const DemoResourceViewer& viewer);

}  // namespace demo
