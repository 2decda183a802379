/*
 * Pairs the values of subjects, reasons and states with the texts to show for them. Every call
 * builds a new vector and looks the texts up again, so nothing is cached here.
 */
#include "features/homework/wrongbook/older/vqWrongChoices.h"

#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"

namespace vqWrongChoices {
namespace {

// Adds up to 23 and has to cover the stages Courses loops over: a stage missing here would leave
// its subjects without a name in CourseName.
constexpr int kEveryStage = 1 | 2 | 4 | 16;

std::vector<Choice> Named(std::initializer_list<int> values, const char* (*textKey)(int)) {
    std::vector<Choice> choices;
    for (int value : values)
        choices.push_back({value, GetRscString(("@" + std::string(textKey(value))).c_str(), "")});
    return choices;
}

}  // namespace

// Stages 5 gives the subjects of stage 1, then those of stage 4, then "other". Nothing removes
// duplicates, so a subject returned for two stages is listed twice.
std::vector<Choice> Courses(int stages, const char* otherKey) {
    std::vector<Choice> choices;
    for (int stage : {1, 2, 4, 16})
        if (stages & stage)
            for (const vqSessionUserServices::Course& known :
                 GetSessionUserServices().GetCoursesOfStage(stage))
                choices.push_back({known.id, known.name});
    choices.push_back({1, GetRscString(otherKey, "")});
    return choices;
}

// The first match wins, and "other" is tried last because Courses appends it.
std::string CourseName(int course) {
    for (const Choice& choice : Courses(kEveryStage, "@wrong_subject_other"))
        if (choice.value == course)
            return choice.text;
    return std::string();
}

std::vector<Choice> Reasons() {
    return Named({1, 2, 3, 4, 5, 0}, &CWrongInfo::ReasonTextKey);
}

std::vector<Choice> States() {
    return Named({CWrongInfo::kNotHandled, CWrongInfo::kHandled, CWrongInfo::kHelpWanted},
                 &CWrongInfo::StateTextKey);
}

}  // namespace vqWrongChoices
