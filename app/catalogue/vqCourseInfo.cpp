/*
 * Loads the course catalogue from its cache file and refreshes it with two requests in a row. Load
 * asks with kNoVersion to learn the server's version, OnVersionReply asks again with that version,
 * and OnCatalogueReply saves the answer and hands it to ParseJson. m_bRequesting spans both
 * requests, so another Load in between asks nothing, and a failed step clears it.
 */
#include "app/catalogue/vqCourseInfo.h"

#include "app/public/vqObjectElements.h"
#include "app/common/vqRecordList.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <memory>

namespace {

// The id block of each stage bit: pre-school, primary, junior, senior secondary and the others.
int blockOfStage(int stage) {
    // The blocks do not follow the size of the bits: 16 is block 3 and 8 is block 4. A mix of bits
    // such as 3 has no block.
    switch (stage) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 16: return 3;
    case 8: return 4;
    case 32: return 5;
    default: return -1;
    }
}

vqJson* goodReply(int status, vqHttpResponse* response) {
    // Status, body and result code must all be good; callers see the same null for each failure.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    return reply && NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

}  // namespace

vqCourseInfo::vqCourseInfo(std::function<CVQHttpClient*()> apiClient, std::function<std::string()> shareFolder)
    : m_apiClient(std::move(apiClient)), m_shareFolder(std::move(shareFolder)) {}

vqCourseInfo::~vqCourseInfo() {
    // The client was given this object as the target of its replies, so none may arrive once it is
    // gone.
    if (CVQHttpClient* client = m_apiClient())
        client->CancelRequestsOf(this);
}

// A request cut off by a logout must not keep the next user from asking.
void vqCourseInfo::EndSession() {
    if (CVQHttpClient* client = m_apiClient())
        client->CancelRequestsOf(this);
    m_bRequesting = false;
}

std::string vqCourseInfo::CacheFile() const {
    const std::string folder = m_shareFolder();
    return folder.empty() ? std::string() : folder + "course.json";
}

bool vqCourseInfo::ParseJson(vqJson* json) {
    if (json->getInt("ver", 0) == m_nVersion)
        return true;
    // Checked before anything changes, so the old courses survive a reply without a list.
    if (!json->getArray("data"))
        return false;
    m_nVersion = json->getInt("ver", 0);
    m_courses.clear();
    for (vqJson* object : ObjectElementsOf(json, "data")) {
        // The values follow the field order of vqCourseItem and must change with it.
        vqCourseItem item{object->getInt("id", 0), object->getInt("grade", 0), object->getInt("flag", 0),
                          object->getString("name", "")};
        // Nameless courses are dropped, which lets IsKnownCourse take an empty name as not found.
        if (item.id != 0 && !item.name.empty())
            m_courses.push_back(item);
    }
    return true;
}

void vqCourseInfo::Load() {
    // Once a catalogue is loaded the version differs from kNoVersion and the file is not read
    // again.
    if (m_nVersion == kNoVersion) {
        auto cache = std::make_unique<vqJson>();
        const std::string file = CacheFile();
        if (!file.empty() && cache->loadFromFile(file.c_str()))
            ParseJson(cache.get());
    }
    if (m_bRequesting)
        return;
    // False when the request could not start, so the next Load tries again.
    m_bRequesting = Ask(kNoVersion, false);
}

bool vqCourseInfo::Ask(int version, bool second) {
    CVQHttpClient* client = m_apiClient();
    const std::string url = "/resource/coursehandler.ashx?item=course&n=1&ver=" + std::to_string(version);
    return client && client->Request(url.c_str(), this,
                                     second ? httpresponse_selector(vqCourseInfo::OnCatalogueReply)
                                            : httpresponse_selector(vqCourseInfo::OnVersionReply),
                                     nullptr);
}

void vqCourseInfo::OnVersionReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = goodReply(status, response);
    const int version = reply ? reply->getInt("ver", kNoVersion) : kNoVersion;
    m_bRequesting = version != kNoVersion && Ask(version, true);
}

void vqCourseInfo::OnCatalogueReply(int status, vqHttpResponse* response, void*) {
    m_bRequesting = false;
    vqJson* reply = goodReply(status, response);
    // kNoVersion means nothing is loaded, so a reply that carries it or has no version is neither
    // saved nor parsed.
    if (!reply || reply->getInt("ver", kNoVersion) == kNoVersion)
        return;
    WriteJsonFile(reply, CacheFile());
    ParseJson(reply);
}

// Appends to out without clearing it. The pointers lead into m_courses and go stale when ParseJson
// loads another version.
void vqCourseInfo::GetCoursesOfStage(int stage, std::vector<const vqCourseItem*>* out) const {
    int first = 0, last = 99999;
    if (stage != 0) {
        const int block = blockOfStage(stage);
        if (block < 0)
            return;
        // Stage 16 is block 3, which gives the ids 30000 to 39999.
        first = block * 10000;
        last = first + 9999;
    }
    for (const vqCourseItem& item : m_courses)
        if (item.id >= first && item.id <= last)
            out->push_back(&item);
}

std::string vqCourseInfo::GetCourseName(int courseId) const {
    for (const vqCourseItem& item : m_courses)
        if (item.id == courseId)
            return item.name;
    return std::string();
}

bool vqCourseInfo::IsKnownCourse(int courseId) const {
    return courseId == 1 || !GetCourseName(courseId).empty();
}
