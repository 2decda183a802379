#pragma once

#include <string>

// The connection log "imlog.txt" under the root folder's "log/": one per process, shared by every IM
// socket and written by their workers. Each line is redacted and escaped, so neither the login token nor
// a server's text can get into it raw.
class vqIMLog {
public:
    // Starts the log for the user; an open log is ended first and the new one says it restarted.
    static void Open(const std::string& rootDir, int userId);
    static void Close();
    static bool IsOpen();
    // Nothing while the log is closed.
    static void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
