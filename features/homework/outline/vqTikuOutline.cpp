/*
 * Answers look-ups in the question-bank catalogue from a cached tree, fetching from the server
 * what is absent or expired. Each look-up becomes a Query that Start dispatches. A path query
 * walks down from the root; at the first expired node it posts a form and waits in pending under a
 * serial number. OnReply takes it out, stores the fetched level and walks again from the root, so
 * one query may need several fetches in turn. Knowledge queries need at most one fetch. Answers
 * leave through Reply as JSON text.
 */
#include "features/homework/outline/vqTikuOutline.h"

#include "base/vqClock.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/outline/vqKnowledgeTree.h"
#include "features/homework/outline/vqOutlineBaseItem.h"
#include "features/homework/outline/vqOutlineIndex.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqTextTables.h"

#include <new>
#include <utility>

namespace {

// The number of ids in a path, stage to tiny section; ids[n] names a child of the node at depth n.
constexpr int kLevels = 8;
// The path's ids by the depth of the node they name a child of: the chapter's is the section level.
constexpr int kSectionLevel = 5;
// The root is at depth 0, so a volume is at 4, and its children come from vqOutlineIndex instead
// of kChildTypes.
constexpr int kVolumeDepth = 4;
// By the depth of the node whose children are fetched: root, stage, subject, publisher, volume.
constexpr const char* kFetchPaths[] = {vqTikuOutline::kStagePath, vqTikuOutline::kSubjectPath,
                                       vqTikuOutline::kPublisherPath, vqTikuOutline::kVolumePath,
                                       vqTikuOutline::kIndexPath};
// The form field naming a node of the path, and the reply key naming a child, by depth.
constexpr const char* kIdFields[] = {"stage_id", "subject_id", "publisher_id", "volume"};
constexpr int kChildTypes[] = {vqOutlineBaseItem::kSchoolStage, vqOutlineBaseItem::kSubject,
                               vqOutlineBaseItem::kPublisher, vqOutlineBaseItem::kVolume};

std::string Message(const char* key) {
    return GetMsgString(key, "");
}

// The reply's "result", else its "code"; -1 when it has neither.
int ResultOf(vqJson* reply) {
    // "result" wins when both are there: a result of 0 with a code of 5 counts as success. OnReply
    // treats the -1 for neither as a failure.
    if (reply->findNode("result", false))
        return reply->getInt("result", -1);
    if (reply->findNode("code", false))
        return reply->getInt("code", -1);
    return -1;
}

// The objects of "data": its elements, or itself; false when it is neither an array nor an object.
bool ItemsOf(vqJson* reply, std::vector<vqJson*>* items) {
    vqJsonNode* data = reply->findNode("data", false);
    if (!data || (data->kind != vqJsonNode::kArray && data->kind != vqJsonNode::kObject))
        return false;
    if (data->kind == vqJsonNode::kObject) {
        items->push_back(data->getObject());
        return true;
    }
    for (vqJsonNode* element : *data->getArray()) {
        // Elements that are no objects are left out, so the users of the list can read each item
        // without a null check.
        if (vqJson* object = element ? element->getObject() : nullptr)
            items->push_back(object);
    }
    return true;
}

}  // namespace

// The caller has to retain the outline to keep it beyond the current autorelease pool.
vqTikuOutline* vqTikuOutline::create(int appId, std::string shareDir, std::function<int64_t()> clock) {
    auto* outline = new vqTikuOutline(appId, std::move(shareDir), std::move(clock));
    outline->autorelease();
    return outline;
}

vqTikuOutline::vqTikuOutline(int appId, std::string shareDir, std::function<int64_t()> clock)
    : appId(appId), shareDir(std::move(shareDir)), clock(std::move(clock)), root(vqOutlineBaseItem::CreateRoot(appId)) {}

vqTikuOutline::~vqTikuOutline() = default;

int64_t vqTikuOutline::Now() const {
    // A clock passed to create replaces the system time for every stamp and expiry check made
    // here.
    return clock ? clock() : vq_now();
}

bool vqTikuOutline::queryOutline(const vqOutlineRequest& request, Answer answer) {
    auto query = std::make_unique<Query>();
    const int64_t ids[kLevels] = {request.stage,   request.subject, request.publisher,    request.volume,
                                  request.chapter, request.section, request.smallSection, request.tinySection};
    for (int level = 0; level < kLevels; ++level)
        query->ids[level] = static_cast<uint64_t>(ids[level]);
    query->needChild = request.needChild;
    query->answer = std::move(answer);
    return Start(std::move(query));
}

