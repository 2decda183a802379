#pragma once

#include <filesystem>
#include <string>

namespace os {

// Where this user's data, settings and run-time files live. Environment values that are not absolute paths
// are ignored, as the XDG rules ask.
class UserFolders {
public:
    // $QUILLAN_HOME, else $XDG_DATA_HOME/quillan, else ~/.local/share/quillan.
    static std::filesystem::path dataRoot();
    // $XDG_CONFIG_HOME/quillan, else ~/.config/quillan.
    static std::filesystem::path configRoot();
    // $XDG_RUNTIME_DIR/quillan, else /tmp/quillan-<uid>: sockets and lock files.
    static std::filesystem::path runtimeDir();
    // The user's home folder: $HOME, else the password database.
    static std::filesystem::path home();
    // The user's pictures folder (the photo album): XDG_PICTURES_DIR of the user-dirs.dirs file in the
    // configuration folder, else ~/Pictures. A folder set to the home itself means none, as that file's rules say.
    static std::filesystem::path pictures();

    // Creates `path` and every missing parent with mode 0700. True when the folder exists afterwards.
    static bool create(const std::filesystem::path& path, std::string* error);
    // Creates `path` when missing, then makes sure it is a real folder (not a link) of this user that
    // nobody else can enter, tightening its mode to 0700. Sockets, locks and keys live only in such folders.
    static bool ensurePrivate(const std::filesystem::path& path, std::string* error);
};

}  // namespace os
