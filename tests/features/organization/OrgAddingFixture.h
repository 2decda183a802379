#pragma once

#include "base/vqJson.h"
#include "tests/features/organization/OrgFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace vqtest {

// The organisation fixture with the texts of the adding screens and the school's tree read.
class OrgAddingFixture : public OrgFixture {
protected:
    void startAdding() {
        start();
        vqJson texts;
        texts.parse(kOrgTexts);
        const std::vector<std::pair<const char*, const char*>> rsc = {
            {"class_mgr_label_count", "%d rows"}, {"choolMgr_teacher_template", "Teachers %d"},
            {"organization_add_single_teacher", "One teacher"}, {"organization_add_teacher_sheet", "Spreadsheet"}};
        const std::vector<std::pair<const char*, const char*>> msg = {
            {"msg_lottery_wrong_phoneno", "Wrong phone"}, {"class_mgr_join_class_sucess", "Joined"},
            {"class_mgr_input_username", "Type the name"},
            {"msg_invalidnickname", "Bad name"}, {"class_mgr_not_file", "Pick a file first"},
            {"msg_uploadingrscfail", "Upload failed"}, {"error_doctype", "Wrong kind"},
            {"organization_sheet_not_workbook", "Not a workbook"}, {"organization_sheet_too_large", "Too large"}};
        for (const auto& [key, text] : rsc)
            texts.setChildString("RscStrings", key, text);
        for (const auto& [key, text] : msg)
            texts.setChildString("MsgStrings", key, text);
        std::string merged;
        texts.toString(&merged);
        installTextTables(merged.c_str());
        GetSessionInfoServices().LoadOrganDefine(tree, false);
    }
    std::string lastBox() const {
        const std::vector<std::string> texts = dialogs.boxTexts();
        return texts.empty() ? "<none>" : texts.back();
    }
};

}  // namespace vqtest
