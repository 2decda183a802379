#include "base/vqHttpRequest.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"

#include <cstdlib>
#include <cstring>

namespace {

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

vqHttpRequest::~vqHttpRequest() = default;

bool vqHttpRequest::setUrl(const char* url) {
    if (url == nullptr) {
        return true;
    }
    std::string lower(url);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    size_t start;
    if (startsWith(lower, "http://")) {
        start = 7;
    } else if (startsWith(lower, "https://")) {
        start = 8;
        secure = true;
    } else {
        path = url;
        return true;
    }
    size_t end = lower.find('/', start);
    if (end == std::string::npos) {
        end = lower.find('?', start);
    }
    if (end == std::string::npos) {
        end = lower.size();
    }
    host = lower.substr(start, end - start);
    port = 80;
    size_t colon = host.find(':');
    if (colon != std::string::npos) {
        port = std::atoi(host.c_str() + colon + 1);
        host.resize(colon);
    }
    path = std::string(url + end);
    return true;
}

void vqHttpRequest::setHost(const char* newHost, int newPort) {
    std::string text = newHost == nullptr ? "" : newHost;
    port = newPort;
    if (startsWith(text, "http://")) {
        text.erase(0, 7);
    } else if (startsWith(text, "https://")) {
        text.erase(0, 8);
        secure = true;
        if (port == 80) {
            port = 443;
        }
    }
    host = text;
}

void vqHttpRequest::setHostHeader(const char* text) {
    std::string value = text == nullptr ? "" : text;
    size_t scheme = value.find("://");
    hostHeader = scheme == std::string::npos ? value : value.substr(scheme + 3);
}

namespace {

struct NamePort {
    std::string name;
    int port;
};

// "name" or "name:port"; a name without a port is reached on the scheme's default port.
NamePort splitName(const std::string& text, bool secure) {
    size_t colon = text.rfind(':');
    if (colon != std::string::npos && text.find(']', colon) == std::string::npos) {
        return {text.substr(0, colon), std::atoi(text.c_str() + colon + 1)};
    }
    return {text, secure ? 443 : 80};
}

std::string bracketed(const std::string& address) {
    return address.find(':') != std::string::npos && address.front() != '[' ? "[" + address + "]" : address;
}

}  // namespace

// A port of 0 is left out of the URL.
std::string vqHttpRequest::urlFor(const std::string& hostName, int hostPort) {
    std::string url = secure ? "https://" : "http://";
    url += hostName;
    if (hostPort != 0) {
        url += ':' + std::to_string(hostPort);
    }
    url += path;
    if (query.count() > 0) {
        url += '?';
        url += query.toString(true);
    }
    return url;
}

std::string vqHttpRequest::getUrl() { return urlFor(host, port == 80 ? 0 : port); }

std::string vqHttpRequest::getNamedUrl() {
    if (hostHeader.empty() || hostHeader == host) {
        return getUrl();
    }
    NamePort named = splitName(hostHeader, secure);
    return urlFor(named.name, named.port == (secure ? 443 : 80) ? 0 : named.port);
}

std::string vqHttpRequest::getConnectTo() {
    if (hostHeader.empty() || hostHeader == host) {
        return "";
    }
    NamePort named = splitName(hostHeader, secure);
    return named.name + ":" + std::to_string(named.port) + ":" + bracketed(host) + ":" + std::to_string(port);
}

void vqHttpRequest::setRange(int64_t from, int64_t to) {
    if (from < 0) {
        return;
    }
    std::string value = "bytes=" + std::to_string(from) + "-";
    if (to >= 0) {
        value += std::to_string(to);
    }
    headers.set("Range", value.c_str());
}

bool vqHttpRequest::addFormParam(const char* name, const char* value) {
    std::string encodedName = vq_url_encode(name == nullptr ? "" : name, true);
    std::string encodedValue = vq_url_encode(value == nullptr ? "" : value, true);
    return form.add(encodedName.c_str(), encodedValue.c_str());
}

bool vqHttpRequest::addFormParams(const vqHttpParams* params) {
    if (params == nullptr) {
        return false;
    }
    for (int i = 0; i < params->count(); ++i) {
        const auto& [name, value] = params->at(i);
        if (!addFormParam(name.c_str(), value.c_str())) {
            return false;
        }
    }
    return true;
}

bool vqHttpRequest::addFormInt(const char* name, int value) {
    return addFormParam(name, std::to_string(value).c_str());
}

bool vqHttpRequest::addFormJson(const char* name, vqJson* object) {
    if (object == nullptr) {
        return false;
    }
    std::string text;
    object->toString(&text);
    return addFormParam(name, text.c_str());
}

bool vqHttpRequest::setJsonBody(vqJson* object) {
    textBody.clear();
    if (object != nullptr) {
        object->toString(&textBody);
        bodyIsJson = true;
    }
    return true;
}

bool vqHttpRequest::setTextBody(const char* text) {
    if (text != nullptr) {
        textBody = text;
        bodyIsJson = false;
    }
    return true;
}

bool vqHttpRequest::setRawBody(const void* data, int size) {
    rawBody_.clear();
    rawSize_ = 0;
    if (data == nullptr || size == 0) {
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    size_t length = size < 0 ? std::strlen(bytes) + 1 : static_cast<size_t>(size);
    rawBody_.assign(bytes, bytes + length);
    rawSize_ = size;
    return true;
}
