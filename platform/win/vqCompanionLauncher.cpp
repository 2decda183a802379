#include "platform/win/vqCompanionLauncher.h"

#include "engine/core/CCCommon.h"
#include "os/Process.h"
#include "runtime/CURI.h"
#include "runtime/vqAppServices.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace {

// The family's programs that a URI may start.
constexpr const char* kKnownPackages[] = {
    "dar.od.vqlive",          "dar.od.vqscript",           "dar.od.vqshell.teacher",
    "dar.od.vqshell.student", "dar.od.vqshell.teacher.hz", "dar.od.vqshell.student.hz",
};

bool isKnownPackage(const std::string& package) {
    return std::any_of(std::begin(kKnownPackages), std::end(kKnownPackages),
                       [&package](const char* known) { return package == known; });
}

// A program file right inside the installation folder: no folder part, no way up.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// The folder of a program that the game launcher scheme starts.
bool isGameScheme(const std::string& scheme) {
    return strcasecmp(scheme.c_str(), "kovengine") == 0;
}

}  // namespace

bool vqCompanionLauncher::BuildCommand(const std::string& uri, Command* command) const {
    CURI parsed(uri.c_str());
    const std::string package = parsed.GetPackageName();
    if (!isKnownPackage(package))
        return false;
    const std::string programFile = parsed.GetParam("class", "");
    std::optional<std::string> folder = m_registry.value(package, "Path");
    if (!folder || folder->empty() || !isPlainFileName(programFile))
        return false;
    command->program = std::filesystem::path(*folder) / programFile;
    command->args = {"launch=" + parsed.GetAddress()};
    for (const KeyValueItem& item : parsed.GetParams()) {
        if (strcasecmp(item.name.c_str(), "class") != 0)
            command->args.push_back(item.name + "=" + item.value);
    }
    return true;
}

bool vqCompanionLauncher::Launch(const std::string& uri) const {
    Command command;
    if (!BuildCommand(uri, &command))
        return false;
    std::string error;
    if (os::Process::spawn(command.program, command.args, &error) > 0)
        return true;
    cocos2d::CCLog("companion program not started: %s", error.c_str());
    return false;
}

int vqCompanionLauncher::InstalledVersion(const std::string& uri) const {
    CURI parsed(uri.c_str());
    const std::string package = parsed.GetPackageName();
    std::optional<std::string> version = m_registry.value(package, "Version");
    std::optional<std::string> folder = m_registry.value(package, "Path");
    if (!version || !folder)
        return -1;
    const int number = atoi(version->c_str());
    if (number < 1)
        return number;
    std::string programFile = parsed.GetParam("class", "");
    // This program's own entry names the running file, whatever it was renamed to.
    if (programFile == "vqshell" && package == GetAppServices().GetPackageIdOfApp("vqshell"))
        programFile = os::Process::executablePath().filename().string();
    if (!isPlainFileName(programFile))
        return -1;
    std::filesystem::path program = std::filesystem::path(*folder);
    if (isGameScheme(parsed.GetScheme()))
        program /= "game";
    std::error_code error;
    return std::filesystem::is_regular_file(program / programFile, error) ? number : 0;
}
