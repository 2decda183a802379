#include "features/talentshow/export/CNewArtShowAttachmentInfoExport.h"

#include "features/classmoments/public/CArtShowAttachmentInformation.h"

CNewArtShowAttachmentInfoExport* CNewArtShowAttachmentInfoExport::create() {
    auto* info = new CNewArtShowAttachmentInfoExport();
    info->autorelease();
    return info;
}

bool CNewArtShowAttachmentInfoExport::ParseJson(vqJson& item) {
    CArtShowAttachmentInformation picture;
    if (!picture.ParseJson(&item))
        return false;
    rsc = std::move(picture.rsc);
    w = picture.w;
    h = picture.h;
    return true;
}
