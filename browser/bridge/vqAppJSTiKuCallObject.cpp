#include "browser/bridge/vqAppJSTiKuCallObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/vqQuestionBankServices.h"

#include <memory>

namespace {

int64_t number(vqJson* param, const char* key) {
    return param ? param->getInt64(key, 0) : 0;
}

// Starts the look-up; false when the question bank did not accept it.
bool request(int method, vqJson* param, const vqQuestionBankServices::Answer& answer) {
    vqQuestionBankServices& bank = GetQuestionBankServices();
    switch (method) {
        case vqAppJSTiKuCallObject::kOutline: {
            vqOutlineRequest outline;
            outline.stage = number(param, "stage");
            outline.subject = number(param, "subject");
            outline.publisher = number(param, "publisher");
            outline.volume = number(param, "volume");
            outline.chapter = number(param, "chapter");
            outline.section = number(param, "section");
            outline.smallSection = number(param, "smallsection");
            outline.tinySection = number(param, "tinysection");
            outline.needChild = param && param->getBool("needchild", false);
            return bank.RequestOutline(param ? param->getInt("appid", 0) : 0, outline, answer);
        }
        case vqAppJSTiKuCallObject::kKnowledgeList:
            return bank.RequestKnowledgeList(0, number(param, "stage"), number(param, "subject"), answer);
        default:
            return bank.RequestKnowledgeListFromChapter(0, number(param, "indexid"), answer);
    }
}

}  // namespace

vqAppJSTiKuCallObject* vqAppJSTiKuCallObject::create(const vqJson* request) {
    auto* call = new vqAppJSTiKuCallObject(request);
    call->autorelease();
    return call;
}

vqAppJSTiKuCallObject::vqAppJSTiKuCallObject(const vqJson* request) {
    if (request) {
        request->toString(&m_strRequest);
    }
}

bool vqAppJSTiKuCallObject::Run() {
    vqJson parsed;
    if (m_strRequest.empty() || !parsed.parse(m_strRequest.c_str())) {
        return true;
    }
    const int method = parsed.getInt("method", 0);
    const std::string callback = parsed.getString("callback", "");
    vqWebViewManager* manager = GetWebViewManager();
    vqWebViewContext* context = manager ? manager->FindContext(parsed.getInt64("webID", 0)) : nullptr;
    if (!context || method < kOutline || method > kKnowledgeListFromChapter) {
        return true;
    }
    vqAppJsCallObject* worker = context->GetAppJsCallObject();
    // Held until the question bank answers, which may be after the web view went.
    worker->retain();
    const bool accepted = request(method, parsed.getObject("param", false), [worker, callback](const std::string& text) {
        std::unique_ptr<vqJson> answer(new vqJson());
        if (!answer->parse(text.c_str())) {
            answer->setInt("code", 1);
            answer->setString("msg", "error!");
        }
        worker->ReturnResult(callback, answer.get());
        worker->release();
    });
    if (!accepted) {
        std::unique_ptr<vqJson> failure(new vqJson());
        failure->setInt("code", 1);
        failure->setString("msg", "error!");
        worker->ReturnResult(callback, failure.get());
        worker->release();
    }
    return true;
}
