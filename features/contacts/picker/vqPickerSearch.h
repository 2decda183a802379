#pragma once

#include <string>
#include <vector>

// The picker's search over friends or members: each character typed scores a candidate by how soon it
// comes in the name or the initials after the characters matched before, earlier characters weighing
// more; a candidate that misses a character is out.
class vqPickerSearch {
public:
    struct Candidate {
        int userId = 0;
        std::string name;
        std::string initials;
        int score = 0;
        size_t nameCursor = 0;
        size_t initialsCursor = 0;
    };

    // The user ids that match the whole text, best first; equal scores keep the candidates' order.
    static std::vector<int> Rank(std::vector<Candidate> candidates, const std::string& text);

private:
    static void Take(Candidate* candidate, const std::string& character, int weight);
    static void TakeByte(Candidate* candidate, char c, int weight);
    static void TakeCharacter(Candidate* candidate, const std::string& character, int weight);
};
