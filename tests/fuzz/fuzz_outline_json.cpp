// The question bank's outline reads its cache files (changed by hand or cut short) and the catalogue
// service's replies: any JSON text read into a node of each level, or taken as the items of a volume's
// index or of a knowledge tree, must leave a tree whose forms are written as texts that parse.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/outline/vqKnowledgeTree.h"
#include "features/homework/outline/vqOutlineBaseItem.h"
#include "features/homework/outline/vqOutlineIndex.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void MustWrite(const vqJson& json) {
    std::string text;
    vqJson again;
    if (json.toString(&text) && !again.parse(text.c_str()))
        std::abort();
}

std::vector<vqJson*> ItemsOf(vqJson* json) {
    std::vector<vqJson*> items;
    std::vector<vqJsonNode*>* data = json->getArray("data");
    for (size_t i = 0; data && i < data->size(); ++i) {
        if (vqJson* item = (*data)[i] ? (*data)[i]->getObject() : nullptr)
            items.push_back(item);
    }
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    std::unique_ptr<vqOutlineBaseItem> root = vqOutlineBaseItem::CreateRoot(7);
    vqOutlineBaseItem* volume = root->addChild(vqOutlineBaseItem::kVolume, 31, 310, "Book");
    switch (data[0] % 3) {
        case 0: {
            // A cache file of any level.
            const int type = 1 + data[0] / 3 % 9;
            std::unique_ptr<vqOutlineBaseItem> node = type == 1 ? vqOutlineBaseItem::CreateRoot(7) : root->createChild(type);
            node->readJson(&json);
            vqJson written;
            node->writeJson(&written, true);
            MustWrite(written);
            node->dump(0);
            break;
        }
        case 1: {
            vqOutlineIndex::Rebuild(volume, ItemsOf(&json));
            vqJson written;
            volume->writeJson(&written, true);
            MustWrite(written);
            MustWrite(*volume->toJson(true));
            break;
        }
        default: {
            vqKnowledgeTree tree(0, 2, 11);
            tree.Build(ItemsOf(&json), 1);
            MustWrite(*tree.toJson());
            break;
        }
    }
    return 0;
}
