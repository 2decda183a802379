#include "features/schoolmgr/teachers/vqSchoolTeacherRoster.h"

#include "app/public/vqAppClients.h"
#include "base/vqCsvField.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

#include <cstdint>

namespace {

constexpr const char* kPath = "/platform/school/teachersroster";
constexpr const char* kLineEnd = "\r\n";

std::string StringOf(vqJson* entry, const char* key) {
    vqJsonNode* node = entry->findNode(key, false);
    return node && node->kind == vqJsonNode::kString && node->text ? node->text : "";
}

void* RequestTag(int request) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(request));
}

}  // namespace

vqSchoolTeacherRoster* vqSchoolTeacherRoster::create() {
    auto* roster = new vqSchoolTeacherRoster();
    roster->autorelease();
    return roster;
}

bool vqSchoolTeacherRoster::Export(int schoolZoneId) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (m_bPending || !client)
        return false;
    vqHttpParams params;
    params.addUInt("school_id", static_cast<unsigned>(schoolZoneId));
    if (!client->PostForm(kPath, this, httpresponse_selector(vqSchoolTeacherRoster::onRosterReply),
                          RequestTag(++m_nRequest), true, &params))
        return false;
    m_bPending = true;
    vqClassMgrWaiting::Show();
    return true;
}

void vqSchoolTeacherRoster::Cancel() {
    if (!m_bPending)
        return;
    m_bPending = false;
    ++m_nRequest;
    vqClassMgrWaiting::Hide();
}

void vqSchoolTeacherRoster::onRosterReply(int status, vqHttpResponse* response, void* userData) {
    if (!m_bPending || userData != RequestTag(m_nRequest))
        return;
    m_bPending = false;
    vqClassMgrWaiting::Hide();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!reply)
        return;
    if (!data || !data->getArray("teachers")) {
        GetDialogServices().ShowMsgBox("@error_unknown", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                       nullptr);
        return;
    }
    const std::string text = BuildCsv(data);
    std::string error;
    std::string path;
    if (GetPlatformInterface().SaveDocumentAs(FileName(GetRscString("@SchoolMgr_StaffMgr", "")), text.data(),
                                              static_cast<int>(text.size()), &error, &path) < 0)
        GetDialogServices().ShowMsgBox(error.empty() ? "@error_unknown" : error.c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

std::string vqSchoolTeacherRoster::BuildCsv(vqJson* data) {
    std::string text = vqCsvField::kByteOrderMark;
    text += vqCsvField::Of(GetMsgString("@class_mgr_caption_teacher_name", "")) + "," +
            vqCsvField::Of(GetMsgString("@class_mgr_caption_login", "")) + kLineEnd;
    std::vector<vqJsonNode*>* teachers = data ? data->getArray("teachers") : nullptr;
    if (!teachers)
        return text;
    for (vqJsonNode* node : *teachers) {
        if (node->kind != vqJsonNode::kObject)
            continue;
        text += vqCsvField::Of(StringOf(node->value.object, "uname")) + "," +
                vqCsvField::Of(StringOf(node->value.object, "phone_no")) + kLineEnd;
    }
    return text;
}

std::string vqSchoolTeacherRoster::FileName(const std::string& title) {
    std::string name = title;
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f)
            c = '_';
    }
    return (name.empty() ? std::string("_") : name) + ".csv";
}
