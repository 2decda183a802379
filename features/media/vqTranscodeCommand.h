#pragma once

#include <string>
#include <vector>

// A transcoder command line as the application core writes it, split into arguments: runs of spaces
// separate them, a double quote opens a quoted argument (spaces inside are kept) and the next one closes
// it, and letters right after a closing quote are dropped. Single quotes mean nothing.
std::vector<std::string> vqSplitTranscodeCommand(const std::string& line);

// Whether a command line's first word names the transcoder program ("ffmpeg", a path ending in "/ffmpeg"
// or "ffmpeg.exe"); only then is it dropped before the rest is run.
bool vqIsTranscoderProgramName(const std::string& word);

// The transcoder's progress lines: the first input's duration ("Duration: 00:01:30.50,") and how far it
// got (" time=00:00:45.25 "), in milliseconds. False when the text holds no such line; *rest is the text
// after the line found.
bool vqFindTranscodeDuration(const std::string& text, long long* milliseconds, size_t* rest);
bool vqFindTranscodeTime(const std::string& text, long long* milliseconds, size_t* rest);
