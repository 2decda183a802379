/*
 * Moves watch records between a JSON file, the manager's thread and the UI thread. Queue and the
 * send replies push an op; Run takes one op at a time, loads the file, lets Handle change it and
 * saves it, and flushes when no op waits. Sends travel the other way, from PostSend through
 * OnEvent to the request client, whose reply becomes the next op. Each op, posted result and
 * running request owns one reference to its record, and that reference is handed on or released at
 * every step.
 */
#include "app/video/CUploadLogMng.h"

#include "app/video/CUploadLog.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Results the thread hands to the UI thread: a record to send, and a record it is done with (released
// there, as engine objects are).
enum Result { kSend = 1, kDone = 2 };
constexpr char kSending[] = "sending";
constexpr int kPollMs = 1000;

std::string kindName(int kind) {
    return std::to_string(kind);
}

// Each (kind, stored record) of a section of the file.
template <class Visit>
void forEachStored(vqJson& section, Visit visit) {
    for (int k = 0; vqJsonNode* kind = section.getNodeAt(k); ++k) {
        vqJson* records = kind->key && kind->kind == vqJsonNode::kObject ? kind->getObject() : nullptr;
        // Kinds are stored under their number, so "1" gives 1 while "sending" gives 0 and is
        // passed over when the whole file is walked.
        const int kindNumber = kind->key ? std::atoi(kind->key) : 0;
        if (!records || kindNumber <= 0)
            continue;
        for (int r = 0; vqJsonNode* record = records->getNodeAt(r); ++r) {
            if (record->kind == vqJsonNode::kObject && record->getObject())
                visit(kindNumber, *records, record->key ? record->key : "", *record->getObject());
        }
    }
}

}  // namespace

CUploadLogMng::CUploadLogMng(std::string path, std::function<CVQHttpClient*()> apiClient,
                             std::function<int64_t()> clock)
    : m_strPath(std::move(path)), m_apiClient(std::move(apiClient)), m_clock(std::move(clock)) {}

CUploadLogMng::~CUploadLogMng() {
    // The thread ends first, so the queue can then be read without the lock. Requests are
    // cancelled before the records they carry as user data are released.
    JoinThread();
    for (const Op& op : m_queue)
        op.record->release();
    if (CVQHttpClient* client = m_apiClient())
        client->CancelRequestsOf(this);
    for (CUploadLogBase* record : m_inFlight)
        record->release();
}

void CUploadLogMng::Queue(CUploadLogBase* record) {
    if (record)
        Push(record->IsSendNow() ? Step::SendNow : Step::Store, record);
}

void CUploadLogMng::SetSignedInUser(int userId) {
    m_nSignedInUser.store(userId);
    WakeThread();
}

void CUploadLogMng::Push(Step step, CUploadLogBase* record) {
    {
        CAutoLock lock(*this);
        m_queue.push_back(Op{step, record});
    }
    // Woken after the lock is let go, so the thread does not run straight into it.
    WakeThread();
}

void CUploadLogMng::Run() {
    {
        std::unique_ptr<vqJson> file = Load();
        // Runs before any op is handled, so whatever is under "sending" now was left by an earlier
        // run.
        RecoverSending(*file);
    }
    while (!IsStopRequested()) {
        Op op{};
        bool taken = false;
        {
            CAutoLock lock(*this);
            if (!m_queue.empty()) {
                op = m_queue.front();
                m_queue.pop_front();
                taken = true;
            }
        }
        if (taken) {
            std::unique_ptr<vqJson> file = Load();
            Handle(op, *file);
            Save(*file);
            // Passes the op's reference to the UI thread, where the record is released.
            PostResult(kDone, op.record, nullptr, kReleaseData);
            continue;
        }
        const int64_t now = m_clock();
        // The first flush comes as soon as a user is signed in. After that the interval counts
        // from the start of the last one: a flush at 1000 allows the next from 1180 on.
        if (m_nSignedInUser.load() > 0 && (!m_bFlushed || now - m_nLastFlush >= kFlushSeconds)) {
            m_bFlushed = true;
            m_nLastFlush = now;
            std::unique_ptr<vqJson> file = Load();
            Flush(*file);
            continue;
        }
        WaitForWork(kPollMs);
    }
}

void CUploadLogMng::Handle(const Op& op, vqJson& file) {
    CUploadLogBase* record = op.record;
    const std::string kind = kindName(record->GetKind());
    const std::string key = record->GetKey();
    if (op.step == Step::Store) {
        Store(record, file);
        return;
    }
    vqJson* sending = file.getObjectPath(kSending, kind.c_str(), true);
    if (op.step == Step::SendNow) {
        vqJson* stored = file.getObjectPath(kind.c_str(), key.c_str(), false);
        if (stored) {
            // The stored twin is merged into the new record, not the reverse, so the new one's
            // other fields win. Its removal matters too: Store below would otherwise merge it a
            // second time and double its "ViewIncrement".
            record->Merge(stored);
            file.getObject(kind.c_str(), false)->remove(key.c_str(), true);
        }
        // One send of a record at a time: a second waits in the file until the first is answered.
        if (sending->getObject(key.c_str(), false)) {
            Store(record, file);
            m_sendWhenAnswered.insert(kind + "/" + key);
            return;
        }
        record->WriteTo(sending->getObject(key.c_str(), true));
        PostSend(record);
        return;
    }
    // All remaining steps are answers, so the copy under "sending" goes whatever the outcome; an
    // accepted record needs nothing more.
    sending->remove(key.c_str(), true);
    const bool waiting = m_sendWhenAnswered.erase(kind + "/" + key) > 0;
    if (op.step == Step::Refused) {
        // A record refused with 8 earlier tries is stored with 9; the next refusal makes 10 and it
        // is not stored again.
        const int tries = record->GetRetries() + 1;
        if (tries < CUploadLogBase::kMaxTries) {
            record->SetRetries(tries);
            Store(record, file);
        }
    } else if (op.step == Step::Unanswered) {
        Store(record, file);
    }
    // Comes after the Store above, so a record that came back and the twin waiting for it go out
    // as one.
    if (waiting)
        SendStored(record->GetKind(), key, file);
}

