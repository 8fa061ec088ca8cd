#pragma once

// The rows of the windows' layout tables. A row names the window's member
// that receives the component, the parent it lives on (a number each
// window's table gives a meaning: a notebook page, a panel, the window
// itself) and where it stands.

#include "client/main/button_faces.h"
#include "platform/ui/components.h"

struct Box {
  int left, top, width, height;
};

template <class Form> struct LabelRow {
  platform::Label* Form::*member;
  int where;
  Box box;
  const char* caption;
  bool wrap;
};

template <class Form> struct EditRow {
  platform::Edit* Form::*member;
  int where;
  Box box;
  int maxLength;
  char passwordChar;
};

template <class Form> struct ListRow {
  platform::ListBox* Form::*member;
  int where;
  Box box;
  int columns;
};

// An image button sized by its look.
template <class Form> struct ButtonRow {
  platform::Image* Form::*member;
  int where;
  int left, top;
  ButtonFace face;
};

// An image of a given size with its hint.
template <class Form> struct ImageRow {
  platform::Image* Form::*member;
  int where;
  Box box;
  const char* hint;
};

// A row's caption on its parent's background, wrapped when the row says so.
template <class Form> platform::Label* makeRowLabel(QWidget* parent, const LabelRow<Form>& row) {
  auto* label = new platform::Label(parent, row.caption);
  label->setTransparent(true);
  label->setWordWrap(row.wrap);
  return label;
}

inline void placeAt(QWidget* widget, const Box& box) {
  widget->setGeometry(box.left, box.top, box.width, box.height);
}

// Makes one component a row with `make(parent, row)`, places it by the
// row's box and hands it to the row's member.
template <class Form, class Rows, class ParentAt, class Make>
void createRows(Form& form, const Rows& rows, ParentAt parentAt, Make make) {
  for (const auto& row : rows) {
    auto* component = make(parentAt(form, row.where), row);
    placeAt(component, row.box);
    form.*row.member = component;
  }
}
