#include "resources/pictures.h"

// Outside any namespace, as Q_INIT_RESOURCE requires.
static bool registerPictures() {
  Q_INIT_RESOURCE(pictures);
  return true;
}

QImage resourcePicture(const QString& name) {
  static const bool registered = registerPictures();
  (void)registered;
  // A name is one picture of the set, never a path into the resources.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
    return {};
  return QImage(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"));
}
