#pragma once

// Opens the resources home over the running page in one list kind ("RscOtherType") of the kinds the page
// was given ("RscLimitType"); false when the home cannot be made.
bool OpenRscList(int limitType, int listKind);
