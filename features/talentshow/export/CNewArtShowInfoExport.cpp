#include "features/talentshow/export/CNewArtShowInfoExport.h"

#include "base/vqDateTime.h"
#include "base/vqExportWriter.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/talentshow/export/CNewArtShowExport.h"
#include "features/talentshow/export/vqArtShowExportFiles.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "features/talentshow/records/vqArtShowTypes.h"
#include "runtime/vqExportTemplate.h"
#include "runtime/vqNameServices.h"

#include <strings.h>

using Piece = vqExportTemplate::Piece;

namespace {

bool IsWebAddress(const std::string& address) {
    return strncasecmp(address.c_str(), "http://", 7) == 0 || strncasecmp(address.c_str(), "https://", 8) == 0;
}

std::string TimeText(int64_t time) {
    char text[64] = "";
    vq_format_relative_time(text, &time, true, false);
    return text;
}

void Put(std::string* out, const vqExportTemplate& pieces, Piece piece,
         std::initializer_list<std::string_view> args = {}) {
    vqExportWriter::FillInto(out, pieces.piece(piece), args);
}

}  // namespace

CNewArtShowInfoExport* CNewArtShowInfoExport::create(CNewArtShowExport* owner) {
    auto* info = new CNewArtShowInfoExport();
    info->owner = owner;
    info->autorelease();
    return info;
}

bool CNewArtShowInfoExport::ParseJson(vqJson& work) {
    // The list's own reader holds the rules a work must meet; the export keeps what the page writes.
    CNewArtShowInfo* listed = CNewArtShowInfo::create();
    if (!listed->ParseJson(work) || !listed->talent_content)
        return false;
    talent_id = listed->talent_id;
    user_id = listed->user_id;
    proxy_user_id = listed->proxy_user_id;
    class_id = listed->class_id;
    school_id = listed->school_id;
    cnt_comment = listed->cnt_comment;
    type = listed->type;
    in_time = listed->in_time;
    star = listed->star;
    cnt_star = listed->cnt_star;
    is_award = listed->is_award != 0;
    rsc = listed->rsc;
    name = listed->name;
    image = listed->image;
    voice = listed->voice;
    w = listed->w;
    h = listed->h;
    d = listed->duration;
    note = listed->note;
    content_type = listed->content_type;
    ReadAttachments(*listed->talent_content,
                    content_type == CNewArtShowInfo::kSingleMedium ? "attachment" : "imagelist");
    RegisterNeeds();
    return true;
}

void CNewArtShowInfoExport::ReadAttachments(vqJson& content, const char* member) {
    std::vector<vqJsonNode*>* pictures = content.getArray(member);
    for (size_t i = 0; pictures && i < pictures->size(); ++i) {
        if (attachments.size() >= CNewArtShowInfo::kMaxPictures)
            return;
        vqJsonNode* node = (*pictures)[i];
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        CNewArtShowAttachmentInfoExport* picture = CNewArtShowAttachmentInfoExport::create();
        if (picture->ParseJson(*node->value.object))
            attachments.append(picture);
    }
}

bool CNewArtShowInfoExport::IsPictureType() const {
    return IsArtShowPictureType(type);
}

CNewArtShowInfoExport::Media CNewArtShowInfoExport::PageMedia() const {
    Media media;
    switch (content_type) {
        case CNewArtShowInfo::kSingleMedium:
            media.mainImage = IsPictureType() ? rsc : image;
            media.mainAudio = IsPictureType() ? voice : rsc;
            for (CNewArtShowAttachmentInfoExport* picture : attachments)
                media.attachmentImages.push_back(picture->rsc);
            break;
        case CNewArtShowInfo::kRecording:
            media.mainImage = image;
            media.mainAudio = rsc;
            break;
        case CNewArtShowInfo::kPictureList:
            for (CNewArtShowAttachmentInfoExport* picture : attachments)
                (media.mainImage.empty() ? media.mainImage : media.attachmentImages.emplace_back()) = picture->rsc;
            break;
        case CNewArtShowInfo::kVideo:
            media.video = true;
            break;
        default:
            break;
    }
    return media;
}

// Only the files the page shows are fetched: a video is referred to, never downloaded.
void CNewArtShowInfoExport::RegisterNeeds() const {
    if (!owner)
        return;
    owner->AddUser(user_id);
    owner->AddUser(proxy_user_id);
    owner->AddZone(class_id);
    owner->AddZone(school_id);
    const Media media = PageMedia();
    owner->AddFile(media.mainImage);
    owner->AddFile(media.mainAudio);
    for (const std::string& picture : media.attachmentImages)
        owner->AddFile(picture);
}

std::string CNewArtShowInfoExport::AuthorLine() const {
    vqNameServices& names = GetNameServices();
    return names.GetDisplayName(school_id, true, true, nullptr) + "\t" +
           names.GetDisplayName(class_id, true, true, nullptr) + "\t" +
           names.GetDisplayName(user_id, false, true, nullptr);
}

std::string CNewArtShowInfoExport::BuildHtml(const vqExportTemplate& pieces, vqArtShowExportFiles* files) const {
    std::string out;
    Put(&out, pieces, Piece::kWorkHead,
        {vqExportWriter::EscapeHtml(name), vqExportWriter::EscapeHtml(AuthorLine()),
         vqExportWriter::EscapeHtml(TimeText(in_time))});
    const Media media = PageMedia();
    if (!media.mainImage.empty()) {
        const std::string path = files->PathOf(media.mainImage);
        Put(&out, pieces, Piece::kImage, {path, path});
    }
    if (!media.mainAudio.empty()) {
        const std::string path = files->PathOf(media.mainAudio);
        Put(&out, pieces, Piece::kAudio, {path, path, path});
    }
    if (media.video) {
        // Only a web address becomes a link; anything else is shown as text.
        Put(&out, pieces, Piece::kVideo, {IsWebAddress(rsc) ? vqExportWriter::EscapeHtml(rsc) : std::string(), ""});
        Put(&out, pieces, Piece::kVideoDownload, {vqExportWriter::EscapeHtml(rsc)});
    }
    if (!media.attachmentImages.empty()) {
        Put(&out, pieces, Piece::kAttachmentStart);
        for (const std::string& picture : media.attachmentImages) {
            const std::string path = files->PathOf(picture);
            Put(&out, pieces, Piece::kAttachmentImage, {path, path});
        }
        Put(&out, pieces, Piece::kAttachmentEnd);
    }
    if (!note.empty())
        Put(&out, pieces, Piece::kNote, {vqExportWriter::EscapeHtml(note)});
    Put(&out, pieces, Piece::kWorkEnd);
    return out;
}
