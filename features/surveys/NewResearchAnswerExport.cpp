/*
 * Fetches a survey's respondents and their data over HTTP and turns them into one CSV file.
 * ChooseExportFolder leads to the id list, Start builds a record for each id, and SendNext works
 * through the queue while the reply callbacks fill the records. Each outcome of a respondent's
 * request, good or failed, goes through Count, which frees slots for SendNext and has
 * CheckExportDone write the file once the tally is full. The running flag gates it all: once it is
 * false, RecordOf yields null and late replies change nothing.
 */
#include "features/surveys/NewResearchAnswerExport.h"

#include "app/public/vqAppClients.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCUserDefault.h"
#include "features/surveys/CUserAnswerInfo.h"
#include "features/surveys/NewResearchAnswerCsv.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Key of the user default that carries the chosen folder over to later exports.
constexpr const char* kFolderKey = "SaveDocDir";
constexpr const char* kAnswerPath = "/questionnaire/base/getuseranswer";
constexpr const char* kZonesPath = "/rest/user/%d/zone/school_class";
constexpr const char* kSchoolPath = "/rest/zone/v2.0/info.ashx?zone=%d";
constexpr const char* kProfilePath = "/platform/userinfo/getuserextinfo?user_id=%d";
constexpr int kOkButton = 1000;

// The result is cut at 511 characters, so a format and its values have to stay within that.
std::string Printed(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof(text), format, values...);
    return text;
}

// Packs a record's index, not its address, into a request's user data, so that RecordOf can check
// it against the list before anything is dereferenced.
void* AsData(size_t index) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(index));
}

// A profile reply answers with "result" 0, or "code" 0 without a result.
vqJson* CheckedProfile(int status, vqHttpResponse* response) {
    // A status other than 200 is not parsed and ends like an unreadable reply, as null.
    vqJson* reply = status == 200 ? ParseHttpJson(status, response, 0, 0, 0, false) : nullptr;
    if (!reply)
        return nullptr;
    // When "result" is there it decides alone: a reply with result 1 and code 0 is refused, one
    // with just code 0 is accepted, and one with neither is refused.
    const bool good = reply->findNode("result", false) ? reply->getInt("result", -1) == 0
                                                       : reply->findNode("code", false) && reply->getInt("code", -1) == 0;
    return good ? reply->getObjectPath("data", "user_info_ext", false) : nullptr;
}

}  // namespace

NewResearchAnswerExport::NewResearchAnswerExport(NewResearchInfo* survey) : survey(survey) {
    // Held for the object's whole life, as the survey's name, id and anonymity are read up to the
    // last step of an export.
    survey->retain();
}

NewResearchAnswerExport::~NewResearchAnswerExport() {
    // The requests and the progress box were given this object as their target, so both are called
    // off before its records go.
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    GetDialogServices().CloseMsgBoxOf(this);
    for (CUserAnswerInfo* record : records)
        record->release();
    survey->release();
}

void NewResearchAnswerExport::Tell(const char* key) const {
    GetDialogServices().ShowMessageBox(GetMsgString(key, ""), {{"@btntxt_ok", kOkButton}});
}

void NewResearchAnswerExport::ChooseExportFolder() {
    if (running)
        return;
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    // The stored folder is read just while this object has none; a later export opens the chooser
    // at the folder picked last.
    if (saveFolder.empty())
        saveFolder = store->getStringForKey(kFolderKey);
    std::string title;
    FormatMsgString(&title, "@msg_export_rsh_title", survey->name.c_str());
    std::string chosen;
    if (!GetPlatformInterface().ChooseFolderFrom(title, saveFolder, &chosen) || chosen.empty())
        return;
    saveFolder = chosen;
    // Stored and flushed before anything is fetched, so the choice lasts even when the export
    // fails or is cancelled.
    store->setStringForKey(kFolderKey, saveFolder);
    store->flush();
    RequestRespondents();
}

void NewResearchAnswerExport::RequestRespondents() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    // Set before sending, so that ChooseExportFolder turns down a second export from here on; a
    // request that cannot be sent takes it back below.
    running = true;
    const std::string url = Printed(kRespondentsPath, vq_url_encode_component(survey->questid).c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    if (!client->Request(url.c_str(), this, httpresponse_selector(NewResearchAnswerExport::OnRespondentsReply),
                         nullptr)) {
        GetDialogServices().HideWaitingBox();
        running = false;
    }
}

