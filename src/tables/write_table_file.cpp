#include "tables/write_table_file.h"

#include "platform/replace_file.h"
#include "tables/table_text.h"

void WriteTableFile(const std::string& file_name, const BandTable& table, int point) {
  ReplaceFile(file_name, TableText(table, point));
}
