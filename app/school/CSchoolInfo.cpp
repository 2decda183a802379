/*
 * Downloads a school's lists into JSON files of the user and builds sorted, cross-linked records
 * from those files. Load registers a waiter and starts Download; replies reach OnListReply, which
 * saves them and counts down m_nPending, and the last one lets OnDownloadStepDone read the files
 * back through LoadFromCache and answer. Records are not built straight from a reply, so the files
 * are their one source. ParseJson has to run before Download, since campus and center decide which
 * lists are requested and how many replies make a complete set.
 */
#include "app/public/CSchoolInfo.h"

#include "app/public/CSchoolRecords.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <strings.h>

namespace {

template <typename Record>
void releaseAll(std::vector<Record*>* records) {
    for (Record* record : *records)
        record->release();
    records->clear();
}

void addOnce(std::vector<int>* values, int value) {
    if (std::find(values->begin(), values->end(), value) == values->end())
        values->push_back(value);
}

// The objects of the file's "data" array, each made into a record by read; an unreadable file is false,
// a file without "data" an empty list.
template <typename Record, typename Read>
bool readRecords(const std::string& path, std::vector<Record*>* out, Read read) {
    // The old records go first, so a failed read leaves the list empty, and pointers from the Find
    // methods end with the next read unless retained.
    releaseAll(out);
    auto file = std::make_unique<vqJson>();
    if (path.empty() || !file->loadFromFile(path.c_str()))
        return false;
    std::vector<vqJsonNode*>* data = file->getArray("data");
    if (!data)
        return true;
    for (vqJsonNode* element : *data) {
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object)
            continue;
        auto* record = new Record();
        if (read(record, object))
            out->push_back(record);
        else
            record->release();
    }
    return true;
}

bool byLocalName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool byLevelThenId(const CSchoolZone* a, const CSchoolZone* b) {
    return a->m_nLevel != b->m_nLevel ? a->m_nLevel < b->m_nLevel : a->m_nId < b->m_nId;
}

// A reply is stored only as a JSON object with a "data" array and no error in "result" or "code".
bool isUsableList(int status, vqHttpResponse* response) {
    // A missing "result" or "code" counts as 0: {"data":[]} is stored, {"data":[],"code":5} is
    // not.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    return reply && reply->getArray("data") && reply->getInt("result", 0) == 0 &&
           reply->getInt("code", 0) == 0;
}

}  // namespace

CSchoolInfo::CSchoolInfo(std::shared_ptr<const vqSessionStoreHost> host)
    : CGroupInfo(host), m_pSchoolHost(std::move(host)) {}

CSchoolInfo::~CSchoolInfo() {
    // Cancelled downloads are never answered: the waiter is let go without a call.
    delete m_pWaiter;
    ClearLists();
}

void CSchoolInfo::ClearLists() {
    releaseAll(&m_classes);
    releaseAll(&m_teachers);
    releaseAll(&m_courses);
    releaseAll(&m_units);
    releaseAll(&m_childSchools);
    releaseAll(&m_lowerSchools);
}

bool CSchoolInfo::ParseJson(vqJson* json, int userRole) {
    if (!CGroupInfo::ParseJson(json, userRole))
        return false;
    m_nCenter = json->getInt("center", 0);
    m_nCampus = json->getInt("campus", 0);
    return true;
}

const char* CSchoolInfo::FileOf(List list) {
    static const char* const kFiles[kListCount] = {
        "courselist.json",  "classlist.json",           "schoolzonelist.json",
        "teacherlist.json", "childschoolzonelist.json", "lowerlevelschoolzonelist.json"};
    return kFiles[list];
}

// An empty path stands for no user folder, and both reading and saving treat it as failure.
// Nothing is put between folder and name, so the folder has to end with its separator.
std::string CSchoolInfo::PathOf(List list) const {
    const std::string folder = m_pSchoolHost ? m_pSchoolHost->userFolder() : std::string();
    return folder.empty() ? std::string() : folder + FileOf(list);
}

// Has to count the same lists as Download sends: campus 1 and center 0 give 4 + 1 + 0 = 5.
int CSchoolInfo::ExpectedReplies() const {
    return 4 + (m_nCampus == 1 ? 1 : 0) + (m_nCenter == 1 ? 1 : 0);
}

void CSchoolInfo::Answer(int result) {
    // The member is emptied before the call, so a callback can call Load again without meeting its
    // own waiter.
    if (_vqCallBackParam* waiter = std::exchange(m_pWaiter, nullptr))
        waiter->Fire(result);
}