void CUploadLogMng::SendStored(int kind, const std::string& key, vqJson& file) {
    vqJson* records = file.getObject(kindName(kind).c_str(), false);
    vqJson* stored = records ? records->getObject(key.c_str(), false) : nullptr;
    // New copies the fields, so the record stays valid when its stored form is removed below.
    CUploadLogBase* record = stored ? CUploadLogBase::New(kind, stored, true) : nullptr;
    if (!record)
        return;
    record->WriteTo(file.getObjectPath(kSending, kindName(kind).c_str(), true)->getObject(key.c_str(), true));
    records->remove(key.c_str(), true);
    PostSend(record);
    record->release();
}

void CUploadLogMng::Store(CUploadLogBase* record, vqJson& file) {
    const std::string key = record->GetKey();
    vqJson* records = file.getObject(kindName(record->GetKind()).c_str(), true);
    // Merging first and then writing over the entry keeps one record per key.
    if (vqJson* stored = records->getObject(key.c_str(), false))
        record->Merge(stored);
    record->WriteTo(records->getObject(key.c_str(), true));
}

void CUploadLogMng::Flush(vqJson& file) {
    const int user = m_nSignedInUser.load();
    std::vector<CUploadLogBase*> sends;
    std::vector<std::pair<std::string, std::string>> moved;  // kind, key
    // The walk only collects, because it goes by index and moving entries meanwhile would shift
    // the ones still to come. Records already under "sending" and those of other users stay where
    // they are.
    forEachStored(file, [&](int kind, vqJson&, const std::string& key, vqJson& stored) {
        if (kind <= 0 || key.empty())
            return;
        vqJson* sending = file.getObjectPath(kSending, kindName(kind).c_str(), false);
        if (sending && sending->getObject(key.c_str(), false))
            return;
        CUploadLogBase* record = CUploadLogBase::New(kind, &stored, false);
        if (!record)
            return;
        if (record->GetUserId() != user) {
            record->release();
            return;
        }
        sends.push_back(record);
        moved.emplace_back(kindName(kind), key);
    });
    // sends and moved were filled together, so index i means the same record in both.
    for (size_t i = 0; i < sends.size(); ++i) {
        sends[i]->WriteTo(file.getObjectPath(kSending, moved[i].first.c_str(), true)
                              ->getObject(moved[i].second.c_str(), true));
        file.getObject(moved[i].first.c_str(), false)->remove(moved[i].second.c_str(), true);
    }
    // Saved before the posts, so each record is already under "sending" on disk when it goes out.
    Save(file);
    for (CUploadLogBase* record : sends) {
        PostSend(record);
        record->release();
    }
}

void CUploadLogMng::RecoverSending(vqJson& file) {
    vqJson* sending = file.getObject(kSending, false);
    if (!sending)
        return;
    std::vector<CUploadLogBase*> unanswered;
    forEachStored(*sending, [&](int kind, vqJson&, const std::string&, vqJson& stored) {
        if (CUploadLogBase* record = CUploadLogBase::New(kind, &stored, false))
            unanswered.push_back(record);
    });
    // The copies are taken before this, as the section and its records go with it. Storing them
    // merges each with a twin that waits: 30 seconds left here and 20 waiting become 50. The retry
    // count is not raised.
    file.remove(kSending, true);
    for (CUploadLogBase* record : unanswered) {
        Store(record, file);
        record->release();
    }
    Save(file);
}

void CUploadLogMng::PostSend(CUploadLogBase* record) {
    // The posted result releases one reference after delivery, so it gets its own; the caller's
    // stays with the caller.
    record->retain();
    PostResult(kSend, record, nullptr, kReleaseData);
}

bool CUploadLogMng::OnEvent(int id, void* p1, void*) {
    if (id != kSend || !p1)
        return true;
    auto* record = static_cast<CUploadLogBase*>(p1);
    // Held until the answer.
    record->retain();
    CVQHttpClient* client = m_apiClient();
    if (!client || !record->Send(client, this, httpresponse_selector(CUploadLogMng::OnSendReply), record))
        Push(Step::Unanswered, record);
    else
        m_inFlight.push_back(record);
    return true;
}

void CUploadLogMng::OnSendReply(int status, vqHttpResponse* response, void* userData) {
    auto* record = static_cast<CUploadLogBase*>(userData);
    auto held = std::find(m_inFlight.begin(), m_inFlight.end(), record);
    // Only a record still listed as in flight is handled, so its reference cannot be handed on
    // twice.
    if (held == m_inFlight.end())
        return;
    m_inFlight.erase(held);
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (reply && NormalizeReplyResult(reply) == 0)
        Push(Step::Accepted, record);
    else
        Push(status > 0 ? Step::Refused : Step::Unanswered, record);
}

std::unique_ptr<vqJson> CUploadLogMng::Load() {
    auto file = std::make_unique<vqJson>();
    if (!file->loadFromFile(m_strPath.c_str()))
        file->clear(true);
    return file;
}

void CUploadLogMng::Save(vqJson& file) {
    vq_make_parent_dirs(m_strPath.c_str());
    file.saveToFile(m_strPath.c_str());
}
