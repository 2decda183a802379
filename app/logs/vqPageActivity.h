#pragma once

#include <cstdint>
#include <string>

class vqJson;

// The page-activity report: how long pages of apps were shown, sent every interval while a user is
// logged in. The first report goes out about ten seconds after the first tick.
class vqPageActivity {
public:
    static constexpr int kDefaultInterval = 600;

    // The login reply's "maxanalysisdelay": used when above 0, raised to at least 100 seconds.
    void SetInterval(int seconds);
    int GetInterval() const { return m_nInterval; }
    // Whether a report is due at now (seconds); a due report restarts the interval.
    bool IsDue(int64_t now);
    // The report's JSON text built from the page-activity document ({user: {app: {page: {"desc",
    // "times"}}}}); false when it holds no visit.
    static bool BuildReport(vqJson* document, std::string* out);

private:
    int m_nInterval = kDefaultInterval;
    int64_t m_nLastUpload = 0;
};
