/*
 * Shows a school's grades and their classes in a picker and adds one teacher to the ticked
 * classes. load() fetches grades, then classes, and loadItems() numbers the nodes that Expand()
 * later resolves to classes. A confirmation starts a run: addTeacherToClass() posts one class, its
 * reply posts the next, and Finish() ends the run by closing the picker or showing the refusals.
 * Only one run goes at a time, since the replies find their class through the shared m_run and
 * currentIndex.
 */
#include "features/schoolmgr/picker/vqSchoolClassesPicker.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/teachers/vqSchoolMgrReplyToken.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/scene/vqPickerScene.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kResultNeedsSms = 414000;
constexpr int kSmsVerified = 1001;

void TellText(const std::string& text) {
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

vqSchoolClassesPicker::vqSchoolClassesPicker(int schoolZoneId, int teacherUserId)
    : schoolZoneId(schoolZoneId), teacherUserId(teacherUserId) {}

vqSchoolClassesPicker* vqSchoolClassesPicker::create(int schoolZoneId, int teacherUserId) {
    const int school = schoolZoneId != 0 ? schoolZoneId : GetSessionDataServices().GetSchoolZoneId();
    auto* picker = new vqSchoolClassesPicker(school, teacherUserId);
    picker->schoolInfo.reset(vqClassMgrSchoolGrades::create(school));
    picker->m_token.reset(vqSchoolMgrReplyToken::create());
    picker->autorelease();
    return picker;
}

vqSchoolClassesPicker::~vqSchoolClassesPicker() {
    vqApp::CancelRequestsOf(this);
    // The waiting display is hidden by the reply, which cannot come any more once the requests are
    // cancelled.
    if (m_bWaiting)
        vqClassMgrWaiting::Hide();
}

// Grade names first, then the classes by grade; a reply after this picker went reaches nobody.
bool vqSchoolClassesPicker::load() {
    pickerScene = nullptr;
    // Ids of an earlier load now resolve to nothing: Expand() skips ids beyond the list.
    nodes.clear();
    vqClassMgrSchoolGrades* grades = schoolInfo.get();
    vqSchoolMgrReplyToken* token = m_token.get();
    return grades->RequestGrades(token, [this, grades, token](bool) {
        // The classes are asked for whatever the grades request reported. When that second request
        // does not start, no callback would follow, so the scene is told here.
        if (!grades->RequestClasses(token, [this](bool loaded) { onClassListLoaded(loaded); }))
            onClassListLoaded(false);
    });
}

void vqSchoolClassesPicker::onClassListLoaded(bool) {
    if (pickerScene)
        pickerScene->OnItemsLoaded(0, 0);
}

bool vqSchoolClassesPicker::hasChildren(vqPickerScene*, int level, int) {
    return level == 0 || level == 1;
}

void vqSchoolClassesPicker::loadItems(vqPickerScene* scene, int level, int id, CCArray* out) {
    pickerScene = scene;
    if (!schoolInfo->ClassesLoaded())
        return;
    if (level == 0) {
        // The nodes index into this copy, so it is replaced only together with them.
        m_grades = schoolInfo->Grades();
        nodes.clear();
        for (size_t g = 0; g < m_grades.size(); ++g) {
            // The node is recorded before its id is taken, which makes the id its position + 1.
            // Two grades get 1 and 2; opening grade 1 with two classes then adds 3 and 4, and
            // nodes[2] is {0, 0}.
            nodes.push_back({g, -1});
            if (vqPickerNode* node = vqPickerNode::CreateNode(1, static_cast<int>(nodes.size()),
                                                              m_grades[g].name.c_str(), 0))
                out->addObject(node);
        }
        return;
    }
    // Only a known grade can be opened; the check for ids below 1 comes first because id - 1 would
    // wrap around as size_t.
    if (id < 1 || static_cast<size_t>(id) > nodes.size() || nodes[static_cast<size_t>(id) - 1].classIndex >= 0)
        return;
    const size_t grade = nodes[static_cast<size_t>(id) - 1].grade;
    for (size_t c = 0; c < m_grades[grade].classes.size(); ++c) {
        // Opening a grade again appends its classes under new ids. The earlier ids stay valid, and
        // Expand() removes the duplicates by class id.
        nodes.push_back({grade, static_cast<int>(c)});
        if (vqPickerNode* node = vqPickerNode::CreateNode(2, static_cast<int>(nodes.size()),
                                                          m_grades[grade].classes[c].name.c_str(), 0))
            out->addObject(node);
    }
}

// The classes of the ticked grades and classes, each once, in the order ticked.
std::vector<vqClassMgrClassEntry> vqSchoolClassesPicker::Expand(const std::vector<int>& ids) const {
    std::vector<vqClassMgrClassEntry> classes;
    std::set<int> seen;
    auto add = [&](const vqClassMgrClassEntry& entry) {
        // insert() reports true only for an id not seen before, so ticking a grade and one of its
        // classes yields that class once.
        if (seen.insert(entry.classId).second)
            classes.push_back(entry);
    };
    for (int id : ids) {
        if (id < 1 || static_cast<size_t>(id) > nodes.size())
            continue;
        const NodeRef& ref = nodes[static_cast<size_t>(id) - 1];
        const vqClassMgrGradeEntry& grade = m_grades[ref.grade];
        if (ref.classIndex < 0) {
            // Read from the grade and not from the nodes, so a ticked grade counts in full even if
            // it was never opened.
            for (const vqClassMgrClassEntry& entry : grade.classes)
                add(entry);
        } else {
            add(grade.classes[static_cast<size_t>(ref.classIndex)]);
        }
    }
    return classes;
}

bool vqSchoolClassesPicker::validateSelection(vqPickerScene*, const std::vector<int>& ids) {
    // A second confirmation during a run would replace m_run while a reply still refers to it.
    if (m_bRunning)
        return false;
    m_run.clear();
    for (const vqClassMgrClassEntry& entry : Expand(ids)) {
        if (!m_added.count(entry.classId))
            m_run.push_back(entry);
    }
    currentIndex = 0;
    errorText.clear();
    errorCount = 0;
    m_bRunning = true;
    // With nothing left to add, index 0 is already past the end, and the picker closes at once.
    addTeacherToClass(0);
    return false;
}

// Stays empty because validateSelection() never accepts; Close() does the reporting.
void vqSchoolClassesPicker::onSelected(vqPickerScene*, const std::vector<int>&) {}

void vqSchoolClassesPicker::addTeacherToClass(size_t index) {
    if (index >= m_run.size()) {
        Finish();
        return;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client) {
        m_bRunning = false;
        TellText("@error_unknown");
        return;
    }
    vqHttpParams params;
    // The users go as a JSON array: teacher 17 is sent as "[17]".
    params.add("users", ("[" + std::to_string(teacherUserId) + "]").c_str());
    params.addInt("zone_id", m_run[index].classId);
    // Set before the post, since the reply reads it to know which class was answered.
    currentIndex = index;
    if (!client->PostForm("/platform/class/addteacher", this,
                          httpresponse_selector(vqSchoolClassesPicker::onAddTeacherReply), nullptr, true, &params)) {
        m_bRunning = false;
        return;
    }
    m_bWaiting = true;
    vqClassMgrWaiting::Show();
}

void vqSchoolClassesPicker::onAddTeacherReply(int status, vqHttpResponse* response, void*) {
    // Hidden before the next class is posted, which shows it again.
    if (m_bWaiting) {
        m_bWaiting = false;
        vqClassMgrWaiting::Hide();
    }
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const int result = reply ? NormalizeReplyResult(reply) : -1;
    if (reply && result == kResultNeedsSms) {
        // Ends the run without Finish(), so the picker stays open. m_added is kept, and the next
        // confirmation builds its run without those classes.
        m_bRunning = false;
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqSchoolClassesPicker::onSmsVerified), 0);
        return;
    }
    if (reply && result == 0) {
        m_added.insert(m_run[currentIndex].classId);
    } else if (reply && errorCount < kMaxErrorLines) {
        ++errorCount;
        errorText += m_run[currentIndex].name + "," + reply->getString("msg", "") + "\n";
    } else if (reply && errorCount == kMaxErrorLines) {
        // Counting on past the limit writes the dots once: refusals 1 to 3 get a line each, the
        // 4th adds "..." and makes the count 4, and later ones match no branch.
        ++errorCount;
        errorText += "...";
    }
    addTeacherToClass(currentIndex + 1);
}

