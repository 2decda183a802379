#include "browser/modules/vqExportJSHttpInfo.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "runtime/vqResourcePlaceServices.h"

#include <cstring>

namespace {

constexpr char kLocalScheme[] = "miniserver://";
constexpr size_t kLocalSchemeLength = sizeof(kLocalScheme) - 1;

vqJson* invalidResource() {
    auto* result = new vqJson();
    result->setInt("result", 1);
    result->setString("msg", "invalid params");
    return result;
}

vqJson* invalidFetch() {
    auto* result = new vqJson();
    result->setInt("code", 1);
    result->setString("msg", "invalid params!");
    result->setInt("httpcode", 0);
    return result;
}

bool isTokenChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isHeaderName(const char* name) {
    if (!name || !*name) {
        return false;
    }
    for (const char* at = name; *at; ++at) {
        if (!isTokenChar(static_cast<unsigned char>(*at))) {
            return false;
        }
    }
    return true;
}

bool isIntegerNode(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
}

// The body as JSON for the body modes that send JSON: text that does not parse gives an empty object.
std::unique_ptr<vqJson> bodyJson(const std::string& body) {
    std::unique_ptr<vqJson> parsed(new vqJson());
    if (!parsed->parse(body.c_str())) {
        parsed->clear(true);
    }
    return parsed;
}

void applyBody(vqHttpRequest* request, const std::string& body, int64_t mode, bool* raw) {
    switch (mode) {
        case 0: {
            vqHttpParams fields;
            fields.addJsonFields(bodyJson(body).get());
            request->addFormParams(&fields);
            break;
        }
        case 1:
            request->addFormJson("json", bodyJson(body).get());
            break;
        case 2:
            request->setJsonBody(bodyJson(body).get());
            // An empty object writes no text of its own.
            if (request->textBody.empty()) {
                request->textBody = "{}";
            }
            break;
        case 3:
            request->setTextBody(body.c_str());
            *raw = true;
            break;
        default:
            break;
    }
}

}  // namespace

const vqJSMethodMap& vqExportJSHttpInfo::GetJSMap() const {
    static const vqJSMethodMap map{"HttpInfo",
                                   {{"fetch", vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::fetch>},
                                    {"getResourceUrl",
                                     vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::getResourceUrl>},
                                    {"upload", vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::upload>},
                                    {"download", vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::download>},
                                    {"getResourceLocalUrl",
                                     vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::getResourceLocalUrl>},
                                    {"getResourceData",
                                     vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::getResourceData>},
                                    {"queryPreviewDoc",
                                     vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::queryPreviewDoc>},
                                    {"downloadvideo",
                                     vqJSMethod<vqExportJSHttpInfo, &vqExportJSHttpInfo::downloadvideo>}}};
    return map;
}

bool vqExportJSHttpInfo::BuildFetchRequest(vqJson* params, const std::string& localBase,
                                           const std::string& localToken, vqFetchRequest* out) {
    out->url = params ? params->getString("url", "") : "";
    out->local = out->url.size() >= kLocalSchemeLength && out->url.compare(0, kLocalSchemeLength, kLocalScheme) == 0;
    if (out->local) {
        if (localBase.empty()) {
            return false;
        }
        std::string rest = out->url.substr(kLocalSchemeLength);
        const size_t fragment = rest.find('#');
        const std::string tail = fragment == std::string::npos ? std::string() : rest.substr(fragment);
        rest = rest.substr(0, fragment);
        out->url = localBase + "/" + rest + (rest.find('?') == std::string::npos ? "?" : "&") +
                   vqMiniHttpHandler::kTokenParam + "=" + localToken + tail;
    }
    if (out->url.empty()) {
        return false;
    }
    out->request = std::make_unique<vqHttpRequest>();
    vqJson* options = params->getObject("param", false);
    std::string method = "GET";
    std::string body;
    int64_t mode = 0;
    bool wait = true;
    int64_t timeout = 0;
    if (options) {
        if (vqJsonNode* node = options->findNode("method", false); node && node->kind == vqJsonNode::kString) {
            method = node->text ? node->text : "";
        }
        if (vqJsonNode* node = options->findNode("body", false)) {
            if (node->kind == vqJsonNode::kString) {
                body = node->text ? node->text : "";
            } else if (node->kind == vqJsonNode::kObject) {
                body = node->toString();
            }
        }
        mode = options->getInt64("json", 0);
        if (vqJsonNode* node = options->findNode("wait", false); isIntegerNode(node)) {
            wait = node->getNumberAsInt64() != 0;
        }
        if (vqJsonNode* node = options->findNode("timeout", false); isIntegerNode(node)) {
            timeout = node->getNumberAsInt64();
        }
        if (vqJson* headers = options->getObject("headers", false)) {
            for (int index = 0; vqJsonNode* header = headers->getNodeAt(index); ++index) {
                const char* value = header->kind == vqJsonNode::kString && header->text ? header->text : nullptr;
                if (value && isHeaderName(header->key) && !std::strpbrk(value, "\r\n")) {
                    out->request->setHeader(header->key, value);
                }
            }
        }
    }
    out->request->method = method == "POST" ? vqHttpRequest::POST : vqHttpRequest::GET;
    if (out->request->method == vqHttpRequest::POST && !body.empty()) {
        applyBody(out->request.get(), body, mode, &out->raw);
    }
    out->request->keepAlive = wait;
    if (timeout > 0) {
        out->request->timeout = static_cast<int>(std::min<int64_t>(timeout, 24 * 3600));
    }
    return true;
}

