/*
 * Fetches the service's table of error texts and turns a reply's code into the text to show.
 * LoadForeignTeacherErrorTexts asks while the table is empty, the reply goes through Fill, and
 * TextFor falls back to the program's own text as long as nothing fitting is loaded. One shared
 * object holds the table and is the target of the request.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/CVQHttpClient.h"
#include "base/vqHttpResponse.h"
#include "runtime/vqTextTables.h"

#include <string_view>

namespace {

// The service's text with its first "%d" replaced by the code and "%%" by "%".
std::string FillCode(std::string_view text, int code) {
    std::string out;
    bool codeUsed = false;
    // A "%%" is consumed as a pair, so "%%d" gives "%d" and takes no code. With code 7, "Error %d,
    // %d" gives "Error 7, %d".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (text[i + 1] == 'd' && !codeUsed) {
                out += std::to_string(code);
                codeUsed = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void DropCallbackInfo(void* info) { FreeCallbackInfo(static_cast<CallbackInfo*>(info)); }

}  // namespace

vqForeignTeacherErrorTexts& vqForeignTeacherErrorTexts::Shared() {
    // Never deleted, so it can be a request's target until the program ends.
    static vqForeignTeacherErrorTexts* shared = new vqForeignTeacherErrorTexts();
    return *shared;
}

void vqForeignTeacherErrorTexts::LoadForeignTeacherErrorTexts(cocos2d::CCObject* target) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!m_texts.empty() || client == nullptr) {
        return;
    }
    // Without a callback the info only keeps the target: the reply handler frees it, or
    // DropCallbackInfo when no reply is delivered.
    CallbackInfo* info = target ? NewCallbackInfo(target, nullptr, nullptr) : nullptr;
    client->RequestOwned("/ftoto/err_msg?", this,
                         httpresponse_selector(vqForeignTeacherErrorTexts::OnForeignTeacherErrorTexts), info,
                         DropCallbackInfo);
}

void vqForeignTeacherErrorTexts::OnForeignTeacherErrorTexts(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const bool filled = Fill(reply);
    auto* info = static_cast<CallbackInfo*>(userData);
    if (info != nullptr && info->callback != nullptr) {
        AnswerCallbackInfo(info, filled ? 200 : 400);
    } else {
        FreeCallbackInfo(info);
    }
}

bool vqForeignTeacherErrorTexts::Fill(vqJson* reply) {
    if (reply == nullptr) {
        return false;
    }
    const int code = reply->getInt("code", -1);
    // A code of -1 stands for an absent one, and then "result" must be 0. So {"result": 0} passes,
    // while {"code": 5, "result": 0} does not.
    if (code == -1 ? reply->getInt("result", -1) != 0 : code != 1000) {
        return false;
    }
    if (const std::vector<vqJsonNode*>* entries = reply->getArray("data")) {
        for (const vqJsonNode* entry : *entries) {
            if (entry->kind == vqJsonNode::kObject) {
                m_texts.emplace(entry->value.object->getInt("code", 0), entry->value.object->getString("msg", ""));
            }
        }
    }
    return true;
}

std::string vqForeignTeacherErrorTexts::TextFor(int code) const {
    // An empty text counts as missing. When only -1 has a text, "Error %d", code 42 gives "Error
    // 42": the fallback still shows the code asked for.
    for (const int key : {code, -1}) {
        const auto found = m_texts.find(key);
        if (found != m_texts.end() && !found->second.empty()) {
            return FillCode(found->second, code);
        }
    }
    std::string text;
    FormatRscString(&text, "@foreign_teacher_error_unknown");
    return text;
}