bool vqTikuOutline::queryKnowledge(uint64_t stage, uint64_t subject, Answer answer) {
    auto query = std::make_unique<Query>();
    query->kind = Kind::Knowledge;
    query->ids[0] = stage;
    query->ids[1] = subject;
    query->answer = std::move(answer);
    return Start(std::move(query));
}

bool vqTikuOutline::queryIndexKnowledges(uint64_t indexId, Answer answer) {
    auto query = std::make_unique<Query>();
    query->kind = Kind::IndexKnowledge;
    query->indexId = indexId;
    query->answer = std::move(answer);
    return Start(std::move(query));
}

// False means that the very first post was refused and the answer was not called. An answer found
// in the cache, or a missing client, calls it before this returns true.
bool vqTikuOutline::Start(std::unique_ptr<Query> query) {
    Step step = Step::Answered;
    switch (query->kind) {
        case Kind::Path:
            step = Walk(query);
            break;
        case Kind::Knowledge:
            for (const auto& tree : knowledge) {
                // Kept while the outline lives.
                if (tree->GetStage() == query->ids[0] && tree->GetSubject() == query->ids[1] && tree->GetFetchTime()) {
                    AnswerKnowledge(*query, *tree);
                    return true;
                }
            }
            step = Send(query, kKnowledgePath,
                        {{"stage_id", static_cast<int64_t>(query->ids[0])},
                         {"subject_id", static_cast<int64_t>(query->ids[1])}});
            break;
        case Kind::IndexKnowledge:
            step = Send(query, kIndexKnowledgePath, {{"index_id", static_cast<int64_t>(query->indexId)}});
            break;
    }
    return step != Step::Refused;
}

// Takes the owning pointer by reference because Send moves the query into pending once it is
// posted; after Step::Waiting the caller's pointer is empty.
vqTikuOutline::Step vqTikuOutline::Walk(std::unique_ptr<Query>& query) {
    vqOutlineBaseItem* node = root.get();
    for (int depth = 0; depth < kLevels; ++depth) {
        // Expiry is checked before the children are used, since this call may also load them from
        // the cache file.
        if (node->isExpired(shareDir, Now()))
            return Fetch(query, depth);
        const uint64_t id = query->ids[depth];
        vqJson reply;
        // The first zero id ends the path and lists the children of the node reached: ids 3, 8, 0
        // give the publishers of subject 8 in stage 3. Only a chapter's list can include all
        // descendants.
        if (id == 0) {
            node->appendChildrenJson(&reply, depth == kSectionLevel && query->needChild);
            Reply(*query, kSuccess, "success", &reply);
            return Step::Answered;
        }
        vqOutlineBaseItem* child = node->findChild(id);
        // An id that is not found still answers success, with no "data". At the last level the
        // tiny section itself is the one element.
        if (!child || depth == kLevels - 1) {
            if (child)
                reply.appendObjectToArray("data", child->toJson(false).release(), true);
            Reply(*query, kSuccess, "success", &reply);
            return Step::Answered;
        }
        node = child;
    }
    return Step::Answered;
}

vqTikuOutline::Step vqTikuOutline::Fetch(std::unique_ptr<Query>& query, int depth) {
    std::vector<std::pair<const char*, int64_t>> form;
    // For depth 2 the form holds stage_id and subject_id. Depth must not pass 4, the last entry of
    // kFetchPaths; chapters and lower levels do not expire and so ask for no fetch.
    for (int level = 0; level < depth; ++level)
        form.emplace_back(kIdFields[level], static_cast<int64_t>(query->ids[level]));
    if (depth > 0 && appId != 0)
        form.emplace_back("app", appId);
    // OnReply needs this depth to know which level the reply belongs to.
    query->fetching = depth;
    return Send(query, kFetchPaths[depth], form);
}

vqTikuOutline::Step vqTikuOutline::Send(std::unique_ptr<Query>& query, const char* path,
                                        const std::vector<std::pair<const char*, int64_t>>& form) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client) {
        Reply(*query, kNoClient, Message("@msg_error_getsvrerr"));
        return Step::Answered;
    }
    vqHttpParams params;
    for (const auto& [name, value] : form)
        params.addInt64(name, value);
    // The serial travels as the user data in place of a pointer, so a reply whose query is no
    // longer pending is just not found.
    const intptr_t serial = nextSerial++;
    if (!client->PostForm(path, this, httpresponse_selector(vqTikuOutline::OnReply), reinterpret_cast<void*>(serial),
                          true, &params)) {
        // Only the first post may be refused through the return value. Later ones run from
        // OnReply, when the caller has long been told true, so the failure has to go through the
        // answer.
        if (!query->sentOnce)
            return Step::Refused;
        Reply(*query, kReceiveFailed, Message("@error_recvfail"));
        return Step::Answered;
    }
    query->sentOnce = true;
    // Filed only after the post was accepted, so the reply has to arrive after PostForm has
    // returned.
    pending[serial] = std::move(query);
    return Step::Waiting;
}

