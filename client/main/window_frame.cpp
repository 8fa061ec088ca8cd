#include "client/main/window_frame.h"

#include "resources/pictures.h"

WindowFrame createWindowFrame(QWidget* window, int width, int height) {
  auto* ground = new platform::Shape(window);
  ground->setBrushColor(0xE1E1E1);
  ground->setBounds(0, 0, width, height);
  auto* bar = new platform::Image(window);
  bar->setBounds(1, 1, width - 2, 24);
  bar->stretch = true;
  bar->setPicture(resourcePicture("Barra"));
  bar->setCursor(Qt::SizeAllCursor);
  return {ground, bar};
}
