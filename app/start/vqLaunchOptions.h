#pragma once

#include <memory>

class vqJson;

// A launch text "launchtype=N[landscape=A][&param=TEXT]" as the options object {"launchtype",
// "landscape", "param"}; null when the text does not begin with "launchtype=". Numbers are read as
// their leading digits (none gives 0); the param is everything after the first "&param=".
std::unique_ptr<vqJson> vqParseLaunchOptions(const char* text);
