#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqQuestionBankServices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vqHttpResponse;
class vqJson;
class vqKnowledgeTree;
class vqOutlineBaseItem;

// The question bank's catalogue of one app as web pages ask for it, one level at a time: from memory and
// the cache files below the shared folder while they are fresh, else fetched level after level. Beside it
// the knowledge trees of stages and subjects (kept while the outline lives) and the knowledge points of an
// index node (never kept).
//
// A query that starts answers exactly once with the page's JSON text, {"code", "msg", "data"}, perhaps
// before the starting call returns. Queries may overlap: after each reply a query finds its path again
// from the root by ids, so a level another query refreshed meanwhile is never read from freed nodes.
class vqTikuOutline : public cocos2d::CCObject {
public:
    using Answer = vqQuestionBankServices::Answer;
    // The reply codes.
    enum Code { kSuccess = 0, kNoClient = 1, kReceiveFailed = 2, kNoMemory = 3 };
    static constexpr const char* kStagePath = "/base/school_stage";
    static constexpr const char* kSubjectPath = "/base/subject";
    static constexpr const char* kPublisherPath = "/base/publisher";
    static constexpr const char* kVolumePath = "/base/volume";
    static constexpr const char* kIndexPath = "/base/index";
    static constexpr const char* kKnowledgePath = "/base/knowledge";
    static constexpr const char* kIndexKnowledgePath = "/exe/index_knowledges";

    // The clock gives seconds since 1970 (vq_now unless a test gives its own).
    static vqTikuOutline* create(int appId, std::string shareDir, std::function<int64_t()> clock = nullptr);
    ~vqTikuOutline() override;

    // False, without an answer, only when the first request could not be queued.
    bool queryOutline(const vqOutlineRequest& request, Answer answer);
    bool queryKnowledge(uint64_t stage, uint64_t subject, Answer answer);
    bool queryIndexKnowledges(uint64_t indexId, Answer answer);

    void OnReply(int status, vqHttpResponse* response, void* userData);

    vqOutlineBaseItem* GetRoot() const { return root.get(); }
    int GetAppId() const { return appId; }
    size_t PendingQueries() const { return pending.size(); }

private:
    enum class Kind { Path, Knowledge, IndexKnowledge };
    struct Query {
        Kind kind = Kind::Path;
        uint64_t ids[8] = {};
        bool needChild = false;
        uint64_t indexId = 0;
        Answer answer;
        // The depth below the root of the node whose children are being fetched.
        int fetching = -1;
        bool sentOnce = false;
    };
    enum class Step { Answered, Waiting, Refused };

    vqTikuOutline(int appId, std::string shareDir, std::function<int64_t()> clock);
    bool Start(std::unique_ptr<Query> query);
    // Walks the path from the root: answers, or fetches the first expired level on the way.
    Step Walk(std::unique_ptr<Query>& query);
    Step Send(std::unique_ptr<Query>& query, const char* path, const std::vector<std::pair<const char*, int64_t>>& form);
    // The children of the path's node at that depth.
    Step Fetch(std::unique_ptr<Query>& query, int depth);
    // The node at that depth of the query's path, or null when it is gone.
    vqOutlineBaseItem* Resolve(const Query& query, int depth) const;
    void Refresh(vqOutlineBaseItem* node, int depth, const std::vector<vqJson*>& items);
    void AnswerKnowledge(Query& query, const vqKnowledgeTree& tree);
    void AnswerIndexKnowledges(Query& query, vqJson* reply, const std::vector<vqJson*>& items);
    // Answers the query once: the body (when given) with its code and message.
    static void Reply(Query& query, int code, const std::string& message, vqJson* body = nullptr);
    int64_t Now() const;

    const int appId;
    const std::string shareDir;
    std::function<int64_t()> clock;
    std::unique_ptr<vqOutlineBaseItem> root;
    std::vector<std::unique_ptr<vqKnowledgeTree>> knowledge;
    std::map<intptr_t, std::unique_ptr<Query>> pending;
    intptr_t nextSerial = 1;
};
