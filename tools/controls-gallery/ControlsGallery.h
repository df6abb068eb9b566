#pragma once

#include <QWidget>

class QApplication;

namespace kolvat {

// One window that shows every control of the control library in a few of
// its states, with the captions the programs use: the place to look at the
// controls together and to catch a drawing fault at a glance.
class ControlsGallery : public QWidget {
    Q_OBJECT

public:
    explicit ControlsGallery(QWidget *parent = nullptr);

    // The look the programs run with: Fusion style, the Japanese font names
    // of the forms resolved to installed faces, a 12-pixel proportional
    // Gothic as the window font.
    static void applyProgramLook(QApplication &app);

private:
    void buildTitle();
    void buildGradButtons(QWidget *box);
    void buildIconButtons(QWidget *box);
    void buildBoxLabels(QWidget *box);
    void buildPanelsAndBoxes(QWidget *box);
    void buildGradPanels(QWidget *box);
    void buildCheckGroups(QWidget *box);
    void buildRadios(QWidget *box);
    void buildNumberFieldsAndGrid(QWidget *box);
};

} // namespace kolvat
