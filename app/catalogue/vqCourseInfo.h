#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CVQHttpClient;
class vqHttpResponse;
class vqJson;

// One course (subject) of the platform's catalogue.
struct vqCourseItem {
    int id = 0;
    int grade = 0;
    int flag = 0;
    std::string name;
};

// The platform's one catalogue of courses, shared by all users: cached as "course.json" in the shared
// folder and refreshed from the server. Course ids come in blocks of 10000 per school stage. Main thread
// only.
class vqCourseInfo : public cocos2d::CCObject {
public:
    static constexpr int kNoVersion = 100000;

    // shareFolder: the folder shared by all users, ending in '/'.
    vqCourseInfo(std::function<CVQHttpClient*()> apiClient, std::function<std::string()> shareFolder);
    ~vqCourseInfo() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();
    vqCourseInfo(const vqCourseInfo&) = delete;
    vqCourseInfo& operator=(const vqCourseInfo&) = delete;

    // Reads the cache once, then asks the server unless a request is in flight.
    void Load();
    // False (nothing changes) without a "data" list; a reply of the loaded version changes nothing.
    bool ParseJson(vqJson* json);
    // Stage 0: every course below 100000; a stage bit: its block; anything else: none.
    void GetCoursesOfStage(int stage, std::vector<const vqCourseItem*>* out) const;
    // "" when no course has that id.
    std::string GetCourseName(int courseId) const;
    // Course 1 is always known.
    bool IsKnownCourse(int courseId) const;
    const std::vector<vqCourseItem>& Courses() const { return m_courses; }
    int Version() const { return m_nVersion; }
    bool IsRequesting() const { return m_bRequesting; }

    void OnVersionReply(int status, vqHttpResponse* response, void* userData);
    void OnCatalogueReply(int status, vqHttpResponse* response, void* userData);

private:
    std::string CacheFile() const;
    bool Ask(int version, bool second);

    std::function<CVQHttpClient*()> m_apiClient;
    std::function<std::string()> m_shareFolder;
    std::vector<vqCourseItem> m_courses;
    int m_nVersion = kNoVersion;
    bool m_bRequesting = false;
};
