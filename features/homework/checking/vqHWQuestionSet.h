#pragma once

#include <vector>

class vqHomework;
class vqTopicObject;

// The homework and its questions a question-by-question screen shows, both retained while it lives, and
// the opening screen's student-answer page both check screens push.
class vqHWQuestionSet {
public:
    vqHWQuestionSet() = default;
    vqHWQuestionSet(const vqHWQuestionSet&) = delete;
    vqHWQuestionSet& operator=(const vqHWQuestionSet&) = delete;
    ~vqHWQuestionSet();

    // False without a homework, with a null question or an index out of range; nothing is kept then.
    bool Take(vqHomework* homework, const std::vector<vqTopicObject*>& questions, int index);
    vqHomework* Homework() const { return homework; }
    const std::vector<vqTopicObject*>& Questions() const { return questions; }
    int Count() const { return static_cast<int>(questions.size()); }

    // Pushes the answering page that shows one student's answers of the homework (fetched from the server).
    static void OpenStudentAnswers(vqHomework* homework, int uid, int classId, int mode, bool worksTabs);

private:
    vqHomework* homework = nullptr;
    std::vector<vqTopicObject*> questions;
};
