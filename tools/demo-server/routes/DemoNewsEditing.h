#pragma once

#include "tools/demo-server/DemoRouter.h"

#include <optional>

namespace demo {

// "CreateInformation" and "ModifyInformation" of the news detail handler: a new article of the signed-in
// user goes into his drafts in a column of his school; his own article that no one deleted is changed in
// place, keeping its audit state; "PublishInformation" sends his draft on to the auditors (a manager's is
// out at once). nullopt for any other method.
std::optional<DemoReply> NewsEditingMethod(const DemoRequest& request, DemoContext& context);

}  // namespace demo
