#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CBookInfo;
class CBookListParam;
class CLCBookRow;
class CLCMultiNodeButton;
class CListView;
class vqHttpResponse;
struct vqAppEntry;

// The book list of the electronic textbook: the user's favourite books, the published books of a range or
// an administrator's audit lists as a grid of covers. A tap loads the book and opens it in the class book
// scene. From the favourites the user opens the books of a range to add favourites, or the favourites
// themselves to remove some. The favourites list is kept for the signed-in user, so entering the textbook
// again shows it as it was; a list reloads after the book lists changed (event 1066).
class CBookListScene : public CCommonScene {
public:
    static constexpr int kBooksChanged = 1066;
    static constexpr int kTextbookApp = 1175;
    static constexpr int kReaderApp = 1334;
    static constexpr int kEmptyLabelTag = 101;
    // The header's items.
    enum HeaderItem {
        kHeaderBack = 1,
        kHeaderSave = 2,
        kHeaderSelect = 3,
        kHeaderRemove = 4,
        kHeaderRange = 7
    };

    // The entry of apps 1175 and 1209: a new scene holding the user's kept list; null while nobody is
    // signed in. With "BookListParam" set, a new list of that kind that is not kept.
    static cocos2d::CCScene* sceneFromApp(const vqAppEntry& entry);
    static CBookListScene* create();
    // Forgets the kept list (the user changed or the program ends).
    static void ForgetKeptList();
    // The covers a row holds for a main area of that width at design scale s.
    static int BooksPerRow(float width, float scale);

    ~CBookListScene() override;
    bool init() override;
    void onEnter() override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;

    void RequestBooks();
    // What a loaded book opens in.
    enum class Opening { Book, Editor };
    // Loads the book's detail, then opens it (the editor only for a book with pages); a book that does not
    // load tells the user so.
    void OpenBookAfterLoad(CBookInfo* book, Opening opening = Opening::Book);
    // Textbook administrators are those whose first zone with the textbook's power is zone 0.
    static bool IsEbookAdmin();
    // A grid row's tap, long press or check box touch on one of its books.
    void OnRowEvent(CLCBookRow* row, int event, CBookInfo* book);
    // A header item's command.
    void OnHeaderCommand(int item);
    // The lists opened from this one: the books of a range (the range screen first when forced or when
    // the saved range is incomplete), or this list's books for removal.
    void OpenSelectList(unsigned kind, bool forceRange);
    void OpenRemoveList(unsigned kind);

    const std::vector<CBookInfo*>& GetBooks() const { return m_books; }
    const std::vector<CBookInfo*>& GetSelected() const { return m_selected; }
    const CBookListParam* GetParam() const { return m_pParam; }
    CListView* GetListView() const { return m_pList; }
    CLCMultiNodeButton* GetHeader() const { return m_pHeader; }
    const std::vector<CLCBookRow*>& GetRows() const { return m_rows; }
    bool IsLoading() const { return m_bLoading; }

private:
    CBookListScene() = default;
    void ReadParam();
    void BuildHeader();
    bool OnHeaderTap(int id, void* p1, void* p2, void* userData);
    bool OnMoreChosen(int id, void* p1, void* p2, void* userData);
    std::string BooksPath() const;
    void OnBooksReply(int status, vqHttpResponse* response, void* userData);
    void KeepBook(CBookInfo* book);
    void OnBooksChanged(int id, void* p1, void* p2, void* userData);
    void OnBookLoaded(int complete, int userData);
    void ClearBooks();
    void BuildList();
    // With the teaching-tool menu running, the kept list opens the book the menu showed last, once.
    void ReopenMenusBook();
    void MarkSelection();
    void ToggleCheck(CBookInfo* book);
    void UpdateSelection();
    void SaveFavorites();
    void RemoveFavorites();
    void SendFavoriteChanges(const std::vector<std::pair<CBookInfo*, int>>& changes);
    void OnFavoriteReply(int status, vqHttpResponse* response, void* userData);
    void Close();
    // What every list opened from here gets: this list's kind flags, its books as the preset.
    void PrepareChild(unsigned kind);
    void PushChildList(bool rangeScreen);
    void ShowEmptyLabel();
    void OpenBook(CBookInfo* book);
    void OpenBookEditor(CBookInfo* book);

    CBookListParam* m_pParam = nullptr;       // retained; the list's own kind and range
    CBookListParam* m_pChildParam = nullptr;  // retained; what the lists opened from here get
    CListView* m_pList = nullptr;
    CLCMultiNodeButton* m_pHeader = nullptr;
    std::vector<CBookInfo*> m_books;     // retained
    std::vector<CBookInfo*> m_preset;    // retained; the opener's books
    std::vector<CBookInfo*> m_selected;  // retained
    std::vector<CLCBookRow*> m_rows;     // the list's rows
    CBookInfo* m_pOpening = nullptr;     // retained while it loads
    Opening m_opening = Opening::Book;
    float m_fScale = 1;
    float m_fFontSize = 30;
    bool m_bHasPreset = false;
    bool m_bLoading = false;
    bool m_bEntered = false;
    bool m_bReloadOnEnter = false;
};
