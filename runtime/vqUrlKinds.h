#pragma once

#include "base/vqJson.h"

#include <string>

// Begins with "http://", "file://", "https://" or "www." (case-sensitive).
bool IsWebUrl(const char* text);
// Begins, ignoring case, with "http://", "https://", "vqshell://", "vqteacher://" or "vqstudent://".
bool IsOpenableUrl(const char* text);
// An absolute "http://" or "https://" address (scheme in any case) with something after the scheme and no
// control character: what may be handed to the user's browser.
bool IsBrowserUrl(const char* text);
// Host and port of a server entry without its scheme: true for "https://" (port 80 then becomes 443),
// false for "http://" and for a host without either prefix.
bool SplitServerAddress(const vqHostPort& server, std::string* outHost, int* outPort);
// The open platform's sign-in for partner apps on that server entry: https unless the entry says http.
std::string AuthorizeUrlOf(const vqHostPort& server);
