/*
 * Posts a remark about a library question and waits for the answer. Send builds the request with
 * PathFor and shows the waiting box once the post was accepted; OnReply hides the box and ends the
 * report object.
 */
#include "features/homework/editor/vqHWQuestionReport.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"

std::string vqHWQuestionReport::PathFor(int referId, int referIndex, const std::string& remark) {
    // Cut before encoding, so that no percent escape is split; a negative result keeps the whole
    // remark.
    const int cut = vq_utf8_prefix_bytes(remark.c_str(), kMaxRemarkChars);
    const std::string kept =
        cut >= 0 && static_cast<size_t>(cut) < remark.size() ? remark.substr(0, cut) : remark;
    return std::string(kPath) + "?resid=" + std::to_string(referId) +
           "&resindex=" + std::to_string(referIndex) + "&remark=" + vq_url_encode_component(kept);
}

bool vqHWQuestionReport::Send(const vqTopicObject& question, const std::string& remark) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || question.referId <= 0)
        return false;
    auto* report = new vqHWQuestionReport();
    if (!client->PostForm(PathFor(question.referId, question.referIndex, remark).c_str(), report,
                          httpresponse_selector(vqHWQuestionReport::OnReply), nullptr, true, nullptr)) {
        // No reply will come, so the creation reference is dropped here instead of in OnReply.
        report->release();
        return false;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void vqHWQuestionReport::OnReply(int, vqHttpResponse*, void*) {
    if (GetDialogServices().IsWaitingBoxShown())
        GetDialogServices().HideWaitingBox();
    // May delete this object, so it has to stay the last step.
    release();
}
