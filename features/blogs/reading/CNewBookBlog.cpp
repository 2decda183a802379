/*
 * Opens the reading-blog editor for a draft or a new blog, handing over the list's query and the
 * draft number as global parameters that last only while the scene is made.
 */
#include "features/blogs/reading/CNewBookBlog.h"

#include "features/blogs/reading/CBookBlogEdit.h"
#include "features/blogs/reading/CBookBlogListScene.h"
#include "runtime/vqGlobalParams.h"

#include <cstdint>

cocos2d::CCScene* CNewBookBlog::CreateScene() {
    if (!book)
        return nullptr;
    // Counting from 1 keeps the first draft apart from an absent parameter: index 0 is passed as
    // 1, while index -1 gives 0 and is not passed.
    const intptr_t draftNo = GetCurrentIndex() + 1;
    SetGlobalParam(CBookBlogListScene::kParamName, const_cast<CBookBlogParam*>(book));
    if (draftNo > 0)
        SetGlobalParam(kDraftNoParam, reinterpret_cast<void*>(draftNo));
    cocos2d::CCScene* editor = CBookBlogEdit::scene();
    RemoveGlobalParam(CBookBlogListScene::kParamName);
    RemoveGlobalParam(kDraftNoParam);
    return editor;
}
