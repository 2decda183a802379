#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqHttpResponse;
class vqJson;

// The teacher roster of a school as a CSV file the user saves: the name and phone of every teacher under a
// header line. A failed request tells the user and offers no file. One request at a time; UI thread only.
class vqSchoolTeacherRoster : public cocos2d::CCObject {
public:
    static vqSchoolTeacherRoster* create();

    // False when nothing was sent (no client, or a request on its way).
    bool Export(int schoolZoneId);
    bool IsPending() const { return m_bPending; }
    // Drops the request on its way: its reply saves nothing.
    void Cancel();
    // The file's bytes for a good reply's "data" (UTF-8 with the byte-order mark, CR LF line ends).
    static std::string BuildCsv(vqJson* data);
    // The suggested name: the title with separators and control characters replaced by "_", and ".csv".
    static std::string FileName(const std::string& title);

    void onRosterReply(int status, vqHttpResponse* response, void* userData);

private:
    vqSchoolTeacherRoster() = default;
    bool m_bPending = false;
    int m_nRequest = 0;
};
