#pragma once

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
    // A new article is created, one with an id changed; the fields in the service's order, "m" after text.
    static vqNewsRequest Request(const vqNewsArticle& article);
};
