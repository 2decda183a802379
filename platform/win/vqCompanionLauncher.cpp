#include "platform/win/vqCompanionLauncher.h"

#include "engine/core/CCCommon.h"
#include "os/Process.h"
#include "os/SingleInstance.h"
#include "os/UserFolders.h"
#include "runtime/CURI.h"
#include "runtime/vqAppLaunchServices.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace {

// How long a running companion may take to take the request to come forward.
constexpr std::chrono::seconds kRaiseTimeout{2};

// The family's programs that a URI may start.
constexpr const char* kKnownPackages[] = {
    "dar.od.vqlive",          "dar.od.vqscript",           "dar.od.vqshell.teacher",
    "dar.od.vqshell.student", "dar.od.vqshell.teacher.hz", "dar.od.vqshell.student.hz",
};

// A family program, or the package the user's app list gives the URI's scheme.
bool isKnownPackage(const CURI& uri, const std::string& package) {
    if (std::any_of(std::begin(kKnownPackages), std::end(kKnownPackages),
                    [&package](const char* known) { return package == known; }))
        return true;
    return !package.empty() && package == GetAppLaunchServices().GetPackageIdOfApp(uri.GetScheme());
}

// A program file right inside its folder: letters, digits, '_' and '-' only.
bool isProgramName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// A program named by folders below its installation folder, as the broadcaster's "/bin/vqlive": each part a
// plain program name.
std::filesystem::path programPathOf(const std::string& name) {
    std::filesystem::path path;
    size_t start = name.size() > 1 && name[0] == '/' ? 1 : 0;
    for (;;) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (!isProgramName(part))
            return std::filesystem::path();
        path /= part;
        if (end == name.size())
            return path;
        start = end + 1;
    }
}

// The folder of a program that the game launcher scheme starts.
bool isGameScheme(const std::string& scheme) {
    return strcasecmp(scheme.c_str(), "kovengine") == 0;
}

// The program file, resolved, must still lie inside the registered folder (a link may point elsewhere).
bool liesInside(const std::filesystem::path& program, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    const std::filesystem::path file = std::filesystem::weakly_canonical(program, error);
    const std::filesystem::path relative = file.lexically_relative(root);
    return !error && !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path vqCompanionLauncher::DefaultInstanceFolder() {
    return os::UserFolders::runtimeDir();
}

bool vqCompanionLauncher::BuildCommand(const std::string& uri, Command* command) const {
    CURI parsed(uri.c_str());
    const std::string package = parsed.GetPackageName();
    if (!isKnownPackage(parsed, package))
        return false;
    const std::string programFile = parsed.GetParam("class", "");
    std::optional<std::string> folder = m_registry.value(package, "Path");
    if (!folder || folder->empty() || !isProgramName(programFile))
        return false;
    const bool game = isGameScheme(parsed.GetScheme());
    const std::filesystem::path programFolder = game ? std::filesystem::path(*folder) / "game" : std::filesystem::path(*folder);
    command->program = programFolder / programFile;
    if (!liesInside(command->program, *folder))
        return false;
    command->package = package;
    command->args = {"launch=" + parsed.GetAddress()};
    command->environment.clear();
    for (const KeyValueItem& item : parsed.GetParams()) {
        if (strcasecmp(item.name.c_str(), "class") == 0)
            continue;
        if (strcasecmp(item.name.c_str(), "token") == 0) {
            command->environment.push_back("VQ_TOKEN=" + item.value);
            if (game)
                command->environment.push_back("VQ_COOKIE=sc1=" + item.value);
            continue;
        }
        command->args.push_back(item.name + "=" + item.value);
    }
    return true;
}

bool vqCompanionLauncher::Launch(const std::string& uri) const {
    Command command;
    if (!BuildCommand(uri, &command))
        return false;
    // A companion that runs already comes forward instead of starting twice.
    if (os::SingleInstance::send(m_instanceFolder, command.package, {}, kRaiseTimeout).delivery ==
        os::SingleInstance::Delivery::Taken)
        return true;
    std::string error;
    const pid_t pid = os::Process::spawn(command.program, command.args, {.environment = command.environment}, &error);
    if (pid > 0) {
        os::Process::reapWhenEnded(pid);
        return true;
    }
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
    if (programFile == "vqshell" && package == GetAppLaunchServices().GetPackageIdOfApp("vqshell"))
        programFile = os::Process::executablePath().filename().string();
    const std::filesystem::path relative = programPathOf(programFile);
    if (relative.empty())
        return -1;
    std::filesystem::path program = std::filesystem::path(*folder);
    if (isGameScheme(parsed.GetScheme()))
        program /= "game";
    std::error_code error;
    return std::filesystem::is_regular_file(program / relative, error) ? number : 0;
}
