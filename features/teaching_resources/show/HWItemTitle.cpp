#include "features/teaching_resources/show/HWItemTitle.h"

#include "runtime/vqTextTables.h"

namespace {

const char* const kNoticeTitles[] = {
    "@hw_notice_title",      "@hw_notice_doc_title", "@hw_notice_weike_title", "@hw_notice_offlinewk_title",
    "@hw_notice_note_title", "@hw_notice_exam",      "@hw_notice_exam_weike",  "@hw_notice_fansi"};

const char* TitleKey(int itemType, int subType) {
    switch (itemType) {
        case 1:
            return subType >= 0 && subType < 8 ? kNoticeTitles[subType] : kNoticeTitles[0];
        case 2:
            return subType == 1 ? "@hw_upload_record_title" : "@hw_upload_title";
        case 3:
            return "@hw_judge_title";
        case 4:
            return "@hw_select_title";
        case 5:
            return "@hw_multiselect_title";
        case 6:
            return "@hw_fill_title";
        case 9:
            return "@hw_vote_title";
        default:
            return nullptr;
    }
}

}  // namespace

std::string& HWItemTitle(std::string& out, int itemType, int subType, bool cutAtParenthesis) {
    const char* key = TitleKey(itemType, subType);
    out = key ? GetRscString(key, "") : "";
    if (cutAtParenthesis) {
        const size_t open = out.find('(');
        if (open != std::string::npos)
            out.erase(open);
    }
    return out;
}
