/*
 * Turns an edited article into what is sent: WriteBody makes the detail text from the editor and
 * the music, and AddFields puts the record's fields into the form.
 */
#include "features/news_channels/vqNewsArticleForm.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/content/CLCBGMusic.h"

void vqNewsArticleForm::AddFields(const vqNewsItemInfo& news, vqHttpParams* form) {
    form->addInt("chaid", news.channelId);
    form->addInt("colid", news.columnId);
    // An article not yet stored has no id, and the field is then left out rather than sent empty.
    if (!news.newsId.empty())
        form->add("newsid", news.newsId.c_str());
    form->addInt("range", news.range);
    form->add("title", news.title.c_str());
    form->add("nsour", news.source.c_str());
    form->add("nimg", news.titleImage.c_str());
    form->add("nabst", news.abstract.c_str());
    form->addInt("nvote", news.voteOn ? 1 : 0);
    form->addInt("ngood", news.goodOn ? 1 : 0);
    form->add("ndet", news.detail.c_str());
}

// The content editor is required, the music optional: a null or empty player just leaves "bg" out.
bool vqNewsArticleForm::WriteBody(CMultiContentEdit* content, CLCBGMusic* music, std::string* detail) {
    vqJson body;
    if (!content || !content->SaveToJson(&body, false))
        return false;
    if (music && !music->IsEmpty()) {
        auto* saved = new vqJson();
        music->SaveToJson(saved, nullptr);
        body.setObject("bg", saved, true);
    }
    // An empty body writes no text.
    detail->clear();
    body.toString(detail);
    return true;
}
