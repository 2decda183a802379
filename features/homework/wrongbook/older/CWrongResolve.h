#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class vqJson;

// One explanation under a question of the older book, as the explanation list gives it. Its body is the
// text of the element's "note", itself JSON with "main", "imagelist" and "note".
class CWrongResolve {
public:
    static constexpr int kMaxScore = 10;

    // False for an element without an id above 0.
    bool ReadJson(vqJson* element);
    bool HasScore() const { return score >= 0; }

    int extId = 0;
    int commId = 0;
    int userId = 0;
    int64_t time = 0;
    // 1 marks an official explanation.
    int tag = 0;
    // 0 to 10 (twice the stars); below 0 not rated yet.
    int score = -1;
    // The number shown in the title: the newest has the highest.
    int number = 0;
    std::string body;
};

// The explanations of one question: those loaded in load order, the server's total, how many show (five
// more at a time), the last page asked for and whether the server has no further page.
class vqWrongResolves {
public:
    static constexpr int kPageSize = 10;
    static constexpr int kBatch = 5;

    // A page of the explanation list: page 1 replaces what was loaded, later pages add the explanations
    // not loaded yet. A page that brings nothing new ends the paging, so its "more" row cannot loop.
    void ReadPage(vqJson* reply, int page);
    // The next batch shows; hiding shows none and forgets the end of the paging.
    void Show();
    void Hide();
    // After an explanation was added or removed: the first page is asked for again, the batches restart.
    void Restart();

    // The "more" row follows the shown explanations while some are hidden or still on the server.
    bool ShowsMoreRow() const;
    // A tap on the "more" row asks for the next page when fewer than a batch are loaded and hidden.
    bool MoreNeedsPage() const;
    const CWrongResolve* Find(int extId) const;
    CWrongResolve* Find(int extId);

    const std::vector<CWrongResolve>& Loaded() const { return loaded; }
    int Total() const { return total; }
    int Shown() const { return shown; }
    int LastPage() const { return lastPage; }
    bool NoMore() const { return noMore; }
    bool Expanded() const { return expanded; }
    void AskedFor(int page) { lastPage = page; }

private:
    std::vector<CWrongResolve> loaded;
    std::set<int> ids;
    int total = 0;
    int shown = 0;
    int lastPage = 0;
    bool noMore = false;
    bool expanded = false;
};
