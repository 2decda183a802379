#pragma once

#include <string>

class CLCText;

// The display name of a user or group with the nickname code ("#(U7)") while it is unknown; a name that
// is unknown or old is fetched.
std::string GetNoticeDisplayName(int id, bool isGroup);

// A receiver scope (type, id, role) as text: bureaus and areas by their area names (a bureau of a deeper
// level than its area also names its level), schools and other zones by their names, users by theirs, with
// the teacher or student caption of the role. An unknown area gives an empty text. A given label shows it
// (a zone or user without a role as the nickname, which follows the name when it arrives).
std::string GetNoticeScopeName(int id, int type, CLCText* label, int role);
