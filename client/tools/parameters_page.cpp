// The parameter edits of the tools window's page 6, made before the pages
// exist; the page places and shows them.
#include "client/tools/Unit2.h"

platform::Edit* parameterEdit(QWidget* form) {
  auto* edit = new platform::Edit(form);
  edit->hide();
  return edit;
}

platform::Label* parameterLabel(QWidget* form, const char* caption) {
  auto* label = new platform::Label(form, caption);
  label->hide();
  return label;
}
