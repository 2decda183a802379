#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

class CDownloadTask;

// A document chosen in a list: its reference, the name to save it under and whether an existing file
// of that name is replaced.
struct vqDocItem {
    std::string path;
    std::string name;
    bool replace = false;
};

// Saves documents chosen in lists into a folder the user picks, with a box that numbers the file being
// fetched, and offers to open a single downloaded document. Events: kFailed and kAllDone (p1 = total,
// p2 = finished, as integers) and kCleared. One instance for the whole run.
class CDownloadDocs : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event { kFailed = 1002, kCleared = 1003, kAllDone = 1004 };

    static CDownloadDocs* Get();

    // Items whose path (ignoring case) is already pending are kept once.
    bool AddItems(const std::vector<vqDocItem>& items);
    bool AddItem(const vqDocItem& item);
    // False when the user cancels the folder question.
    bool Start();
    void DownloadOne(const vqDocItem& item, bool askFolder);
    // Cancels the running tasks and closes the box; pending items stay.
    void Clear();

    void SetAskFolder(bool ask) { m_bAskFolder = ask; }
    void SetFolder(const std::string& folder) { m_strFolder = folder; }
    int GetTotal() const { return m_nTotal; }
    int GetFinished() const { return m_nFinished; }

    // A saved name reduced to one entry of the folder: no folders, "..", drive prefix or control characters.
    static std::string SafeName(const std::string& name);
    // Documents and media the desktop may open; never programs or scripts.
    static bool IsOpenableType(const std::string& path);

private:
    void StartItems();
    void StartItem(const vqDocItem& item);
    // False when the user closed the box: the batch is then cleared.
    bool ShowProgress();
    void Finish();
    bool OnTaskEvent(int id, void* p1, void* p2, void* userData);
    void OnProgressAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnOpenAnswer(int eventId, int buttonId, void* box, void* sender);
    void OpenDocument(const std::string& path);
    void FireCounts(int id);

    bool m_bAskFolder = true;
    int m_nTotal = 0;
    int m_nFinished = 0;
    std::vector<vqDocItem> m_pending;
    std::vector<CDownloadTask*> m_running;  // retained
    std::string m_strFolder;
    std::string m_strLastPath;
    std::string m_strToOpen;
    bool m_bProgressShown = false;
};
