/*
 * Starts the controls gallery, applying the programs' look before the gallery's controls are
 * built.
 */
#include "tools/controls-gallery/ControlsGallery.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kolvat::ControlsGallery::applyProgramLook(app);
    kolvat::ControlsGallery gallery;
    gallery.show();
    return app.exec();
}
