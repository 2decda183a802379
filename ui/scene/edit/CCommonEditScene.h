#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

class CLCDocList;

// The edit screen of a document list (type 51): the list's documents, more picked from this computer
// through the screen or, when the record offers the library, chosen from the teaching-resource library.
class CCommonEditScene : public CCommonEditFrameScene {
public:
    static constexpr int kLocalDocuments = 80;
    static constexpr int kLibraryDocuments = 81;
    // The kinds of documents the library offers here.
    static constexpr int kLibraryKinds = 2224;

    CREATE_FUNC(CCommonEditScene);
    static cocos2d::CCScene* scene();

    // Each returned file joins the list as picked from this computer.
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    void OnReturnDocumentsDone() override;
    bool OnDocListEvent(int event, void* sender, void* value, void* userData);
    CLCDocList* GetDocList() const { return m_pDocs; }

protected:
    void BuildPage() override;
    CLCBase* GetEditedControl() override;
    bool OnButton(int id) override;

private:
    void CheckLibrary(float dt);
    void Relayout();

    CLCDocList* m_pDocs = nullptr;  // on the page
};
