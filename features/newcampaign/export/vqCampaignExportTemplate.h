#pragma once

#include <array>
#include <string>
#include <string_view>

// The export page's template cut at its markers into the pieces each part of a page is written from.
class vqCampaignExportTemplate {
public:
    enum Piece {
        kPageHead,
        kWorkHead,
        kText,
        kImage,
        kAudio,
        kVideo,
        kVideoDownload,
        kDocListStart,
        kDocItem,
        kDocListEnd,
        kAttachmentStart,
        kAttachmentImage,
        kAttachmentEnd,
        kNote,
        kWorkEnd,
        kTail,
        kPieceCount
    };

    static constexpr const char* kPath = "exportTemplate/ExportCampaign.tml";

    // Each marker is looked for after the previous one; where one is missing the rest stay empty.
    static vqCampaignExportTemplate Cut(std::string_view text);
    // The shipped template, read from the resources; empty pieces when it cannot be read.
    static vqCampaignExportTemplate Load();

    const std::string& piece(Piece which) const { return m_pieces[which]; }

private:
    std::array<std::string, kPieceCount> m_pieces;
};
