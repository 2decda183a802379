#pragma once

#include "app/public/vqUploadWaitingBox.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRequest.h"

#include <set>
#include <string>

class CMultiContentEdit;
class CUploadFiles;

// Saving a written article, alike from the editor and from its preview: the content's text as it is
// stored, the cover files that go up with it, and the "CreateInformation" or "ModifyInformation" form.
class vqNewsArticleSave {
public:
    // The content as the article's text, its items written with the article's two options; false when the
    // editor cannot save it.
    static bool SaveContent(CMultiContentEdit* content, vqNewsArticle* article);
    // Adds the article's cover pictures that name one of ownFiles: covers that came from the service are
    // its references and are never read from this computer's disk. False when one of them cannot be added.
    static bool AddCoverUploads(const vqNewsArticle& article, const std::set<std::string>& ownFiles,
                                CUploadFiles* uploads);
    // The reference of a file the program copied into its own store of files: a bare name there would be
    // looked up among the cached pictures, where the copy is not.
    static std::string CopiedFileReference(const std::string& name);
    // A new batch in place of the last one (cancelled and released); the caller holds the new one.
    static CUploadFiles* RenewBatch(CUploadFiles* last);
    enum class Start { Refused, Nothing, Started };
    // Starts the batch under its waiting box. Refused, after telling the user, when one of its files
    // cannot go up (collected false: the content refused one); Nothing when no file needs to.
    static Start StartBatch(CUploadFiles* batch, bool collected, cocos2d::CCObject* owner,
                            SEL_vqUploadBoxCallback callback);
    // Handles an event of the batch's waiting box; true once every file is up.
    static bool UploadsDone(CUploadFiles* batch, int code);
    // A new article is created, one with an id changed; the fields in the service's order, "m" after text.
    static vqNewsRequest Request(const vqNewsArticle& article);
};
