/*
 * Keeps the chosen stage, subject and volume together with the lists to choose from, where each
 * list depends on the choices before it. Load and Choose start the list requests, OnReply fills
 * m_choices, and SaveRange stores the choice that create reads back. m_nPending ties them
 * together: Load and a stage or subject choice hold one count for themselves, each request sent
 * adds one, and EndRequest fires kReady when the count runs out.
 */
#include "features/ebook/range/CBookRangeSelection.h"

#include "app/public/vqAppSettings.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/range/CBookRangeBase.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <cstdint>
#include <string>

namespace {

// These are ids sent to the server and saved; stage and subject ids are separate, so kJunior and
// kEnglish can both be 3.
constexpr int kPrimary = 2, kJunior = 3, kSenior = 4, kEnglish = 3;

}  // namespace

CBookRangeSelection* CBookRangeSelection::create(bool isVoice, bool readerMode, bool adminList,
                                                 bool isAdmin) {
    auto* selection = new CBookRangeSelection();
    selection->autorelease();
    selection->m_bVoice = isVoice;
    // The parent program has no fixed choices: its stages and subjects always come from the server.
    selection->m_bReader = readerMode && !vqEdition::IsParent();
    selection->m_bAdminList = adminList;
    selection->m_bAdmin = isAdmin;
    // The lookup uses SettingName, so m_bAdminList must be set before it. The admin list and the
    // ordinary one thus remember separate ranges.
    if (vqJson* settings = vqApp::GetShareSettings()) {
        if (vqJson* saved = settings->getObjectPath("classtool", selection->SettingName(), false)) {
            selection->stageId = saved->getInt("stage", 0);
            selection->subjectId = saved->getInt("subject", 0);
            selection->grade = saved->getInt("volume", 0);
        }
    }
    return selection;
}

CBookRangeSelection::~CBookRangeSelection() {
    vqApp::CancelRequestsOf(this);
    for (int kind = 0; kind < 3; ++kind)
        ClearChoices(kind);
}

const char* CBookRangeSelection::SettingName() const {
    return m_bAdminList ? "selectbook_admin" : "selectbook";
}

// Gives back the reference that Fixed and OnReply took on each record; a record dropped from the
// list without this would leak.
void CBookRangeSelection::ClearChoices(int kind) {
    for (CBookRangeBase* record : m_choices[kind])
        record->release();
    m_choices[kind].clear();
}

void CBookRangeSelection::Load() {
    // The count of 1 stands for this call itself, so that kReady cannot fire before all the steps
    // have been started. A reader with nothing saved gets stage 2 and subject 3 without a request;
    // the volume request makes the count 2, EndRequest below leaves 1, and the reply brings 0 and
    // kReady.
    m_nPending = 1;
    if (m_bReader && !stageId)
        stageId = kPrimary;
    LoadStages();
    if (stageId)
        LoadSubjects();
    // Tested after LoadSubjects because in reader mode that call sets subjectId.
    if (stageId && subjectId)
        LoadVolumes();
    EndRequest();
}

// Fills a list at once, without a request, so m_nPending is untouched. Records come autoreleased
// from create and must be retained to outlive the current frame.
void CBookRangeSelection::Fixed(int kind, const std::vector<std::pair<int, const char*>>& records) {
    ClearChoices(kind);
    for (const auto& [id, text] : records) {
        CBookRangeBase* record = CBookRangeBase::create(kind);
        record->id = id;
        record->name = GetRscString(text, "");
        record->retain();
        m_choices[kind].push_back(record);
    }
}

namespace {
std::string Flags(bool voice, bool admin) {
    return "is_voice=" + std::to_string(voice ? 1 : 0) + "&is_admin=" + std::to_string(admin ? 1 : 0);
}
}  // namespace

void CBookRangeSelection::LoadStages() {
    if (m_bReader) {
        Fixed(CBookRangeBase::kStage, {{kPrimary, "@querystudentscore_pupil"},
                                       {kJunior, "@querystudentscore_junior"},
                                       {kSenior, "@querystudentscore_senoir"}});
        return;
    }
    Request("/ebook/stage?" + Flags(m_bVoice, m_bAdmin), CBookRangeBase::kStage);
}

