/*
 * Puts a fixed set of texts in place for as long as an instance lives, so that tests can compare
 * against known wording. The constructor parses one JSON constant and hands the document over to
 * the runtime, and the destructor clears the tables. The tables are global: of two instances alive
 * together, the first to go takes the texts from the other.
 */
#pragma once

#include "runtime/vqTextTables.h"

#include <rapidjson/document.h>

#include <memory>

// Text tables of the homework keys the tests read back, each text telling its key apart.
class HWTestTexts {
public:
    HWTestTexts() {
        auto tables = std::make_unique<rapidjson::Document>();
        // Parse copies what it needs into the document and leaves its input untouched, as a
        // constant requires.
        tables->Parse(kTexts);
        vqSetTextTables(std::move(tables));
    }
    ~HWTestTexts() { vqSetTextTables(nullptr); }
    // A copy would clear the global tables on its own destruction while the first instance is
    // still in use.
    HWTestTexts(const HWTestTexts&) = delete;
    HWTestTexts& operator=(const HWTestTexts&) = delete;

private:
    // The pieces join into one JSON document, so commas and braces have to fit across the line
    // ends. The j delimiter is needed because a text such as "Upload (any)" contains the two
    // characters that would end a plain raw string. Placeholders have to match the arguments in
    // type and order: hw_info_submit with 3 and 75.0 gives "3 answered (75%)".
    static constexpr const char* kTexts =
        R"j({"RscStrings":{"hw_edit_judge_right":"True","hw_edit_judge_wrong":"False",)j"
        R"j("hw_info_answer_none":"No key","hw_info_submitanswer_none":"Not answered",)j"
        R"j("hw_notice_title":"Notice","hw_notice_fansi":"Reflection","hw_upload_title":"Upload (any)",)j"
        R"j("hw_upload_record_title":"Recording","hw_judge_title":"True or false",)j"
        R"j("hw_select_title":"Single choice","hw_multiselect_title":"Multiple choice",)j"
        R"j("hw_fill_title":"(Fill) in","hw_vote_title":"Vote",)j"
        R"j("hw_stu_read":"read","hw_stu_unread":"unread","hw_stu_submit":"handed in",)j"
        R"j("hw_stu_unsubmit":"not handed in","hw_stu_confirm":"confirmed","hw_stu_unconfirm":"unconfirmed",)j"
        R"j("hw_info_submit":"%d answered (%.0f%%)","hw_info_correctrate":"%.0f%% right","hw_info_explain":"Explanation",)j"
        R"j("hw_info":"%d classes, %d pupils: ","hw_info_readrate":"%d read","hw_info_submitrate":"%d answered",)j"
        R"j("hw_info_approverate":"%d confirmed","hw_infodelay":"To %d classes, sent at %s",)j"
        R"j("hw_submit":"Hand in","hw_confirm":"Confirm","hw_submit_prompt":"Hand it in. ",)j"
        R"j("hw_confirm_prompt":"Ask a parent.","hw_confirm_prompt_parent":"Please confirm.",)j"
        R"j("hw_field_total":"Total","btntxt_common_none":"none","hw_full_grade":"All grades",)j"
        R"j("hw_full_class":"All classes","hw_full_country":"Whole country","hw_field_class":"Class",)j"
        R"j("g_enter_fullscreen":"Full screen","g_cancel_fullscreen":"Leave full screen",)j"
        R"j("hw_item_select":"Picked %s","hw_answer_right":" (right)","hw_item_noanswer":"No answer",)j"
        R"j("hw_answer_fill_right":"Right","hw_answer_fill_wrong":"Others","hw_item_title":"Item ","hw_info_answer":"Answer","hw_show_addredflower":"%s %d",)j"
        R"j("hw_parent_prompt":"%d not read","hw_parent_prompt_users":"Unread",)j"
        R"j("hw_userlist_confirm":"Confirmed %d %.0f","hw_userlist_submit":"In %d %.0f",)j"
        R"j("hw_userlist_readonly":"Only read %d %.0f","hw_userlist_read":"Read %d %.0f",)j"
        R"j("hw_userlist_unread":"Unread %d %.0f","hw_userlistview_rate100":"R100 %d %.0f",)j"
        R"j("hw_userlistview_rate90":"R90 %d %.0f","hw_userlistview_rate80":"R80 %d %.0f",)j"
        R"j("hw_userlistview_rate60":"R60 %d %.0f","hw_userlistview_rate0":"R0 %d %.0f",)j"
        R"j("hw_userlistview_notsubmit":"Out %d %.0f","hw_userlist_awake":"Remind","hw_awake":"Remind?",)j"
        R"j("hw_awake_successed":"Reminded","redflower_added":"Has one","hw_redflower_reason":"answer",)j"
        R"j("hw_redflower_reason1":"rate","error_emptyhwexplain":"Empty","msg_hwexplainsendsuccessed":"Saved"},)j"
        R"j("MsgStrings":{"redflower_show_add_fail":"Failed","redflower_show_add_success":"Given"}})j";
};
