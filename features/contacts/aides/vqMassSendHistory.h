#pragma once

#include <string>
#include <vector>

// The user's past group sends, kept in "masssend.json" of the user's folder as {"list":[{"send_time",
// "send_content", "list_user"}]}. Entries are named by their position in "list": elements that are not
// objects are skipped but keep their place, so a damaged element never shifts another entry.
class vqMassSendHistory {
public:
    struct Entry {
        int index = 0;
        std::string time;
        std::string content;
        std::vector<int> users;
    };
    enum class State { Missing, Listed };

    // A file that is there but does not parse is kept beside as ".bad" and read as missing.
    static State Read(std::vector<Entry>* entries);
    // False when no object stands at that position.
    static bool ReceiversOf(int index, std::vector<int>* users);
    static bool Remove(int index);
    // The entry goes to the end of "list"; false when the file could not be written.
    static bool Append(const std::string& time, const std::string& content, const std::vector<int>& users);
    static std::string File();
};
