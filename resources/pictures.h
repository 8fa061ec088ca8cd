#pragma once

#include <QImage>
#include <QString>

// The client's own window pictures, compiled into the program: button faces
// ("btUp", "btDw", "btUp1" ... "btDw3", "Tic1", "Tic2"), the top bar
// ("Topo1", "Topo2"), the title bar ("Barra"), the frame pictures
// ("preview_frame", "updater_frame"), the brand pictures ("Logo", "Image30",
// "Image31"), the missing-picture placeholder ("Icc0") and the map maker's
// tiles ("Tc10" ... "Tc33"), empty cell ("Vazio") and exit arrows ("stNor",
// "stLes", "stSul", "stOes").
// An unknown name gives a null image; nothing is raised.
QImage resourcePicture(const QString& name);
