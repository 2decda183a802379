/*
 * Runs a batch of document downloads from the folder question to the offer to open the result.
 * Start fixes the total and the folder, StartItems turns the pending items into running tasks, and
 * OnTaskEvent follows their states until nothing is left and Finish reports. One failed task ends
 * the whole batch. Clear is the common way out for success, failure and cancelling, and it leaves
 * the total, the finished count and the chosen folder as they are.
 */
#include "runtime/CDownloadDocs.h"

#include "base/vqEncoding.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

namespace {

// Compared without the dot and ignoring case. A type missing here only loses the offer to open;
// the download itself is unaffected.
const char* const kOpenableTypes[] = {"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "txt", "rtf",
                                      "odt", "ods", "odp",  "csv", "png",  "jpg", "jpeg", "gif", "bmp",
                                      "mp3", "wav", "m4a",  "aac", "mp4",  "avi", "mov",  "wmv", "mkv"};

// Whether path, taken lexically, names an entry below folder.
bool staysIn(const std::string& path, const std::string& folder) {
    // For the folder "/a/docs/", "/a/docs/x.pdf" gives "x.pdf" and passes. "/a/docs/../y" gives
    // "../y" and the folder itself gives ".", so both are refused, as is an empty result, which
    // means the two paths have no relation.
    std::filesystem::path inside = std::filesystem::path(path).lexically_normal().lexically_relative(
        std::filesystem::path(folder).lexically_normal());
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace

CDownloadDocs* CDownloadDocs::Get() {
    static CDownloadDocs instance;
    return &instance;
}

// Both kinds of slash count on every platform: "..\docs\a.txt" and "c:a.txt" both become "a.txt".
// A name ending in a slash becomes empty, which callers treat as a refusal.
std::string CDownloadDocs::SafeName(const std::string& name) {
    std::string base = name;
    size_t separator = base.find_last_of("/\\");
    if (separator != std::string::npos)
        base = base.substr(separator + 1);
    if (base.size() >= 2 && std::isalpha(static_cast<unsigned char>(base[0])) && base[1] == ':')
        base = base.substr(2);
    // Done before the test for dots, since two dots with a control character between them only
    // become ".." here.
    base.erase(
        std::remove_if(base.begin(), base.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }),
        base.end());
    return base == "." || base == ".." ? std::string() : base;
}

bool CDownloadDocs::IsOpenableType(const std::string& path) {
    const char* extension = vq_file_extension(path.c_str());
    if (!extension || !*extension)
        return false;
    // The table holds no dots, so a leading one is skipped.
    if (*extension == '.')
        ++extension;
    return std::any_of(std::begin(kOpenableTypes), std::end(kOpenableTypes),
                       [&](const char* type) { return strcasecmp(type, extension) == 0; });
}

bool CDownloadDocs::AddItems(const std::vector<vqDocItem>& items) {
    for (const vqDocItem& item : items)
        AddItem(item);
    return true;
}

bool CDownloadDocs::AddItem(const vqDocItem& item) {
    // The first item wins: a duplicate's name and replace setting are dropped, and the answer is
    // true all the same.
    bool known = std::any_of(m_pending.begin(), m_pending.end(), [&](const vqDocItem& pending) {
        return strcasecmp(pending.path.c_str(), item.path.c_str()) == 0;
    });
    if (!known)
        m_pending.push_back(item);
    return true;
}

bool CDownloadDocs::Start() {
    if (m_bProgressShown)
        GetDialogServices().CloseMsgBoxOf(this);
    m_bProgressShown = false;
    // Fixed for the whole batch, because ShowProgress numbers the files against it. An empty batch
    // succeeds without a box or an event.
    m_nTotal = static_cast<int>(m_pending.size());
    if (m_nTotal == 0)
        return true;
    m_nFinished = 0;
    // The answer is kept, so later batches use the same folder without asking. When the user
    // cancels, the pending items stay for another Start.
    if (m_bAskFolder && m_strFolder.empty()) {
        std::string folder;
        if (!GetPlatformInterface().ChooseSaveFolder(&folder) || folder.empty())
            return false;
        // StartItem simply joins folder and name: without the separator "/a" and "x.pdf" would
        // become "/ax.pdf".
        if (folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        m_strFolder = folder;
    }
    StartItems();
    return true;
}

void CDownloadDocs::DownloadOne(const vqDocItem& item, bool askFolder) {
    Clear();
    Fire(kCleared, nullptr, nullptr);
    m_bAskFolder = askFolder;
    AddItem(item);
    Start();
}

void CDownloadDocs::Clear() {
    for (CDownloadTask* task : m_running) {
        task->Cancel();
        // The handler goes so that a cancelled task can no longer report here. The pool takes the
        // reference because Clear also runs from OnTaskEvent, while the task is still inside its
        // own event.
        task->ClearHandler();
        task->autorelease();
    }
    m_running.clear();
    if (m_bProgressShown)
        GetDialogServices().CloseMsgBoxOf(this);
    m_bProgressShown = false;
}

bool CDownloadDocs::ShowProgress() {
    std::string text;
    int pending = static_cast<int>(m_pending.size() + m_running.size());
    // The number is that of the first unfinished file: with 5 in total and 4 left it is 5 - 4 + 1
    // = 2, shown as 2 of 5.
    FormatMsgString(&text, "@msg_downloading_o", m_nTotal - pending + 1, m_nTotal);
    if (m_bProgressShown) {
        if (GetDialogServices().SetMsgBoxText(this, text.c_str()))
            return true;
        // The user closed the box some other way than by its button: that ends the batch too.
        m_bProgressShown = false;
        // The flag is already false, so Clear does not try to close a box that is gone.
        Clear();
        Fire(kCleared, nullptr, nullptr);
        return false;
    }
    GetDialogServices().ShowMsgBox(text.c_str(), "", kMsgBoxCancel, this,
                                   msgbox_selector(CDownloadDocs::OnProgressAnswer));
    m_bProgressShown = true;
    return true;
}

// Runs from Start and again after each finished task. With nothing pending, a later pass just
// renews the number in the box or, once the last task has ended, finishes the batch.
void CDownloadDocs::StartItems() {
    if (m_pending.empty() && m_running.empty()) {
        Finish();
        return;
    }
    if (!ShowProgress())
        return;
    std::vector<vqDocItem> items;
    // Emptied before any task starts, so an item added meanwhile waits for the next pass.
    items.swap(m_pending);
    for (const vqDocItem& item : items)
        StartItem(item);
}

// A name from outside lands in the chosen folder and nowhere else; only that file is ever replaced.
void CDownloadDocs::StartItem(const vqDocItem& item) {
    auto* task = new CDownloadTask();
    if (!m_strFolder.empty()) {
        // Converted before it is reduced, so that the checks see the bytes the file name will
        // really have.
        std::string name = SafeName(vq_utf8_to_ansi((item.name.empty() ? item.path : item.name).c_str()));
        std::string path = m_strFolder + name;
        if (name.empty() || !staysIn(path, m_strFolder)) {
            task->release();
            return;
        }
        m_strLastPath = path;
        task->SetLocalPath(path);
        task->SetReplaceLocal(item.replace);
    }
    // The task is its own user data, which lets one handler serve all tasks.
    task->SetHandler(this, event_selector(CDownloadDocs::OnTaskEvent), task);
    task->Init(item.path.c_str());
    // Without a folder the task's own path is used, and it is read only after Init.
    if (m_strFolder.empty())
        m_strLastPath = task->GetLocalPath();
    // Listed before it starts, since Start can fire events at once and OnTaskEvent ignores a task
    // that is not in the list.
    m_running.push_back(task);
    task->Start();
}

bool CDownloadDocs::OnTaskEvent(int id, void* /*p1*/, void* /*p2*/, void* userData) {
    auto* task = static_cast<CDownloadTask*>(userData);
    auto found = std::find(m_running.begin(), m_running.end(), task);
    if (found == m_running.end())
        return true;
    if (id == CBackgroundTask::kRunning) {
        ShowProgress();
    } else if (id == CBackgroundTask::kDone) {
        ++m_nFinished;
        m_running.erase(found);
        task->ClearHandler();
        task->autorelease();
        // The next items start in the next frame, outside the task's own event.
        cocos2d::CCDirector::sharedDirector()->runOnUIThread([this] { StartItems(); });
    } else if (id == CBackgroundTask::kFailed || id == CBackgroundTask::kNotAvailableYet) {
        Clear();
        // Clear leaves the counts alone, so listeners learn how many files were finished before
        // the failure.
        FireCounts(kFailed);
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox("@rsc_download_failed", "", kMsgBoxOk, nullptr, nullptr);
    }
    return true;
}

void CDownloadDocs::OnProgressAnswer(int /*eventId*/, int /*buttonId*/, void* /*box*/, void* /*sender*/) {
    m_bProgressShown = false;
    Clear();
    Fire(kCleared, nullptr, nullptr);
}

// One document asked for with a chosen folder: opened only after the user agrees.
void CDownloadDocs::Finish() {
    // Both values are read before the event: a listener may start another batch, which changes the
    // total and the last path.
    bool single = m_nTotal == 1 && m_bAskFolder;
    std::string path = m_strLastPath;
    Clear();
    FireCounts(kAllDone);
    if (!single || !IsOpenableType(path))
        return;
    std::string text;
    FormatMsgString(&text, "@rsc_open_confirm", path.c_str());
    // Kept in a member because the answer arrives later, in OnOpenAnswer.
    m_strToOpen = path;
    GetDialogServices().ShowMsgBox(text.c_str(), "", kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(CDownloadDocs::OnOpenAnswer));
}

void CDownloadDocs::OnOpenAnswer(int /*eventId*/, int buttonId, void* /*box*/, void* /*sender*/) {
    if (buttonId == vqAnswers::kOk)
        OpenDocument(m_strToOpen);
    m_strToOpen.clear();
}

void CDownloadDocs::OpenDocument(const std::string& path) {
    if (!GetPlatformInterface().OpenDocument(path))
        GetDialogServices().ShowAutoClearToast("@doc_open_fail", 0, 2.0f, cocos2d::ccc3(255, 255, 255),
                                               cocos2d::ccc3(0, 0, 0));
}

// The counts travel as integers in the pointer arguments, so a listener casts them back and must
// not dereference them.
void CDownloadDocs::FireCounts(int id) {
    Fire(id, reinterpret_cast<void*>(static_cast<intptr_t>(m_nTotal)),
         reinterpret_cast<void*>(static_cast<intptr_t>(m_nFinished)));
}
