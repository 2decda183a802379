// Votes inside posts: published with a post's uploads, read with the reader's own choice and the tallies,
// and voted once by each reader while they are open.

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <ctime>
#include <string>

namespace demo {
namespace {

constexpr int kOpen = 1;
constexpr int kEnded = 4;

DemoReply voteAdded(const DemoRequest& request, DemoContext& context) {
    vqJson vote;
    if (!vote.parse(request.param("param").c_str()) || std::string(vote.getString("title", "")).empty())
        return ErrorReply(kResultBadRequest, "param is not a vote.");
    context.db.run("INSERT INTO votes(user_id, title, param) VALUES(?, ?, ?)",
                   {context.userId, std::string(vote.getString("title", "")), request.param("param")});
    vqJson body;
    body.setStdString("data", context.db.selectOne("SELECT MAX(id) FROM votes", {}));
    return JsonReply(body);
}

// The vote as published, or false when there is none of that id.
bool readVote(DemoContext& context, const std::string& id, vqJson* vote) {
    const std::string param = context.db.selectOne("SELECT param FROM votes WHERE id = ?", {id}, "");
    return !param.empty() && vote->parse(param.c_str());
}

int optionCount(vqJson* vote) {
    std::vector<vqJsonNode*>* options = vote->getArray("options");
    return options ? static_cast<int>(options->size()) : 0;
}

DemoReply voteRead(const DemoRequest& request, DemoContext& context) {
    if (request.param("method") != "GetVoteByID")
        return ErrorReply(kResultBadRequest, "Unknown method.");
    const std::string id = request.param("param");
    vqJson vote;
    if (!readVote(context, id, &vote))
        return ErrorReply(kResultBadRequest, "No such vote.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt("status", vote.getInt64("voteendtime", 0) < std::time(nullptr) ? kEnded : kOpen);
    data->setStdString("result", context.db.selectOne("SELECT result FROM vote_ballots WHERE vote_id = ? AND "
                                                      "user_id = ?",
                                                      {id, context.userId}, ""));
    vqJson* analysis = data->getObject("resultanalysis", true);
    analysis->setInt("total", std::stoi(context.db.selectOne(
                                  "SELECT COUNT(*) FROM vote_ballots WHERE vote_id = ?", {id}, "0")));
    for (const DbRow& row : context.db.select(
             "SELECT result, COUNT(*) FROM vote_ballots WHERE vote_id = ? GROUP BY result ORDER BY result", {id})) {
        auto* item = new vqJson();
        item->setStdString("result", row[0]);
        item->setInt("count", std::stoi(row[1]));
        analysis->appendObjectToArray("items", item, true);
    }
    return JsonReply(body);
}

// Letters A onwards, each at most once, each naming an option.
bool validChoice(const std::string& letters, int options, bool multiple) {
    if (letters.empty() || (!multiple && letters.size() != 1))
        return false;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] < 'A' || letters[i] - 'A' >= options || letters.find(letters[i]) != i)
            return false;
    }
    return true;
}

DemoReply voted(const DemoRequest& request, DemoContext& context) {
    vqJson ballot;
    if (!ballot.parse(request.param("param").c_str()))
        return ErrorReply(kResultBadRequest, "param is not a ballot.");
    const std::string id = ballot.getString("vmid", "");
    const std::string letters = ballot.getString("result", "");
    vqJson vote;
    if (!readVote(context, id, &vote))
        return ErrorReply(kResultBadRequest, "No such vote.");
    if (vote.getInt64("voteendtime", 0) < std::time(nullptr))
        return ErrorReply(kResultBadRequest, "The vote has ended.");
    if (!validChoice(letters, optionCount(&vote), vote.getInt("mode", 1) == 2))
        return ErrorReply(kResultBadRequest, "Choose among the vote's options.");
    if (!context.db.selectOne("SELECT 1 FROM vote_ballots WHERE vote_id = ? AND user_id = ?", {id, context.userId})
             .empty())
        return ErrorReply(kResultBadRequest, "You have voted already.");
    context.db.run("INSERT INTO vote_ballots(vote_id, user_id, result) VALUES(?, ?, ?)", {id, context.userId, letters});
    return OkReply();
}

DemoReply votePosted(const DemoRequest& request, DemoContext& context) {
    const std::string method = request.param("method");
    if (method == "PostAddVote")
        return voteAdded(request, context);
    if (method == "PostVoted")
        return voted(request, context);
    return ErrorReply(kResultBadRequest, "Unknown method.");
}

}  // namespace

void AddVoteRoutes(DemoRouter& router) {
    router.add("GET", "/vote/route.ashx", DemoAccess::Session, voteRead);
    router.add("POST", "/vote/route.ashx", DemoAccess::Session, votePosted);
}

}  // namespace demo
