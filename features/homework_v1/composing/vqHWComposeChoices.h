#pragma once

#include <utility>
#include <vector>

class vqJson;

// What the composing screen remembers of the teacher's last send, in the user's settings document: the
// classes and grades chosen, confirmation, replies and the automatic reminder. A value of the wrong type or
// out of range reads as its default.
class vqHWComposeChoices {
public:
    static constexpr int kDefaultReply = 3;
    static constexpr int kReminder = 120;
    // (id or grade code, selected)
    using Picks = std::vector<std::pair<int, bool>>;

    // settings: the user's settings document; null remembers nothing.
    explicit vqHWComposeChoices(vqJson* settings) : settings(settings) {}

    // Every class and grade is selected until a send says otherwise.
    bool IsClassSelected(int classId) const;
    bool IsGradeSelected(int gradeCode) const;
    // 0 or 1.
    int ConfirmMode() const;
    // 0, 3 or 9.
    int ReplyMode() const;
    // The reminder value; a stored value below 1 reads as the reminder.
    int AutoSms() const;

    // The choices of a send to the user's classes (with its options), or to grades (classes empty).
    void RememberClasses(const Picks& classes, int confirmMode, int replyMode, int autoSms);
    void RememberGrades(const Picks& grades);

private:
    int Stored(const char* section, const char* key, int def) const;

    vqJson* settings;
};
