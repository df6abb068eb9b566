#pragma once

#include <QString>
#include <QStringView>

namespace kolvat {

// The three edition families share a data-folder configuration file and the
// defaults of their slots.
enum class EditionFamily {
    Piping,      // "_f":  editions 0 and 1
    DuctFixture, // "_dk": editions 2 and 3
    SpiralDuct,  // "_ds": editions 4 and 5
};

// What an edition does with a menu item: show it, hide it, or leave it as the
// window's layout has it.
enum class MenuVisibility { Unchanged, Shown, Hidden };

// The menu items whose visibility the edition decides.
struct EditionMenus {
    MenuVisibility groupSelect; // N6 "グループ選択"
    MenuVisibility dataOpen;    // file_read and SaveAs
    MenuVisibility network;     // the menu net_work
    MenuVisibility server;      // the menu ftp
    // The spiral-duct editions offer five file slots and take their tree from
    // the outline file "new.item".
    bool fiveSlots;
};

// One of the six editions of the price manager. The program tells them apart
// by the name it was started under.
class Edition {
public:
    static constexpr int Count = 6;

    // Edition 0 .. 5; a number outside that range gives edition 0.
    explicit Edition(int number = 0);

    // The edition whose executable name equals name exactly, with or without
    // ".exe" ("kolvat_spilal" and "kolvat_spilal.exe" both give 4). Any other
    // name gives edition 0. name is a file name without folder.
    static Edition fromExecutableName(QStringView name);

    // The edition for argv[0]: its last path component (a symbolic link's own
    // name counts, it is not resolved).
    static Edition fromArgv0(const QString &argv0);

    int number() const { return number_; }

    // Executable name without ".exe": "kolvatf", "net_kolvatf", "kolvat_kigu",
    // "net_kolvat_kigu", "kolvat_spilal", "net_kolvat_spilal".
    QString executableName() const;

    // Title shown in the title label, the window caption and as application title.
    QString title() const;

    // Records per material N (15, or 30 in the spiral-duct editions).
    int rowsPerMaterial() const;
    int recordsPerFile() const;

    EditionFamily family() const;
    EditionMenus menus() const;
    bool isNetwork() const { return number_ % 2 == 1; }
    bool isSpiralDuct() const { return family() == EditionFamily::SpiralDuct; }

    // File name of the family's data-folder configuration: "kolvat_f.conf",
    // "kolvat_dk.conf" or "kolvat_ds.conf" (in the program folder).
    QString configFileName() const;
    static QString configFileName(EditionFamily family);

    // "_f", "_dk" or "_ds".
    static QString familySuffix(EditionFamily family);

    friend bool operator==(const Edition &, const Edition &) = default;

private:
    int number_ = 0;
};

} // namespace kolvat
