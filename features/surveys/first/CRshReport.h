#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class vqJson;

// The texts of the sender's result exports, built from the statistics document (the survey's questions and
// counts) and the count document (the areas): the CSV file by area and the HTML report. Every text from
// data is quoted (CSV) or escaped (HTML); nothing is read beyond a document's arrays.
class CRshReport {
public:
    // Makes the chart of a charted question: its denominator, single choice or not, the options' letters
    // and counts, and its picture number; false when it cannot be drawn (the report then has no picture).
    using ChartSink = std::function<bool(int denominator, bool single,
                                         const std::vector<std::pair<std::string, int>>& bars, int number)>;
    struct Header {
        std::string title;
        std::string publisherLine;  // the publisher's name, the time and the release text
        std::string conditionText;  // the totals row's name without area rows
        int pictureBase = 0;        // "pub_time" modulo 8192
    };

    // The header lines and one line per fetched area document (each given "area_name"), every cell of a
    // line in the header's column: the question and option of the same ids (by position where ids are
    // missing), an empty cell where the area's document lacks them. UTF-8 with a byte-order mark.
    static std::string AreaCsv(vqJson* statistics, const std::vector<vqJson*>& areas);
    // The area rows in the order the screen shows them.
    static std::string Html(const Header& header, vqJson* statistics, const std::vector<vqJson*>& rows,
                            const ChartSink& charts);
    static std::string Escape(const std::string& text);
    // The markup reduced to its text, escaped, spaces as "&nbsp;" and line ends as "<br>".
    static std::string ContentHtml(const std::string& content);

private:
    static void AppendAreaTable(vqJson* statistics, const std::vector<vqJson*>& rows, const Header& header,
                                std::string* text);
    static void AppendQuestion(vqJson* question, int position, const Header& header, const ChartSink& charts,
                               std::string* text);
};
