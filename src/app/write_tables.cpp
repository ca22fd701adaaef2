#include "app/write_tables.h"

#include "platform/replace_files.h"
#include "tables/table_text.h"

void WriteTableFiles(const std::array<std::string, 3>& texts, std::vector<std::string>& replaced) {
  std::vector<FileText> files;
  for (std::size_t i = 0; i < texts.size(); ++i) files.push_back({kTableFileNames[i], texts[i]});
  // A table that leads to the plan would put a table where the plan was.
  ReplaceFiles(files, replaced, {"bands.txt"});
}
