/*
 * Sorts chosen entries into folder ids, file ids and refused names, and reports the refused ones
 * to the user.
 */
#include "features/classspace/vqClassSpaceSelection.h"

#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

vqClassSpaceSelection vqClassSpaceSelection::Of(const std::vector<CClassSpaceFileInfo>& entries) {
    vqClassSpaceSelection selection;
    for (const CClassSpaceFileInfo& entry : entries) {
        // Folder 5, file "a" and file "b|c" give folders {5}, files {"a"} and the third entry's
        // res_name in refused. A file without a res_id is refused too; an entry that is neither
        // folder nor file is skipped without being named.
        if (entry.IsFolder())
            selection.folders.push_back(entry.folder_id);
        else if (!entry.IsFile())
            continue;
        else if (entry.res_id.empty() || entry.res_id.find('|') != std::string::npos)
            selection.refused.push_back(entry.res_name);
        else
            selection.files.push_back(entry.res_id);
    }
    return selection;
}

std::string vqClassSpaceSelection::RefusedNames() const {
    std::string text;
    for (const std::string& name : refused)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

void vqClassSpaceSelection::TellRefused() const {
    if (refused.empty())
        return;
    std::string text;
    FormatMsgString(&text, "@msg_classspace_ids_refused", RefusedNames().c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                   nullptr);
}
