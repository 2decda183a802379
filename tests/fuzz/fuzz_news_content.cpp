// Article bodies, covers, links' custom addresses and shared references come from servers and other
// users: any body lays out into read-only rows or none, a cover taken from it is a cover text, an address
// put into a body never changes its items, and a reference names a column or none.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/news/vqNewsVqzoContentParser.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

size_t ItemsOf(const std::string& body) {
    vqJson json;
    std::vector<vqJsonNode*>* list = json.parse(body.c_str()) ? json.getArray("list") : nullptr;
    return list ? list->size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t half = text.size() / 2;
    const std::string body = text.substr(0, half);
    const std::string address = text.substr(half);

    const std::string cover = vqNewsVqzoDetailsScene::CoverFromBody(text);
    vqJson coverJson;
    if (!cover.empty() && (!coverJson.parse(cover.c_str()) || !coverJson.getString("name1", nullptr)))
        std::abort();
    vqNewsVqzoContentParser::PictureOf(text);

    vqJson parsed;
    if (parsed.parse(body.c_str())) {
        const std::string filled = vqNewsVqzoDetailsScene::InsertCustomUrl(body, address);
        vqJson again;
        if (!again.parse(filled.c_str()) || ItemsOf(filled) != ItemsOf(body))
            std::abort();
    }
    const int column = vqNewsVqzoContentParser::ColumnOf(text);
    if (column < 0)
        std::abort();

    CLCListView* list = CLCListView::create();
    if (list && list->InitList(CListView::kDirectionVertical, 0, "", cocos2d::CCPointZero,
                               cocos2d::CCSize(600, 800))) {
        vqNewsVqzoDetailsScene::FillArticleBody(text, list, true, 35, 42, 600);
        for (int i = 0; i < list->listView->GetCellCount(); ++i)
            CheckBuiltSize(list->GetItemAt(i));
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
