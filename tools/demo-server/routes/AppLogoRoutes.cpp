// The apps' logos of the home grid: "/applogo/<app id>_v18.png", drawn by the demo for any app id, a
// rounded square in a colour of the id with a white page on it.

#include "tools/demo-server/DemoPng.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace demo {
namespace {

constexpr const char* kPrefix = "/applogo/";
constexpr const char* kSuffix = "_v18.png";
constexpr size_t kMaxIdDigits = 9;
constexpr int kSide = 150;
constexpr int kCorner = 32;

struct Colour {
    uint8_t r, g, b;
};
constexpr Colour kColours[] = {{66, 133, 244}, {234, 67, 53}, {251, 188, 5},  {52, 168, 83},
                               {155, 81, 224}, {0, 172, 193}, {255, 112, 67}, {121, 134, 203}};

// Outside the square's rounded corners.
bool outsideCorner(int x, int y) {
    const int cx = x < kCorner ? kCorner : x >= kSide - kCorner ? kSide - kCorner - 1 : x;
    const int cy = y < kCorner ? kCorner : y >= kSide - kCorner ? kSide - kCorner - 1 : y;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) > kCorner * kCorner;
}

// A white page with three lines in the square's colour.
bool onPage(int x, int y) {
    if (x < 45 || x >= 105 || y < 35 || y >= 115)
        return false;
    const bool line = x >= 55 && x < 95 && (y == 55 || y == 56 || y == 75 || y == 76 || y == 95 || y == 96);
    return !line;
}

std::string drawLogo(int appId) {
    const Colour colour = kColours[static_cast<unsigned>(appId) % std::size(kColours)];
    std::string pixels;
    pixels.reserve(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool page = onPage(x, y);
            pixels.push_back(static_cast<char>(page ? 255 : colour.r));
            pixels.push_back(static_cast<char>(page ? 255 : colour.g));
            pixels.push_back(static_cast<char>(page ? 255 : colour.b));
            pixels.push_back(static_cast<char>(outsideCorner(x, y) ? 0 : 255));
        }
    }
    return DemoPng::Encode(kSide, kSide, 4, pixels);
}

DemoReply logo(const DemoRequest& request, DemoContext&) {
    const std::string name = request.path.substr(std::string(kPrefix).size());
    const size_t digits =
        name.size() > std::string(kSuffix).size() ? name.size() - std::string(kSuffix).size() : 0;
    const bool wellFormed = digits > 0 && digits <= kMaxIdDigits &&
                            name.compare(digits, std::string::npos, kSuffix) == 0 &&
                            name.find_first_not_of("0123456789") == digits;
    if (!wellFormed)
        return ErrorReply(kResultNotFound, "No such logo.", 404);
    DemoReply reply;
    reply.contentType = "image/png";
    reply.body = drawLogo(std::atoi(name.substr(0, digits).c_str()));
    return reply;
}

}  // namespace

void AddAppLogoRoutes(DemoRouter& router) {
    router.addPrefix("GET", kPrefix, DemoAccess::Public, logo);
    // The client's downloads ask for the length first.
    router.addPrefix("HEAD", kPrefix, DemoAccess::Public, logo);
}

}  // namespace demo
