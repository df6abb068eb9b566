// The ";"-ended fields of the command lines: the price manager's selection
// parameter and the fitting dialog's launch parameter, both read with NthField.
#include "core/NthField.h"
#include "editor/CommandLineSelection.h"
#include "fitdialog/LaunchParameter.h"
#include "fuzz/FuzzCheck.h"

#include <QStringList>

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

void checkNthField(const QString &text, int n)
{
    // The ended fields: everything after the last ";" is no field.
    QStringList fields = text.split(u';');
    fields.removeLast();
    const QString field = NthField(text, n);
    FUZZ_CHECK(!field.contains(u';'));
    if (n < 1 || fields.isEmpty())
        FUZZ_CHECK(field.isEmpty());
    else
        FUZZ_CHECK(field == fields.at(std::min<qsizetype>(n, fields.size()) - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int n = int(data[0] % 12) - 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    checkNthField(text, n);

    // The price manager opens a group, slot and material that exist, and a
    // selection written out as its parameter opens the same selection.
    const CommandLineSelection selection = CommandLineSelection::parse(text);
    FUZZ_CHECK(selection.group >= 1 && selection.group <= 5);
    FUZZ_CHECK(selection.slot >= 1 && selection.slot <= 10);
    FUZZ_CHECK(selection.material >= 0 && selection.material <= 19);
    const QString written =
        QStringLiteral("%1;%2;%3;").arg(selection.group).arg(selection.slot).arg(selection.material);
    FUZZ_CHECK(CommandLineSelection::parse(written) == selection);

    // The dialog's launch parameter: never group 0, and its fields written
    // back as a parameter read the same.
    const LaunchParameter launch = LaunchParameter::parse(text);
    FUZZ_CHECK(launch.groupNo != 0);
    FUZZ_CHECK(launch.groupText == NthField(text, 2));
    const QString again = launch.callerMode + u';' + launch.groupText + u';' + QString::number(launch.levelIndex) + u';'
        + QString::number(launch.systemIndex) + u';' + launch.systemName + u';';
    const LaunchParameter reread = LaunchParameter::parse(again);
    FUZZ_CHECK(reread.callerMode == launch.callerMode);
    FUZZ_CHECK(reread.groupText == launch.groupText);
    FUZZ_CHECK(reread.groupNo == launch.groupNo);
    FUZZ_CHECK(reread.levelIndex == launch.levelIndex);
    FUZZ_CHECK(reread.systemIndex == launch.systemIndex);
    FUZZ_CHECK(reread.systemName == launch.systemName);

    // A number field reads as the number it prints as.
    const int number = LaunchParameter::integerOr(NthField(text, 3), 7);
    FUZZ_CHECK(LaunchParameter::integerOr(QString::number(number), 7) == number);
    return 0;
}
