#pragma once

#include <string>
#include <vector>

// The rows of the group member picker, made a page of kRowsPerPage candidate rows at a time: users or
// groups, the users under letter headings when asked. A letter whose users span two pages keeps its one
// heading; headings do not count towards a page.
class vqSelectRowPages {
public:
    static constexpr size_t kRowsPerPage = 20;
    enum Kind : int { kStarsHeading = 1, kLetterHeading = 2, kUser = 3, kGroup = 4 };

    struct Candidate {
        int id = 0;
        std::string name;
        char letter = '#';
    };
    struct Row {
        Kind kind = kUser;
        int value = 0;  // user id, zone id or letter
        std::string name;
        bool last = false;  // the last candidate
    };

    void Reset(std::vector<Candidate> candidates, Kind kind, bool headings);
    std::vector<Row> NextPage();
    bool HasMore() const { return m_nShown < m_candidates.size(); }
    size_t Shown() const { return m_nShown; }
    size_t Available() const { return m_candidates.size(); }
    const std::vector<Candidate>& Candidates() const { return m_candidates; }

private:
    std::vector<Candidate> m_candidates;
    Kind m_kind = kUser;
    bool m_bHeadings = false;
    size_t m_nShown = 0;
    char m_cLastLetter = 0;
};
