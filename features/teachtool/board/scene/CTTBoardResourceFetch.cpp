#include "features/teachtool/board/scene/CTTBoardResourceFetch.h"

#include "app/public/CResourceRef.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "runtime/CDownloadTask.h"

#include <algorithm>
#include <set>

CTTBoardResourceFetch* CTTBoardResourceFetch::create() {
    auto* fetch = new CTTBoardResourceFetch();
    fetch->autorelease();
    return fetch;
}

CTTBoardResourceFetch::~CTTBoardResourceFetch() {
    Cancel();
}

std::vector<std::string> CTTBoardResourceFetch::References(vqJson* file) {
    std::vector<std::string> references;
    std::vector<vqJsonNode*>* list = file ? file->getArray("rsclist") : nullptr;
    std::set<std::string> seen;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJsonNode* node = (*list)[i];
        if (!node || node->kind != vqJsonNode::kString || !node->text || !*node->text)
            continue;
        const std::string text = node->text;
        CResourceRef reference;
        if (!reference.Parse(text.c_str(), CResourceRef::Origin::Outside)) {
            cocos2d::CCLog("whiteboard: a picture reference of the file is refused");
            continue;
        }
        if (!seen.insert(text).second)
            continue;
        if (references.size() >= kMaxReferences) {
            cocos2d::CCLog("whiteboard: the file names more than %zu pictures; the rest is left out",
                           kMaxReferences);
            break;
        }
        references.push_back(text);
    }
    return references;
}

void CTTBoardResourceFetch::Start(const std::vector<std::string>& references, Done done) {
    Cancel();
    m_bAllFetched = true;
    m_bStarting = true;
    for (const std::string& reference : references) {
        CDownloadTask* task = CDownloadTask::create();
        if (!task || !task->Init(reference.c_str())) {
            m_bAllFetched = false;
            continue;
        }
        task->retain();
        m_tasks.push_back(task);
        task->SetHandler(this, event_selector(CTTBoardResourceFetch::OnTaskEvent), nullptr);
        // A file already here reports at once; one that cannot start reports its failure.
        if (!task->Start() && std::find(m_tasks.begin(), m_tasks.end(), task) != m_tasks.end()) {
            m_bAllFetched = false;
            Forget(task);
        }
    }
    m_bStarting = false;
    m_done = std::move(done);
    if (m_tasks.empty())
        Answer();
}

void CTTBoardResourceFetch::Answer() {
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(m_bAllFetched);
}

void CTTBoardResourceFetch::Cancel() {
    m_done = nullptr;
    while (!m_tasks.empty())
        Forget(m_tasks.back());
}

// The task may still be reporting: it goes once the frame is over.
void CTTBoardResourceFetch::Forget(CDownloadTask* task) {
    auto at = std::find(m_tasks.begin(), m_tasks.end(), task);
    if (at == m_tasks.end())
        return;
    m_tasks.erase(at);
    task->ClearHandler();
    task->Cancel();
    task->autorelease();
}

bool CTTBoardResourceFetch::OnTaskEvent(int state, void*, void* p2, void*) {
    if (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed &&
        state != CBackgroundTask::kNotAvailableYet)
        return false;
    auto* task = static_cast<CDownloadTask*>(p2);
    if (std::find(m_tasks.begin(), m_tasks.end(), task) == m_tasks.end())
        return false;
    m_bAllFetched = m_bAllFetched && state == CBackgroundTask::kDone;
    Forget(task);
    if (m_tasks.empty() && !m_bStarting)
        Answer();
    return true;
}
