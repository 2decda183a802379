#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs an FFmpeg command line through the ffmpeg program, one at a time in the process, and reports on
// its own thread while the caller waits: kind 1 (0.0) before the program starts (a non-zero answer starts
// nothing), kind 3 with the fraction done while the first input's duration is known (a non-zero answer
// stops the transcode), kind 4 (0.0) when it failed or was stopped, then always kind 2 (1.0).
using vqTranscodeCallback = std::function<int(int kind, float value)>;

// The text form: split as vqSplitTranscodeCommand does; its first word is dropped when it names the
// program. 0 when the transcode ran to its end, -1 for a null line or more than 64 arguments (nothing
// runs), -2 while another transcode runs.
int RunTranscodeCommand(const char* commandLine, const vqTranscodeCallback& callback);
// The arguments after the program's name: the form for every command that holds a path.
int RunTranscodeCommand(const std::vector<std::string>& arguments, const vqTranscodeCallback& callback);

// Any thread: the transcode under way, or the one asked for and not yet started, is stopped and ends as
// a stopped one. Nothing when none runs. For shut-down: a run whose duration is unknown hears no kind 3.
void StopTranscodeCommand();

// The program to run: a full path ("" = ffmpeg on the system's search path; never one of the working
// folder, so a relative path runs nothing).
void SetTranscoderProgram(const std::string& path);
// The program that would run now; "" when there is none.
std::string TranscoderProgram();