void vqSchoolClassesPicker::Finish() {
    m_bRunning = false;
    if (!errorText.empty()) {
        TellText(errorText);
        return;
    }
    Close();
}

// All taken (or nothing ticked): the picker closes and its opener hears which classes the teacher joined.
void vqSchoolClassesPicker::Close() {
    // Popping the scene may drop the last other reference to this picker, which still has to fire
    // its event.
    retain();
    const std::vector<int> added(m_added.begin(), m_added.end());
    // Popped only while the picker's own scene is the running one; otherwise another scene would
    // be taken off the stack.
    if (pickerScene && CCDirector::sharedDirector()->getRunningScene() &&
        CCDirector::sharedDirector()->getRunningScene()->getUserData() == pickerScene)
        CCDirector::sharedDirector()->popScene();
    pickerScene = nullptr;
    // The listener gets a pointer to a local list, ids ascending, and has to copy what it wants to
    // keep.
    Fire(kAdded, const_cast<std::vector<int>*>(&added), nullptr);
    release();
}

void vqSchoolClassesPicker::onSmsVerified(int result, int) {
    // Shows a toast and does not resume the run; the user confirms again for the remaining
    // classes.
    if (result == kSmsVerified)
        GetDialogServices().ShowAutoClearToast(GetMsgString("@create_important_tips_ok", ""), 0, 2, ccWHITE, ccBLACK);
}

void vqSchoolClassesPicker::ForgetNotifier(vqPickerNotifier* notifier) {
    if (notifier == pickerScene)
        pickerScene = nullptr;
}
