#pragma once

#include <mutex>
#include <string>

// The network check's report for support: a header of device and server lines written once, and a body of
// time-stamped lines emptied at each check's start. The ping thread and the UI thread write at once; the
// text leaves the program only when the user copies or saves it.
class ConnectivityLog {
public:
    static constexpr const char* kFileName = "connectivity.log";

    // One line, time-stamped ("yyyy-MM-dd hh:mm:ss: text"); a leading line break (or a text that is only
    // one) asks for a blank line first. False for an empty text.
    bool Write(bool toHeader, std::string text);
    void WriteHeader();
    void ClearBody();
    std::string Text() const;
    bool CopyToClipboard() const;
    // Into the per-login temporary folder beside the logs, readable by the user alone.
    bool SaveToFile() const;

private:
    mutable std::mutex m_mutex;
    std::string m_header;
    std::string m_body;
};

// The process's report, its header written on first use.
ConnectivityLog& GetConnectivityLog();
// A line of the report's body.
void LogConnectivity(const std::string& text);
