/*
 * Builds small spreadsheet packages in memory and writes them to disk as zip archives. One
 * function assembles the XML parts as name and bytes pairs, and the other deflates such a list
 * into a file in list order, so a test can alter, drop or add parts in between. A reader gets from
 * the root relationships to the workbook, and from the workbook's relationships to the sheet,
 * shared strings and optional styles.
 */
#pragma once
// Hand-made ".xlsx" packages for the readers' tests: a zip of the given
// parts, and the parts of a one-sheet workbook around a sheet body.
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace vt::test {

using xlsxpart = std::pair<std::string, std::string>;  // name, bytes

inline bool writezip(const std::string& path, const std::vector<xlsxpart>& parts) {
  // Mode 0 creates the archive, replacing a file already at this path.
  zipFile z = zipOpen64(path.c_str(), 0);
  if (!z) return false;
  bool ok = true;
  for (const auto& [name, bytes] : parts) {
    zip_fileinfo zi{};
    // Once a step fails, the short-circuit on ok skips every later zip call, for this part and the
    // rest.
    ok = ok && zipOpenNewFileInZip64(z, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(z, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    ok = ok && zipCloseFileInZip(z) == ZIP_OK;
  }
  // zipClose comes first in the test so that the handle is released even when ok is already false.
  return zipClose(z, nullptr) == ZIP_OK && ok;
}

// A workbook of one sheet "Data" whose sheetData holds rows, with the shared strings given.
inline std::vector<xlsxpart> onesheetparts(const std::string& rows, const std::vector<std::string>& shared = {},
                                           const std::string& prolog = {}, const std::string& styles = {},
                                           const std::string& workbookpr = {}) {
  const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string sst = prolog + "<sst xmlns=\"" + ns + "\">";
  // Text goes in verbatim, so callers must escape & and < themselves. Position gives the index: a
  // cell refers to the first string as 0.
  for (const auto& s : shared) sst += "<si><t>" + s + "</t></si>";
  sst += "</sst>";
  std::vector<xlsxpart> parts = {
      {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           rel +
           "/officeDocument\" Target=\"xl/workbook.xml\"/>"
           "</Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel + "\">" + workbookpr +
                              "<sheets>"
                              "<sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           rel +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rId2\" Type=\"" +
           rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>" +
           (styles.empty() ? std::string()
                           : "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>") +
           "</Relationships>"},
      {"xl/sharedStrings.xml", sst},
      {"xl/worksheets/sheet1.xml",
       prolog + "<worksheet xmlns=\"" + ns + "\"><sheetData>" + rows + "</sheetData></worksheet>"},
  };
  // Same condition as the rId3 relationship above; the two must agree, or the relationship would
  // point at an absent part.
  if (!styles.empty())
    parts.push_back({"xl/styles.xml", "<styleSheet xmlns=\"" + ns + "\">" + styles + "</styleSheet>"});
  return parts;
}

}  // namespace vt::test
