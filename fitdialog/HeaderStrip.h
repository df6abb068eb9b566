#pragma once

#include <QWidget>

class QLabel;

namespace kolvat {

// The white strip across the top of the dialog's windows: an icon and the
// window's blue caption on the left, a colour gradient, and on the right a
// coloured block with an icon and the host product's caption line.
class HeaderStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 30;
    static constexpr const char *ProductCaption = "QUANTIX EX VERSION2";

    HeaderStrip(const QString &caption, QWidget *parent);

    // The dark bar under the strip that names what a dialog asks for.
    static QLabel *addCaptionBar(const QString &text, int width, QWidget *parent);
};

} // namespace kolvat
