// Question files are any text the user picks: the import reads only the bytes it is given (the input is
// copied into a buffer of its exact size, so reading past it trips the address checker) and appends no
// more questions than its bound, each with a kind, a text and options of its own kind.
#include "features/surveys/NewResearchImportParser.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> copy(new char[size ? size : 1]);
    for (size_t i = 0; i < size; ++i)
        copy[i] = static_cast<char>(data[i]);
    NewResearchInfo survey;
    NewResearchImportParser::Parse(std::string_view(copy.get(), size), &survey);
    if (survey.questions.size() > NewResearchImportParser::kMaxQuestions)
        std::abort();
    for (const auto& question : survey.questions) {
        if (question->describe.empty() || question->type < 1 || question->type > 3)
            std::abort();
        if (question->IsFillIn() && !question->options.empty())
            std::abort();
        if (question->options.size() > 26)
            std::abort();
    }
    return 0;
}
