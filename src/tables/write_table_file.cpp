/*
 * Pairs texts with names by index and hands them to ReplaceFiles in one call, so both arrays must
 * keep the same order.
 */
#include "tables/write_table_file.h"

#include "platform/replace_files.h"

const std::array<const char*, 3> kTableFileNames = {"min.inc", "mid.inc", "max.inc"};

void WriteTableFiles(const std::array<std::string, 3>& texts, std::vector<std::string>& replaced) {
  std::vector<FileText> files;
  for (std::size_t i = 0; i < texts.size(); ++i) files.push_back({kTableFileNames[i], texts[i]});
  ReplaceFiles(files, replaced);
}
