// A survey template's content comes from the resource service, written by any client: the viewer's reader
// must take any text, keep only the questions it knows and letter any number of options.
#include "features/teaching_resources/older/survey/vqRshTemplateContent.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vqRshTemplateContent content;
    if (!vqRshTemplateContent::Read(std::string(reinterpret_cast<const char*>(data), size), &content))
        return 0;
    for (const vqRshTemplateQuestion& question : content.questions) {
        if (question.questionType < 1 || question.questionType > 3)
            __builtin_trap();
        for (std::size_t i = 0; i < question.options.size(); ++i) {
            if (vqRshTemplateContent::OptionLetter(i).empty())
                __builtin_trap();
        }
    }
    return 0;
}
