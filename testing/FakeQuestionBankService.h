#pragma once

#include "testing/FakeHttpServer.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// The platform's question bank on a loopback server: the catalogue levels, a volume's index, the knowledge
// trees and the knowledge points of an index node. Each path answers what the test set for it, else a small
// seeded catalogue: stages 2 "Primary" and 3 "Junior"; subject 11 "Maths"; publisher 21 "Press"; volume 31
// (index 310) "Book 1" whose index holds chapter 3 > section 5 > small section 2 > tiny section 7 and a
// second chapter 4. Replies can be held until the server's release(); the server records every request.
class FakeQuestionBankService {
public:
    static constexpr const char* kStages = "/base/school_stage";
    static constexpr const char* kSubjects = "/base/subject";
    static constexpr const char* kPublishers = "/base/publisher";
    static constexpr const char* kVolumes = "/base/volume";
    static constexpr const char* kIndex = "/base/index";
    static constexpr const char* kKnowledge = "/base/knowledge";
    static constexpr const char* kIndexKnowledge = "/exe/index_knowledges";

    explicit FakeQuestionBankService(FakeHttpServer& server) : server_(server) {
        const std::pair<const char*, const char*> seeded[] = {
            {kStages, R"({"result":0,"data":[{"stage_id":2,"name":"Primary"},{"stage_id":3,"name":"Junior"}]})"},
            {kSubjects, R"({"result":0,"data":[{"subject_id":11,"name":"Maths"}]})"},
            {kPublishers, R"({"result":0,"data":[{"publisher_id":21,"name":"Press"}]})"},
            {kVolumes, R"({"result":0,"data":[{"volume":31,"index_id":310,"name":"Book 1"}]})"},
            {kIndex,
             R"({"result":0,"data":[{"chapter":3,"section":0,"part":0,"part2":0,"index_id":300,"name":"Ch 3"},)"
             R"({"chapter":3,"section":5,"part":0,"part2":0,"index_id":305,"name":"Sec 5"},)"
             R"({"chapter":3,"section":5,"part":2,"part2":0,"index_id":352,"name":"Small 2"},)"
             R"({"chapter":3,"section":5,"part":2,"part2":7,"index_id":3527,"name":"Tiny 7"},)"
             R"({"chapter":4,"section":0,"part":0,"part2":0,"index_id":400,"name":"Ch 4"}]})"},
            {kKnowledge,
             R"({"result":0,"data":[{"knowledge_id":1,"name":"Numbers","level":1,"parent_id":0},)"
             R"({"knowledge_id":2,"name":"Adding","level":2,"parent_id":1}]})"},
            {kIndexKnowledge,
             R"({"result":0,"msg":"ok","data":[{"knowledge_id":9,"knowledge_name":"Carrying"}]})"},
        };
        for (const auto& [path, body] : seeded) {
            replies_[path] = jsonReply(body);
            server.on("POST", path, [this, path = std::string(path)](const RecordedRequest&) {
                std::lock_guard<std::mutex> lock(mutex_);
                CannedReply reply = replies_[path];
                reply.holdUntilReleased = hold_;
                return reply;
            });
        }
    }
    // Its routes answer from this object, so the server stops before it goes: a request still coming in
    // at the end of a test would reach a destroyed service.
    ~FakeQuestionBankService() { server_.stop(); }
    FakeQuestionBankService(const FakeQuestionBankService&) = delete;
    FakeQuestionBankService& operator=(const FakeQuestionBankService&) = delete;

    // What the path answers from now on.
    void setReply(const std::string& path, CannedReply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }
    // Replies wait for the server's release() while set.
    void holdReplies(bool hold) {
        std::lock_guard<std::mutex> lock(mutex_);
        hold_ = hold;
    }
    // The requests, as "path field=value ..." in their order.
    std::vector<std::string> requests() const {
        std::vector<std::string> shown;
        for (const RecordedRequest& request : server_.requests()) {
            std::string line = request.path;
            for (const auto& [name, value] : request.form)
                line += " " + name + "=" + value;
            shown.push_back(line);
        }
        return shown;
    }

private:
    FakeHttpServer& server_;
    // The server answers on its own thread.
    std::mutex mutex_;
    std::map<std::string, CannedReply> replies_;
    bool hold_ = false;
};

}  // namespace vqtest
