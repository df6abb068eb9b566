#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace kolvat {

// The window position file: an INI-style text file (program folder + the
// edition's executable name + ".ini") whose section "[ftkolvat_f]" holds the
// integer keys Top, Left, Width and Height. Section and key names are compared
// without regard to case, as the platform's profile functions did. Lines of
// other sections, and unknown keys, are carried through a rewrite byte for
// byte; only the four values are replaced. Written whole with CR LF line ends
// through a temporary file, so a failed write leaves the old file in place.
class WindowPositionFile {
public:
    static constexpr const char *Section = "ftkolvat_f";

    struct Placement {
        int top = 0;
        int left = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const Placement &, const Placement &) = default;
    };

    explicit WindowPositionFile(QString path);

    const QString &path() const { return path_; }

    // Reads the file. A missing file is not an error (no values, defaults
    // apply); a file that exists but cannot be read is.
    bool read();

    // Integer value of a key of the section; nullopt when the key is absent
    // or its value is not an integer.
    std::optional<int> value(const QString &key) const;

    // The four values, each falling back to the given default when absent or
    // not an integer.
    Placement placement(const Placement &defaults) const;

    // Replaces the four keys of the section (adding the section or a key where
    // missing) and writes the file. The lines read before are kept.
    bool write(const Placement &placement);

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }

    // Brings a placement onto the work area: a left edge beyond the right edge
    // less 100 pixels, or left of the work area, moves to the work area's left
    // edge; a top edge above the work area or below its bottom less 100 pixels
    // moves to its top. A width or height below the given minimum (a damaged
    // file) takes the default size instead.
    static Placement placeOnWorkArea(Placement placement, const QRect &workArea, const Placement &defaults,
                                     int minimumSize = 100);

    // The placement read, brought onto the work area as above; a width or
    // height read from the file that is larger than the work area is limited
    // to it. The default size (the window as designed) is kept as it is.
    Placement placementOnWorkArea(const QRect &workArea, const Placement &defaults, int minimumSize = 100) const;

private:
    int sectionBegin() const; // index of the section header line, -1 if none
    int sectionEnd(int begin) const;
    int keyLine(int begin, int end, const QByteArray &key) const;

    QString path_;
    QList<QByteArray> lines_;
    QString error_;
};

} // namespace kolvat
