/*
 * Matches typed text against candidates one UTF-8 character at a time and returns the ids of those
 * that match it whole. Rank drives the loop and hands each character to Take, which picks the byte
 * or the multi-byte matcher; these add points and move the candidate's cursors past the match, so
 * the next character is looked for further on. The score also serves as the mark of being in: once
 * the first character is done, 0 means out.
 */
#include "features/contacts/picker/vqPickerSearch.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kFirstWeight = 5;

// The length of the UTF-8 character that starts with the byte, at least 1 and never past the text.
size_t CharacterLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

// A cursor carried from the other text stays inside this one and on a character's start.
size_t Settle(const std::string& text, size_t at) {
    at = std::min(at, text.size());
    // Bytes of the form 10xxxxxx continue a character: offset 1 inside a three-byte character
    // moves on to 3.
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

bool SameLetter(char a, char b) {
    // toupper is undefined for negative values other than EOF, hence the casts.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// One step of weight is worth 1000, more than the 500 that nearness can give. A first character
// found at once earns (5 + 5 * 10) * 100 = 5500, and even a distant one earns 5000, so a match
// there leaves the score above 0.
int Points(int skipped, int weight) {
    return (std::max(0, kFirstWeight - skipped) + std::max(0, weight) * 10) * 100;
}

void Drop(vqPickerSearch::Candidate* candidate) {
    candidate->score = 0;
    candidate->nameCursor = candidate->name.size();
    candidate->initialsCursor = candidate->initials.size();
}

}  // namespace

std::vector<int> vqPickerSearch::Rank(std::vector<Candidate> candidates, const std::string& text) {
    int weight = kFirstWeight;
    // Scores start at 0, so on the first character the score cannot yet tell who is out.
    bool first = true;
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at), --weight) {
        const std::string character = text.substr(at, CharacterLength(text, at));
        for (Candidate& candidate : candidates) {
            // A candidate that missed a character before is out for good.
            if (first || candidate.score > 0)
                Take(&candidate, character, weight);
        }
        first = false;
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<int> ids;
    for (const Candidate& candidate : candidates) {
        if (candidate.score > 0)
            ids.push_back(candidate.userId);
    }
    return ids;
}

void vqPickerSearch::Take(Candidate* candidate, const std::string& character, int weight) {
    if (character.size() == 1)
        TakeByte(candidate, character[0], weight);
    else
        TakeCharacter(candidate, character, weight);
}

void vqPickerSearch::TakeByte(Candidate* candidate, char c, int weight) {
    int best = -1;
    int count = 0;
    for (size_t at = candidate->nameCursor; at < candidate->name.size(); ++count) {
        const size_t length = CharacterLength(candidate->name, at);
        if (length == 1 && SameLetter(candidate->name[at], c)) {
            best = count;
            candidate->nameCursor = at + 1;
            candidate->initialsCursor = Settle(candidate->initials, at + 1);
            break;
        }
        at += length;
    }
    count = 0;
    for (size_t at = candidate->initialsCursor; at < candidate->initials.size(); ++at, ++count) {
        if (!SameLetter(candidate->initials[at], c))
            continue;
        // On equal distance the name's match stands; the initials take over only when strictly
        // nearer.
        if (best < 0 || count < best) {
            best = count;
            candidate->initialsCursor = at + 1;
            candidate->nameCursor = Settle(candidate->name, at + 1);
        }
        break;
    }
    if (best < 0) {
        Drop(candidate);
        return;
    }
    candidate->score += Points(best, weight);
}

void vqPickerSearch::TakeCharacter(Candidate* candidate, const std::string& character, int weight) {
    int count = 0;
    for (size_t at = candidate->nameCursor; at < candidate->name.size(); ++count) {
        const size_t length = CharacterLength(candidate->name, at);
        // Multi-byte characters must be equal byte for byte, without case folding, and are sought
        // in the name only.
        if (candidate->name.compare(at, length, character) == 0) {
            candidate->score += Points(count, weight);
            candidate->nameCursor = at + length;
            return;
        }
        at += length;
    }
    Drop(candidate);
}
