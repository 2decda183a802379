#pragma once

#include "features/classroom/dictation/CDictationOptions.h"
#include "features/classroom/dictation/CDictationRun.h"
#include "ui/scene/CCommonScene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CDictationWord;
class CLCClickList;
class CLCListView;
class CLCMultiNodeButton;
class vqJson;

// The dictation tool: it plays each word's recording a set number of times, waits, and moves on, in the
// book's order or at random; the current word shows in writing-grid cells under a scratch-off cover. The
// teacher's phone can drive it (the remote mode plays nothing until the phone says next). It takes the
// words ("Dictation_Info", a CCArray of CDictationWord) and the remote mode ("Dictation_Remote") from
// the named parameters while it is made.
class CDictationScene : public CCommonScene {
public:
    enum Action { kPrevious = 1, kNext = 2, kSelectWords = 3, kStart = 4, kStop = 5, kQuit = 6 };
    // A resource's list may hold at most this many words.
    static constexpr size_t kMaxWords = 1000;

    // The resource's words ({"list": [{"words", "voice", "d"}]}, outside input) on a new screen, pushed.
    static bool Open(vqJson& resource, bool remote);
    static CDictationScene* create();
    // The dictation screen made last, while it lives; the phone's messages go to it.
    static CDictationScene* Current();
    ~CDictationScene() override;
    bool init() override;
    void onEnter() override;
    void visit() override;

    bool DoAction(int id);
    void OnPhoneMessage(vqJson& message);
    bool OnBarTap(int id, void* p1, void* p2, void* userData);
    bool OnOptionTap(int id, void* p1, void* p2, void* userData);
    bool OnOptionChosen(int id, void* p1, void* p2, void* userData);
    bool OnWordTap(int id, void* p1, void* p2, void* userData);

    CDictationRun& Run() { return *m_run; }
    const CDictationOptions& Options() const { return m_options; }
    CLCMultiNodeButton* GetButtons() const { return m_pButtons; }
    CLCClickList* GetOptionList() const { return m_pOptionList; }
    // The main area's list: the done and the remaining words once the dictation finished.
    CLCListView* GetWordList() const { return m_pList; }
    // The big text of the main area ("" when none shows).
    const std::string& ShownText() const { return m_strShown; }
    cocos2d::CCNode* GetWordNode() const { return m_pWordNode; }

private:
    CDictationScene();
    void RebuildHeader();
    cocos2d::CCNode* BuildCover(float width);
    CLCClickList* BuildOptionList(float width);
    CLCMultiNodeButton* BuildButtons(float width);
    void RefreshDisplay();
    void ShowWordLists();
    void Play(CDictationWord* word);
    void StepPlayback();
    void Finish();

    std::unique_ptr<CDictationRun> m_run;
    CDictationOptions m_options;
    bool m_bRemote = false;
    bool m_bEntered = false;
    CDictationWord* m_pPlaying = nullptr;  // the current word being played; null: start on the last done word
    int m_nPlays = 0;
    int64_t m_nLastPlayMs = 0;
    int m_nOptionRow = -1;
    std::vector<int> m_optionValues;
    std::string m_strShown;
    float m_fScale = 1;
    float m_fFontSize = 30;
    cocos2d::CCNode* m_pHeader = nullptr;
    cocos2d::CCNode* m_pWordNode = nullptr;
    cocos2d::CCNode* m_pBigText = nullptr;
    CLCClickList* m_pOptionList = nullptr;
    CLCMultiNodeButton* m_pButtons = nullptr;
    CLCListView* m_pList = nullptr;
};
