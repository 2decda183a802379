/*
 * Turns a load into an HTTP request and its JSON reply into lessons, section times and reference
 * candidates in the document, then tells the listener what there is to show. Load picks the path
 * and Send starts the request; both reply handlers pass Answered first, which drops replies to an
 * earlier load. A class or pupil timetable without lessons sends a second request, for the pupil
 * list, under the same load number. A set m_pending stands for one raised busy count, so whatever
 * clears the flag must lower the count as well.
 */
#include "features/timetable/grid/vqScheduleTimetableRead.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqSectionTimeGaps.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/CEasyScene.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// A slot shows one lesson, so a reply has no use for more than one a slot; the rest are dropped.
constexpr size_t kMaxSlots = 7 * (vqScheduleLessonInfo::kLastSection + 1);
constexpr size_t kMaxCandidates = 500;
// Counted in UTF-8 bytes, not characters: a name made of three-byte characters keeps 85 of them,
// 255 bytes.
constexpr size_t kMaxNameBytes = 256;

// Carries the load number through the client's userData pointer; it is there to be compared, not
// dereferenced.
void* Tag(int64_t loadNumber) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(loadNumber));
}

// A name from outside for a list row: control characters become spaces, and it is cut on a character.
std::string ShownName(const char* text) {
    std::string name = vq_utf8_cut_bytes(text ? text : "", kMaxNameBytes);
    // The cast matters where char is signed: the bytes of a multi-byte character would be negative
    // there, count as below 0x20 and turn into spaces.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return name;
}

}  // namespace

vqScheduleTimetableRead* vqScheduleTimetableRead::create(vqScheduleData* data,
                                                         vqSectionTimeGaps* sectionTimes,
                                                         vqScheduleCacheFile cache) {
    auto* read = new vqScheduleTimetableRead(data, sectionTimes, std::move(cache));
    read->autorelease();
    return read;
}

// Both references are held until the destructor, so a late reply still has somewhere to write.
vqScheduleTimetableRead::vqScheduleTimetableRead(vqScheduleData* data, vqSectionTimeGaps* sectionTimes,
                                                 vqScheduleCacheFile cache)
    : m_data(data), m_sectionTimes(sectionTimes), m_cache(std::move(cache)) {
    m_data->retain();
    m_sectionTimes->retain();
}

vqScheduleTimetableRead::~vqScheduleTimetableRead() {
    m_sectionTimes->release();
    m_data->release();
}

// The section times are cleared at once, but the previous lessons stay in the document until a
// reply or ShowEmpty replaces them.
void vqScheduleTimetableRead::Load(int mode, int classId, int userId, int targetUserId) {
    Cancel();
    ++m_loadNumber;
    m_sectionTimes->Clear();
    m_mode = mode;
    m_classId = classId;
    m_userId = userId;
    m_data->classId = classId;
    m_data->targetUserId = targetUserId;
    const int kind = m_data->kind;
    std::string path;
    // The teacher's mode is tested first, so the document's kind has no say in it.
    if (mode == kTeacherMode)
        path = "/newtimetable/timetable/teacher";
    else if (kind == 1 || kind == 2)
        path = "/newtimetable/timetable/student?studentid=" + std::to_string(targetUserId) +
               "&classid=" + std::to_string(classId);
    else if (kind == 8 || kind == 32)
        path = "/newtimetable/timetable/class?classid=" + std::to_string(classId);
    // A timetable of no kind has nowhere to be read from: it shows empty.
    if (path.empty()) {
        ShowEmpty(false);
        return;
    }
    Send(path, httpresponse_selector(vqScheduleTimetableRead::OnTimetableReply));
}

// The flag, waiting box and busy count change only once the client has taken the request, so a
// false return leaves nothing to undo.
bool vqScheduleTimetableRead::Send(const std::string& path, SEL_HttpResponse handler) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(path.c_str(), this, handler, Tag(m_loadNumber)))
        return false;
    m_pending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    CEasyScene::ChangeCurrentBusyCount(1);
    return true;
}

void vqScheduleTimetableRead::Cancel() {
    if (!m_pending)
        return;
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    m_pending = false;
    GetDialogServices().HideWaitingBox();
    CEasyScene::ChangeCurrentBusyCount(-1);
}

