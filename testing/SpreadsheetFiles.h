#pragma once

#include "base/vqText.h"
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

using ZipParts = std::vector<std::pair<std::string, std::string>>;

// A zip archive of the parts (name, bytes), stored without compression.
inline std::string StoredZip(const ZipParts& parts) {
    auto put = [](std::string* out, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string archive;
    std::string directory;
    for (const auto& [name, bytes] : parts) {
        const auto crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
        const auto size = static_cast<uint32_t>(bytes.size());
        const auto offset = static_cast<uint32_t>(archive.size());
        const auto nameSize = static_cast<uint32_t>(name.size());
        put(&archive, 0x04034b50, 4);
        put(&archive, 20, 2);  // version needed
        put(&archive, 0, 6);   // flags, stored, time
        put(&archive, 0, 2);   // date
        put(&archive, crc, 4);
        put(&archive, size, 4);
        put(&archive, size, 4);
        put(&archive, nameSize, 2);
        put(&archive, 0, 2);
        archive += name + bytes;
        put(&directory, 0x02014b50, 4);
        put(&directory, 20, 2);
        put(&directory, 20, 2);
        put(&directory, 0, 8);  // flags, stored, time, date
        put(&directory, crc, 4);
        put(&directory, size, 4);
        put(&directory, size, 4);
        put(&directory, nameSize, 2);
        put(&directory, 0, 8);  // extra, comment, disk, internal attributes
        put(&directory, 0, 4);  // external attributes
        put(&directory, offset, 4);
        directory += name;
    }
    const auto start = static_cast<uint32_t>(archive.size());
    archive += directory;
    put(&archive, 0x06054b50, 4);
    put(&archive, 0, 4);
    put(&archive, static_cast<uint32_t>(parts.size()), 2);
    put(&archive, static_cast<uint32_t>(parts.size()), 2);
    put(&archive, static_cast<uint32_t>(directory.size()), 4);
    put(&archive, start, 4);
    put(&archive, 0, 2);
    return archive;
}

// The rows as a first sheet's XML, each cell an inline text in columns from A.
inline std::string SheetXml(const std::vector<std::vector<std::string>>& rows) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (size_t r = 0; r < rows.size(); ++r) {
        xml += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (size_t c = 0; c < rows[r].size() && c < 26; ++c) {
            const std::string ref = std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
            xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + vq_markup_escape(rows[r][c]) +
                   "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// A spreadsheet file (".xlsx") whose only sheet holds the rows as texts.
inline std::string XlsxOfRows(const std::vector<std::vector<std::string>>& rows) {
    return StoredZip({
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships\"><sheets><sheet name=\"Pupils\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml", SheetXml(rows)},
    });
}

}  // namespace vqtest
