/*
 * Carries a network-disk task from a folder's name to its id, and offers the removal request and
 * reply checks that a task needs. A cached id is reported at once; otherwise the server is asked,
 * the folder is created if the reply has none, and FolderFound caches the id. Outcomes pass
 * through Report to the virtual OnStep, where a derived task can take its next step or end through
 * Finish. m_nParentFolder and m_strFolderName carry the lookup across replies, so a task can
 * resolve only one folder at a time.
 */
#include "features/teachtool/netdisk/CNDTaskBase.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "features/teachtool/netdisk/CNDTaskNameID.h"
#include "base/vqHttpResponse.h"
#include "runtime/vqReplyChecks.h"

#include <cerrno>
#include <cstdlib>

namespace {

// A folder id the server writes as decimal text (or as a number); 0 when it is neither.
unsigned ReadId(vqJsonNode* node) {
    if (!node)
        return 0;
    if (node->kind == vqJsonNode::kString && node->text) {
        // strtoul sets errno only on failure, so an older value has to be cleared first.
        errno = 0;
        char* end = nullptr;
        const unsigned long value = std::strtoul(node->text, &end, 10);
        // The whole text must be a number that fits 32 bits: "1234" gives 1234, while "12a" and
        // "4294967296" give 0. strtoul accepts a minus sign and wraps the value, hence the look at
        // the first character.
        if (errno != 0 || end == node->text || *end != '\0' || value > 0xFFFFFFFFul || node->text[0] == '-')
            return 0;
        return static_cast<unsigned>(value);
    }
    const int64_t value = node->getNumberAsInt64();
    return value > 0 && value <= 0xFFFFFFFFll ? static_cast<unsigned>(value) : 0;
}

// The names with every extension left out: "a.json|b.png" becomes "a|b".
std::string WithoutExtensions(const std::string& names) {
    std::string out;
    bool skipping = false;
    for (char c : names) {
        if (c == '|')
            skipping = false;
        else if (c == '.')
            skipping = true;
        // A '|' has just ended the skipping, so it is kept. The cut is at the first dot of a name:
        // "a.b.json|c.png" becomes "a|c".
        if (!skipping)
            out += c;
    }
    return out;
}

}  // namespace

CNDTaskBase::~CNDTaskBase() {
    // Replies are delivered to member functions of this object, so none may arrive once it is
    // gone.
    vqApp::CancelRequestsOf(this);
    if (m_pRequester)
        m_pRequester->release();
}

bool CNDTaskBase::SetListener(unsigned zoneId, cocos2d::CCObject* requester, SEL_EventHandler callback,
                              void* userData) {
    m_nZoneId = zoneId;
    // Retained before the old one is released: if both are the same object, it cannot die in
    // between.
    if (requester)
        requester->retain();
    if (m_pRequester)
        m_pRequester->release();
    m_pRequester = requester;
    m_pRequesterCallback = callback;
    m_pRequesterData = userData;
    return true;
}

bool CNDTaskBase::OnStep(int code, CNDTaskBase* task, void* data) {
    return Fire(code, task, data);
}

void CNDTaskBase::Report(int code, void* data) {
    if (m_nStep == kEnded)
        return;
    // The task may be released by its own final result.
    retain();
    OnStep(code, this, data);
    release();
}

bool CNDTaskBase::Finish(int code, void* data) {
    if (m_nStep == kEnded)
        return false;
    // Set before firing, so that a handler which comes back into the task finds it ended and
    // cannot cause a second result.
    m_nStep = kEnded;
    return Fire(code, this, data);
}

void CNDTaskBase::SendGet(const std::string& url, SEL_HttpResponse callback) {
    CVQHttpClient* client = vqApp::GetApiClient();
    // A request that was not sent brings no reply, so the failure is reported here, before the
    // caller gets control back.
    if (!client || !client->Request(url.c_str(), this, callback, nullptr))
        Report(kFailed, nullptr);
}

void CNDTaskBase::SendForm(const char* path, vqHttpParams* params, SEL_HttpResponse callback) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->PostForm(path, this, callback, nullptr, true, params))
        Report(kFailed, nullptr);
}

vqJson* CNDTaskBase::CheckReply(int status, vqHttpResponse* response, vqJson** parsed) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    // Handed out before the result is checked, so that the caller can still read the "msg" of a
    // refused reply.
    if (parsed)
        *parsed = reply;
    if (!reply)
        return nullptr;
    return NormalizeReplyResult(reply) == 0 ? reply : nullptr;
}

void CNDTaskBase::ResolveFolder(unsigned parent, const std::string& name) {
    // An id of 0 means unknown. A known id is reported inside this call, so OnStep may run before
    // ResolveFolder returns; the id travels as the pointer's value and must not be dereferenced.
    if (const unsigned id = CNDTaskNameID::Find(m_nZoneId, parent, name)) {
        Report(kFolderKnown, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
        return;
    }
    m_nParentFolder = parent;
    m_strFolderName = name;
    SendGet("/rest/skydrive/getidbyname.ashx?zone_id=" + std::to_string(m_nZoneId) +
                "&folder=" + std::to_string(parent) + "&name=" + vq_url_encode_component(name),
            httpresponse_selector(CNDTaskBase::OnFolderIdReply));
}

void CNDTaskBase::OnFolderIdReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckReply(status, response);
    if (!reply) {
        Report(kFailed, nullptr);
        return;
    }
    vqJson* data = reply->getObject("data", false);
    // A good reply without the folder: it does not exist yet.
    if (!data) {
        CreateFolder(m_nParentFolder, m_strFolderName);
        return;
    }
    FolderFound(ReadId(data->findNode("obj_id", false)));
}

void CNDTaskBase::CreateFolder(unsigned parent, const std::string& name) {
    m_nParentFolder = parent;
    m_strFolderName = name;
    SendGet("/rest/skydrive/addfolder.ashx?zone_id=" + std::to_string(m_nZoneId) +
                "&pfolder=" + std::to_string(parent) + "&folder_name=" + vq_url_encode_component(name),
            httpresponse_selector(CNDTaskBase::OnCreateFolderReply));
}

void CNDTaskBase::OnCreateFolderReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckReply(status, response);
    // Here the new folder's id is in "msg", whereas the lookup has it in "data"/"obj_id".
    FolderFound(reply ? ReadId(reply->findNode("msg", false)) : 0);
}

void CNDTaskBase::FolderFound(unsigned id) {
    // 0 stands for a refused or unreadable reply and is never cached, since Find uses it for "not
    // known".
    if (id == 0) {
        Report(kFailed, nullptr);
        return;
    }
    CNDTaskNameID::Store(m_nZoneId, m_nParentFolder, m_strFolderName, id);
    Report(kFolderKnown, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
}

void CNDTaskBase::RemoveResources(unsigned folderId, const std::string& names) {
    vqHttpParams params;
    params.addUInt("zone_id", m_nZoneId);
    params.addUInt("folder", folderId);
    params.add("rscs", WithoutExtensions(names).c_str());
    SendForm("/rest/skydrive/removersc.ashx", &params, httpresponse_selector(CNDTaskBase::OnRemoveReply));
}

void CNDTaskBase::OnRemoveReply(int status, vqHttpResponse* response, void*) {
    Report(CheckReply(status, response) ? kRemoved : kFailed, nullptr);
}
