#pragma once

#include "testing/FakeCloudApi.h"
#include "testing/FakeHttpServer.h"

#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// The streaming recognition endpoint on loopback: a chunk of audio is a POST to "/asr/v1/<app id>" whose
// "Authorization" header must be Base64 of the HMAC-SHA1 of "POST", the host name, the path and "?" with
// the raw query, under the test secret key. A bad signature gets 403; a good chunk the reply the script
// gives (by default code 0 with the text "chunk <seq>" and the request's voice id).
class FakeRecognitionStream {
public:
    struct Chunk {
        int seq = 0;
        bool end = false;
        std::string voiceId;
        std::string secretId;
        std::size_t bytes = 0;
    };
    using Script = std::function<CannedReply(const Chunk& chunk)>;

    FakeRecognitionStream(std::string appId, std::string secretKey)
        : appId_(std::move(appId)), secretKey_(std::move(secretKey)) {
        server_.on("POST", "/asr/v1/" + appId_, [this](const RecordedRequest& request) { return answer(request); });
    }

    std::string baseUrl() const { return server_.baseUrl(); }
    void setScript(Script script) {
        std::lock_guard<std::mutex> hold(lock_);
        script_ = std::move(script);
    }
    // Chunks that carried a good signature, in arrival order.
    std::vector<Chunk> chunks() const {
        std::lock_guard<std::mutex> hold(lock_);
        return chunks_;
    }
    int refused() const {
        std::lock_guard<std::mutex> hold(lock_);
        return refused_;
    }
    bool sawCookie() const {
        for (const RecordedRequest& request : server_.requests()) {
            if (request.hasHeader("Cookie"))
                return true;
        }
        return false;
    }

    static CannedReply reply(const std::string& json) {
        CannedReply canned;
        canned.contentType = "application/json";
        canned.body = json;
        return canned;
    }

private:
    CannedReply answer(const RecordedRequest& request) {
        const std::string host = request.header("Host").substr(0, request.header("Host").find(':'));
        const std::string text = "POST" + host + "/asr/v1/" + appId_ + "?" + request.query;
        std::lock_guard<std::mutex> hold(lock_);
        if (request.header("Authorization") != FakeCloudApi::Hmac(secretKey_, text)) {
            ++refused_;
            CannedReply refusedReply;
            refusedReply.status = 403;
            return refusedReply;
        }
        Chunk chunk;
        chunk.seq = std::atoi(request.queryValue("seq").c_str());
        chunk.end = request.queryValue("end") == "1";
        chunk.voiceId = request.queryValue("voice_id");
        chunk.secretId = request.queryValue("secretid");
        chunk.bytes = request.body.size();
        chunks_.push_back(chunk);
        if (script_)
            return script_(chunk);
        return reply(R"({"code":0,"seq":)" + std::to_string(chunk.seq) + R"(,"text":"chunk )" +
                     std::to_string(chunk.seq) + R"(","voice_id":")" + chunk.voiceId + "\"}");
    }

    std::string appId_;
    std::string secretKey_;
    mutable std::mutex lock_;
    Script script_;
    std::vector<Chunk> chunks_;
    int refused_ = 0;
    FakeHttpServer server_;
};

}  // namespace vqtest
