/*
 * Reads the server's check reply into a bounded table and a map of error texts by row. Read hands
 * each item's text to ReadItem, which parses it and passes it on by its type to ReadTable or
 * ReadRowError. Errors from all paths end in AddError, which joins and cuts them. Results add up
 * over calls, except that a later table replaces the earlier one.
 */
#include "features/scores/upload/vqScoreCheckResult.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqTextTables.h"

namespace {

// The text cut at a UTF-8 character boundary to at most limit bytes.
std::string Bounded(std::string text, size_t limit) {
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // text[end] is the first byte cut off; while it continues a character, the cut moves back.
    // With limit 4000 and a three-byte character starting at byte 3999, end drops to 3999 and the
    // whole character goes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// A JSON text whose root is an object (an array root would parse as well).
bool IsObjectText(const char* text) {
    while (text && (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n'))
        ++text;
    return text && *text == '{';
}

}  // namespace

void vqScoreCheckResult::Read(vqJson* result) {
    std::vector<vqJsonNode*>* items = result ? result->getArray("error") : nullptr;
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* item = (*items)[i]->getObject();
        vqJsonNode* message = item ? item->findNode("ex_msg", false) : nullptr;
        // An object without a string "ex_msg" is read as empty text and so counts as unreadable,
        // while an item that is no object is passed over.
        if (message && message->kind == vqJsonNode::kString)
            ReadItem(message->text);
        else if (item)
            ReadItem("");
    }
}

void vqScoreCheckResult::ReadItem(const char* exMsg) {
    vqJson item;
    if (!IsObjectText(exMsg) || !item.parse(exMsg)) {
        // Never dropped: without its text the key itself still refuses the save.
        AddError(0, GetRscString("@scorequery_check_unreadable", "scorequery_check_unreadable"));
        return;
    }
    const int type = item.getInt("err_type", 0);
    if (type == kTable)
        ReadTable(&item);
    else if (type == kRowError)
        ReadRowError(&item);
}

void vqScoreCheckResult::ReadTable(vqJson* table) {
    std::vector<vqJsonNode*>* rows = table->getArray("Rows");
    if (!rows)
        return;
    // Cleared only once "Rows" is there, so an item without it leaves the earlier table standing.
    m_rows.clear();
    m_cut = rows->size() > kMaxRows;
    for (size_t r = 0; r < rows->size() && r < kMaxRows; ++r) {
        std::vector<std::string> cells;
        vqJsonNode* row = (*rows)[r];
        // A row that is not an array still takes its place as an empty row; dropping it would
        // shift the later rows against the row numbers of the errors.
        std::vector<vqJsonNode*>* values = row->kind == vqJsonNode::kArray ? row->getArray() : nullptr;
        const size_t count = values ? values->size() : 0;
        m_cut = m_cut || count > kMaxColumns;
        for (size_t c = 0; c < count && c < kMaxColumns; ++c) {
            vqJsonNode* cell = (*values)[c];
            // Only texts show; anything else is an empty cell.
            cells.emplace_back(cell->kind == vqJsonNode::kString && cell->text ? cell->text : "");
        }
        m_rows.push_back(std::move(cells));
    }
}

void vqScoreCheckResult::ReadRowError(vqJson* item) {
    std::vector<vqJsonNode*>* entries = item->getArray("col_error");
    if (!entries || entries->empty())
        return;
    std::string text;
    for (vqJsonNode* node : *entries) {
        vqJson* entry = node->getObject();
        vqJsonNode* info = entry ? entry->findNode("errinfo", false) : nullptr;
        // Entries of level 0, or without a text, add nothing to the row's errors.
        if (!entry || entry->getInt("err_level", 0) == 0 || !info || info->kind != vqJsonNode::kString)
            continue;
        if (!text.empty())
            text += ";";
        text += info->text ? info->text : "";
        // More text would be cut by AddError anyway, so joining stops here.
        if (text.size() > kMaxErrorBytes)
            break;
    }
    // Without a "row_index" the errors count for the sheet as a whole, row 0.
    AddError(item->getInt("row_index", 0), text);
}

void vqScoreCheckResult::AddError(int row, const std::string& text) {
    if (text.empty())
        return;
    // Empty texts have returned before this, as the lookup creates the entry. The limit holds for
    // the joined text, not for each part.
    std::string& kept = m_rowErrors[row];
    kept = Bounded(kept.empty() ? text : kept + ";" + text, kMaxErrorBytes);
}
