/*
 * Splits a word list file into words and finds the recording that belongs to a word. ReadWords
 * loads the file, cuts it at the newlines and gives each line to AddLine, which drops line ends,
 * blank lines and comments. FindVoice stands apart: it takes one word and leaves measuring the
 * sound to the caller's durationMs.
 */
#include "features/ebook/edit/vqDictationListReader.h"

#include "base/vqFileSystem.h"

#include <cstdlib>
#include <cstring>

namespace vqDictationListReader {
namespace {

constexpr int64_t kMaxFileBytes = 1024 * 1024;

void AddLine(std::string line, bool first, std::vector<std::string>* words) {
    // Left in place, the byte order mark would become part of the first word or hide a leading
    // ";".
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.empty() || line.front() == ';')
        return;
    words->push_back(line);
}

}  // namespace

bool ReadWords(const std::string& path, std::vector<std::string>* words) {
    words->clear();
    int64_t size = 0;
    char* text = vq_read_file(path.c_str(), &size, 0, 1, 0, kMaxFileBytes);
    if (!text)
        return false;
    // A NUL byte keeps the loop below from running, so words stays empty when false is returned.
    const bool binary = std::memchr(text, 0, static_cast<size_t>(size)) != nullptr;
    bool first = true;
    // The limit counts accepted words only; comments and blank lines use none of it.
    for (int64_t at = 0; !binary && at < size && words->size() < kMaxWords;) {
        const char* end =
            static_cast<const char*>(std::memchr(text + at, '\n', static_cast<size_t>(size - at)));
        // In "cat\ndog" the first pass gives 4, just after the newline; the second finds none and
        // ends at the size, 7.
        const int64_t next = end ? end - text + 1 : size;
        // A line is read up to its first 1,024 bytes; the rest of an endless line is dropped.
        const int64_t length = std::min<int64_t>(next - at, static_cast<int64_t>(kMaxLineBytes));
        AddLine(std::string(text + at, static_cast<size_t>(length)), first, words);
        first = false;
        at = next;
    }
    std::free(text);
    return !binary;
}

std::string FindVoice(const std::string& folder, const std::string& word,
                      const std::function<int(const std::string&)>& durationMs) {
    if (word.empty() || word.front() == '.' || word.find_first_of("/\\") != std::string::npos)
        return std::string();
    // Both "words" and "words/" lead to "words/cat"; an empty folder adds no slash.
    const std::string base = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + word;
    if (vq_file_exists((base + ".mp3").c_str()) && durationMs(base + ".mp3") >= 1)
        return base + ".mp3";
    if (vq_file_exists((base + ".wma").c_str()))
        return base + ".wma";
    return std::string();
}

}  // namespace vqDictationListReader