void NewResearchAnswerExport::OnRespondentsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data) {
        running = false;
        return;
    }
    const int total = data->getInt("total", 0);
    std::vector<int> ids;
    std::set<int> seen;
    std::vector<vqJsonNode*>* listed = data->getArray("ids");
    // A missing list counts as empty. Ids that are not integers, not positive, above INT32_MAX or
    // repeated are dropped: 7, 7, 0, 9 leaves 7 and 9. The others keep their order, which becomes
    // the order of the records.
    for (size_t i = 0; listed && i < listed->size(); ++i) {
        vqJsonNode* node = (*listed)[i];
        const bool integral = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
        const int64_t id = integral ? node->getNumberAsInt64() : 0;
        if (id > 0 && id <= INT32_MAX && seen.insert(static_cast<int>(id)).second)
            ids.push_back(static_cast<int>(id));
    }
    // The total only guards the limits; the rows are the ids the server listed.
    if (total <= 0 || ids.empty()) {
        running = false;
        return Tell("@rsh_export_empty");
    }
    // The limit itself is already too many: 4999 respondents pass, 5000 are refused. Either the
    // stated total or the number of usable ids can trip it.
    if (total >= kMostRespondents || ids.size() >= static_cast<size_t>(kMostRespondents)) {
        running = false;
        return Tell("@rsh_export_too_more");
    }
    Start(ids);
}

void NewResearchAnswerExport::Start(const std::vector<int>& ids) {
    // The records of an earlier export outlive its end; they are released here or in the
    // destructor.
    for (CUserAnswerInfo* record : records)
        record->release();
    records.clear();
    waiting.clear();
    for (int id : ids) {
        // The reference from new belongs to records; waiting merely borrows the pointer.
        auto* record = new CUserAnswerInfo(id);
        records.push_back(record);
        waiting.push_back(record);
    }
    // The tallies and the progress box must be in place before SendNext, because a request that
    // cannot be sent calls Count at once, which reads them. Three respondents make 12 expected
    // replies.
    repliesOf.assign(records.size(), 0);
    inFlight = 0;
    receivedReplies = 0;
    expectedReplies = kRepliesEach * static_cast<int>(records.size());
    std::string text;
    FormatMsgString(&text, "@msg_export_research_message", survey->name.c_str());
    GetDialogServices().ShowProgressBoxFor(text.c_str(), {{"@btntxt_cancel", vqAnswers::kCancel}}, this,
                                           msgbox_selector(NewResearchAnswerExport::OnProgressBoxButton));
    SendNext();
}

void NewResearchAnswerExport::SendNext() {
    // Slots count respondents, not requests. Up to three requests are open for one respondent, as
    // the school name is asked for after the zones, so eight slots mean at most 24 requests. The
    // running flag is tested on each pass because requests that fail at once can end the export
    // from inside this loop.
    while (running && inFlight < kInFlight && !waiting.empty()) {
        CUserAnswerInfo* record = waiting.front();
        waiting.pop_front();
        // The slot is taken before sending, since requests that all fail at once give it back
        // through Count before this pass is over.
        ++inFlight;
        RequestUserAnswer(record);
        if (survey->anonymous) {
            // Who answered stays unasked: three of the four replies count at once.
            Count(record, kRepliesEach - 1);
            continue;
        }
        RequestUserZones(record);
        RequestUserExtInfo(record);
    }
}

// Gives records.size() for a record that is not in the list; Count ignores such a record.
size_t NewResearchAnswerExport::IndexOf(const CUserAnswerInfo* record) const {
    return static_cast<size_t>(std::find(records.begin(), records.end(), record) - records.begin());
}

// Null once the export has ended or when the index is out of range; the callbacks then return
// without counting.
CUserAnswerInfo* NewResearchAnswerExport::RecordOf(void* userData) const {
    const auto index = static_cast<size_t>(reinterpret_cast<uintptr_t>(userData));
    return running && index < records.size() ? records[index] : nullptr;
}

void NewResearchAnswerExport::RequestUserAnswer(CUserAnswerInfo* record) {
    CVQHttpClient* client = vqApp::GetApiClient();
    const size_t index = IndexOf(record);
    vqHttpParams params;
    params.add("questid", survey->questid.c_str());
    params.add("userid", std::to_string(record->userId).c_str());
    // A request that could not be sent is counted right here; otherwise the expected total would
    // not be reached and the file would not be written.
    if (!client || !client->PostForm(kAnswerPath, this, httpresponse_selector(NewResearchAnswerExport::OnAnswerReply),
                                     AsData(index), true, &params))
        Count(record);
}

void NewResearchAnswerExport::RequestUserZones(CUserAnswerInfo* record) {
    CVQHttpClient* client = vqApp::GetApiClient();
    const size_t index = IndexOf(record);
    const std::string url = Printed(kZonesPath, record->userId);
    // Counts two, for the zones and for the school name, which is not asked for without them.
    if (!client || !client->Request(url.c_str(), this, httpresponse_selector(NewResearchAnswerExport::OnZonesReply),
                                    AsData(index)))
        Count(record, 2);
}

void NewResearchAnswerExport::RequestSchoolName(CUserAnswerInfo* record) {
    CVQHttpClient* client = vqApp::GetApiClient();
    const size_t index = IndexOf(record);
    const std::string url = Printed(kSchoolPath, record->schoolId);
    if (!client || !client->Request(url.c_str(), this,
                                    httpresponse_selector(NewResearchAnswerExport::OnSchoolNameReply), AsData(index)))
        Count(record);
}