void CBookRangeSelection::LoadSubjects() {
    if (m_bReader) {
        Fixed(CBookRangeBase::kSubject, {{kEnglish, "@querystudentscore_english"}});
        subjectId = kEnglish;
        return;
    }
    Request("/ebook/stage_subject?" + Flags(m_bVoice, m_bAdmin) + "&stage_id=" + std::to_string(stageId),
            CBookRangeBase::kSubject);
}

void CBookRangeSelection::LoadVolumes() {
    Request("/ebook/stage_subject_grade?" + Flags(m_bVoice, m_bAdmin) +
                "&stage_id=" + std::to_string(stageId) + "&subject_id=" + std::to_string(subjectId),
            CBookRangeBase::kVolume);
}

// The kind travels as the user data, which tells OnReply which list to fill. Only a request that
// was sent is counted, since no reply would come to take the count back.
void CBookRangeSelection::Request(const std::string& path, int kind) {
    CVQHttpClient* client = EbookApiClient();
    if (client && client->Request(path.c_str(), this, httpresponse_selector(CBookRangeSelection::OnReply),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(kind))))
        ++m_nPending;
    else
        m_bNotSent = true;
}

void CBookRangeSelection::OnReply(int status, vqHttpResponse* response, void* userData) {
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // Cleared before the reply is checked, so a failed reply leaves an empty list instead of the
    // previous choices.
    ClearChoices(kind);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    if (std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr) {
        for (vqJsonNode* node : *data) {
            vqJson* object = node->getObject();
            CBookRangeBase* record = CBookRangeBase::create(kind);
            // A skipped record was not retained, so the autorelease pool disposes of it.
            if (!object || !record->ParseJson(*object))
                continue;
            record->retain();
            m_choices[kind].push_back(record);
            if (m_choices[kind].size() == kMaxChoices)
                break;
        }
    }
    // Reached on good and bad replies alike; a path that left earlier would keep m_nPending above
    // zero and hold kReady back.
    EndRequest();
}

void CBookRangeSelection::EndRequest() {
    if (--m_nPending > 0)
        return;
    m_nPending = 0;
    // A step whose choices could not be asked for stays empty: the user hears why, once per load.
    if (m_bNotSent)
        GetDialogServices().ShowAutoClearToast(GetMsgString("@error_sendfail", ""), 2, 4,
                                               cocos2d::ccc3(0, 0, 0), cocos2d::ccc3(255, 255, 255));
    m_bNotSent = false;
    Fire(kReady, this, nullptr);
}

void CBookRangeSelection::Choose(int kind, int id) {
    // No list depends on the volume, so this choice is only saved and fires no kReady.
    if (kind == CBookRangeBase::kVolume) {
        if (id != grade) {
            grade = id;
            SaveRange();
        }
        return;
    }
    // Choosing the current stage or subject again requests and saves nothing, yet EndRequest still
    // takes this 1 to 0 and fires kReady.
    m_nPending = 1;
    if (kind == CBookRangeBase::kStage && id != stageId) {
        stageId = id;
        // Subject and volume belong to the old stage, so both ids and both lists are dropped.
        // Outside reader mode, going from stage 2 to 3 saves 3, 0, 0.
        subjectId = 0;
        grade = 0;
        ClearChoices(CBookRangeBase::kSubject);
        ClearChoices(CBookRangeBase::kVolume);
        LoadSubjects();
        // LoadSubjects has just set the reader's subject again, so the volumes can be asked for
        // now; otherwise they wait until a subject is chosen. Saving afterwards stores that
        // subject too, giving 3, 3, 0 for stage 3.
        if (m_bReader)
            LoadVolumes();
        SaveRange();
    } else if (kind == CBookRangeBase::kSubject && id != subjectId) {
        subjectId = id;
        grade = 0;
        ClearChoices(CBookRangeBase::kVolume);
        LoadVolumes();
        SaveRange();
    }
    EndRequest();
}

// The keys must match those create reads; grade is stored as "volume". Without settings the choice
// lasts only as long as this object.
void CBookRangeSelection::SaveRange() const {
    vqJson* settings = vqApp::GetShareSettings();
    if (!settings)
        return;
    vqJson* saved = settings->getObjectPath("classtool", SettingName(), true);
    saved->setInt("stage", stageId);
    saved->setInt("subject", subjectId);
    saved->setInt("volume", grade);
    vqApp::SaveShareSettings();
}