// Looks the node up again by ids because a refresh during the wait may have destroyed it; depth 0
// gives the root.
vqOutlineBaseItem* vqTikuOutline::Resolve(const Query& query, int depth) const {
    vqOutlineBaseItem* node = root.get();
    for (int level = 0; node && level < depth; ++level)
        node = node->findChild(query.ids[level]);
    return node;
}

void vqTikuOutline::OnReply(int status, vqHttpResponse* response, void* userData) {
    const auto found = pending.find(reinterpret_cast<intptr_t>(userData));
    if (found == pending.end())
        return;
    std::unique_ptr<Query> query = std::move(found->second);
    // Removed before anything is answered: the answer may start a new query, which changes
    // pending.
    pending.erase(found);
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    std::vector<vqJson*> items;
    if (!reply || ResultOf(reply) != 0) {
        Reply(*query, kReceiveFailed, Message("@error_recvfail"));
        return;
    }
    if (!ItemsOf(reply, &items)) {
        // Success without usable "data" is passed on with the server's message, and the tree stays
        // as it was.
        Reply(*query, kSuccess, reply->getString("msg", ""));
        return;
    }
    switch (query->kind) {
        case Kind::Knowledge: {
            vqKnowledgeTree* tree = new (std::nothrow) vqKnowledgeTree(appId, query->ids[0], query->ids[1]);
            if (!tree) {
                Reply(*query, kNoMemory, Message("@error_outofmemory"));
                return;
            }
            knowledge.emplace_back(tree);
            tree->Build(items, Now());
            AnswerKnowledge(*query, *tree);
            return;
        }
        case Kind::IndexKnowledge:
            AnswerIndexKnowledges(*query, reply, items);
            return;
        case Kind::Path:
            break;
    }
    const int depth = query->fetching;
    // The level may have gone with another query's refresh above it: the walk then finds its path anew.
    vqOutlineBaseItem* node = Resolve(*query, depth);
    // A root another query refreshed meanwhile is kept as it is.
    const bool keep = depth == 0 && !root->isExpired(shareDir, Now());
    if (node && !keep)
        Refresh(node, depth, items);
    // Goes on from the root with the new level in place, and either answers or fetches the next
    // expired one. The result can be ignored because sentOnce rules out Refused.
    Walk(query);
}

void vqTikuOutline::Refresh(vqOutlineBaseItem* node, int depth, const std::vector<vqJson*>& items) {
    if (depth == kVolumeDepth) {
        vqOutlineIndex::Rebuild(node, items);
    } else {
        // Drops the whole subtree in memory. The new children start unstamped, so those below
        // volume level can still pick up their own cache files instead of being fetched.
        node->clearChildren();
        for (vqJson* item : items) {
            node->addChild(kChildTypes[depth], static_cast<uint64_t>(item->getInt64(kIdFields[depth], 0)),
                           depth == 3 ? static_cast<uint64_t>(item->getInt64("index_id", 0)) : 0,
                           item->getString("name", ""));
        }
    }
    // The stamp set by save is what lets the next Walk pass this node; a failed write costs only
    // the copy on disk.
    node->save(shareDir, Now());
}

void vqTikuOutline::AnswerKnowledge(Query& query, const vqKnowledgeTree& tree) {
    vqJson reply;
    reply.setObject("data", tree.toJson().release(), true);
    Reply(query, kSuccess, "success", &reply);
}

void vqTikuOutline::AnswerIndexKnowledges(Query& query, vqJson* server, const std::vector<vqJson*>& items) {
    vqJson reply;
    for (vqJson* item : items) {
        auto* point = new vqJson();
        point->setInt64("id", item->getInt64("knowledge_id", 0));
        point->setStdString("name", item->getString("knowledge_name", ""));
        reply.appendObjectToArray("data", point, true);
    }
    // An empty list of points leaves "data" out of the answer.
    Reply(query, kSuccess, server->getString("msg", ""), &reply);
}

void vqTikuOutline::Reply(Query& query, int code, const std::string& message, vqJson* body) {
    vqJson own;
    vqJson* reply = body ? body : &own;
    reply->setInt("code", code);
    reply->setStdString("msg", message);
    std::string text;
    reply->toString(&text);
    // Taken out of the query and cleared before the call, so a query is answered at most once,
    // even if the callback leads back into this outline.
    Answer answer = std::move(query.answer);
    query.answer = nullptr;
    if (answer)
        answer(text);
}
