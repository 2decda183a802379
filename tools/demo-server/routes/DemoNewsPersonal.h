#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <optional>

namespace demo {

// The methods of the news detail handler about the signed-in user's own news and the auditors' counts:
// "GetStatPersonal", "GetStatAudit", "GetPublishList", "GetBeRecommendList", "GetWaitAuditList" and
// "GetAuditList". nullopt for any other method.
std::optional<DemoReply> NewsPersonalMethod(const DemoRequest& request, DemoContext& context);
// "DeleteInformation" of an article the user wrote: a live one is deleted, one a manager deleted is taken
// off his own lists. nullopt when the user did not write it (the managers' delete then decides).
// The user's collected articles of his school, the latest collected first ("GetCollectList").
DemoReply CollectionList(const DemoRequest& request, DemoContext& context);
std::optional<DemoReply> DeleteOwnArticle(const DemoRequest& request, DemoContext& context);

}  // namespace demo
