#pragma once

#include "SyncScreenSvr/http/vqHttpHeaderList.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"

#include <string>
#include <vector>

// A framed socket that cuts HTTP/1.1 messages out of the byte stream instead of length-prefixed frames:
// a message is its first line, a header block ending at an empty line, and "Content-Length" body bytes.
// A whole message must fit the receive limit (256 KiB); a larger one closes the connection.
class vqHttpSocket : public vqMsgSocket {
public:
    class vqHttpMsg : public vqMsgSocket::vqBaseMsg {
    public:
        // HTTP messages are never built from a frame type and payload.
        bool build(int, const void*, int) override { return false; }
        void clear() override { reset(); }
        const uint8_t* getFrame(int* length) const override;

        void parseFirstLine(const std::string& text);
        void setBody(const void* data, size_t length);
        void attachBody(std::vector<uint8_t>&& body) { body_ = std::move(body); }
        // Serialises the first line, headers and body into the wire bytes.
        void build();
        void reset();
        bool isResponse() const { return !status.empty(); }

        vqHttpHeaderList headers;
        vqHttpParamList parameters;
        std::string query;
        std::string path;  // as it stands in the request line, not percent-decoded
        std::string method;
        std::string version;
        std::string status;
        std::string reason;
        // The header gave a negative body length: the request cannot be read as sent.
        bool badLength = false;
        int bodyLength = 0;
        const std::vector<uint8_t>& body() const { return body_; }

    protected:
        ~vqHttpMsg() override = default;
        std::vector<uint8_t> body_;
        std::vector<uint8_t> wire_;
    };

    int frameLength(const uint8_t* bytes, int count) override { return getMsgLength(bytes, count); }
    vqBaseMsg* parseFrame(const uint8_t* bytes, int count) override { return createMsg(bytes, count); }
    bool isImpossibleFrame(const uint8_t* bytes, int count) override {
        return getMsgLength(bytes, count) > receiveMaximum();
    }

    // Total length of the message at the start of the bytes; -1 while it cannot be known yet.
    int getMsgLength(const uint8_t* bytes, int count);
    // The completed message (the caller owns it), once getMsgLength's bytes are buffered.
    vqHttpMsg* createMsg(const uint8_t* bytes, int count);

protected:
    ~vqHttpSocket() override;
    void resetFraming();

    int headerLength_ = 0;     // end of the header block found so far; also where the scan goes on
    int firstLineLength_ = 0;  // 0 while the first line is incomplete
    int lineScan_ = 0;         // how far the current header line was searched for its end
    std::string firstLine_;
    vqHttpMsg* pending_ = nullptr;  // header block complete, body awaited
};
