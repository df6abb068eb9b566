/*
 * Maps an edition number 0..5 onto two constant tables in the same row order: one of executable
 * name, title, rows per material and family, and one of menu visibility. An Edition is made from
 * the program's own name by stripping the folder and ".exe" and matching the first table, falling
 * back to edition 0. Every accessor then indexes the tables with that number, which the
 * constructor keeps in range. Config file names depend on the family alone.
 */
#include "core/Edition.h"

#include <array>

namespace kolvat {

namespace {

struct EditionInfo {
    const char16_t *executable;
    const char16_t *title;
    int rowsPerMaterial;
    EditionFamily family;
};

// The row index is the edition number and must match the row order of Menus; each family has two
// rows.
constexpr std::array<EditionInfo, Edition::Count> Editions{{
    {u"kolvatf", u"Teskora（配管付属品・器具編）", 15, EditionFamily::Piping},
    {u"net_kolvatf", u"複合単価配管付属品・器具編Network版", 15, EditionFamily::Piping},
    {u"kolvat_kigu", u"Teskora（ダクト器具・付属品編）", 15, EditionFamily::DuctFixture},
    {u"net_kolvat_kigu", u"複合単価ダクト器具・付属品編Network版", 15, EditionFamily::DuctFixture},
    {u"kolvat_spilal", u"Teskora（スパイラルダクト）", 30, EditionFamily::SpiralDuct},
    {u"net_kolvat_spilal", u"複合単価スパイラルダクトNetwork版", 30, EditionFamily::SpiralDuct},
}};

// recordsPerFile is rowsPerMaterial times this: 15 * 20 = 300 for piping and duct fixtures, 30 *
// 20 = 600 for spiral duct.
constexpr int MaterialsPerFile = 20;

// Short names keep each Menus row on one line.
constexpr auto U = MenuVisibility::Unchanged;
constexpr auto S = MenuVisibility::Shown;
constexpr auto H = MenuVisibility::Hidden;

constexpr std::array<EditionMenus, Edition::Count> Menus{{
    // groupSelect, dataOpen, network, server, fiveSlots
    {S, H, H, H, false},
    {S, S, S, H, false},
    {H, S, S, S, false},
    {H, U, U, U, false},
    {H, U, H, H, true},
    {H, U, U, U, true},
}};

} // namespace

Edition::Edition(int number)
    : number_(number >= 0 && number < Count ? number : 0)
{ }

Edition Edition::fromExecutableName(QStringView name)
{
    QStringView base = name;
    // Only a lower-case ".exe" is stripped and the comparison is exact, so any other name gives
    // edition 0.
    if (base.endsWith(u".exe"))
        base.chop(4);
    for (int i = 0; i < Count; ++i) {
        if (base == QStringView(Editions[i].executable))
            return Edition(i);
    }
    return Edition(0);
}

Edition Edition::fromArgv0(const QString &argv0)
{
    QStringView name(argv0);
    // Only "/" is taken as a folder separator here.
    const qsizetype slash = name.lastIndexOf(u'/');
    if (slash >= 0)
        name = name.mid(slash + 1);
    return fromExecutableName(name);
}

QString Edition::executableName() const
{
    return QString::fromUtf16(Editions[number_].executable);
}
QString Edition::title() const
{
    return QString::fromUtf16(Editions[number_].title);
}
int Edition::rowsPerMaterial() const
{
    return Editions[number_].rowsPerMaterial;
}
int Edition::recordsPerFile() const
{
    return rowsPerMaterial() * MaterialsPerFile;
}
EditionFamily Edition::family() const
{
    return Editions[number_].family;
}
EditionMenus Edition::menus() const
{
    return Menus[number_];
}
QString Edition::configFileName() const
{
    return configFileName(family());
}

QString Edition::familySuffix(EditionFamily family)
{
    switch (family) {
    case EditionFamily::Piping: return QStringLiteral("_f");
    case EditionFamily::DuctFixture: return QStringLiteral("_dk");
    case EditionFamily::SpiralDuct: return QStringLiteral("_ds");
    }
    // Reached only for a value outside the three enumerators; it falls back to the piping suffix.
    return QStringLiteral("_f");
}

QString Edition::configFileName(EditionFamily family)
{
    // For example, DuctFixture gives "kolvat_dk.conf".
    return QStringLiteral("kolvat") + familySuffix(family) + QStringLiteral(".conf");
}

} // namespace kolvat
