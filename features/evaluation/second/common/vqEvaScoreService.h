#pragma once

#include <string>

// The score service's address for a path: its base from the login settings' "ScoreServer", or the path
// alone, which the API client sends to the API server, when the settings name none.
std::string vqEvaScoreServiceAddress(const char* path);
