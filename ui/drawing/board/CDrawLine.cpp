#include "ui/drawing/board/CDrawLine.h"

#include "base/vqJson.h"
#include "engine/core/ccMacros.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

using cocos2d::CCPoint;

namespace {

// Truncated toward zero, so that cross products between -1 and 1 count as collinear.
int Orientation(const CCPoint& a, const CCPoint& b, const CCPoint& c) {
    const double cross = double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
    if (cross <= -1)
        return -1;
    if (cross >= 1)
        return 1;
    const double dot = double(b.x - a.x) * (c.x - a.x) + double(b.y - a.y) * (c.y - a.y);
    if (dot <= -1)
        return -2;
    return a.getDistanceSq(b) >= a.getDistanceSq(c) ? 2 : 0;
}

double DistanceToSegment(const CCPoint& point, const CCPoint& start, const CCPoint& end) {
    const double lengthSq = start.getDistanceSq(end);
    // A segment of one point (a touch that did not move) is that point.
    if (lengthSq <= 0)
        return point.getDistance(start);
    const double t = (double(point.x - start.x) * (end.x - start.x) + double(point.y - start.y) * (end.y - start.y)) /
                     lengthSq;
    if (t <= 0)
        return point.getDistance(start);
    if (t >= 1)
        return point.getDistance(end);
    const double rest = point.getDistanceSq(start) - t * t * lengthSq;
    return rest > 0 ? std::sqrt(rest) : 0;
}

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// The digits at p added onto *value; their count.
size_t ReadDigits(const char* p, uint64_t* value) {
    size_t count = 0;
    // Wrapping on absurdly long runs is harmless: those go to the library.
    for (; IsDigit(p[count]); ++count)
        *value = *value * 10 + static_cast<uint64_t>(p[count] - '0');
    return count;
}

// Plain decimals as the writer puts them ("-12.5"), read without the library: a whole number below 10^15
// divided by an exact power of ten is the correctly rounded value, the same double strtod gives.
bool ReadPlainDecimal(const char** cursor, double* out) {
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = *cursor;
    const bool negative = *p == '-';
    p += negative;
    uint64_t mantissa = 0;
    size_t count = ReadDigits(p, &mantissa);
    p += count;
    size_t decimals = 0;
    if (*p == '.') {
        ++p;
        decimals = ReadDigits(p, &mantissa);
        p += decimals;
        count += decimals;
    }
    // Exponents and hexadecimal take the library's road.
    if (count == 0 || count >= std::size(kPowers) || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X')
        return false;
    const double value =
        decimals ? static_cast<double>(mantissa) / kPowers[decimals] : static_cast<double>(mantissa);
    *out = negative ? -value : value;
    *cursor = p;
    return true;
}

// One field of "pts": the number at *cursor, which must hold at least one character of it.
bool ReadNumber(const char** cursor, double* out) {
    if (ReadPlainDecimal(cursor, out))
        return true;
    char* after = nullptr;
    *out = std::strtod(*cursor, &after);
    if (after == *cursor)
        return false;
    *cursor = after;
    return true;
}

// Moves past the next ","; false when there is none. Written files have it right after the number.
bool SkipComma(const char** cursor) {
    if (**cursor == ',') {
        ++*cursor;
        return true;
    }
    const char* comma = std::strchr(*cursor, ',');
    if (!comma)
        return false;
    *cursor = comma + 1;
    return true;
}

bool ReadField(const char** cursor, double* out) {
    return SkipComma(cursor) && ReadNumber(cursor, out);
}

// Coordinates beyond this are nothing anyone drew; stored or received values are clamped to it.
constexpr double kCoordinateLimit = 1e7;
// Times stay well inside what an int holds, and scales inside what two decimals write back.
constexpr double kTimeLimit = 1e9;
constexpr double kMinScale = 0.01;
constexpr double kMaxScale = 1000;
// A pen width is a factor of the pen image; beyond this a stroke would be a flood.
constexpr float kMaxWidth = 100;
// A longer rest of a "pts" text is decoded at once instead of being kept as text.
constexpr size_t kMaxPendingText = 1 << 20;

float Clamped(double value, double limit) {
    return static_cast<float>(value < -limit ? -limit : value > limit ? limit : value);
}

// A "pts" text being read: the cursor, its form and the factors of its coordinates.
struct PointText {
    const char* cursor;
    bool withScale;
    float xFactor;
    float yFactor;
};

// The next drawable point of the text, the cursor moved past the comma after it; false at the text's end
// or at a field that cannot be read, which ends the text.
bool NextPoint(PointText* text, CDrawPoint* point) {
    const char*& cursor = text->cursor;
    while (*cursor) {
        double x, y, time, scale = 1;
        if (!ReadNumber(&cursor, &x) || !ReadField(&cursor, &y) || !ReadField(&cursor, &time) ||
            (text->withScale && !ReadField(&cursor, &scale))) {
            cursor = "";
            return false;
        }
        // A point nobody could have drawn (NaN, infinite, a scale of zero) is passed over.
        const bool drawable =
            std::isfinite(x) && std::isfinite(y) && std::isfinite(time) && std::isfinite(scale) && scale > 0;
        if (drawable) {
            scale = std::clamp(scale, kMinScale, kMaxScale);
            *point = CDrawPoint(Clamped(x / scale * text->xFactor, kCoordinateLimit),
                                Clamped(y / scale * text->yFactor, kCoordinateLimit),
                                std::trunc(Clamped(time, kTimeLimit)), static_cast<float>(scale));
        }
        if (!SkipComma(&cursor))
            cursor = "";
        if (drawable)
            return true;
    }
    return false;
}

// The first point and the rest of the text after it, up to the point limit.
void ReadRest(PointText text, const CDrawPoint& first, std::vector<CDrawPoint>* points) {
    const size_t commas =
        static_cast<size_t>(std::count(text.cursor, text.cursor + std::strlen(text.cursor), ','));
    points->reserve(
        std::min<size_t>(CDrawLine::kMaxPoints, points->size() + 1 + commas / (text.withScale ? 4 : 3) + 1));
    points->push_back(first);
    CDrawPoint point;
    while (points->size() < CDrawLine::kMaxPoints && NextPoint(&text, &point))
        points->push_back(point);
}

// Two digits after the first "." mean the older form without a scale.
bool HasScaleField(const char* text) {
    const char* dot = std::strchr(text, '.');
    if (!dot)
        return true;
    size_t digits = 0;
    while (dot[1 + digits] >= '0' && dot[1 + digits] <= '9')
        ++digits;
    return digits <= 1;
}

// The same characters as printf's "%.<decimals>f" (one or two decimals), which wrote these files first.
// A float times 10 or 100 is exact in a double, so rounding that to a whole number, halves to even as
// printf does, gives printf's digits; values too large for that go the library's way.
void AppendFixed(std::string* out, float value, int decimals) {
    const double scaled = static_cast<double>(value) * (decimals == 1 ? 10 : 100);
    char field[64];
    if (!(std::fabs(scaled) < 1e18)) {
        const auto written = std::to_chars(field, field + sizeof field, static_cast<double>(value),
                                           std::chars_format::fixed, decimals);
        out->append(field, written.ptr);
        return;
    }
    const uint64_t whole = static_cast<uint64_t>(std::fabs(std::nearbyint(scaled)));
    char* end = std::to_chars(field, field + sizeof field, whole).ptr;
    // At least one digit before the point.
    const ptrdiff_t missing = decimals + 1 - (end - field);
    if (missing > 0) {
        std::memmove(field + missing, field, static_cast<size_t>(end - field));
        std::memset(field, '0', static_cast<size_t>(missing));
        end += missing;
    }
    if (std::signbit(value))
        *out += '-';
    out->append(field, static_cast<size_t>(end - field - decimals));
    *out += '.';
    out->append(end - decimals, static_cast<size_t>(decimals));
}

void AppendInt(std::string* out, int value) {
    char field[16];
    out->append(field, std::to_chars(field, field + sizeof field, value).ptr);
}

}  // namespace

CDrawLine* CDrawLine::create() {
    auto* line = new CDrawLine();
    line->autorelease();
    return line;
}

CDrawLine* CDrawLine::create(const cocos2d::ccColor3B& colour, float width, const cocos2d::CCSize& eraserSize) {
    CDrawLine* line = create();
    line->m_colour = colour;
    line->m_fWidth = width;
    line->m_eraserSize = eraserSize;
    return line;
}

CDrawLine::CDrawLine() = default;

CDrawLine::~CDrawLine() {
    CC_SAFE_RELEASE(m_pErased);
}

cocos2d::CCArray* CDrawLine::ErasedStrokes() {
    if (!m_pErased) {
        m_pErased = cocos2d::CCArray::create();
        m_pErased->retain();
    }
    return m_pErased;
}

void CDrawLine::AddPoint(float x, float y, int time) {
    DecodePendingPoints();
    m_points.emplace_back(x, y, static_cast<float>(time), 1.0f);
}

void CDrawLine::Scale(float factor) {
    DecodePendingPoints();
    for (CDrawPoint& point : m_points)
        point.SetScale(point.m_fScale * factor);
    for (unsigned i = 0; m_pErased && i < m_pErased->count(); ++i)
        static_cast<CDrawLine*>(m_pErased->objectAtIndex(i))->Scale(factor);
    if (IsAreaEraser())
        m_eraserSize = m_eraserSize * factor;
}

bool CDrawLine::NextSegment(CDrawPoint* previous, CDrawPoint* current) {
    if (m_nRenderCursor < 1)
        m_nRenderCursor = 1;
    const int count = static_cast<int>(PointCount());
    if (count <= 1 || m_nRenderCursor >= count)
        return false;
    ++m_nRenderCursor;
    for (auto [out, point] : {std::pair{previous, PointAt(m_nRenderCursor - 2)},
                              std::pair{current, PointAt(m_nRenderCursor - 1)}}) {
        out->x = point->x;
        out->y = point->y;
        out->m_fTime = point->m_fTime;
    }
    return true;
}

bool CDrawLine::IntersectsSegment(const CCPoint& a, const CCPoint& b) const {
    const double threshold = double(m_fWidth) * 30;
    for (unsigned i = 1; i < PointCount(); ++i) {
        const CCPoint& p = *PointAt(i - 1);
        const CCPoint& q = *PointAt(i);
        if (Orientation(a, b, p) * Orientation(a, b, q) < 1 && Orientation(p, q, a) * Orientation(p, q, b) < 1)
            return true;
        if (DistanceToSegment(p, a, b) <= threshold || DistanceToSegment(q, a, b) <= threshold ||
            DistanceToSegment(a, p, q) <= threshold || DistanceToSegment(b, p, q) <= threshold)
            return true;
    }
    return false;
}

bool CDrawLine::ToJson(vqJson* json) const {
    if (!json)
        return false;
    json->setInt("r", m_colour.r);
    json->setInt("g", m_colour.g);
    json->setInt("b", m_colour.b);
    json->setFloat("s", m_fWidth);
    if (m_opacity < 255)
        json->setInt("a", m_opacity);
    json->setFloat("ew", m_eraserSize.width);
    json->setFloat("eh", m_eraserSize.height);
    // The drawn position goes out with its scale; the reader divides by the scale again.
    DecodePendingPoints();
    std::string points;
    points.reserve(m_points.size() * 24);
    for (const CDrawPoint& point : m_points) {
        if (!points.empty())
            points += ',';
        AppendFixed(&points, point.x, 1);
        points += ',';
        AppendFixed(&points, point.y, 1);
        points += ',';
        AppendInt(&points, static_cast<int>(point.m_fTime));
        points += ',';
        AppendFixed(&points, point.m_fScale, 2);
    }
    return json->setStdString("pts", points);
}

bool CDrawLine::FromJson(float xFactor, float yFactor, vqJson* json) {
    m_points.clear();
    m_pending = PendingPoints();
    m_nRenderCursor = 0;
    if (!json)
        return false;
    m_colour = cocos2d::ccc3(static_cast<unsigned char>(json->getInt("r", 0)), static_cast<unsigned char>(json->getInt("g", 0)),
                             static_cast<unsigned char>(json->getInt("b", 0)));
    const auto finite = [](float value) { return std::isfinite(value) ? Clamped(value, kCoordinateLimit) : 0.0f; };
    m_fWidth = std::clamp(finite(json->getFloat("s", 0)), 0.0f, kMaxWidth);
    m_opacity = static_cast<unsigned char>(std::clamp(json->getInt("a", 255), 0, 255));
    const float both = finite(json->getFloat("e", 0));
    m_eraserSize = both > 0.1f ? cocos2d::CCSize(both, both)
                               : cocos2d::CCSize(finite(json->getFloat("ew", 0)), finite(json->getFloat("eh", 0)));
    // An area eraser clears its rectangle at the scale its points are read at.
    if (IsAreaEraser()) {
        const float most = kStrokeEraserWidth - 1;
        m_eraserSize = cocos2d::CCSize(std::clamp(finite(m_eraserSize.width * xFactor), 0.0f, most),
                                       std::clamp(finite(m_eraserSize.height * yFactor), 0.0f, most));
    }
    const char* text = json->getString("pts", "");
    if (!text)
        return false;
    // The first drawable point tells whether the stroke is kept.
    PointText points{text, HasScaleField(text), xFactor, yFactor};
    if (!NextPoint(&points, &m_pending.first))
        return false;
    const size_t rest = std::strlen(points.cursor);
    // A rest too long to keep as text is decoded now.
    if (rest > kMaxPendingText) {
        ReadRest(points, m_pending.first, &m_points);
        return true;
    }
    m_pending.waiting = true;
    m_pending.withScale = points.withScale;
    m_pending.xFactor = xFactor;
    m_pending.yFactor = yFactor;
    m_pending.rest.assign(points.cursor, rest);
    return true;
}

void CDrawLine::DecodePending() const {
    const PendingPoints pending = std::move(m_pending);
    m_pending = PendingPoints();
    ReadRest({pending.rest.c_str(), pending.withScale, pending.xFactor, pending.yFactor}, pending.first,
             &m_points);
}
