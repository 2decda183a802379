/*
 * Turns one JSON element into a work and later writes that work as a block of HTML. Parsing fills
 * the fields and tells the resolver which users, zones, files and videos the work refers to.
 * Writing reads names and video addresses back from the resolver, so the lookups have to be
 * finished between the two steps. WriteHtml copies no files itself: it appends to the page text
 * and lists in copies which reference belongs under which file name. The helpers split along the
 * same line, with Registrar serving the reading and BlockWriter the writing.
 */
#include "features/newcampaign/export/vqCampaignWorkItem.h"

#include "base/vqDateTime.h"
#include "base/vqExportWriter.h"
#include "base/vqJson.h"
#include "features/newcampaign/export/CCampaignExportResolver.h"
#include "features/newcampaign/export/vqCampaignExportTemplate.h"
#include "ui/common/CRichAnalyse.h"

#include <strings.h>

namespace {

using Piece = vqCampaignExportTemplate::Piece;

// Goes byte by byte, which is sound for UTF-8 because an ASCII colon never occurs inside a
// multibyte character. The replacement takes three bytes, so "a:b" grows from 3 to 5 and the
// reserved size is only a starting point.
std::string FullWidthColons(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ':')
            out += "\xEF\xBC\x9A";
        else
            out += c;
    }
    return out;
}

// Entries that are null or not objects are left out, and a missing array gives an empty list, so
// callers can loop without checks. The pointers still belong to json and are valid only as long as
// it is.
std::vector<vqJson*> Objects(vqJson& json, const char* key) {
    std::vector<vqJson*> objects;
    const std::vector<vqJsonNode*>* array = json.getArray(key);
    for (size_t i = 0; array && i < array->size(); ++i) {
        vqJson* element = (*array)[i] ? (*array)[i]->getObject() : nullptr;
        if (element)
            objects.push_back(element);
    }
    return objects;
}

// Stands between the reading functions and the resolver, so that they fill the same fields in
// every mode while only Html mode asks for files and videos. The resolver is borrowed and has to
// outlive this object.
class Registrar {
public:
    Registrar(CCampaignExportResolver* resolver, vqCampaignWorkItem::Mode mode) : m_resolver(resolver), m_mode(mode) {}
    void File(const std::string& reference) const {
        if (m_mode == vqCampaignWorkItem::Mode::Html)
            m_resolver->AddDownload(reference);
    }
    void Video(const CCampaignContentItem& item) const {
        if (item.url.empty() && !item.video.empty() && m_mode == vqCampaignWorkItem::Mode::Html)
            m_resolver->AddVideo(item.video);
    }

private:
    CCampaignExportResolver* m_resolver;
    vqCampaignWorkItem::Mode m_mode;
};

// Serves both main content and attachments. An entry without a reference is dropped, since there
// would be nothing to fetch or link to.
void ReadDocuments(vqJson& json, const Registrar& registrar, CCampaignContentItem* item) {
    for (vqJson* element : Objects(json, "doclist")) {
        const std::string reference = element->getString("rsc", "");
        if (reference.empty())
            continue;
        std::string name = element->getString("name", "");
        // "docname" is only the second choice; if both are missing, the document is kept with an
        // empty name.
        if (name.empty())
            name = element->getString("docname", "");
        registrar.File(reference);
        item->documents.push_back({reference, name});
    }
}

