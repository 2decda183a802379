#pragma once

#include <string>

// The embedded browser's profile folder of the running program, below the data root: each program keeps
// its own cookies, storage and caches ("vqshell_cef3" for the student program, as it always had,
// "vqdata_cef3" for the parent program).
std::string vqBrowserProfileFolder();
