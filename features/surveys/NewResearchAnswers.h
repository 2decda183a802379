#pragma once

#include <string>
#include <vector>

class NewResearchInfo;
class NewResearchProblemInfo;
class vqJson;

// The answers given to one question: the text of a fill-in question or the chosen option positions.
struct NewResearchAnswerItem {
    std::string blank;
    std::vector<int> choice;
};

// The answers to a survey's questions, one entry a question, as the answer cache, a review reply and the
// submit body hold them. Whatever is read keeps only choices of the question's own options.
class NewResearchAnswers {
public:
    // Adds an answer object's "blank" (fill-in) or "choice" to the entry of the question.
    static void Take(const NewResearchProblemInfo& question, vqJson* answer, NewResearchAnswerItem* item);
    // The answers of the cache's entry for the survey, matched by question number; false without one.
    static bool Restore(vqJson* cache, const NewResearchInfo& survey,
                        std::vector<NewResearchAnswerItem>* answers);
    // Replaces the survey's entry in the cache by these answers.
    static void Store(vqJson* cache, const NewResearchInfo& survey,
                      const std::vector<NewResearchAnswerItem>& answers, const std::string& deviceId);
    // Removes the first entry of the survey.
    static void Remove(vqJson* cache, const std::string& questid);
    // The submit body: every question's answer, an open choice as [-1].
    static void WriteSubmit(vqJson* body, const NewResearchInfo& survey,
                            const std::vector<NewResearchAnswerItem>& answers, const std::string& deviceId);
};
