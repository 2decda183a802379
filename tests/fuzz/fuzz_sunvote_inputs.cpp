// What a SunVote base and its status file hand the keypad driver: key values for every question type and
// an exam status file of any bytes. Nothing may crash, a key value never grows past what the base sent,
// and the file gives back only cards that can be written again.
#include "features/classroom/keypad/CSunvoteExamStatus.h"
#include "features/classroom/keypad/CSunvoteVoteText.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string value = text.substr(0, text.find('\0'));
    for (int type : {1, 2, 7, 10, 100, 101, -1}) {
        for (int blanks : {1, 2}) {
            const auto answer = CSunvoteVoteText::KeyData(type, blanks, value.c_str());
            if (answer && answer->size() > value.size() && *answer != "rush")
                std::abort();
        }
    }
    static const std::string folder = "/tmp/fuzz-sunvote-" + std::to_string(::getpid());
    static const bool made = [] {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        return !error;
    }();
    if (!made)
        return 0;
    if (FILE* file = std::fopen((folder + "/" + CSunvoteExamStatus::kFileName).c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    for (const auto& [card, user] : CSunvoteExamStatus::Load(folder)) {
        if (card.empty() || card.size() > 64 || user <= 0 ||
            card.find_first_of(" \t\r\n") != std::string::npos)
            std::abort();
    }
    return 0;
}