vqJson* vqExportJSHttpInfo::fetch(vqJson* params, const char* callback) {
    vqWebViewContext* context = GetContext();
    if (!context || !params) {
        return invalidFetch();
    }
    vqWebViewManager& manager = context->GetManager();
    std::string base;
    std::string token;
    if (params->getString("url", "")[0] != '\0' &&
        std::strncmp(params->getString("url", ""), kLocalScheme, kLocalSchemeLength) == 0 &&
        manager.StartLocalServer() > 0) {
        base = manager.GetLocalServer()->GetBaseUrl();
        token = manager.GetLocalServer()->GetToken();
    }
    vqFetchRequest request;
    if (!BuildFetchRequest(params, base, token, &request) ||
        !context->GetAppJsCallObject()->Fetch(std::move(request), callback ? callback : "")) {
        return invalidFetch();
    }
    return nullptr;
}

vqJson* vqExportJSHttpInfo::getResourceUrl(vqJson* params, const char*) {
    const std::string name = params ? params->getString("resname", "") : "";
    if (name.empty())
        return invalidResource();
    auto* result = new vqJson();
    vqDownloadPlace place;
    GetResourcePlaceServices().LocateDownload(name, "", 0, &place);
    result->setInt("result", 0);
    result->setString("msg", "success");
    result->setStdString("url", place.url);
    return result;
}

vqJson* vqExportJSHttpInfo::upload(vqJson* params, const char* callback) {
    if (GetContext() && params)
        GetContext()->GetAppJsCallObject()->Upload(params, callback ? callback : "");
    return nullptr;
}

vqJson* vqExportJSHttpInfo::download(vqJson* params, const char* callback) {
    if (GetContext() && params)
        GetContext()->GetAppJsCallObject()->Download(params, callback ? callback : "");
    return nullptr;
}

vqJson* vqExportJSHttpInfo::getResourceLocalUrl(vqJson* params, const char* callback) {
    if (!GetContext() || !params ||
        !GetContext()->GetAppJsCallObject()->GetResourceLocalUrl(
            params->getString("resname", ""), params->getInt("viewWidth", 0), params->getInt("viewHeight", 0),
            params->getInt("width", 0), params->getInt("height", 0), callback ? callback : "")) {
        return invalidResource();
    }
    return nullptr;
}

vqJson* vqExportJSHttpInfo::getResourceData(vqJson* params, const char* callback) {
    if (!GetContext() || !params ||
        !GetContext()->GetAppJsCallObject()->GetResourceData(params->getString("resname", ""),
                                                             callback ? callback : "")) {
        return invalidResource();
    }
    return nullptr;
}

vqJson* vqExportJSHttpInfo::queryPreviewDoc(vqJson* params, const char* callback) {
    if (GetContext())
        GetContext()->GetAppJsCallObject()->QueryPreviewDoc(params, callback ? callback : "");
    return nullptr;
}

vqJson* vqExportJSHttpInfo::downloadvideo(vqJson* params, const char* callback) {
    if (GetContext())
        GetContext()->GetAppJsCallObject()->DownloadVideo(params, callback ? callback : "");
    return nullptr;
}
