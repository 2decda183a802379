#include "os/AutoStart.h"

#include "os/AtomicFile.h"
#include "os/UserFolders.h"

#include <fstream>

namespace os {
namespace {

constexpr std::uintmax_t kMaxEntrySize = 64 * 1024;
constexpr std::string_view kExecKey = "Exec=";

bool validName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.')
        return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

bool hasControl(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

// One argument inside double quotes; '"', '`', '$' and '\' are escaped for the command, '%' is doubled
// for the field codes, and every '\' is escaped once more because the value is a desktop-entry string.
std::string quoteArgument(std::string_view argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$')
            out += "\\\\";
        if (c == '\\')
            out += "\\\\\\";
        if (c == '%')
            out += '%';
        out += c;
    }
    out += '"';
    return out;
}

std::string readEntry(const std::filesystem::path& file) {
    std::error_code failed;
    std::uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed || size > kMaxEntrySize)
        return std::string();
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::filesystem::path AutoStart::defaultFolder() {
    return UserFolders::configRoot().parent_path() / "autostart";
}

AutoStart::AutoStart(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path AutoStart::entryFile(std::string_view name) const {
    return folder_ / (std::string(name) + ".desktop");
}

bool AutoStart::execLine(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::string* line) {
    if (program.empty() || hasControl(program.native()))
        return false;
    std::string text = quoteArgument(program.native());
    for (const std::string& argument : args) {
        if (hasControl(argument))
            return false;
        text += ' ';
        text += quoteArgument(argument);
    }
    *line = std::move(text);
    return true;
}

bool AutoStart::enable(std::string_view name, const std::filesystem::path& program,
                       const std::vector<std::string>& args, std::string* error) {
    std::string exec;
    if (!validName(name)) {
        *error = "invalid autostart entry name";
        return false;
    }
    if (!execLine(program, args, &exec)) {
        *error = "the command cannot be written as an autostart entry";
        return false;
    }
    if (!UserFolders::create(folder_, error))
        return false;
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + std::string(name) + "\n" +
                        std::string(kExecKey) + exec + "\nX-GNOME-Autostart-enabled=true\n";
    return AtomicFile::write(entryFile(name), entry, 0600, AtomicFile::Replace::Always, error) ==
           AtomicFile::Result::Written;
}

bool AutoStart::isEnabled(std::string_view name, const std::filesystem::path& program,
                          const std::vector<std::string>& args) const {
    std::string exec;
    if (!validName(name) || !execLine(program, args, &exec))
        return false;
    std::string entry = readEntry(entryFile(name));
    size_t start = 0;
    while (start < entry.size()) {
        size_t end = entry.find('\n', start);
        if (end == std::string::npos)
            end = entry.size();
        std::string_view line(entry.data() + start, end - start);
        if (line.substr(0, kExecKey.size()) == kExecKey)
            return line.substr(kExecKey.size()) == exec;
        start = end + 1;
    }
    return false;
}

bool AutoStart::disable(std::string_view name, std::string* error) {
    if (!validName(name)) {
        *error = "invalid autostart entry name";
        return false;
    }
    std::error_code failed;
    std::filesystem::remove(entryFile(name), failed);
    if (failed) {
        *error = failed.message();
        return false;
    }
    return true;
}

}  // namespace os
