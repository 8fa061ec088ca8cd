#pragma once

// The map maker's pictures: the 24 tiles "Tc10" ... "Tc33", the empty cell
// "Vazio" and the exit arrows "stNor", "stLes", "stSul", "stOes".

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

QList<QPair<QString, QImage>> mapPictures();
