#pragma once

#include <QFont>
#include <QString>

class TSCGCellFonts;

// A named font of a grid, referred to by the cell parameters' FontName.
class TSCGCellFont {
public:
    // Items are made by TSCGCellFonts::Add().
    explicit TSCGCellFont(TSCGCellFonts *collection);
    TSCGCellFont(const TSCGCellFont &) = delete;
    TSCGCellFont &operator=(const TSCGCellFont &) = delete;

    QFont Font() const { return font_; }
    void setFont(const QFont &value);

    // Unique among the grid's fonts and not empty; a refused name leaves the
    // old one and keeps the message in errorString().
    QString Name() const { return name_; }
    bool setName(const QString &value);

    QString errorString() const { return error_; }

private:
    friend class TSCGCellFonts;
    TSCGCellFonts *collection_;
    QFont font_;
    QString name_;
    QString error_;
};
