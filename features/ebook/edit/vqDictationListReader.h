#pragma once

#include <functional>
#include <string>
#include <vector>

// A dictation word list as a teacher keeps it: a text file of one word a line, ";" comment lines, the
// words' recordings beside it as "<word>.mp3" or "<word>.wma".
namespace vqDictationListReader {

constexpr size_t kMaxLineBytes = 1024;
constexpr size_t kMaxWords = 500;

// The words of the file in order; false for a file that cannot be read or is not text (it holds NUL).
bool ReadWords(const std::string& path, std::vector<std::string>* words);
// The recording of the word in folder: its ".mp3" when that plays (durationMs above 0), else its ".wma"
// when that exists; "" otherwise, and always for a word that names another folder ("/", "\" or a leading
// dot), so that a list reaches no file outside its own folder.
std::string FindVoice(const std::string& folder, const std::string& word,
                      const std::function<int(const std::string&)>& durationMs);

}  // namespace vqDictationListReader
