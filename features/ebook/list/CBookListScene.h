#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CBookInfo;
class CListView;
class CTouchLayer;
class vqHttpResponse;
struct vqAppEntry;

// The book list of the electronic textbook: the user's favourite books as a grid of covers. A tap loads
// the book and opens it in the class book scene. The list is kept for the signed-in user, so entering the
// textbook again shows it as it was; it reloads after the book lists changed (event 1066).
class CBookListScene : public CCommonScene {
public:
    static constexpr int kBooksChanged = 1066;
    static constexpr int kTextbookApp = 1175;
    static constexpr int kEmptyLabelTag = 101;

    // The entry of apps 1175 and 1209: a new scene holding the user's kept list; null while nobody is
    // signed in.
    static cocos2d::CCScene* sceneFromApp(const vqAppEntry& entry);
    static CBookListScene* create();
    // Forgets the kept list (the user changed or the program ends).
    static void ForgetKeptList();
    // The covers a row holds for a main area of that width at design scale s.
    static int BooksPerRow(float width, float scale);

    ~CBookListScene() override;
    bool init() override;
    void onEnter() override;

    void RequestBooks();
    // What a loaded book opens in.
    enum class Opening { Book, Editor };
    // Loads the book's detail, then opens it (the editor only for a book with pages); a book that does not
    // load tells the user so.
    void OpenBookAfterLoad(CBookInfo* book, Opening opening = Opening::Book);
    // Textbook administrators are those whose first zone with the textbook's power is zone 0.
    static bool IsEbookAdmin();
    const std::vector<CBookInfo*>& GetBooks() const { return m_books; }
    CListView* GetListView() const { return m_pList; }
    const std::vector<CTouchLayer*>& GetRows() const { return m_rows; }
    bool IsLoading() const { return m_bLoading; }

private:
    CBookListScene() = default;
    void OnBooksReply(int status, vqHttpResponse* response, void* userData);
    void OnBooksChanged(int id, void* p1, void* p2, void* userData);
    void OnBookLoaded(int complete, int userData);
    void OnCoverTouched(cocos2d::CCNode* node, int phase);
    void ClearBooks();
    void BuildList();
    void ShowEmptyLabel();
    cocos2d::CCNode* MakeCover(CBookInfo* book, float width);
    void OpenBook(CBookInfo* book);
    void OpenBookEditor(CBookInfo* book);

    CListView* m_pList = nullptr;
    std::vector<CBookInfo*> m_books;   // retained
    std::vector<CTouchLayer*> m_rows;  // the list's rows
    CBookInfo* m_pOpening = nullptr;   // retained while it loads
    Opening m_opening = Opening::Book;
    float m_fScale = 1;
    float m_fFontSize = 30;
    bool m_bLoading = false;
    bool m_bEntered = false;
    bool m_bReloadOnEnter = false;
};
