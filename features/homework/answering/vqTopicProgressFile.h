#pragma once

#include <string>
#include <vector>

// A pupil's unsubmitted answers to online questions, kept in the user's own folder as "topic.json": one
// member per homework, {"index": the question showing, "topics": [{"answer", "state", "item_id"}]} with one
// element for every item of the homework (notices included), in item order. The file is written whole,
// private to the user, through a rename; members of the wrong types read as absent.
class vqTopicProgressFile {
public:
    struct Topic {
        std::string answer;
        // 0 not answered, 2 marked as not known, 1 answered.
        int state = 0;
        // 0 when the element names no question: it then belongs to the item at its position.
        int itemId = 0;
    };
    struct Progress {
        int index = 0;
        std::vector<Topic> topics;
    };

    // The signed-in user's file; empty without a user.
    static std::string PathForUser();
    // A homework answered for someone other than the signed-in user is kept under its own key, so that
    // one child's answers never reach another.
    static std::string KeyFor(const std::string& homeworkId, int studentUid, int signedInUid);

    explicit vqTopicProgressFile(std::string path) : path_(std::move(path)) {}

    // The entry of the key when its topics match the item count; an entry that does not match is removed
    // from the file. False when there is nothing to restore.
    bool Read(const std::string& key, int itemCount, Progress* out) const;
    // Replaces the key's entry, keeping the others.
    bool Write(const std::string& key, const Progress& progress) const;
    // True also when there was no entry.
    bool Remove(const std::string& key) const;

private:
    std::string path_;
};
