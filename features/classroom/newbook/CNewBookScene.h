#pragma once

#include "ui/scene/CCommonScene.h"

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class CLCMultiNodeButton;
class CUploadFiles;

// The book editor of the textbook list: the current book's page description, and a folder of scanned page
// pictures that becomes a new book like it (CBookFromFolder). OK saves the renamed book, or uploads the new
// book's poster and pages and then saves it; every failure tells the teacher and the screen stays. It takes
// the list ("BookListScene") and the book ("CurBook") from the named parameters.
class CNewBookScene : public CCommonScene {
public:
    enum Button { kOk = 1, kBack = 2 };
    static constexpr int kBooksChanged = 1066;
    static constexpr int kDescriptionLength = 30;
    static constexpr int kFolderLength = 1024;

    static CNewBookScene* create();
    // A scene holding a new screen as its user data; null without both parameters.
    static cocos2d::CCScene* scene();
    ~CNewBookScene() override;
    bool init() override;

    bool OnBarTap(int id, void* p1, void* p2, void* userData);
    bool OnFolderEvent(int id, void* p1, void* p2, void* userData);
    void OnUploadBox(int code, void* userData);

    CLCEdit* GetDescriptionEdit() const { return m_pDescription; }
    CLCEdit* GetFolderEdit() const { return m_pFolder; }
    CLCMultiNodeButton* GetBar() const { return m_pBar; }
    // The book last handed to the save, or null.
    cocos2d::CCObject* GetSavingBook() const { return m_pSaving; }
    CUploadFiles* GetUploads() const { return m_pUploads; }

private:
    CNewBookScene() = default;
    void BuildHeader();
    CLCEdit* MakeEdit(const char* caption, int maxLength, const std::string& text);
    void Confirm();
    void Rename(const std::string& description);
    void BuildFromFolder(const std::string& folder, const std::string& description);
    void HoldSaving(cocos2d::CCObject* book);
    void Save();
    static void Tell(const std::string& message);

    cocos2d::CCObject* m_pCurrent = nullptr;  // retained
    cocos2d::CCObject* m_pSaving = nullptr;   // retained
    CUploadFiles* m_pUploads = nullptr;       // owned
    CLCEdit* m_pDescription = nullptr;
    CLCEdit* m_pFolder = nullptr;
    CLCMultiNodeButton* m_pBar = nullptr;
    float m_fScale = 1;
    float m_fFont = 35;
};
