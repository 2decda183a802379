#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/public/CGroupInfo.h"

#include <string>
#include <vector>

class CClassInfo;
class CCourseInfo;
class CSchoolZone;
class CTeacherInfo;

// A school zone with its courses, classes, teachers, structure and, for a centre school or a school with
// campuses, its lower-level and child schools. Each list is downloaded into its own cache file of the
// user's folder, all in parallel, and built from those files in one pass that sorts the lists and links
// head teachers to their classes. Main thread only.
class CSchoolInfo : public CGroupInfo {
public:
    explicit CSchoolInfo(std::shared_ptr<const vqSessionStoreHost> host);
    ~CSchoolInfo() override;

    // Reads the zone fields, then "center" and "campus".
    bool ParseJson(vqJson* json, int userRole) override;
    // The waiter hears 0 once a download built the lists, -1 when it failed; when the lists are ready
    // already it hears -1 at once (nothing was fetched). False while a download runs for another waiter.
    bool Load(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData);
    // Without force only the first download of the process runs.
    bool Download(bool force);
    // Rebuilds every list from the cache files; false at the first file that cannot be read.
    bool LoadFromCache();
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    // Stops the download; a waiter hears -1.
    void CancelReads() override;

    CTeacherInfo* FindTeacher(int teacherId) const;
    CCourseInfo* FindCourse(int courseId) const;
    CClassInfo* FindClass(int zoneId) const;
    CClassInfo* FindClassOfHeadTeacher(int teacherId) const;

    const std::vector<CClassInfo*>& Classes() const { return m_classes; }
    const std::vector<CTeacherInfo*>& Teachers() const { return m_teachers; }
    const std::vector<CCourseInfo*>& Courses() const { return m_courses; }
    const std::vector<CSchoolZone*>& StructureUnits() const { return m_units; }
    const std::vector<CSchoolZone*>& ChildSchools() const { return m_childSchools; }
    const std::vector<CSchoolZone*>& LowerLevelSchools() const { return m_lowerSchools; }
    const std::vector<int>& ClassGrades() const { return m_classGrades; }
    const std::vector<int>& MyClassGrades() const { return m_myClassGrades; }
    int SchoolMode() const { return m_nSchMode; }
    bool GraduateYearFlag() const { return m_bGraduateYear; }
    int TotalMembers() const { return m_nTotalMembers; }
    bool IsReady() const { return m_bReady; }
    bool IsDownloading() const { return m_bDownloading; }
    // A download ended with nobody waiting: the files are newer than the lists.
    bool FilesWaiting() const { return m_bFilesWaiting; }
    void ClearFilesWaiting() { m_bFilesWaiting = false; }

    int m_nCenter = 0;
    int m_nCampus = 0;

private:
    enum List { kCourses, kClasses, kStructure, kTeachers, kChildSchools, kLowerSchools, kListCount };
    static const char* FileOf(List list);
    std::string PathOf(List list) const;
    bool Send(CVQHttpClient* client, List list);
    bool ReadList(List list);
    void SortAndLink();
    void OnDownloadStepDone();
    int ExpectedReplies() const;
    void Answer(int result);
    void ClearLists();

    std::shared_ptr<const vqSessionStoreHost> m_pSchoolHost;
    int m_nSchMode = 0;
    bool m_bGraduateYear = false;
    std::vector<int> m_classGrades;
    std::vector<int> m_myClassGrades;
    std::vector<CClassInfo*> m_classes;        // retained
    std::vector<CTeacherInfo*> m_teachers;     // retained
    std::vector<CCourseInfo*> m_courses;       // retained
    std::vector<CSchoolZone*> m_units;         // retained
    std::vector<CSchoolZone*> m_childSchools;  // retained
    std::vector<CSchoolZone*> m_lowerSchools;  // retained
    int m_nTotalMembers = 0;
    bool m_bReady = false;
    bool m_bDownloading = false;
    bool m_bDownloaded = false;
    int m_nPending = 0;
    int m_nSaved = 0;
    bool m_bFilesWaiting = false;
    _vqCallBackParam* m_pWaiter = nullptr;
};
