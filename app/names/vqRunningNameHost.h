#pragma once

#include "app/names/vqDisplayNames.h"

class vqZoneList;

// The names' view of the running application object and of the user's zone list.
vqNameHost MakeRunningNameHost(vqZoneList& zones);
