#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CAppInfo;
class vqJson;

// What the app tiles and the stored notices carry over a restart.
class vqAppBadges {
public:
    // A tile that had a badge less than keepSeconds ago ("noticecount.json" of the share folder) shows it
    // again; a stored time in the future counts as recent.
    static void RestoreAppBadges(const std::vector<CAppInfo*>& apps, const std::string& shareDir, int64_t now,
                                 int64_t keepSeconds);
    // Hands each stored notice of "notice.json" (a "list" array or one object) to the handler once, then
    // saves the document without "list". A missing or unreadable file changes nothing.
    static void CheckNotice(const std::string& shareDir, const std::function<void(vqJson*)>& handler);
};
