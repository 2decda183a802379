#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Programs started when the user logs in: one desktop entry per name in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart), whose Exec line is the command.
class AutoStart {
public:
    static std::filesystem::path defaultFolder();

    explicit AutoStart(std::filesystem::path folder = defaultFolder());

    // Writes the entry `name` (letters, digits, '.', '_' and '-') that starts `program` with `args`.
    // Refuses texts with control characters: they could end the Exec line and add lines of their own.
    bool enable(std::string_view name, const std::filesystem::path& program, const std::vector<std::string>& args,
                std::string* error);
    // True when the entry exists and starts exactly this command.
    bool isEnabled(std::string_view name, const std::filesystem::path& program,
                   const std::vector<std::string>& args) const;
    // Removes the entry; true when it is gone afterwards.
    bool disable(std::string_view name, std::string* error);

    // The Exec value for the command: every argument quoted, as desktop entries ask.
    static bool execLine(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::string* line);

private:
    std::filesystem::path entryFile(std::string_view name) const;

    std::filesystem::path folder_;
};

}  // namespace os