// One waiter at a time: a second call during a download returns false, yet a call joins a running
// download nobody waits for. The result 0 reports lists just downloaded and read; -1 covers the
// rest, including lists already in memory, which are answered before Load returns.
bool CSchoolInfo::Load(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData) {
    if (m_bDownloading && m_pWaiter)
        return false;
    delete m_pWaiter;
    m_pWaiter = new _vqCallBackParam();
    m_pWaiter->Set(target, callback, userData, false);
    if (m_bDownloading)
        return true;
    // Files left by a finished download are parsed here, when someone asks; if that fails and
    // nothing was ready before, a new download follows.
    if (m_bFilesWaiting) {
        LoadFromCache();
        m_bFilesWaiting = false;
    }
    if (m_bReady) {
        Answer(-1);
        return true;
    }
    return Download(true);
}

bool CSchoolInfo::Download(bool force) {
    // m_bDownloaded is set by an incomplete download too, so without force a second attempt is not
    // made.
    if (m_bDownloading || (!force && m_bDownloaded))
        return true;
    CVQHttpClient* client = m_pSchoolHost && m_pSchoolHost->apiClient ? m_pSchoolHost->apiClient() : nullptr;
    m_bDownloading = true;
    m_nPending = 0;
    m_nSaved = 0;
    for (List list : {kCourses, kClasses, kStructure, kTeachers})
        Send(client, list);
    if (m_nCampus == 1)
        Send(client, kChildSchools);
    if (m_nCenter == 1)
        Send(client, kLowerSchools);
    // Nothing could be sent: the download ends now, short of every reply.
    if (m_nPending == 0)
        OnDownloadStepDone();
    return true;
}

bool CSchoolInfo::Send(CVQHttpClient* client, List list) {
    if (!client)
        return false;
    const std::string school = std::to_string(m_nZoneId);
    std::string url;
    switch (list) {
        case kCourses:
            url = "/meta/metacourse.ashx";
            break;
        case kClasses:
            url = "/rest/classes/classlist.ashx";
            break;
        case kStructure:
            url = "/rest/classes/schstruct.ashx";
            break;
        case kTeachers:
            url = "/rest/classes/allteacher.ashx?zone_id=" + school + "&size=2000";
            break;
        case kChildSchools:
            url = "/rest/classes/campus.ashx?zone_id=" + school;
            break;
        default:
            url = "/rest/centerschool/getlistbysc.ashx?sc_id=" + school;
            break;
    }
    // The list number itself travels in the pointer and is cast back in OnListReply, so nothing
    // has to be allocated or freed.
    void* which = reinterpret_cast<void*>(static_cast<intptr_t>(list));
    if (!client->Request(url.c_str(), this, httpresponse_selector(CSchoolInfo::OnListReply), which))
        return false;
    // Counts accepted requests alone; a refused one is not awaited, but leaves m_nSaved below
    // ExpectedReplies.
    ++m_nPending;
    return true;
}

void CSchoolInfo::OnListReply(int status, vqHttpResponse* response, void* userData) {
    const auto list = static_cast<List>(reinterpret_cast<intptr_t>(userData));
    const std::string path = PathOf(list);
    // A failed or unusable reply leaves the earlier file in place.
    if (!path.empty() && isUsableList(status, response)) {
        vq_make_parent_dirs(path.c_str());
        if (response->getJson()->saveToFile(path.c_str()))
            ++m_nSaved;
    }
    // Failed replies count down too, or the download would never end.
    --m_nPending;
    OnDownloadStepDone();
}

// Runs after each reply and acts on the last. It is all or nothing: with five lists expected and
// four saved, the waiter gets -1 and the lists in memory stay as they were. m_bDownloading falls
// before the answer, so the callback can start another download.
void CSchoolInfo::OnDownloadStepDone() {
    if (m_nPending > 0)
        return;
    m_bDownloading = false;
    m_bDownloaded = true;
    if (m_nSaved != ExpectedReplies()) {
        Answer(-1);
        return;
    }
    if (!m_pWaiter) {
        m_bFilesWaiting = true;
        return;
    }
    if (LoadFromCache()) {
        m_bFilesWaiting = true;
        Answer(0);
    } else {
        Answer(-1);
    }
}

// The counters are reset by hand because a cancelled request brings no reply to do it, and the
// waiter is told -1 instead of being left hanging.
void CSchoolInfo::CancelReads() {
    CGroupInfo::CancelReads();
    m_bDownloading = false;
    m_nPending = 0;
    Answer(-1);
}