// The type decides which fields are filled; the others keep their defaults. An unlisted type keeps
// just its number, and WriteMain then writes an empty text piece for it.
CCampaignContentItem ReadContent(vqJson& json, const Registrar& registrar) {
    CCampaignContentItem item;
    item.type = json.getInt("type", 0);
    switch (item.type) {
    case 1: item.text = json.getString("text", ""); break;
    case 10: item.text = CRichAnalyse::PlainTextOf(json.getString("content", "")); break;
    case 20:
    case 23:
        item.image = json.getString("image", "");
        item.voice = json.getString("rsc", "");
        item.width = json.getInt("w", 0);
        item.height = json.getInt("h", 0);
        registrar.File(item.image);
        registrar.File(item.voice);
        break;
    case 21:
        for (vqJson* element : Objects(json, "imagelist")) {
            const std::string picture = element->getString("rsc", "");
            if (picture.empty())
                continue;
            // Registered and stored together, so each picture the page will show has also been
            // requested in Html mode.
            registrar.File(picture);
            item.pictures.push_back(picture);
        }
        break;
    case 22:
        item.voice = json.getString("rsc", "");
        registrar.File(item.voice);
        break;
    case 30:
        item.url = json.getString("url", "");
        item.video = json.getString("rsc", "");
        item.width = json.getInt("w", 0);
        item.height = json.getInt("h", 0);
        item.preview = json.getString("preview", "");
        registrar.Video(item);
        break;
    case 51:
    case 52: ReadDocuments(json, registrar, &item); break;
    default: break;
    }
    return item;
}

// Types other than 21, 51 and 52 keep only their number, so WriteHtml puts nothing on the page for
// them.
vqCampaignWorkItem::Attachment ReadAttachment(vqJson& json, const Registrar& registrar) {
    vqCampaignWorkItem::Attachment attachment;
    attachment.type = json.getInt("type", 0);
    if (attachment.type == 21) {
        for (vqJson* element : Objects(json, "imagelist")) {
            CCampaignContentItem picture;
            // Each picture becomes a content item of its own with the single image type, whatever
            // the list's type was. One without a reference is still stored; BlockWriter::Picture
            // passes over it when writing.
            picture.type = 20;
            picture.width = element->getInt("w", 0);
            picture.height = element->getInt("h", 0);
            picture.image = element->getString("rsc", "");
            registrar.File(picture.image);
            attachment.pictures.push_back(std::move(picture));
        }
    } else if (attachment.type == 51 || attachment.type == 52) {
        CCampaignContentItem documents;
        // A temporary item lets ReadDocuments be reused. Only the references are kept from it,
        // because attached documents are copied but not named on the page.
        ReadDocuments(json, registrar, &documents);
        for (const auto& document : documents.documents)
            attachment.documents.push_back(document.reference);
    }
    return attachment;
}

bool IsWebAddress(const std::string& address) {
    return strncasecmp(address.c_str(), "http://", 7) == 0 || strncasecmp(address.c_str(), "https://", 8) == 0;
}

// Writes pieces with the work's paths and collects the copies they name.
class BlockWriter {
public:
    // Keeps pointers and a reference to the caller's objects, so it must not outlive them;
    // WriteHtml uses it as a local.
    BlockWriter(std::string* out, const vqCampaignExportTemplate& pieces, std::string prefix,
                std::vector<vqCampaignWorkItem::Copy>* copies)
        : m_out(out), m_pieces(pieces), m_prefix(std::move(prefix)), m_copies(copies) {}

    // Hands the arguments on as they are, so callers escape text and encode paths first. The views
    // may point into temporary strings, which live until the call has returned.
    void Put(Piece piece, std::initializer_list<std::string_view> args = {}) const {
        vqExportWriter::FillInto(m_out, m_pieces.piece(piece), args);
    }
    void Text(Piece piece, const std::string& text) const { Put(piece, {vqExportWriter::EscapeHtml(text)}); }
    // The page's path of a copy, which is collected.
    std::string Path(const std::string& reference) const {
        // The work's prefix keeps equal references of differently prefixed works apart. With
        // prefix "North_Ann_" and reference "r1", the name is "North_Ann_r1" if cleaning changes
        // nothing.
        const std::string name =
            vqExportWriter::SafeFileName(m_prefix + vqExportWriter::SafeNamePart(reference), "file");
        // Every call adds an entry, even for a reference seen before, so a caller that needs the
        // path several times should keep the result.
        m_copies->push_back({reference, name});
        // The collected copy keeps the plain name for the disk, while the page gets the encoded
        // form. The folder is the same as vqCampaignExport::kImagesFolder and has to stay so, or
        // the links miss the files.
        return vqExportWriter::EncodePath("images/" + name);
    }
    void Picture(Piece piece, const std::string& reference) const {
        // An empty reference leaves neither a piece on the page nor an entry in the copies.
        if (reference.empty())
            return;
        const std::string path = Path(reference);
        Put(piece, {path, path});
    }

private:
    std::string* m_out;
    const vqCampaignExportTemplate& m_pieces;
    std::string m_prefix;
    std::vector<vqCampaignWorkItem::Copy>* m_copies;
};

