#pragma once

#include <array>
#include <string>
#include <string_view>

// The exports' page template cut at its markers into the pieces each part of a page is written from.
class vqExportTemplate {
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
    static vqExportTemplate Cut(std::string_view text);
    // The shipped template, read from the resources; empty pieces when it cannot be read.
    static vqExportTemplate Load();

    // Every marker was found in order.
    bool complete() const { return m_complete; }

    const std::string& piece(Piece which) const { return m_pieces[which]; }

private:
    std::array<std::string, kPieceCount> m_pieces;
    bool m_complete = false;
};
