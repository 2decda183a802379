/*
 * Builds the whole export in memory as one string. Write puts out the header, then a line per
 * record: number and time, the person's columns from AddPerson and the answers from AddAnswers.
 * Columns go through Field, which makes the text fit for CSV and adds the trailing comma.
 */
#include "features/surveys/NewResearchAnswerCsv.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqCsvField.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/surveys/CUserAnswerInfo.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchRows.h"
#include "runtime/vqTextTables.h"

#include <cstring>

namespace {

constexpr const char* kSuffix = "_detail.csv";
// These nine keys must match, in number and order, what Write puts before the answers: number and
// time, then the seven columns of AddPerson.
constexpr const char* kHeaderKeys[] = {"@hw_summary_no",   "@rsh_export_intime", "@rsh_export_nickname",
                                       "@rsh_export_userrole", "@common_province", "@common_city",
                                       "@common_county", "@common_school",   "@common_class"};
constexpr int64_t kLastTime = 253402300799;  // the end of year 9999

// At most `bytes` bytes of the text, cut before a UTF-8 character's continuation.
std::string CutAt(const std::string& text, size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // If the first byte left out is a continuation byte, the cut would split a character, so it
    // moves back to that character's start. "aéb" cut at 2 bytes lands inside "é" and gives "a".
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void Field(std::string* line, const std::string& text) {
    *line += vqCsvField::Of(text);
    *line += ',';
}

// An id of 0 means no region was read and is not looked up; an unknown area also gives an empty
// column.
std::string AreaName(int id) {
    CAreaInfo* area = id > 0 ? GetSessionDataServices().GetArea(id) : nullptr;
    return area ? area->m_strName : std::string();
}

// Position 0 gives "A. " and the option's text. The letters start over after 26, so position 26 is
// "A" again. A position outside the options gives an empty text, which the callers skip.
std::string OptionText(const NewResearchProblemInfo& question, int position) {
    if (position < 0 || static_cast<size_t>(position) >= question.options.size())
        return std::string();
    return std::string(1, static_cast<char>('A' + position % 26)) + ". " +
           NewResearchAnswerCsv::ReplaceCommas(question.options[static_cast<size_t>(position)]->text);
}

// The answer column of one question; false when the question's kind writes no column.
bool AnswerOf(const NewResearchProblemInfo& question, vqJson* answer, std::string* out) {
    // The caller must pass an empty out, since the multiple-choice branch appends to it.
    std::vector<int> choices;
    answer->getIntVector("choice", &choices);
    switch (question.type) {
    case NewResearchProblemInfo::kFillIn: {
        const std::string blank = CutAt(answer->getString("blank", ""), NewResearchAnswerCsv::kMostAnswerBytes);
        *out = blank.empty() ? GetRscString("@labeltxt_research_answer_empty", "")
                             : NewResearchAnswerCsv::ReplaceCommas(blank);
        return true;
    }
    case NewResearchProblemInfo::kSingleChoice:
        // With several valid positions the last one stands.
        for (int position : choices)
            if (std::string text = OptionText(question, position); !text.empty())
                *out = text;
        return true;
    case NewResearchProblemInfo::kMultipleChoice:
        // Positions 0 and 2 with the texts Red and Blue give "A. Red--C. Blue".
        for (int position : choices)
            if (std::string text = OptionText(question, position); !text.empty())
                *out += (out->empty() ? "" : "--") + text;
        return true;
    default:
        return false;
    }
}

// Roles other than 1 to 3 count as manager. A student shows school and class, a teacher only the
// school, the others neither. Hidden values are written as empty fields, so seven columns come out
// in each case.
void AddPerson(std::string* line, const CUserAnswerInfo& record) {
    const char* role = "@labeltxt_common_manager";
    bool school = false;
    bool klass = false;
    if (record.role == 1) {
        role = "@labeltxt_common_student";
        school = klass = true;
    } else if (record.role == 2) {
        role = "@labeltxt_common_parent";
    } else if (record.role == 3) {
        role = "@labeltxt_common_teacher";
        school = true;
    }
    Field(line, record.name);
    Field(line, GetRscString(role, ""));
    Field(line, AreaName(record.provinceId));
    Field(line, AreaName(record.cityId));
    Field(line, AreaName(record.countyId));
    Field(line, school ? record.schoolName : std::string());
    Field(line, klass ? record.className : std::string());
}

void AddAnswers(std::string* line, const NewResearchInfo& survey, const CUserAnswerInfo& record) {
    vqJson answers;
    std::vector<vqJsonNode*>* given = answers.parse(record.answers.c_str()) ? answers.getArray("answer") : nullptr;
    // Answers belong to questions by position, not by an id, and the shorter of the two lists ends
    // the loop. Text that does not parse gives no answers.
    for (size_t k = 0; given && k < given->size() && k < survey.questions.size(); ++k) {
        vqJson* answer = (*given)[k] ? (*given)[k]->getObject() : nullptr;
        std::string text;
        if (answer && AnswerOf(*survey.questions[k], answer, &text))
            Field(line, text);
    }
}

}  // namespace

std::string NewResearchAnswerCsv::FileName(const std::string& surveyName) {
    if (surveyName.empty())
        return "detail.csv";
    // The suffix takes 11 of the 255 bytes, which leaves 244 for the survey's name.
    std::string name = CutAt(surveyName, kMostNameBytes - std::strlen(kSuffix));
    // Works byte by byte without harm to UTF-8, whose multi-byte characters use only bytes from
    // 0x80 up. One blank replaces one byte, so the length limit still holds.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c))
            c = ' ';
    return name + kSuffix;
}

std::string NewResearchAnswerCsv::ReplaceCommas(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == ',')
            c = '.';
    return out;
}

std::string NewResearchAnswerCsv::Write(const NewResearchInfo& survey, const std::vector<CUserAnswerInfo*>& records) {
    // The byte-order mark has to be the very first thing in the file for programs to recognise it.
    std::string file = vqCsvField::kByteOrderMark;
    for (const char* key : kHeaderKeys)
        Field(&file, GetRscString(key, ""));
    for (const auto& question : survey.questions)
        Field(&file, ReplaceCommas(question->describe));
    file += "\r\n";
    int number = 0;
    for (const CUserAnswerInfo* record : records) {
        std::string line;
        Field(&line, std::to_string(++number));
        // A time that is missing, negative or past the year 9999 leaves the column empty and is
        // never formatted.
        const bool dated = record->submitTime > 0 && record->submitTime <= kLastTime;
        Field(&line, dated ? NewResearchRows::FormatDate(record->submitTime) : std::string());
        if (survey.anonymous) {
            // Seven empty fields stand in for those of AddPerson and keep the answers under their
            // headings; both counts must change together.
            for (int i = 0; i < 7; ++i)
                Field(&line, std::string());
        } else {
            AddPerson(&line, *record);
        }
        AddAnswers(&line, survey, *record);
        file += line + "\r\n";
    }
    return file;
}
