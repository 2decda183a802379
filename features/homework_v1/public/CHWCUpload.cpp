/*
 * Edits an upload task by adding a switch for the default answer kind, stored as a bit value in
 * the content's "extra" text. The value is put into extra before the base save and read from it
 * after the base load.
 */
#include "features/homework_v1/public/CHWCUpload.h"

#include "base/vqJson.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <string>

namespace {

constexpr const char* kTypeLabels[] = {"@lc_uploadtype_text", "@lc_uploadtype_image", "@lc_uploadtype_voice",
                                       "@lc_uploadtype_imagelist", "@lc_uploadtype_doc"};

}  // namespace

CHWCUpload* CHWCUpload::create() {
    auto* editor = new CHWCUpload();
    editor->autorelease();
    return editor;
}

bool CHWCUpload::Build() {
    // subType has to be set before Build, which decides here whether the explanation and the
    // default kind exist.
    if (subType == kRecordedWork)
        hasExplanation = false;
    if (!CHWCProblem::Build())
        return false;
    if (subType == kRecordedWork)
        return true;
    defaultTypeSwitch = MakeKeySwitch("@hw_edit_default_upload_type", true, true);
    for (int i = 0; i < 5; ++i)
        defaultTypeSwitch->AddItem(kTypeLabels[i], i == 0, 1 << i);
    AppendRow(defaultTypeSwitch);
    switchRows.push_back(defaultTypeSwitch);
    return true;
}

bool CHWCUpload::LoadFromJson(vqJson* item) {
    if (!CHWCProblem::LoadFromJson(item))
        return false;
    const int stored = KeyNumber(extra.c_str(), 0, 1 << 30);
    for (int i = 0; defaultTypeSwitch && stored > 0 && i < 5; ++i) {
        // Takes the lowest set bit that has an entry: a stored 6 selects entry 1 (picture).
        // Without such a bit the selection from Build stays, which is text.
        if (stored & (1 << i)) {
            defaultTypeSwitch->SetItemSelected(i, true);
            defaultTypeSwitch->Build();
            break;
        }
    }
    return true;
}

bool CHWCUpload::SaveToJson(vqJson* item, bool uploadForm) {
    // Recorded work saves an empty extra, whatever was loaded.
    extra.clear();
    if (defaultTypeSwitch) {
        const int chosen = SelectedIndex(defaultTypeSwitch);
        extra = std::to_string(defaultTypeSwitch->GetItemValue(chosen < 0 ? 0 : chosen));
    }
    return CHWCProblem::SaveToJson(item, uploadForm);
}
