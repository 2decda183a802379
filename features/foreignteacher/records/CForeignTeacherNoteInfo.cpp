/*
 * Builds a teacher's note from JSON as a small tree: the note's reader creates the writer, then
 * one record for each object in the pronunciation and grammar arrays, and each record reads its
 * own fields. A null JSON makes a reader return false before it changes a field. The lists are
 * emptied before they are filled, so reading a record again replaces its items and does not add to
 * them.
 */
#include "features/foreignteacher/records/CForeignTeacherNoteInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "features/foreignteacher/records/vqForeignTeacherText.h"

#include <utility>

using Note = CForeignTeacherNoteInfo;

Note::CPronunciationData* Note::CPronunciationData::CreateWithJson(vqJson* json) {
    return vqForeignTeacherObjects::Create<CPronunciationData>(json);
}

bool Note::CPronunciationData::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    practice = vqForeignTeacherObjects::Trimmed(json, "practice");
    words = vqForeignTeacherObjects::Trimmed(json, "words");
    feedback = vqForeignTeacherObjects::Trimmed(json, "feedback");
    phoneme_error = vqForeignTeacherObjects::Trimmed(json, "phoneme_error");
    pictures.clear();
    // Runs parallel to pictures: orders[i] is the pic_order of pictures[i]. It is needed only
    // while reading, to find where the next picture goes.
    std::vector<int> orders;
    vqForeignTeacherObjects::ForEachObject(json, "pictures", [&](vqJson* picture) {
        std::string url = picture->getString("url", "");
        // A picture whose url encodes to nothing is left out here, before either list is touched,
        // so the two stay equal in length.
        if (EncodeUrlFromHost(url).empty()) {
            return;
        }
        const int order = picture->getInt("pic_order", 0);
        size_t at = 0;
        // Stepping past equal orders keeps them in reply order. With orders 3, 1, 3 the places
        // found are 0, 0 and 2, giving 1, first 3, second 3.
        while (at < orders.size() && orders[at] <= order) {
            ++at;
        }
        // Both inserts must use the same index, or later pictures would be placed by another
        // picture's order.
        orders.insert(orders.begin() + static_cast<std::ptrdiff_t>(at), order);
        pictures.insert(pictures.begin() + static_cast<std::ptrdiff_t>(at), std::move(url));
    });
    return true;
}

Note::CGrammarData* Note::CGrammarData::CreateWithJson(vqJson* json) {
    return vqForeignTeacherObjects::Create<CGrammarData>(json);
}

bool Note::CGrammarData::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    correction = vqForeignTeacherObjects::Trimmed(json, "correction");
    practice = vqForeignTeacherObjects::Trimmed(json, "practice");
    feedback = vqForeignTeacherObjects::Trimmed(json, "feedback");
    example = vqForeignTeacherObjects::Trimmed(json, "example");
    syntax_error = vqForeignTeacherObjects::Trimmed(json, "syntax_error");
    return true;
}

Note* Note::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<Note>(json); }

bool Note::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    id = json->getInt64("id", 0);
    writer.reset(CForeignTeacherTeacherInfo::CreateWithJson(json->getObject("writer", false)));
    overall_feedback = vqForeignTeacherObjects::Trimmed(json, "overall_feedback");
    pronunciation.clear();
    vqForeignTeacherObjects::ForEachObject(json, "pronunciation", [&](vqJson* item) {
        pronunciation.append(CPronunciationData::CreateWithJson(item));
    });
    grammar.clear();
    vqForeignTeacherObjects::ForEachObject(json, "grammar",
                                           [&](vqJson* item) { grammar.append(CGrammarData::CreateWithJson(item)); });
    return true;
}
