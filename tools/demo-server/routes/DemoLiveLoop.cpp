#include "tools/demo-server/routes/DemoLiveLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace demo {

namespace {

constexpr const char* kDuration = "#EXTINF:";

}  // namespace

DemoLiveLoop::DemoLiveLoop(const std::string& playlist) {
    std::istringstream lines(playlist);
    int64_t millis = -1;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(kDuration, 0) == 0) {
            millis = std::llround(std::atof(line.c_str() + std::string(kDuration).size()) * 1000);
        } else if (!line.empty() && line[0] != '#' && millis > 0) {
            m_segments.push_back({line, millis});
            m_totalMillis += millis;
            m_longestMillis = std::max(m_longestMillis, millis);
            millis = -1;
        }
    }
}

int64_t DemoLiveLoop::sequenceAt(int64_t seconds) const {
    const int64_t elapsed = std::max<int64_t>(0, seconds) * 1000;
    int64_t within = elapsed % m_totalMillis;
    int64_t index = 0;
    while (within >= m_segments[static_cast<size_t>(index)].millis) {
        within -= m_segments[static_cast<size_t>(index)].millis;
        ++index;
    }
    return elapsed / m_totalMillis * static_cast<int64_t>(m_segments.size()) + index;
}

std::string DemoLiveLoop::playlistAt(int64_t seconds, const std::string& segmentPrefix) const {
    if (empty())
        return std::string();
    const int64_t count = static_cast<int64_t>(m_segments.size());
    const int64_t last = sequenceAt(seconds);
    const int64_t first = std::max<int64_t>(0, last - (kWindow - 1));
    std::ostringstream out;
    out << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" << (m_longestMillis + 999) / 1000
        << "\n#EXT-X-MEDIA-SEQUENCE:" << first
        << "\n#EXT-X-DISCONTINUITY-SEQUENCE:" << (first > 0 ? (first - 1) / count : 0) << '\n';
    for (int64_t k = first; k <= last; ++k) {
        const Segment& segment = m_segments[static_cast<size_t>(k % count)];
        if (k > 0 && k % count == 0)
            out << "#EXT-X-DISCONTINUITY\n";
        out << kDuration << segment.millis / 1000 << '.' << std::setw(3) << std::setfill('0')
            << segment.millis % 1000 << ",\n"
            << segmentPrefix << segment.uri << '\n';
    }
    return out.str();
}

}  // namespace demo
