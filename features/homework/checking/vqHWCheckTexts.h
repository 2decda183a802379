#pragma once

#include <string>

class CLCBase;
class vqTopicObject;

// The texts and pictures of the check list's rows, by their kinds.
namespace vqHWCheckTexts {

// The "RscStrings" key of a section title; null for a subkind without text.
const char* SectionTitleKey(int subKind, int hwType);
// A group header's text: the status groups (1 not read to 4 submitted), the correctness bands (group 5)
// and the progress bands (group 6) by their codes; empty for another group or band.
std::string GroupHeaderText(int group, int band);
// The band's picture; null for the status groups and unknown bands.
const char* BandPicture(int group, int band);
// A question's correct share in percent, 0 without answers; counts below 0 count as 0.
float CorrectRate(int correct, int answers);
// Fills a question slot of the question row; false when the slot lacks a widget.
bool FillTopicSlot(CLCBase* slot, vqTopicObject* topic, int index);
// The answer forms a homework takes (its submit type bits), joined with the list separator.
std::string AnswerForms(int submitType);
// Why a group gets red flowers: the gift's reason id and the "RscStrings" key of its text.
struct Reason {
    int id;
    const char* textKey;
};
// The reason for a group (2 read, 4 submitted, 5 correctness, 6 progress) and its band; a band of -1 asks
// for the group's reason id alone (the gift query). Null for a group or band that gets no flowers.
const Reason* ReasonOf(int group, int band);
// A student's answer as the per-question statistics show it, by question type: true/false "1" true, "-1"
// nothing, else false; choice digits 0 to 5 as letters; fill-in blanks split at "|" and joined by blanks;
// nothing for other types.
std::string ConvertedAnswer(int itemType, const std::string& answer);
// The name of a flip-class section kind; the number itself for another kind.
std::string SectionKindName(int kind);

}  // namespace vqHWCheckTexts
