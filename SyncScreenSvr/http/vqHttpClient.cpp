#include "SyncScreenSvr/http/vqHttpClient.h"

#include "SyncScreenSvr/core/vqSyncText.h"
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/http/vqSyncFileAccess.h"

#include <cstdio>

namespace {

constexpr const char* kServerName = "vqzo http svr 1.1";

struct Reason {
    int code;
    const char* text;
};
constexpr Reason kReasons[] = {
    {400, "Bad Request"},         {401, "Unauthorized"},       {403, "Forbidden"},
    {404, "Not Found"},           {405, "Method Not Allowed"}, {500, "Internal Server Error"},
    {501, "Not Implemented"},     {502, "Bad Gateway"},        {503, "Service Unavailable"},
};

std::string nowText() {
    std::string text;
    vq_format_gmt_date(&text, vqSyncTime::calendarNow());
    return text;
}

vqHttpSocket::vqHttpMsg* newResponse(int status, const char* reason) {
    auto* response = new vqHttpSocket::vqHttpMsg;
    response->version = "HTTP/1.1";
    response->status = std::to_string(status);
    response->reason = reason;
    return response;
}

class HttpSocket : public vqHttpSocket {};

}  // namespace

vqMsgSocket* vqHttpClient::createSocket(int handle) {
    auto* socket = new HttpSocket;
    socket->attach(handle);
    socket->setIdleTimeout(kIdleTimeoutSeconds);
    return socket;
}

void vqHttpClient::handleMessage(vqBaseMsg* message) {
    auto* request = static_cast<vqHttpMsg*>(message);
    if (request->badLength) {
        keepAlive_ = false;
        sendError(400);
        return;
    }
    dispatchRequest(*request);
}

void vqHttpClient::dispatchRequest(const vqHttpMsg& request) {
    const char* connection = request.headers.get("Connection");
    keepAlive_ = connection && std::string(connection) == "keep-alive";
    if (request.method == "GET") {
        onGet(request.path, request);
    } else if (request.method == "POST") {
        onPost(request.path, request);
    } else if (request.method == "HEAD") {
        onHead(request.path, request);
    } else if (request.method == "UPLOAD") {
        onUpload(request.path, request);
    } else {
        sendError(405);
    }
}

void vqHttpClient::onGet(const std::string&, const vqHttpMsg&) { sendError(500); }

void vqHttpClient::onPost(const std::string&, const vqHttpMsg&) { sendError(500); }

void vqHttpClient::onHead(const std::string&, const vqHttpMsg&) { sendError(500); }

void vqHttpClient::onUpload(const std::string&, const vqHttpMsg&) { sendError(500); }

void vqHttpClient::queueResponse(vqHttpMsg* response) {
    response->build();
    send(response);
    response->release();
}

void vqHttpClient::sendError(int status) {
    const Reason* reason = &kReasons[0];
    for (const Reason& row : kReasons) {
        if (row.code == status) {
            reason = &row;
        }
    }
    char page[512];
    int length = std::snprintf(page, sizeof(page),
                               "<!DOCTYPE HTML PUBLIC>\r\n<html><head><title>%d %s</title></head><body><h1>%s</h1>"
                               "</body></html>",
                               reason->code, reason->text, reason->text);
    vqHttpMsg* response = newResponse(reason->code, reason->text);
    response->headers.set("Content-Type", "text/html; charset=iso-8859-1");
    response->headers.set("Content-Length", std::to_string(length).c_str());
    response->headers.set("Date", nowText().c_str());
    response->headers.set("Server", kServerName);
    response->setBody(page, static_cast<size_t>(length));
    queueResponse(response);
}

void vqHttpClient::sendFile(int status, const std::string& path, bool headOnly) {
    int64_t size = vqSyncFileAccess::fileSize(path);
    if (size < 1 || size > kMaxServedFile) {
        sendError(404);
        return;
    }
    std::vector<uint8_t> body;
    if (!headOnly && !vqSyncFileAccess::readFile(path, kMaxServedFile, &body)) {
        sendError(404);
        return;
    }
    std::string modified;
    vq_format_gmt_date(&modified, vqSyncFileAccess::modificationTime(path));
    vqHttpMsg* response = newResponse(status, "OK");
    response->headers.set("Content-Type", vqSyncFileAccess::contentType(path));
    response->headers.set("Content-Length", std::to_string(headOnly ? size : int64_t(body.size())).c_str());
    response->headers.set("Date", nowText().c_str());
    response->headers.set("Last-Modified", modified.c_str());
    response->headers.set("Server", kServerName);
    if (keepAlive_) {
        response->headers.set("Connection", "keep-alive");
    }
    response->attachBody(std::move(body));
    queueResponse(response);
}

void vqHttpClient::sendData(int status, const void* data, size_t length, const char* contentType) {
    std::string now = nowText();
    vqHttpMsg* response = newResponse(status, "OK");
    response->headers.set("Content-Type", contentType);
    response->headers.set("Content-Length", std::to_string(length).c_str());
    response->headers.set("Date", now.c_str());
    response->headers.set("Last-Modified", now.c_str());
    response->headers.set("Server", kServerName);
    if (keepAlive_) {
        response->headers.set("Connection", "keep-alive");
    }
    response->setBody(data, length);
    queueResponse(response);
}
