#pragma once

#include <string>

// What the notice screens read of the signed-in user and his settings; 0 without a user.
int NoticeUserId();
int NoticeUserRole();
// "NoticeValidTerm" of the settings (seconds a notice stays in the lists of parents; 0 no limit).
int NoticeValidTerm();
// The display name of a user or a group, asked for when missing or stale; the id as text until known.
std::string NoticeDisplayName(int id, bool isGroup);