// Both tests are needed. If load 3 gives way to load 4, a late reply tagged 3 fails the number
// test although a request is pending; after a plain Cancel the number still matches, but m_pending
// is false.
bool vqScheduleTimetableRead::Answered(void* userData) {
    if (!m_pending || userData != Tag(m_loadNumber))
        return false;
    m_pending = false;
    CEasyScene::ChangeCurrentBusyCount(-1);
    return true;
}

void vqScheduleTimetableRead::OnTimetableReply(int status, vqHttpResponse* response, void* userData) {
    if (!Answered(userData))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        ShowEmpty(false);
        return;
    }
    // The reply is stored before its content is looked at, so a timetable without lessons reaches
    // the cache too.
    m_cache.StoreReply(m_classId, m_userId, *reply);
    // The teacher's reply has the lessons directly as the array "data"; the other replies have an
    // object there, with the lessons under "Courses".
    if (m_mode == kTeacherMode) {
        const std::vector<vqJsonNode*>* lessons = reply->getArray("data");
        if (lessons && !lessons->empty())
            ShowLessons(lessons);
        else
            ShowEmpty(true);
        return;
    }
    vqJson* data = reply->getObject("data", false);
    // The times are parsed before the listener is called, since OnTimetableRead promises that
    // lessons and times are both in place.
    if (data)
        m_sectionTimes->ParseSections(*data);
    const std::vector<vqJsonNode*>* lessons = data ? data->getArray("Courses") : nullptr;
    if (lessons && !lessons->empty()) {
        ShowLessons(lessons);
        return;
    }
    // The lessons of the timetable shown before must not stand under this one while its pupils are asked.
    ShowEmpty(false);
    if (!Send("/newtimetable/timetable/studentlist?classid=" + std::to_string(m_classId),
              httpresponse_selector(vqScheduleTimetableRead::OnStudentListReply)))
        ShowEmpty(true);
}

// When this reply fails, the empty grid shown before the request simply stays, without the guide.
void vqScheduleTimetableRead::OnStudentListReply(int status, vqHttpResponse* response, void* userData) {
    if (!Answered(userData))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply || m_mode != kClassMode)
        return;
    m_data->refCandidates.clear();
    std::set<int> seen;
    if (const std::vector<vqJsonNode*>* pupils = reply->getArray("data")) {
        for (const vqJsonNode* node : *pupils) {
            if (node->kind != vqJsonNode::kObject || !node->value.object)
                continue;
            const int id = node->value.object->getInt("Id", 0);
            // Ids of zero or less and repeated ids are skipped, so the first name given for an id
            // is the one kept.
            if (id > 0 && seen.insert(id).second && m_data->refCandidates.size() < kMaxCandidates)
                m_data->refCandidates.push_back({id, ShownName(node->value.object->getString("Name", ""))});
        }
    }
    if (m_data->refCandidates.empty())
        ShowEmpty(true);
    else if (m_listener)
        m_listener->OnReferenceCandidates();
}

// Replaces the document's lessons with the usable ones of the reply. The row count is the highest
// section found but at least 8: lessons in sections 3 and 5 give 8 rows, one in section 10 gives
// 10.
void vqScheduleTimetableRead::ShowLessons(const std::vector<vqJsonNode*>* lessons) {
    m_data->lessons->removeAllObjects();
    int maxSection = kLeastSections;
    std::set<std::pair<int, int>> slots;
    for (const vqJsonNode* node : *lessons) {
        if (node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        vqScheduleLessonInfo* lesson = vqScheduleLessonInfo::create();
        // The order of the tests counts: a lesson that fails to parse claims no slot, so a later
        // valid one can still take it. Of two valid lessons in one slot the first wins.
        if (!lesson->ParseJson(*node->value.object) || !slots.insert({lesson->week, lesson->section}).second)
            continue;
        lesson->exists = true;
        maxSection = std::max(maxSection, lesson->section);
        m_data->lessons->addObject(lesson);
        if (slots.size() >= kMaxSlots)
            break;
    }
    if (m_listener)
        m_listener->OnTimetableRead(maxSection, false);
}

// Leaves the section times alone, so times that came with an empty timetable remain for its rows.
void vqScheduleTimetableRead::ShowEmpty(bool guide) {
    m_data->lessons->removeAllObjects();
    if (m_listener)
        m_listener->OnTimetableRead(kLeastSections, guide);
}
