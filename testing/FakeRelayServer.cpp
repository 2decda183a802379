#include "testing/FakeRelayServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vqtest {

namespace {

constexpr auto kWait = std::chrono::seconds(5);

std::string envelope(const char* command, const char* idKey, const std::string& id,
                     const std::string* message) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("cmd");
    writer.String(command);
    writer.Key(idKey);
    writer.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
    if (message) {
        writer.Key("msg");
        writer.String(message->c_str(), static_cast<rapidjson::SizeType>(message->size()));
    }
    writer.EndObject();
    return buffer.GetString();
}

bool readAll(int handle, char* buffer, size_t length) {
    size_t got = 0;
    while (got < length) {
        ssize_t n = ::recv(handle, buffer + got, length - got, 0);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FakeRelayServer::FakeRelayServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener_, 8);
    socklen_t length = sizeof(address);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

FakeRelayServer::~FakeRelayServer() {
    {
        std::lock_guard<std::mutex> lock(lock_);
        stopping_ = true;
        if (connection_ != -1)
            ::shutdown(connection_, SHUT_RDWR);
    }
    ::shutdown(listener_, SHUT_RDWR);
    acceptThread_.join();
    for (std::thread& reader : readers_)
        reader.join();
    ::close(listener_);
}

void FakeRelayServer::acceptLoop() {
    for (;;) {
        int handle = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (handle == -1)
            return;
        std::lock_guard<std::mutex> lock(lock_);
        if (stopping_) {
            ::close(handle);
            return;
        }
        if (connection_ != -1)
            ::shutdown(connection_, SHUT_RDWR);
        connection_ = handle;
        ++connections_;
        readers_.emplace_back([this, handle] { readLoop(handle); });
        changed_.notify_all();
    }
}

void FakeRelayServer::readLoop(int handle) {
    for (;;) {
        unsigned char word[4];
        if (!readAll(handle, reinterpret_cast<char*>(word), 4))
            break;
        uint32_t length =
            (uint32_t(word[0]) << 24) | (uint32_t(word[1]) << 16) | (uint32_t(word[2]) << 8) | word[3];
        if (length > (1u << 20))
            break;
        std::string text(length, '\0');
        if (!readAll(handle, text.data(), length))
            break;
        std::lock_guard<std::mutex> lock(lock_);
        texts_.push_back(std::move(text));
        changed_.notify_all();
    }
    std::lock_guard<std::mutex> lock(lock_);
    if (connection_ == handle)
        connection_ = -1;
    ::close(handle);
    changed_.notify_all();
}

std::string FakeRelayServer::frame(const std::string& text) {
    uint32_t length = htonl(static_cast<uint32_t>(text.size()));
    std::string bytes(reinterpret_cast<const char*>(&length), 4);
    return bytes + text;
}

bool FakeRelayServer::sendBytes(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(lock_);
    if (connection_ == -1)
        return false;
    return ::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

bool FakeRelayServer::announcePhone(const std::string& clientId) {
    return sendText(envelope("connected", "client_id", clientId, nullptr));
}

bool FakeRelayServer::sendFromPhone(const std::string& clientId, const std::string& message) {
    return sendText(envelope("msg", "sender", clientId, &message));
}

bool FakeRelayServer::closePhone(const std::string& clientId) {
    return sendText(envelope("cclose", "client_id", clientId, nullptr));
}

bool FakeRelayServer::sendText(const std::string& text) {
    return sendBytes(frame(text));
}

bool FakeRelayServer::sendRaw(const std::string& bytes) {
    return sendBytes(bytes);
}

void FakeRelayServer::cutBetweenFrames() {
    std::lock_guard<std::mutex> lock(lock_);
    if (connection_ != -1)
        ::shutdown(connection_, SHUT_RDWR);
}

void FakeRelayServer::cutInsideBody(uint32_t length) {
    std::string half(length / 2, ' ');
    uint32_t word = htonl(length);
    sendBytes(std::string(reinterpret_cast<const char*>(&word), 4) + half);
    cutBetweenFrames();
}

bool FakeRelayServer::waitFor(const std::function<bool(const std::vector<std::string>&)>& condition) {
    std::unique_lock<std::mutex> lock(lock_);
    return changed_.wait_for(lock, kWait, [&] { return condition(texts_); });
}

bool FakeRelayServer::waitForText(const std::string& piece, size_t count) {
    return waitFor([&](const std::vector<std::string>& texts) {
        size_t found = 0;
        for (const std::string& text : texts)
            found += text.find(piece) != std::string::npos;
        return found >= count;
    });
}

bool FakeRelayServer::waitForConnections(int count) {
    std::unique_lock<std::mutex> lock(lock_);
    return changed_.wait_for(lock, kWait, [&] { return connections_ >= count; });
}

std::vector<std::string> FakeRelayServer::texts() {
    std::lock_guard<std::mutex> lock(lock_);
    return texts_;
}

std::vector<std::string> FakeRelayServer::sentMessages() {
    return messagesIn(texts());
}

std::vector<std::string> FakeRelayServer::messagesIn(const std::vector<std::string>& texts) {
    std::vector<std::string> messages;
    for (const std::string& text : texts) {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        if (document.IsObject() && document.HasMember("cmd") && document["cmd"].IsString() &&
            std::strcmp(document["cmd"].GetString(), "sendtoc") == 0 && document.HasMember("msg") &&
            document["msg"].IsString())
            messages.emplace_back(document["msg"].GetString());
    }
    return messages;
}

int FakeRelayServer::connections() {
    std::lock_guard<std::mutex> lock(lock_);
    return connections_;
}

}  // namespace vqtest
