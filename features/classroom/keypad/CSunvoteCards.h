#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CCTClassMapping;

// Which keypads a SunVote base station has been told about: the keypads written to its list (with their
// students; -1 marks a stale entry, which names nobody) and the temporary cards of students on a spare
// keypad. Any thread: the base's handlers read it while the controller thread changes it. The base's
// list is written through the writer (parameter, value), outside the lock.
class CSunvoteCards {
public:
    static constexpr int kStale = -1;
    using Writer = std::function<void(int param, const std::string& value)>;
    enum class Mode { kReplace, kKeep, kSingle };

    explicit CSunvoteCards(Writer writer) : m_writer(std::move(writer)) {}

    // The card becomes the student's: kReplace drops the student's other temporary card and keeps this one
    // as temporary, kKeep drops both (the card is the student's own), kSingle leaves the temporary cards
    // alone. A card that is empty, longer than 64 characters or holds whitespace is refused. The student's
    // other written keypads go stale; except for kSingle, a stale keypad goes back to
    // the class student who owns it unless that student is on a temporary card.
    void AddCard(const std::string& card, int userId, Mode mode, const CCTClassMapping* mapping);
    void ClearTempCards(const CCTClassMapping* mapping);
    // Writes the class's keypads, ten to a group, once per class; then the temporary cards.
    void WriteKeypadList(int classId, const CCTClassMapping* mapping);
    // The base's list is started again: nothing written, no class.
    void ForgetWritten();
    // The base is gone: nothing written, no temporary cards.
    void ForgetAll();
    // The written keypad's student; 0 when not written.
    int FindUser(const std::string& keypadId);
    std::map<std::string, int> TempCards();
    void SetTempCards(const std::map<std::string, int>& cards);

private:
    using Writes = std::vector<std::pair<int, std::string>>;
    void AddLocked(const std::string& card, int userId, Mode mode, const CCTClassMapping* mapping,
                   Writes& out);
    void EraseFirstOtherTemp(int userId, const std::string& card);
    void Flush(const Writes& writes);

    Writer m_writer;
    std::mutex m_lock;
    std::map<std::string, int> m_temp;
    std::map<std::string, int> m_written;
    int m_nWrittenClass = 0;
};
