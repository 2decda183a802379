#pragma once

#include "features/ebook/rsc/CBookRscBase.h"

#include <string>
#include <vector>

class CBookInfo;
class CBookKPInfo;

// Where the files of a book's resources are saved: the base folder, then a folder named after the book
// (subject, publisher and book name) and one after the chapter's path in the table of contents. Every
// name comes from the server, so each is made one plain entry of a folder before it is used.
namespace vqRscDownloadPlan {

// The name as one folder entry: separators, NUL and control characters become "_", "&", "*", "?" and "|"
// are dropped; "" for a name that is empty, ".", ".." or begins with a dot.
std::string CleanName(const std::string& name);
// "<book folder>/<root entry>-...-<chapter>", each part cleaned; "" when a part is left empty.
std::string BookSubPath(const CBookInfo& book, const CBookKPInfo& chapter);
// The name made unique against the folder's files and the names already taken (both ignoring case):
// "a.doc" becomes "a(1).doc", "a(1).doc" becomes "a(2).doc".
std::string UniqueName(const std::string& folder, const std::string& name, std::vector<std::string>* taken);
// The items with cleaned, unique names inside folder; an item whose name cleans to nothing, or whose
// target would leave the folder, is dropped and logged.
std::vector<vqRscDownloadItem> Plan(const std::string& folder, const std::vector<vqRscDownloadItem>& items);

}  // namespace vqRscDownloadPlan
