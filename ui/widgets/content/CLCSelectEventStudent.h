#pragma once

#include "ui/widgets/content/CLCEdit.h"

#include <string>
#include <vector>

class CSwitchNode;

// A message to parents about named students of one of the author's classes: the author picks the students
// and a kind of event, and the field writes the sentence into its editor. A switch under the field limits
// who may read the content to the named students and their parents; a reader outside them sees a notice.
class CLCSelectEventStudent : public CLCEdit {
public:
    static constexpr int kTypeCode = 102;
    // The kinds of event, in the sheet's order.
    static constexpr int kFirstKind = 3000;
    static constexpr int kLastKind = 3007;

    CREATE_FUNC(CLCSelectEventStudent);
    CLCSelectEventStudent();

    void onEnter() override;
    void SetLayoutWidth(float width) override;
    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void Clear() override;
    bool IsEmpty() override { return students.empty(); }
    void OnDefaultClick() override;

    // For the sender's own view: every listed student is shown and the limit is off.
    void ShowToEveryone();

    void OnSheetEntry(cocos2d::CCObject* sender, int type);
    void OnClassEntry(cocos2d::CCObject* sender, int type);
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    bool pickerOpen = false;
    std::vector<int> students;
    int classId = 0;
    int eventKind = kFirstKind;
    bool limitToStudents = true;
    bool mayRead = true;
    CSwitchNode* limitSwitch = nullptr;

protected:
    void OnAfterDecorations(cocos2d::CCPoint& cursor) override;

private:
    // Where a name stands in the written sentence, in bytes.
    struct NameRun {
        size_t start = 0;
        size_t length = 0;
    };

    void ChooseStudents();
    void ShowClassSheet(float dt);
    void OpenPicker(int zoneId);
    // The sentence for the current students and kind, with where its names stand; fetch asks for names
    // still missing.
    std::string MakeSentence(bool fetch, std::vector<NameRun>* names);
    void WriteSentence(bool fetch);
    // The names stand out while the editor still begins with the sentence the field wrote.
    void ColourNames();
    // What the editor showed when the field last wrote it: typed changes are kept over later name arrivals.
    std::string writtenSentence;
    std::vector<NameRun> nameRuns;
    bool sentenceWritten = false;
};
