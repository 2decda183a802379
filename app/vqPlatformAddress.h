#pragma once

#include <string>

class AppDelegateBase;

// Whether the text is an http(s) address of a host of the application's server table: the only places
// the login token may go.
bool vqIsPlatformAddress(const AppDelegateBase& app, const std::string& url);
