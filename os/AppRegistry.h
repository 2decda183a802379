#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// The user's record of installed native programs: under each program's name the values "Version" and
// "Path", kept as a JSON file in the config folder ({"programs": {"<name>": {"Version": "3", ...}}}).
// Program and value names compare ignoring ASCII case.
class AppRegistry {
public:
    // The file in the user's config folder.
    static std::filesystem::path defaultFile();

    explicit AppRegistry(std::filesystem::path file = defaultFile());

    // The value's text (a number is given as its decimal text); nullopt when the file, the program or the
    // value is missing, or the file is damaged.
    std::optional<std::string> value(std::string_view program, std::string_view name) const;
    // Sets one value, creating the file and folder (0700) when needed. A damaged file is left untouched and
    // the change refused.
    bool setValue(std::string_view program, std::string_view name, std::string_view text, std::string* error);

private:
    std::filesystem::path file_;
};

}  // namespace os
