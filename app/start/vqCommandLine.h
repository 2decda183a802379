#pragma once

#include <string>
#include <vector>

// What the client's command line asks for. Switches are compared case-insensitively as prefixes; every
// other argument joins the launch text, separated by one space.
struct vqCommandLine {
    // "--type=" somewhere: a child process of the browser library, nothing else applies.
    bool browserChild = false;
    // "/processID:%u": the process to wait for before starting (0: none).
    unsigned processId = 0;
    bool killSelf = false;
    bool noSingle = false;
    bool openGl = false;
    // "-super-editor" (any case): the first design's live lessons let any lesson not on air be edited.
    bool superEditor = false;
    // The cleaned launch text (see vqCleanLaunchText); empty when it was too long.
    std::string launchText;
};

// The arguments after the program name.
vqCommandLine vqParseCommandLine(const std::vector<std::string>& args);

// The launch text as the client keeps it: the browser's own "--enable-content-menu" and
// "--enable-auto-popup-debug" switches removed (any case), double spaces made single and one pair of
// surrounding double quotes dropped. A text of kMaxLaunchText bytes or more is dropped whole.
inline constexpr size_t kMaxLaunchText = 2048;
std::string vqCleanLaunchText(const std::string& joined);

// The launch text a launching program put into the environment variable kLaunchEnvironment, cleaned as
// above, and removed from the environment so that no program this one starts inherits it. The command line
// is readable by every user of the machine; the environment only by this user, so launching programs
// hand credentials (auth codes, tokens) this way. Empty when the variable is not set.
inline constexpr const char* kLaunchEnvironment = "QUILLAN_LAUNCH";
std::string vqTakeEnvironmentLaunchText();

// The process-wide "-super-editor" switch: set once by the entry point.
void vqSetSuperEditor(bool on);
bool vqIsSuperEditor();

// The process-wide launch text: set once by the entry point, read and emptied by the start sequence.
void vqSetLaunchText(const std::string& text);
const std::string& vqGetLaunchText();
void vqClearLaunchText();
