#pragma once

#include "engine/core/ui/Widget.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

class CDocInfo;

// The documents attached to a content item (content type 51): one row per document with the icon of its
// kind and its name, an optional first row that downloads them all, and while editing delete icons and an
// add button. A tap opens a document already on this computer, else downloads it into a folder the user
// picks. Event 2001 (this) before the add button acts: a true answer vetoes it.
class CLCDocList : public CLCBase {
public:
    static constexpr int kTypeCode = 51;
    enum Event { kEventBeforeAdd = 2001 };
    static constexpr float kRowHeight = 96;
    // Far above any composing limit; what content names beyond it is ignored.
    static constexpr int kMaxReadEntries = 200;
    static constexpr size_t kMaxNameBytes = 1023;
    static constexpr const char* kDeleteIcon = "images/ico/delicon.png";
    static constexpr const char* kDownloadAllIcon = "images/download.png";

    CREATE_FUNC(CLCDocList);
    CLCDocList();
    ~CLCDocList() override;

    // False when the list is full, the cleaned name's extension is not allowed (said in a stop box), or
    // the path is there already (ignoring case). Does not rebuild.
    bool AddDocument(bool isLocal, const char* path, const char* name);
    // With its dot: ".doc".
    void AddAllowedExtension(const char* extension);
    // {"type": 51, "doclist": [...]} with "draft" true for the local documents; null for none.
    static vqJson* MakeDocListJson(cocos2d::CCArray* documents);
    // The name as it is stored: quotes, asterisks, slashes, colons, angle brackets, question marks,
    // backslashes and bars become spaces; cut to 1023 bytes at a character boundary.
    static std::string CleanName(const char* name);
    // Whether the name's extension (from its last '.') is one of the allowed ones, ignoring case; any name
    // passes an empty list, and a name without an extension passes no other.
    static bool IsAllowedExtension(const std::vector<std::string>& allowed, const std::string& name);
    // Opens the document when its file is on this computer (never with batchDownload), else downloads it
    // into a folder the user picks.
    static void OpenOrDownload(CDocInfo* document, bool batchDownload, bool ownContent);
    // The extensions joined by ';', as the document picker takes them.
    static std::string JoinExtensions(const std::vector<std::string>& allowed);
    // The editing menu of a document: open it (download it when it is not on this computer) or delete it,
    // then the control's common entries; the control becomes the screen's insert target.
    enum DocumentEntry { kEntryOpen = 100, kEntryDelete = 101 };
    static void ShowDocumentMenu(CLCBase* control, CDocInfo* document, cocos2d::ui::SEL_TouchEvent selector);
    int GetDocumentCount() const;
    CDocInfo* GetDocument(int index) const;

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool SaveToJsonForUpload(vqJson* json, const char* key) override;
    bool BuildContent() override;
    void ResetBeforeInit() override;
    bool IsEmpty() override;
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    void InsertDocument(const char* path, const char* name) override;
    // Writes the documents; "draft" is true only with localFlag, and then only for local documents.
    virtual bool WriteJson(vqJson* json, const char* key, bool localFlag);

    void OnRowTouch(cocos2d::CCNode* row, int phase);
    void OnRowMenu(cocos2d::CCObject* sender, int type);
    void OnDeleteIconTouch(cocos2d::CCNode* icon, int phase);
    void OnAddButtonTouch(cocos2d::CCNode* button, int phase);
    void OnDownloadAllTouch(cocos2d::CCNode* row, int phase);

    int maxCount = 16;
    cocos2d::CCArray* documents = nullptr;  // retained, of CDocInfo
    bool batchDownload = false;
    bool deleteIcons = true;
    bool previewOnTap = false;
    bool showDownloadAll = false;
    bool rowsTouchable = true;
    std::string downloadAllTitle;
    cocos2d::ccColor3B nameColor = {33, 33, 33};
    cocos2d::ccColor3B rowColor = {245, 245, 245};
    cocos2d::CCNode* downloadAllRow = nullptr;
    cocos2d::CCNode* touchedRow = nullptr;
    std::vector<std::string> allowedExtensions;

private:
    int IndexOfPath(const std::string& path) const;
    cocos2d::CCNode* MakeRow(CDocInfo* document, float width, float height);
    cocos2d::CCNode* MakeDownloadAllRow(float width, float height);
    void RebuildAndRelayout();
};