void WriteMain(const BlockWriter& block, const CCampaignContentItem& item, const CCampaignExportResolver& names,
               bool videoDownload) {
    switch (item.type) {
    case 1:
    case 10: block.Text(Piece::kText, item.text); break;
    case 20:
    case 22:
    case 23:
        // Type 22 has no image, since ReadContent sets only its voice, so this call does nothing
        // for it and the audio follows alone.
        block.Picture(Piece::kImage, item.image);
        if (!item.voice.empty()) {
            // Asked for once and used three times, so the voice is collected as a single copy.
            const std::string path = block.Path(item.voice);
            block.Put(Piece::kAudio, {path, path, path});
        }
        break;
    case 21:
        for (const std::string& picture : item.pictures)
            block.Picture(Piece::kImage, picture);
        break;
    case 30: {
        const std::string address = names.VideoAddressOf(item.video);
        // An address that is not http or https is replaced by an empty string, so the video piece
        // is written either way but never carries another scheme.
        block.Put(Piece::kVideo, {IsWebAddress(address) ? vqExportWriter::EscapeHtml(address) : std::string(), ""});
        // Shows the video's reference, not its address, and only when WriteHtml finds the viewer
        // to be a top manager or the creator.
        if (videoDownload)
            block.Text(Piece::kVideoDownload, item.video);
        break;
    }
    case 51:
    case 52:
        // Start and end are written even when there are no documents, which keeps the two pieces
        // paired.
        block.Put(Piece::kDocListStart);
        for (const auto& document : item.documents)
            block.Put(Piece::kDocItem, {block.Path(document.reference), vqExportWriter::EscapeHtml(document.name)});
        block.Put(Piece::kDocListEnd);
        break;
    default: block.Text(Piece::kText, ""); break;
    }
}

std::string SubmitTimeText(int64_t time) {
    // Starts as an empty string, so the result is empty if the formatter writes nothing.
    char text[64] = "";
    vq_format_relative_time(text, &time, true, false);
    return text;
}

}  // namespace

// A work without its own id or its campaign's id is refused before anything reaches the resolver.
// One refused later for its content has already registered its author, school and class.
bool vqCampaignWorkItem::ParseJson(vqJson& element, CCampaignExportResolver* resolver, Mode mode) {
    worksId = element.getInt("ua_id", 0);
    campaignId = element.getInt("active_id", 0);
    if (worksId == 0 || campaignId == 0)
        return false;
    workType = element.getInt("work_type", 0);
    schoolId = element.getInt("school_id", 0);
    gradeId = element.getInt("grade_id", 0);
    classId = element.getInt("class_id", 0);
    areaId = element.getInt("area_id", 0);
    authorId = element.getInt("user_id", 0);
    activeState = element.getInt("active_state", 2);
    awardType = element.getInt("award_type", 0);
    uaContent = element.getString("ua_content", "");
    const int64_t submitted = element.getInt("submit_time", 0);
    // A missing time reads as 0 and is kept at 0, because shifting it by the local offset would
    // make it look like a real moment.
    submitTime = submitted == 0 ? 0 : vq_sub_local_offset(submitted);
    score = element.getInt("score", 0);
    cntScore = element.getInt("cnt_score", 0);
    good = element.getInt("good", 0);
    cntComment = element.getInt("cnt_comment", 0);
    resolver->AddUser(authorId);
    resolver->AddZone(schoolId);
    resolver->AddZone(classId);
    return ParseContent(resolver, mode);
}

