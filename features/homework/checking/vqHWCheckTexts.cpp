/*
 * Maps the check list's numeric codes to texts, pictures and gift reasons, and fills a question
 * slot's widgets. Most functions are plain lookups that keep no state and answer an unknown code
 * with null or an empty string. Group and band codes mean the same in GroupHeaderText, BandPicture
 * and ReasonOf, so a new band has to be considered in all three. FillTopicSlot takes its
 * percentage from CorrectRate.
 */
#include "features/homework/checking/vqHWCheckTexts.h"

#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

namespace vqHWCheckTexts {
namespace {

constexpr cocos2d::ccColor3B kSubjectiveColor = {229, 218, 198};
constexpr int kSubjectiveItem = 2;

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

// The format may use one or two "%s"; a surplus argument is ignored by snprintf. Results are cut
// at 255 bytes.
std::string Printf(const char* format, const std::string& a, const std::string& b = std::string()) {
    char text[256];
    snprintf(text, sizeof text, format, a.c_str(), b.c_str());
    return text;
}

}  // namespace

const char* SectionTitleKey(int subKind, int hwType) {
    switch (subKind) {
        case 6:
            return "@hw_txt_section_progress";
        case 8:
            // The only subkind whose title also depends on the homework type.
            return hwType == vqHomework::kNotice ? "@hw_txt_section_notice" : "@hw_txt_section_homework";
        case 9:
            return "@hw_txt_section_comment";
        case 10:
            return "@hw_txt_section_student_correct";
        case 11:
            return "@hw_txt_section_topic_correct";
        default:
            return nullptr;
    }
}

std::string GroupHeaderText(int group, int band) {
    switch (group) {
        case 1:
            return Rsc("@hw_txt_not") + Rsc("@hw_txt_read");
        case 2:
            return Rsc("@hw_txt_done") + Rsc("@hw_txt_read");
        case 3:
            return Rsc("@hw_txt_done") + Rsc("@hw_txt_readnotcommit");
        case 4:
            return Rsc("@hw_txt_done") + Rsc("@hw_txt_commit");
        case 5:
            // Correctness bands are 1, 3, 4 and 6, with no text for 2 or 5. In these formats "%%"
            // prints a single percent sign, so band 3 ends in "80-99%".
            if (band == 1)
                return Printf("%s 100%%", Rsc("@hw_txt_correct"));
            if (band == 3)
                return Printf("%s 80-99%%", Rsc("@hw_txt_correct"));
            if (band == 4)
                return Printf("%s 60-79%%", Rsc("@hw_txt_correct"));
            if (band == 6)
                return Printf("%s 60%%%s", Rsc("@hw_txt_correct"), Rsc("@hw_txt_below"));
            return std::string();
        case 6:
            if (band == 3)
                return Printf("80%%%s", Rsc("@hw_txt_above"));
            if (band == 4)
                return "60-80%";
            if (band == 6)
                return Printf("60%%%s", Rsc("@hw_txt_below"));
            return std::string();
        default:
            return std::string();
    }
}

const char* BandPicture(int group, int band) {
    if (group == 5) {
        switch (band) {
            case 1:
                return "ui/NewHomeWork/zhengquelv_01.png";
            case 3:
                return "ui/NewHomeWork/zhengquelv_02.png";
            case 4:
                return "ui/NewHomeWork/zhengquelv_04.png";
            case 6:
                return "ui/NewHomeWork/zhengquelv_06.png";
            default:
                return nullptr;
        }
    }
    // Progress has no band 1, so its pictures are shifted against the correctness group: band 3
    // takes the picture that band 1 has there, and band 4 that of band 3.
    if (group == 6) {
        switch (band) {
            case 3:
                return "ui/NewHomeWork/zhengquelv_01.png";
            case 4:
                return "ui/NewHomeWork/zhengquelv_02.png";
            case 6:
                return "ui/NewHomeWork/zhengquelv_06.png";
            default:
                return nullptr;
        }
    }
    return nullptr;
}

float CorrectRate(int correct, int answers) {
    const int right = std::max(correct, 0);
    const int total = std::max(answers, 0);
    // Guards the division. The clamp below covers more correct answers than answers: 12 of 10
    // gives 120 and is returned as 100.
    if (total == 0)
        return 0;
    return std::clamp(static_cast<float>(static_cast<double>(right) * 100.0 / total), 0.0f, 100.0f);
}

// The topic must not be null. All five widgets are looked up before anything is written, so a
// false return leaves the slot untouched.
bool FillTopicSlot(CLCBase* slot, vqTopicObject* topic, int index) {
    auto* number = FindChildAs<CLCButton>(slot, "Button_26");
    auto* rateLabel = FindChildAs<CLCText>(slot, "Label_86");
    auto* kind = FindChildAs<CLCText>(slot, "Label_86_0");
    auto* counts = FindChildAs<CLCText>(slot, "Label_86_0_1");
    auto* bar = FindChildAs<CLCProgress>(slot, "ProgressBar_27");
    if (!number || !rateLabel || !kind || !counts || !bar)
        return false;
    const bool subjective = topic->GetItemType() == kSubjectiveItem;
    const float rate = CorrectRate(topic->correctCount, topic->studentCount);
    char text[64];
    // The index counts from 0 and the badge from 1: index 0 shows "01", index 11 shows "12".
    snprintf(text, sizeof text, "%02d", index + 1);
    number->SetText(text);
    // The number is a badge: no touch of its own, in its layout's colours.
    number->disabledTextColor = number->textColor;
    number->SetDisabled(true);
    snprintf(text, sizeof text, "%0.1f%%", rate);
    rateLabel->SetText(text);
    kind->SetText(topic->GetKindName().c_str());
    // A long kind name takes a smaller font rather than a second line over the rate.
    kind->ShrinkToOneLine();
    snprintf(text, sizeof text, "%d/%d", std::max(topic->correctCount, 0), std::max(topic->studentCount, 0));
    counts->SetText(text);
    // Truncated, unlike the rounded label: 2 correct of 3 shows "66.7%" over a bar at 66.
    bar->SetPercent(static_cast<int>(rate));
    // A subjective question shows no rate, counts or bar, only number and kind on a tinted slot.
    // No branch shows them again, so the slot is expected to come with its layout's original look.
    if (subjective) {
        rateLabel->setVisible(false);
        counts->setVisible(false);
        bar->setVisible(false);
        slot->setColor(kSubjectiveColor);
        if (CLCBase* panel = FindChildAs<CLCBase>(slot, "Panel_28"))
            panel->setColor(kSubjectiveColor);
    }
    return true;
}

std::string AnswerForms(int submitType) {
    struct Form {
        int bit;
        const char* key;
    };
    // The table's order sets the order of the text, not the bit values: submitType 3 lists image
    // before text. Bits outside the table are ignored, and 0 gives an empty string.
    constexpr Form kForms[] = {{2, "@common_type_image"},
                               {1, "@common_type_text"},
                               {4, "@hw_txt_voice"},
                               {8, "@common_type_video"},
                               {16, "@common_type_doc"}};
    std::string text;
    for (const Form& form : kForms) {
        if ((submitType & form.bit) == 0)
            continue;
        // The separator goes in front of every form but the first, so none trails at the end.
        if (!text.empty())
            text += Rsc("@btntxt_common_caesura");
        text += Rsc(form.key);
    }
    return text;
}

const Reason* ReasonOf(int group, int band) {
    struct Entry {
        int group;
        int band;
        Reason reason;
    };
    // Static storage keeps the returned pointer valid after the call. All entries of a group share
    // one reason id, which is what lets a band of -1 take the first match.
    static constexpr Entry kReasons[] = {
        {2, 0, {1, "@hw_redflower_reason_read"}},        {4, 0, {3, "@hw_redflower_reason_commit"}},
        {5, 1, {4, "@hw_redflower_reason_correct"}},     {5, 3, {4, "@hw_redflower_reason_correct_80"}},
        {5, 4, {4, "@hw_redflower_reason_correct_60"}},  {6, 3, {2, "@hw_redflower_reason_progress"}},
        {6, 4, {2, "@hw_redflower_reason_progress_60"}},
    };
    for (const Entry& entry : kReasons) {
        // Groups 2 and 4 match whatever the band is. Groups 5 and 6 need their exact band, so (5,
        // 4) gives id 4 with the 60 text, while (5, 6) finds nothing and returns null.
        const bool bandless = entry.group == 2 || entry.group == 4;
        if (entry.group == group && (band == -1 || bandless || entry.band == band))
            return &entry.reason;
    }
    return nullptr;
}

std::string SectionKindName(int kind) {
    switch (kind) {
        case 2:
            return Rsc("@hw_txt_weike");
        case 3:
            return Rsc("@hw_txt_audio");
        case 4:
            return Rsc("@hw_txt_subject");
        case 5:
            return Rsc("@hw_txt_online");
        case 500:
            return Rsc("@hw_txt_document");
        default:
            // An unknown kind stays visible as its number, for example "7", instead of leaving a
            // blank.
            return std::to_string(kind);
    }
}

std::string ConvertedAnswer(int itemType, const std::string& answer) {
    switch (itemType) {
        case vqTopicObject::kTruefalse:
            if (answer == "-1")
                return std::string();
            return GetRscString(answer == "1" ? "@hw_topic_true" : "@hw_topic_false", "");
        case vqTopicObject::kSingleChoice:
        case vqTopicObject::kMultiChoice: {
            std::string letters;
            for (char c : answer) {
                // Characters outside '0' to '5', such as separators, are dropped: "0,2" becomes
                // "AC".
                if (c >= '0' && c <= '5')
                    letters += static_cast<char>('A' + (c - '0'));
            }
            return letters;
        }
        case vqTopicObject::kFill: {
            std::string joined = answer;
            // Replaces in place, one character for one, so an empty blank still leaves its space:
            // "a||b" becomes "a", two spaces, "b".
            for (char& c : joined) {
                if (c == '|')
                    c = ' ';
            }
            return joined;
        }
        default:
            return std::string();
    }
}

}  // namespace vqHWCheckTexts
