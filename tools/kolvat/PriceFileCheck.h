#pragma once

#include <QStringList>

namespace kolvat {

class PriceFile;

// Findings about a price file that the editor would never write: record keys
// that follow neither key base (0, or 11 x records per file), settings values
// outside the sets the editor offers, texts that are not valid code page 932.
class PriceFileCheck {
public:
    // One line per finding, e.g. "material 3: labour mode is 2 (expected 0 or 1)".
    static QStringList check(const PriceFile &file);
};

} // namespace kolvat
