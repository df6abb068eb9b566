// The host simulator with the fitting dialog: entries shown field by field
// and logged, the host commands, and the dialog started as its own process.

#include "FitDialogFixture.h"
#include "platform/ApplicationSetup.h"

#include "HostSimWindow.h"
#include "controls/IconButton.h"
#include "controls/JapaneseFonts.h"
#include "controls/NValEditC.h"
#include "fitdialog/Th_fuzoku.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace kolvat;

// Drives HostSimWindow against a Th_fuzoku in the same process, and against the built dialog
// program in a process of its own. Each test gets fresh program and bus folders under a temporary
// directory.
class HostSimTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString program_;
    QString bus_;

    // Each dialog on the bus is a socket file named after its handle, and QDir::System is the
    // filter that lists sockets.
    QStringList dialogSockets() const
    {
        return QDir(bus_).entryList({QStringLiteral("Th_fuzoku.*")}, QDir::System | QDir::Files);
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        program_ = dir_->path() + QStringLiteral("/program");
        bus_ = dir_->path() + QStringLiteral("/bus");
        QVERIFY(QDir().mkpath(program_));
        // The code under test finds its folders through these variables, so they must be set
        // before any window is built.
        qputenv("KOLVAT_PROGRAM_DIR", QFile::encodeName(program_));
        qputenv("KOLVAT_BUS_DIR", QFile::encodeName(bus_));
        // From here on, message boxes go through BoxScript, so the boxes shown can be read back
        // with BoxScript::shown().
        BoxScript::arm();
    }

    void cleanup() { BoxScript::disarm(); }

    void showsLogsAndAnswersAnEntry()
    {
        fittest::PriceFileBuilder file;
        file.material(0, QStringLiteral("仕切弁"), {QStringLiteral("20A")});
        QDir(program_).mkpath(QStringLiteral("fdata1"));
        QVERIFY(file.write(program_ + QStringLiteral("/fdata1/ftanka1.fdb")));
        const QString log = dir_->path() + QStringLiteral("/entries.log");
        // The log already holds a line, so the entry must be appended after it rather than written
        // over it.
        QVERIFY(fittest::writeFile(log, "earlier\r\n"));

        HostSimWindow host(false, log);
        // Without pickup, the host registers the window class that caller mode 0 sends to.
        QVERIFY(host.busWindow().handle().startsWith(QStringLiteral("TFQUANTIX.")));
        Th_fuzoku dialog(QStringLiteral("0;1;0;0;;"), nullptr);
        dialog.show();
        QTest::mouseClick(dialog.fileButtons[0], Qt::LeftButton);
        QTest::mouseClick(dialog.ListBox1->viewport(), Qt::LeftButton, {},
                          dialog.ListBox1->visualItemRect(dialog.ListBox1->item(0)).center());
        QTest::mouseClick(dialog.ListBox2->viewport(), Qt::LeftButton, {},
                          dialog.ListBox2->visualItemRect(dialog.ListBox2->item(0)).center());
        dialog.nmanyin->setValue(Fixed::fromInt(2));
        QTest::mouseClick(dialog.IconButton15, Qt::LeftButton);

        QTableWidget *table = host.entries();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->columnCount(), 42);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("WM_DATAWRITE"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("仕切弁"));
        // Table column 13 is field 14: material 0 and size 0 of the first slot in group 1 give
        // item number 9001 + 3000 = 12001.
        QCOMPARE(table->item(0, 13)->text(), QStringLiteral("12001"));
        QCOMPARE(table->item(0, 41)->text(), QStringLiteral("0"));

        const QByteArray logged = fittest::readFile(log);
        QVERIFY(logged.startsWith("earlier\r\nWM_DATAWRITE;" + Cp932::encode(u"仕切弁") + ";20A;"));
        QVERIFY(logged.endsWith(";0;\r\n"));
        // One CRLF-ended line for the earlier text and one for the entry.
        QCOMPARE(logged.count('\n'), 2);

        // After the entry, the host's commands go to this dialog's handle, so restore and close
        // act on it.
        QCOMPARE(host.commandTarget(), dialog.busWindow()->handle());
        QTest::mouseClick(host.restoreButton(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(host.closeButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(BoxScript::shown().isEmpty());
    }

    void pickupRegistersItsOwnClass()
    {
        HostSimWindow host(true, QString());
        QVERIFY(host.busWindow().handle().startsWith(QStringLiteral("TFPICKUP.")));
        // In pickup mode, the parameter prepared for a launch starts with caller mode 1.
        QCOMPARE(host.parameterField()->text().left(2), QStringLiteral("1;"));
        QVERIFY(!host.sendCommand("WM_CLOSE;")); // no dialog yet
    }

    void fieldsAreOnlyTheEndedOnes()
    {
        // Text after the last semicolon is no field, so "c" is dropped, while the empty field
        // between two semicolons is kept.
        QCOMPARE(HostSimWindow::splitFields(QStringLiteral("a;;b;c")),
                 (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
        QVERIFY(HostSimWindow::splitFields(QString()).isEmpty());
    }

    void launchesTheDialogAndClosesIt()
    {
        // The host launches the dialog from the program folder, so the built program is linked
        // there under the name it runs.
        QVERIFY(QFile::link(QStringLiteral(FITDIALOG_PROGRAM), program_ + QStringLiteral("/fitdialog")));
        HostSimWindow host(false, QString());
        host.parameterField()->setText(QStringLiteral("0;2;1;3;系統;"));
        QTest::mouseClick(host.launchButton(), Qt::LeftButton);
        // The child process needs time to start, so the test waits up to a minute for its socket.
        QTRY_VERIFY_WITH_TIMEOUT(dialogSockets().size() == 1, 60000);
        QCOMPARE(host.commandTarget(), dialogSockets().first());
        QTest::mouseClick(host.closeButton(), Qt::LeftButton);
        // The close command ends the child, and its socket then goes from the bus folder.
        QTRY_VERIFY_WITH_TIMEOUT(dialogSockets().isEmpty(), 60000);
    }
};

int main(int argc, char **argv)
{
    // The tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A dialog window closing must not end the test run.
    QApplication::setQuitOnLastWindowClosed(false);
    kolvat::prepareApplication();
    HostSimTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HostSimTest.moc"