bool CSchoolInfo::ReadList(List list) {
    const std::string path = PathOf(list);
    switch (list) {
        case kCourses:
            return readRecords(path, &m_courses, [](CCourseInfo* r, vqJson* j) { return r->ParseJson(j); });
        case kClasses:
            m_classGrades.clear();
            return readRecords(path, &m_classes, [this](CClassInfo* r, vqJson* j) {
                // Every element, accepted or not, says how the school counts its years.
                m_nSchMode = j->getInt("sch_mode", 0);
                m_bGraduateYear = j->getInt("graduate_year", 1) == 1;
                if (!r->ParseJson(j))
                    return false;
                addOnce(&m_classGrades, r->m_nGrade);
                return true;
            });
        case kTeachers:
            return readRecords(path, &m_teachers, [](CTeacherInfo* r, vqJson* j) { return r->ParseJson(j); });
        case kStructure:
            // CSchoolZone::ParseJson also accepts type 10; this list keeps type 12 alone.
            return readRecords(path, &m_units,
                               [](CSchoolZone* r, vqJson* j) { return r->ParseJson(j) && r->m_nType == 12; });
        case kChildSchools:
            return readRecords(path, &m_childSchools,
                               [](CSchoolZone* r, vqJson* j) { return r->ParseZoneJson(j); });
        default:
            return readRecords(path, &m_lowerSchools,
                               [](CSchoolZone* r, vqJson* j) { return r->ParseZoneJson(j); });
    }
}

// Optional lists are read under the conditions Download uses, so their missing files are no
// failure in a school without them. Linking waits for the whole set, since it joins teachers to
// classes.
bool CSchoolInfo::LoadFromCache() {
    for (List list : {kCourses, kClasses, kTeachers, kStructure})
        if (!ReadList(list))
            return false;
    if (m_nCampus == 1 && !ReadList(kChildSchools))
        return false;
    if (m_nCenter == 1 && !ReadList(kLowerSchools))
        return false;
    SortAndLink();
    m_bReady = true;
    return true;
}

// Runs again after each successful load, hence the resets of the grades and the member total it
// gathers. Stable sorts keep the file's order among equals; courses run from the highest id down.
void CSchoolInfo::SortAndLink() {
    std::sort(m_classGrades.begin(), m_classGrades.end());
    std::stable_sort(m_classes.begin(), m_classes.end(), [](CClassInfo* a, CClassInfo* b) {
        return byLocalName(a->m_strLocalName, b->m_strLocalName);
    });
    std::stable_sort(m_teachers.begin(), m_teachers.end(), [](CTeacherInfo* a, CTeacherInfo* b) {
        return byLocalName(a->m_strLocalName, b->m_strLocalName);
    });
    std::stable_sort(m_courses.begin(), m_courses.end(),
                     [](CCourseInfo* a, CCourseInfo* b) { return a->m_nCourseId > b->m_nCourseId; });
    std::stable_sort(m_units.begin(), m_units.end(), byLevelThenId);
    std::stable_sort(m_childSchools.begin(), m_childSchools.end(), byLevelThenId);
    // Without a signed-in user this is 0, which matches no teacher because CTeacherInfo::ParseJson
    // refuses id 0.
    const int me = m_pSchoolHost && m_pSchoolHost->userId ? m_pSchoolHost->userId() : 0;
    m_myClassGrades.clear();
    for (CTeacherInfo* teacher : m_teachers) {
        for (CTeachClassInfo* taught : teacher->m_classes) {
            CClassInfo* klass = FindClass(taught->m_nZoneId);
            if (!klass)
                continue;
            // A later teacher marked head teacher of the same class wins.
            if (taught->m_bMaster)
                klass->m_nHeadTeacherId = teacher->m_nTeacherId;
            if (teacher->m_nTeacherId == me)
                addOnce(&m_myClassGrades, klass->m_nGrade);
        }
    }
    m_nTotalMembers = 0;
    for (CClassInfo* klass : m_classes)
        m_nTotalMembers += klass->m_nMembers;
}

CTeacherInfo* CSchoolInfo::FindTeacher(int teacherId) const {
    for (CTeacherInfo* teacher : m_teachers)
        if (teacher->m_nTeacherId == teacherId)
            return teacher;
    return nullptr;
}

CCourseInfo* CSchoolInfo::FindCourse(int courseId) const {
    for (CCourseInfo* course : m_courses)
        if (course->m_nCourseId == courseId)
            return course;
    return nullptr;
}

CClassInfo* CSchoolInfo::FindClass(int zoneId) const {
    for (CClassInfo* klass : m_classes)
        if (klass->m_nZoneId == zoneId)
            return klass;
    return nullptr;
}

// Depends on SortAndLink having set the head teachers; of two classes with the same one, the first
// by local name is returned.
CClassInfo* CSchoolInfo::FindClassOfHeadTeacher(int teacherId) const {
    for (CClassInfo* klass : m_classes)
        if (klass->m_nHeadTeacherId == teacherId)
            return klass;
    return nullptr;
}