void NewResearchAnswerExport::RequestUserExtInfo(CUserAnswerInfo* record) {
    CVQHttpClient* client = vqApp::GetApiClient();
    const size_t index = IndexOf(record);
    const std::string url = Printed(kProfilePath, record->userId);
    if (!client || !client->Request(url.c_str(), this, httpresponse_selector(NewResearchAnswerExport::OnExtInfoReply),
                                    AsData(index)))
        Count(record);
}

void NewResearchAnswerExport::OnAnswerReply(int status, vqHttpResponse* response, void* userData) {
    CUserAnswerInfo* record = RecordOf(userData);
    if (!record)
        return;
    // A failed reply counts like a good one, so one bad answer does not hold up the whole export.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    record->ReadAnswers(reply ? reply->getObjectPath("data", "answers", false) : nullptr);
    Count(record);
}

void NewResearchAnswerExport::OnZonesReply(int status, vqHttpResponse* response, void* userData) {
    CUserAnswerInfo* record = RecordOf(userData);
    if (!record)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Without zones there is no school to look up, so the school name's share is counted along
    // with this one.
    if (!reply)
        return Count(record, 2);
    record->ReadZones(reply);
    if (!record->NeedsSchoolName())
        return Count(record, 2);
    // Books the zones alone. The school name's share is still open, so this call cannot complete
    // the record and its slot stays taken until OnSchoolNameReply, or a failed send, counts the
    // rest.
    Count(record);
    RequestSchoolName(record);
}

void NewResearchAnswerExport::OnSchoolNameReply(int status, vqHttpResponse* response, void* userData) {
    CUserAnswerInfo* record = RecordOf(userData);
    if (!record)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // On failure schoolName keeps whatever value it had.
    if (vqJson* data = reply ? reply->getObject("data", false) : nullptr)
        record->schoolName = data->getString("zone_name", "");
    Count(record);
}

void NewResearchAnswerExport::OnExtInfoReply(int status, vqHttpResponse* response, void* userData) {
    CUserAnswerInfo* record = RecordOf(userData);
    if (!record)
        return;
    record->ReadProfile(CheckedProfile(status, response));
    Count(record);
}

// Books replies for the record and for the whole export. A record is complete at four, for example
// answers 1, zones with no school look-up 2 and profile 1; its slot then goes to the next
// respondent.
void NewResearchAnswerExport::Count(CUserAnswerInfo* record, int replies) {
    const size_t index = IndexOf(record);
    if (index >= records.size())
        return;
    receivedReplies += replies;
    repliesOf[index] += replies;
    if (repliesOf[index] >= kRepliesEach && inFlight > 0) {
        --inFlight;
        SendNext();
    }
    // The SendNext above can come back into Count and finish the export when requests fail at
    // once; this check then finds running false and returns.
    CheckExportDone();
}

void NewResearchAnswerExport::CheckExportDone() {
    if (!running || receivedReplies < expectedReplies) {
        // The share is worked out in float, as integer division would show 0 until the end, and
        // then cut to a whole percent: 5 of 12 replies show 41.
        if (running && expectedReplies > 0)
            GetDialogServices().SetMsgBoxProgress(
                this, static_cast<int>(static_cast<float>(receivedReplies) / expectedReplies * 100));
        return;
    }
    GetDialogServices().SetMsgBoxProgress(this, 100);
    std::string error;
    const bool written = OpenExportFile(NewResearchAnswerCsv::Write(*survey, records), &error);
    // Takes the progress box down before a failure message or the document is opened.
    Finish();
    if (!written) {
        std::string text;
        FormatMsgString(&text, "@msg_export_research_failed", error.c_str());
        GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", kOkButton}});
        return;
    }
    GetPlatformInterface().OpenDocument(filePath);
}

// Writes the text and remembers the path in filePath; opening the document is left to
// CheckExportDone. The error is set on failure alone.
bool NewResearchAnswerExport::OpenExportFile(const std::string& text, std::string* error) {
    filePath = saveFolder + "/" + NewResearchAnswerCsv::FileName(survey->name);
    vq_make_parent_dirs(filePath.c_str());
    // Cleared so that an older error is not reported for this write; a failure that sets no errno
    // is reported as EIO.
    errno = 0;
    if (vq_write_file(filePath.c_str(), text.data(), static_cast<int64_t>(text.size())))
        return true;
    *error = std::strerror(errno ? errno : EIO);
    return false;
}

void NewResearchAnswerExport::Finish() {
    running = false;
    waiting.clear();
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    GetDialogServices().CloseMsgBoxOf(this);
}

// Cancel ends the export: late replies are dropped and nothing is written or opened.
void NewResearchAnswerExport::OnProgressBoxButton(int, int, void*, void*) {
    // The box was given Cancel as its one button, so the ids are not looked at. The records stay
    // until the next Start or the destructor.
    running = false;
    waiting.clear();
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
}
