/*
 * Prepares an edited article for sending: the editor's content becomes its text, its cover files
 * join the uploads, and its fields become a create or modify request. The three steps share
 * nothing but the article, so SaveContent must have run before Request for the request to carry
 * the new text.
 */
#include "features/news/vqNewsArticleSave.h"

#include "app/public/CUploadFiles.h"
#include "base/vqJson.h"
#include "features/news/public/vqNewsCoverImages.h"
#include "features/news/vqNewsRecommendedList.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/base/ContentSaveOptions.h"

bool vqNewsArticleSave::SaveContent(CMultiContentEdit* content, vqNewsArticle* article) {
    if (!content || !article)
        return false;
    vqJson saved;
    bool done = false;
    {
        // The options object lives just for the save; the block ends it before the JSON is turned
        // into text. With both options set, the two flags are combined.
        ContentSaveOptions options((article->saveOption1 ? ContentSaveOptions::kNoGap : 0) |
                                   (article->saveOption2 ? ContentSaveOptions::kNotViewable : 0));
        done = content->SaveToJson(&saved, false);
    }
    std::string text;
    // The article is changed only after both steps succeed, so a failure leaves its earlier text
    // in place.
    if (!done || !saved.toString(&text))
        return false;
    article->text = std::move(text);
    return true;
}

bool vqNewsArticleSave::AddCoverUploads(const vqNewsArticle& article, const std::set<std::string>& ownFiles,
                                        CUploadFiles* uploads) {
    if (!uploads || article.image.empty())
        return true;
    const vqNewsCoverSlotPictures covers = vqNewsReadCoverSlots(article.image);
    bool added = true;
    for (size_t i = 0; i < covers.slots.size(); ++i) {
        const vqNewsCoverImage& picture = covers.slots[i];
        // Pictures not among the own files are skipped and do not affect the result. AddFile
        // stands before the && so that it still runs for later pictures after one has failed.
        if (covers.filled[i] && ownFiles.count(picture.name))
            added = uploads->AddFile(picture.name.c_str(), vqNewsVqzoHomeScene::kAppId, 0, false,
                                     picture.width, picture.height, 0, 0, 0) != CUploadFiles::kNotAdded &&
                    added;
    }
    return added;
}

vqNewsRequest vqNewsArticleSave::Request(const vqNewsArticle& article) {
    // The id alone decides: an article without one is created, and one with an id is modified.
    const bool modify = !article.informationid.empty();
    vqNewsRequest request = vqNewsRequest::MethodPlacedByCaller(vqNewsPaths::kDetail);
    request.Text("title", article.title)
        .Text("image", article.image)
        .Text("source", article.source)
        .Text("summary", article.summary)
        .Number("vote", article.vote ? 1 : 0)
        .Number("good", article.good ? 1 : 0)
        .Text("segment", vqNewsIdListText(article.segment))
        .Number("columnid", article.columnid)
        .Text("text", article.text)
        .Text("m", modify ? "ModifyInformation" : "CreateInformation");
    if (modify)
        request.Text("informationid", article.informationid).Text("context", article.context);
    return request;
}
