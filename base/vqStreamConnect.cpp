#include "base/vqStreamConnect.h"

#include <curl/curl.h>
#include <poll.h>

#include <chrono>

vqStreamConnect::~vqStreamConnect() {
    Close();
}

bool vqStreamConnect::Open(const std::string& url, int timeoutMillis) {
    Close();
    easy_ = curl_easy_init();
    if (!easy_)
        return false;
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMillis));
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty())
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
    if (curl_easy_perform(easy_) != CURLE_OK) {
        Close();
        return false;
    }
    return true;
}

bool vqStreamConnect::Wait(bool forWrite, int millis) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (!easy_ || curl_easy_getinfo(easy_, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
        return false;
    pollfd watched{socket, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    return poll(&watched, 1, millis) > 0;
}

bool vqStreamConnect::SendAll(const void* data, size_t size, int timeoutMillis) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    const char* bytes = static_cast<const char*>(data);
    while (size > 0 && easy_) {
        size_t sent = 0;
        CURLcode result = curl_easy_send(easy_, bytes, size, &sent);
        if (result == CURLE_OK) {
            bytes += sent;
            size -= sent;
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (result != CURLE_AGAIN || left.count() <= 0 || !Wait(true, static_cast<int>(left.count())))
            return false;
    }
    return size == 0;
}

long vqStreamConnect::Receive(void* buffer, size_t size, int waitMillis) {
    if (!easy_)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
    for (;;) {
        size_t received = 0;
        const CURLcode result = curl_easy_recv(easy_, buffer, size, &received);
        if (result == CURLE_OK)
            return received == 0 ? -1 : static_cast<long>(received);
        if (result != CURLE_AGAIN)
            return -1;
        // A readable socket may hold only TLS records of no data (session tickets): wait on.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !Wait(false, static_cast<int>(left.count())))
            return 0;
    }
}

void vqStreamConnect::Close() {
    if (easy_) {
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
}
