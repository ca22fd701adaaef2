#include "tables/write_table_file.h"

#include "platform/replace_file.h"

void WriteTableFiles(const std::array<std::string, kPoints>& texts) {
  static const char* const kNames[] = {"min.inc", "mid.inc", "max.inc"};
  for (std::size_t i = 0; i < texts.size(); ++i) ReplaceFile(kNames[i], texts[i]);
}
