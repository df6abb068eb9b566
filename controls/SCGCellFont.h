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

    QFont Font() const { return m_font; }
    void setFont(const QFont &value);

    // Unique among the grid's fonts and not empty; a refused name leaves the
    // old one and keeps the message in errorString().
    QString Name() const { return m_name; }
    bool setName(const QString &value);

    QString errorString() const { return m_error; }

private:
    friend class TSCGCellFonts;
    TSCGCellFonts *m_collection;
    QFont m_font;
    QString m_name;
    QString m_error;
};
