#include "core/messages.h"

std::string Filled(std::string_view form, std::initializer_list<std::string_view> fields) {
  std::string text;
  const std::string_view* field = fields.begin();
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] != '<') {
      text += form[i];
      continue;
    }
    i = form.find('>', i);
    if (field != fields.end()) text += *field++;
  }
  return text;
}
