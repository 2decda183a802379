#pragma once

#include <string>
#include <utility>

class vqJson;

// A pupil's answer of text, pictures and other media while it is being composed, kept on this computer
// until it is handed in, so that a client closed meanwhile loses nothing: "hwanswers.json" in the user's
// own folder, beside the unsubmitted online answers of "topic.json", one member per homework and pupil
// holding {"list": the answer's content items}. The file is written whole, private to the user, through a
// rename; a file past its size bound, or members of the wrong types, read as absent.
class vqHWAnswerDraft {
public:
    static constexpr long long kMaxFileBytes = 8ll << 20;

    // The signed-in user's file; empty without a user.
    static std::string PathForUser();
    // The key of a flip class's section answered for the pupil: "<homework id>:<section id>" for the
    // signed-in user's own answer, "<homework id>_<pupil id>:<section id>" for another pupil's (a parent's
    // child), so that each child keeps a draft of its own.
    static std::string SectionKey(const std::string& homeworkId, const std::string& sectionId, int pupilUid);

    explicit vqHWAnswerDraft(std::string path) : path_(std::move(path)) {}

    // Keeps the content's "list" under the key, replacing what was kept; a content without items removes
    // the entry. False when the file could not be written.
    bool Write(const std::string& key, vqJson* content) const;
    // The items kept under the key, appended to out's "list"; false when nothing is kept.
    bool Read(const std::string& key, vqJson* out) const;
    // True also when nothing was kept.
    bool Remove(const std::string& key) const;

private:
    bool Load(vqJson* file) const;
    bool Save(vqJson* file) const;

    std::string path_;
};
