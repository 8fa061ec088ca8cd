/*
 * Creates a tool window's frame and title controls as children of the window and returns their
 * pointers for the window to store and wire.
 */
#include "client/main/window_frame.h"

#include "resources/pictures.h"

WindowFrame createWindowFrame(QWidget* window, int width, int height) {
  auto* ground = new platform::Shape(window);
  ground->setBrushColor(0xE1E1E1);
  ground->setBounds(0, 0, width, height);
  auto* bar = new platform::Image(window);
  // Inset one pixel from the ground's left, top and right edges, so a thin border of the ground
  // shows around the 24-high bar.
  bar->setBounds(1, 1, width - 2, 24);
  bar->stretch = true;
  bar->setPicture(resourcePicture("Barra"));
  bar->setCursor(Qt::SizeAllCursor);
  return {ground, bar};
}

TitleControls createTitleControls(QWidget* window, const std::string& title, int titleWidth,
                                  int lockLeft, int closeLeft) {
  auto* label = new platform::Label(window, title);
  label->setBounds(8, 5, titleWidth, 16);
  label->setTransparent(true);
  auto* lock = new platform::Image(window);
  lock->setBounds(lockLeft, 6, 14, 14);
  lock->setHint("Trava deslocamento vertical");
  auto* close = new platform::Image(window);
  close->setBounds(closeLeft, 6, 20, 14);
  close->setHint("Fecha a janela");
  return {label, lock, close};
}
