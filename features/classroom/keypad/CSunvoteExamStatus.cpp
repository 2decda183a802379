/*
 * Saves and reloads a card-to-student map as text lines. Save replaces the old file only after a
 * complete write, so a failed save leaves the earlier cards readable; Load returns an empty map
 * when the file cannot be opened.
 */
#include "features/classroom/keypad/CSunvoteExamStatus.h"

#include "base/vqFile.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLineBytes = 128;

std::string PathIn(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder + CSunvoteExamStatus::kFileName
                                                  : folder + "/" + CSunvoteExamStatus::kFileName;
}

}  // namespace

bool CSunvoteExamStatus::Save(const std::string& folder, const std::map<std::string, int>& cards) {
    const std::string path = PathIn(folder);
    const std::string temporary = path + ".tmp";
    VQFILE* file = vq_fopen(temporary.c_str(), "w");
    if (!file)
        return false;
    bool written = true;
    // The print comes before the && so that one failed line does not stop the others, yet the
    // failure is kept.
    for (const auto& [card, user] : cards)
        written = vq_fprintf(file, "%s %d\n", card.c_str(), user) > 0 && written;
    // Closing can report a failed flush of buffered data, so it has to succeed before the rename.
    written = vq_fclose(file) && written;
    if (!written || !vq_rename(temporary.c_str(), path.c_str())) {
        vq_remove(temporary.c_str());
        return false;
    }
    return true;
}

std::map<std::string, int> CSunvoteExamStatus::Load(const std::string& folder) {
    std::map<std::string, int> cards;
    VQFILE* file = vq_fopen(PathIn(folder).c_str(), "r");
    if (!file)
        return cards;
    char line[kLineBytes];
    bool continuation = false;
    while (vq_fgets(line, sizeof(line), file)) {
        const size_t length = std::strlen(line);
        // A line longer than the buffer is skipped with all its pieces.
        const bool cut = length == sizeof(line) - 1 && line[length - 1] != '\n';
        const bool skip = continuation || cut;
        continuation = cut;
        if (skip)
            continue;
        char card[65] = {0};
        int user = 0;
        char rest = 0;
        // The trailing %c catches extra text: "A1 7" converts two fields and is kept, "A1 7 x"
        // converts three and is skipped. The width 64 leaves room for the terminator in card.
        if (std::sscanf(line, "%64s %d %c", card, &user, &rest) == 2 && user > 0)
            cards[card] = user;
    }
    vq_fclose(file);
    return cards;
}
