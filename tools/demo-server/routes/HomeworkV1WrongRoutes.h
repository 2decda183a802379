#pragma once

#include "tools/demo-server/DemoRouter.h"

namespace demo {

// The own book's update of an item's mastery and note; the item update route hands it the requests that
// name a mastery state.
DemoReply UpdateWrongItem(const DemoRequest& request, DemoContext& context);
void AddHomeworkV1WrongRoutes(DemoRouter& router);

}  // namespace demo
