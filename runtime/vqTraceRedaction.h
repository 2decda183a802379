#pragma once

#include <string>
#include <string_view>

// Blanks credentials in trace text before it reaches a log, writing "***" for: the values of JSON members
// and of form or query fields (plain or percent-encoded) whose names contain "token", "secret", "pwd",
// "password", "authorization", "cookie", "authcode" or "auth_code", start a word with "sign", or are "sc1"
// (ignoring case), and of query or form fields named "code"; the rest of the line after such a name and a
// colon (Authorization and Cookie headers); the user part of URLs (user:password@).
void vqRedactSecrets(std::string* text);

// Cuts the query and the fragment off every URL (scheme://...) in the text: the address stays, what it
// asked for or carried (a ticket, a key) goes. An address ends at a space, a quote or an angle bracket.
void vqDropAddressQueries(std::string* text);

// Writes control characters (C0, DEL, and C1 in UTF-8) as \r, \n, \t or \xHH, so that outside text can
// neither start a log line of its own nor send escape codes to a terminal.
std::string vqEscapeControls(std::string_view text);

// Outside text (launch texts, URLs, values from servers or files) as it may go into one log line:
// redacted, then escaped.
std::string vqLogSafe(std::string text);
