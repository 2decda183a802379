#include "app/start/vqCommandLine.h"

#include "base/vqText.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

bool hasPrefix(const std::string& arg, const char* prefix) {
    return strncasecmp(arg.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

// "/processID" alone is no switch: the argument must be longer than the name.
bool readProcessId(const std::string& arg, unsigned* pid) {
    if (arg.size() <= 10 || !hasPrefix(arg, "/processID"))
        return false;
    unsigned value = 0;
    if (arg[10] == ':' && std::sscanf(arg.c_str() + 11, "%u", &value) == 1)
        *pid = value;
    return true;
}

std::string& launchText() {
    static std::string text;
    return text;
}

bool& superEditor() {
    static bool on = false;
    return on;
}

}  // namespace

void vqSetSuperEditor(bool on) {
    superEditor() = on;
}

bool vqIsSuperEditor() {
    return superEditor();
}

vqCommandLine vqParseCommandLine(const std::vector<std::string>& args) {
    vqCommandLine line;
    for (const std::string& arg : args) {
        if (arg.find("--type=") != std::string::npos) {
            line.browserChild = true;
            return line;
        }
    }
    std::string joined;
    for (const std::string& arg : args) {
        if (readProcessId(arg, &line.processId))
            continue;
        if (arg.size() >= 9 && hasPrefix(arg, "/killself")) {
            line.killSelf = true;
            continue;
        }
        if (arg.size() >= 9 && hasPrefix(arg, "/nosingle")) {
            line.noSingle = true;
            continue;
        }
        if (arg.size() == 13 && hasPrefix(arg, "-super-editor")) {
            line.superEditor = true;
            continue;
        }
        if (arg.size() >= 7 && hasPrefix(arg, "/opengl")) {
            line.openGl = true;
            continue;
        }
        if (!joined.empty())
            joined += ' ';
        joined += arg;
    }
    line.launchText = vqCleanLaunchText(joined);
    return line;
}

std::string vqCleanLaunchText(const std::string& joined) {
    if (joined.size() >= kMaxLaunchText)
        return std::string();
    char buffer[kMaxLaunchText];
    std::snprintf(buffer, sizeof buffer, "%s", joined.c_str());
    vq_replace_in_buffer_nocase(buffer, sizeof buffer, "--enable-content-menu", "", false);
    vq_replace_in_buffer_nocase(buffer, sizeof buffer, "--enable-auto-popup-debug", "", false);
    vq_replace_in_buffer(buffer, sizeof buffer, "  ", " ", false);
    std::string text = buffer;
    if (text.size() > 1) {
        if (text.front() == '"')
            text.erase(0, 1);
        if (!text.empty() && text.back() == '"')
            text.pop_back();
    }
    return text;
}

std::string vqTakeEnvironmentLaunchText() {
    const char* value = std::getenv(kLaunchEnvironment);
    if (!value)
        return std::string();
    std::string text = vqCleanLaunchText(value);
    unsetenv(kLaunchEnvironment);
    return text;
}

void vqSetLaunchText(const std::string& text) {
    launchText() = text;
}

const std::string& vqGetLaunchText() {
    return launchText();
}

void vqClearLaunchText() {
    launchText().clear();
}
