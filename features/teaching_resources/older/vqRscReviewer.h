#pragma once

// A reviewer of the older library: the resource module's role, or the library's power for every area.
bool IsRscReviewer();