// Fails on empty or unparseable content and when there is no main object; note and attachment are
// optional. The name is already set when a missing main object ends it, so a false result can
// leave the work partly filled.
bool vqCampaignWorkItem::ParseContent(CCampaignExportResolver* resolver, Mode mode) {
    vqJson content;
    if (uaContent.empty() || !content.parse(uaContent.c_str()))
        return false;
    workName = FullWidthColons(content.getString("name", ""));
    vqJson* main = content.getObject("main", false);
    if (!main)
        return false;
    const Registrar registrar(resolver, mode);
    workMain = ReadContent(*main, registrar);
    workNote = content.getString("note", "");
    if (vqJson* attached = content.getObject("attachment", false))
        attachment = ReadAttachment(*attached, registrar);
    return true;
}

// Tabs separate the parts, and a school or class with id 0 is left out along with its tab: school
// "North" and author "Ann" without a class give "North", a tab and "Ann".
std::string vqCampaignWorkItem::AuthorLine(const CCampaignExportResolver& names) const {
    std::string line;
    if (schoolId != 0)
        line += names.NameOf(schoolId, CCampaignExportResolver::kGroup) + "\t";
    if (classId != 0)
        line += names.NameOf(classId, CCampaignExportResolver::kGroup) + "\t";
    return line + names.NameOf(authorId, CCampaignExportResolver::kUser);
}

// Each part is cleaned on its own and followed by an underscore, so the reference can be appended
// directly. School "North", class "3B" and author "Ann" give "North_3B_Ann_"; a top manager also
// gets the work's name, as in "North_3B_Ann_Poem_". File names therefore depend on the viewer.
std::string vqCampaignWorkItem::FilePrefix(const CCampaignExportResolver& names, const Viewer& viewer) const {
    std::string prefix;
    if (schoolId != 0)
        prefix += vqExportWriter::SafeNamePart(names.NameOf(schoolId, CCampaignExportResolver::kGroup)) + "_";
    if (classId != 0)
        prefix += vqExportWriter::SafeNamePart(names.NameOf(classId, CCampaignExportResolver::kGroup)) + "_";
    prefix += vqExportWriter::SafeNamePart(names.NameOf(authorId, CCampaignExportResolver::kUser)) + "_";
    if (viewer.topManager && !workName.empty())
        prefix += vqExportWriter::SafeNamePart(workName) + "_";
    return prefix;
}

void vqCampaignWorkItem::WriteHtml(std::string* out, const vqCampaignExportTemplate& pieces,
                                   const CCampaignExportResolver& names, const Viewer& viewer,
                                   std::vector<Copy>* copies) const {
    // The prefix is worked out once here, so all files of the work share it.
    const BlockWriter block(out, pieces, FilePrefix(names, viewer), copies);
    block.Put(Piece::kWorkHead, {vqExportWriter::EscapeHtml(workName), vqExportWriter::EscapeHtml(AuthorLine(names)),
                                 vqExportWriter::EscapeHtml(SubmitTimeText(submitTime))});
    if (workMain)
        WriteMain(block, *workMain, names, viewer.topManager || viewer.creator);
    if (attachment && attachment->type == 21) {
        block.Put(Piece::kAttachmentStart);
        for (const CCampaignContentItem& picture : attachment->pictures)
            block.Picture(Piece::kAttachmentImage, picture.image);
        block.Put(Piece::kAttachmentEnd);
    }
    if (attachment) {
        // Called only for its effect on copies: the returned path is dropped, so attached
        // documents land in the folder without a link on the page.
        for (const std::string& document : attachment->documents)
            block.Path(document);
    }
    if (!workNote.empty())
        block.Text(Piece::kNote, workNote);
    // Closes what kWorkHead opened, so it is written whatever the work contains.
    block.Put(Piece::kWorkEnd);
}
