/*
 * Works out the geometry and text of a single drawn shape without painting anything. The points
 * decide whether a shape counts as too small, where an arrow head lies and how large a clicked
 * text box becomes. Typed text passes a byte filter before it is appended, which lets Backspace
 * step back over whole characters. The two lookups at the end turn setting indices into pen widths
 * and colours.
 */
#include "features/media/tools/DrawerShape.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Only whole, valid UTF-8 characters that are printable (or a line break) pass.
std::string Printable(const std::string& utf8, size_t maxCharacters) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < utf8.size() && characters < maxCharacters;) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        // A bad lead byte, a cut sequence or a missing continuation byte skips one byte only, so
        // reading picks up again at the next intact character.
        if (length == 0 || i + length > utf8.size() ||
            !std::all_of(utf8.begin() + static_cast<long>(i) + 1,
                         utf8.begin() + static_cast<long>(i + length),
                         [](char c) { return IsContinuation(static_cast<unsigned char>(c)); })) {
            ++i;
            continue;
        }
        if (length > 1 || lead >= 0x20 || lead == '\n')
            out.append(utf8, i, length), ++characters;
        i += length;
    }
    return out;
}

}  // namespace

bool DrawerShape::IsTooSmall() const {
    if (points.size() < 2)
        return true;
    // A free line may end where it began, so more than ten samples count as a real shape whatever
    // the distance.
    if (points.size() > 10)
        return false;
    const double dx = points.back().x - points.front().x, dy = points.back().y - points.front().y;
    // Size 2 gives a limit of 4 pixels; size 14 would give 28 and is held at 20.
    return std::sqrt(dx * dx + dy * dy) < std::min(2 * size, 20);
}

std::vector<DrawerShape::Point> DrawerShape::ArrowHead() const {
    if (points.size() < 2)
        return {};
    const Point s = points.front(), e = points.back();
    const double dx = s.x - e.x, dy = s.y - e.y, length = std::sqrt(dx * dx + dy * dy);
    // Start and end coincide, so there is no direction and the divisions below would be by zero.
    if (length <= 0)
        return {e, e, e};
    const double m = std::max(size, 5);
    const auto round = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    // With size 5, an arrow from (0,0) to (100,0) has its base centre at (90,0) and its corners at
    // (90,-5) and (90,5).
    const Point base{e.x + round(2 * m * dx / length), e.y + round(2 * m * dy / length)};
    const int ox = -round(m * dy / length), oy = round(m * dx / length);
    return {e, {base.x + ox, base.y + oy}, {base.x - ox, base.y - oy}};
}

void DrawerShape::MakeDefaultTextBox(int panelWidth, int panelHeight) {
    const Point first = points.empty() ? Point{} : points.front();
    points = {first, {std::min(first.x + 100, panelWidth - 5), std::min(first.y + 30, panelHeight - 5)}};
    autoSize = true;
}

void DrawerShape::AppendText(const std::string& utf8) {
    text += Printable(utf8, kMaxInsert);
}

void DrawerShape::Backspace() {
    // Continuation bytes go first, then the lead byte below: a three-byte character takes two
    // rounds here and one more pop.
    while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back())))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

int vqDrawerPenWidth(int sizeIndex) {
    static constexpr int kWidths[] = {2, 5, 10};
    return kWidths[sizeIndex >= 0 && sizeIndex < 3 ? sizeIndex : 0];
}

uint32_t vqDrawerColour(int colourIndex) {
    static constexpr uint32_t kColours[] = {0xFE6553, 0xF7B55E, 0x48A3D7, 0x5EBF78, 0xAF6C82, 0x000000};
    return kColours[colourIndex >= 0 && colourIndex < 6 ? colourIndex : 0];
}
