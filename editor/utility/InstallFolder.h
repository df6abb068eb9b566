#pragma once

#include <QString>

namespace kolvat {

// The program folder as the user should see it when asking where the program
// is installed: an absolute path with every symbolic link resolved, so a
// program started through a link or a relative path shows where its files
// really are.
class InstallFolder {
public:
    // folder made absolute and cleaned, each symbolic link replaced by its
    // target. A folder that does not exist (any more) is shown absolute and
    // cleaned, as far as it can be resolved.
    static QString longForm(const QString &folder);
};

} // namespace kolvat
