#pragma once

#include <string>

// The last watched share of each micro-lesson homework reported from this computer, kept in the user's own
// folder as {"weike": {homework id: {"class_id", "user_id", "progress"}}}, so that a report made without
// a student (the list refreshing) sends what was watched before. A missing, unreadable or mistyped file
// reads as empty; it is written whole, private to the user, and replaced by a rename.
class vqReadingProgressFile {
public:
    struct Entry {
        int classId = 0;
        int userId = 0;
        // Percent watched, 0 to 100.
        double progress = 0;
    };

    // The signed-in user's file; empty without a user.
    static std::string PathForUser();

    explicit vqReadingProgressFile(std::string path) : path_(std::move(path)) {}

    // False when the file or the homework's entry is missing or a member of it is of the wrong kind.
    bool Read(const std::string& homeworkId, Entry* out) const;
    // Keeps the other homework's entries.
    bool Write(const std::string& homeworkId, const Entry& entry) const;

private:
    std::string path_;
};
