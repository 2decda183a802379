/*
 * Splits an autostart command line into words in one pass and finds the folder where such entries
 * belong.
 */
#include "platform/win/vqAutoStartCommand.h"

#include "os/AutoStart.h"

#include <cstdlib>
#include <utility>

bool vqAutoStartCommand::Parse(const std::string& commandLine, vqAutoStartCommand* out) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from the word's text, so that "" still counts as an empty argument.
    bool inWord = false;
    bool quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        // Outside quotes a backslash is an ordinary character.
        if (quoted && c == '\\' && i + 1 < commandLine.size()) {
            word += commandLine[++i];
        } else if (c == '"') {
            // Quotes may open inside a word: a"b c"d becomes ab cd.
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(std::exchange(word, std::string()));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Both refusals come before out is written, so it keeps its old contents.
    if (quoted)
        return false;
    if (inWord)
        words.push_back(word);
    if (words.empty() || words.front().empty())
        return false;
    out->program = words.front();
    out->args.assign(words.begin() + 1, words.end());
    return true;
}

std::filesystem::path vqAutoStartCommand::Folder(bool machineWide) {
    if (!machineWide)
        return os::AutoStart::defaultFolder();
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string first = dirs ? std::string(dirs).substr(0, std::string(dirs).find(':')) : std::string();
    // A relative first entry also falls back, even when a later one is absolute.
    if (first.empty() || first[0] != '/')
        first = "/etc/xdg";
    return std::filesystem::path(first) / "autostart";
}
