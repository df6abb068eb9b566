/*
 * Imitates the host side of the copy-data bus for the fitting dialog. The constructor builds the
 * launch row, a table of 42 field columns and a status line, then registers the window on the bus
 * with receive() as its handler. receive() decodes each tag-1 message from code page 932, adds its
 * fields as one table row, remembers the sender in lastSender_ and, when a log path is set,
 * appends the raw bytes through appendLog(). sendCommand() goes back to that remembered sender, or
 * to a window found by class, and launchDialog() clears lastSender_ so that commands go to a newly
 * started dialog.
 */
#include "HostSimWindow.h"

#include "core/Cp932.h"
#include "core/InputFile.h"
#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolvat {

namespace {
// Column captions of the fields a reader most often looks for.
QString fieldCaption(int n)
{
    // Only the fields a reader looks for get a name; any other column, such as 7, is captioned
    // with its bare number "7".
    switch (n) {
    case 1: return QStringLiteral("1 命令");
    case 2: return QStringLiteral("2 名称");
    case 3: return QStringLiteral("3 サイズ");
    case 4: return QStringLiteral("4 単位");
    case 5: return QStringLiteral("5 原価");
    case 6: return QStringLiteral("6 単価");
    case 9: return QStringLiteral("9 原価数量");
    case 10: return QStringLiteral("10 提出数量");
    case 11: return QStringLiteral("11 複合原価");
    case 12: return QStringLiteral("12 採用単価");
    case 13: return QStringLiteral("13 行種別");
    case 14: return QStringLiteral("14 番号");
    case 15: return QStringLiteral("15 施工種別");
    case 17: return QStringLiteral("17 歩掛");
    case 18: return QStringLiteral("18 定価");
    case 19: return QStringLiteral("19 系統");
    case 21: return QStringLiteral("21 摘要");
    default: return QString::number(n);
    }
}
} // namespace

// The pickup flag decides both the bus window class and the first field of the default launch
// parameter.
HostSimWindow::HostSimWindow(bool pickup, const QString &logPath, QWidget *parent)
    : QWidget(parent),
      bus_(pickup ? QStringLiteral("TFPICKUP") : QStringLiteral("TFQUANTIX")),
      logPath_(logPath)
{
    setObjectName(QStringLiteral("HostSimWindow"));
    setWindowTitle(QStringLiteral("QUANTIX ホストシミュレータ (%1)").arg(bus_.windowClass()));
    resize(1000, 420);

    auto *layout = new QVBoxLayout(this);
    auto *launchRow = new QHBoxLayout;
    launchRow->addWidget(new QLabel(QStringLiteral("起動パラメータ"), this));
    // With pickup the default parameter is "1;1;0;0;系統1;", without it "0;1;0;0;系統1;".
    parameter_ = new QLineEdit(QStringLiteral("%1;1;0;0;系統1;").arg(pickup ? 1 : 0), this);
    parameter_->setObjectName(QStringLiteral("parameter"));
    launchRow->addWidget(parameter_, 1);
    launchButton_ = new QPushButton(QStringLiteral("fitdialog 起動"), this);
    launchButton_->setObjectName(QStringLiteral("launch"));
    launchRow->addWidget(launchButton_);
    closeButton_ = new QPushButton(QStringLiteral("WM_CLOSE;"), this);
    closeButton_->setObjectName(QStringLiteral("sendClose"));
    launchRow->addWidget(closeButton_);
    restoreButton_ = new QPushButton(QStringLiteral("WM_Restore;"), this);
    restoreButton_->setObjectName(QStringLiteral("sendRestore"));
    launchRow->addWidget(restoreButton_);
    layout->addLayout(launchRow);

    // Columns 1..EntryFields are captioned in order, so column i holds field i + 1 of an entry.
    table_ = new QTableWidget(0, EntryFields, this);
    table_->setObjectName(QStringLiteral("entries"));
    QStringList captions;
    for (int n = 1; n <= EntryFields; ++n)
        captions << fieldCaption(n);
    table_->setHorizontalHeaderLabels(captions);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setDefaultSectionSize(70);
    layout->addWidget(table_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    layout->addWidget(status_);

    connect(launchButton_, &QPushButton::clicked, this, [this] { launchDialog(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { sendCommand(QByteArrayLiteral("WM_CLOSE;")); });
    connect(restoreButton_, &QPushButton::clicked, this, [this] { sendCommand(QByteArrayLiteral("WM_Restore;")); });

    // Every message on the bus goes to receive(), and its return value becomes the handler's
    // answer; the status then shows either this window's handle or the bus's error.
    bus_.setHandler([this](const CopyDataMessage &m) { return receive(m); });
    if (bus_.listen())
        setStatus(QStringLiteral("待機中: %1").arg(bus_.handle()));
    else
        setStatus(QStringLiteral("バスに接続できません: %1").arg(bus_.errorString()));
}

QStringList HostSimWindow::splitFields(const QString &text)
{
    QStringList fields = text.split(QLatin1Char(';'));
    // "a;b;" splits into "a", "b", "" and keeps "a", "b"; "a;b" keeps only "a"; an empty text
    // gives no fields at all.
    fields.removeLast(); // after the last ";": never a field
    return fields;
}

std::int64_t HostSimWindow::receive(const CopyDataMessage &message)
{
    // Only tag 1 carries an entry; any other tag is reported in the status and answered with 0.
    if (message.dwData != 1) {
        setStatus(QStringLiteral("tag %1 のメッセージを無視しました").arg(message.dwData));
        return 0;
    }
    QByteArray bytes = message.data;
    // Everything from the first zero byte on is dropped, and that shortened buffer is also what
    // the log gets.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // The bytes are decoded before splitting, so the ";" separators are found in the decoded text.
    const QStringList fields = splitFields(Cp932::decode(bytes));
    // Remembered so that later commands go back to the dialog that sent this entry.
    lastSender_ = message.senderHandle;

    const int row = table_->rowCount();
    table_->insertRow(row);
    // Fields beyond column 42 are left out of the table, but the status still counts them.
    for (int i = 0; i < fields.size() && i < EntryFields; ++i)
        table_->setItem(row, i, new QTableWidgetItem(fields.at(i)));
    table_->scrollToBottom();
    setStatus(QStringLiteral("%1 個のフィールドを受信 (%2)").arg(fields.size()).arg(message.senderHandle));
    // The log gets the undecoded bytes, not the text shown in the table.
    if (!logPath_.isEmpty())
        appendLog(bytes);
    // 1 tells the sender that the entry was taken.
    return 1;
}

void HostSimWindow::appendLog(const QByteArray &line)
{
    // One entry per line: a line break inside a field would break that.
    QByteArray clean = line;
    // CR and LF become spaces, so one entry always stays on one log line.
    clean.replace('\r', ' ').replace('\n', ' ');
    QByteArray whole;
    QFile old(logPath_);
    // A log that does not exist yet starts empty.
    if (old.exists()) {
        QString reason;
        // On a read failure nothing is written, so the existing log is not replaced by one that
        // holds only the new line.
        if (!InputFile::open(old, &reason)) {
            setStatus(QStringLiteral("ログを読めません: %1 (%2)").arg(logPath_, reason));
            return;
        }
        whole = old.readAll();
    }
    // The old log and the new line are written together through QSaveFile, which replaces the file
    // only on commit().
    whole += clean + "\r\n";
    QSaveFile file(logPath_);
    // A failed open, a short write or a failed commit each leave the old log in place and are
    // reported in the status.
    if (!file.open(QIODevice::WriteOnly) || file.write(whole) != whole.size() || !file.commit())
        setStatus(QStringLiteral("ログに書けません: %1 (%2)").arg(logPath_, file.errorString()));
}

QString HostSimWindow::commandTarget()
{
    // Without a remembered sender the newest window of class "Th_fuzoku" is looked up; the result
    // is empty when there is none.
    if (!lastSender_.isEmpty())
        return lastSender_;
    CopyDataBus bus;
    return bus.findWindow(QStringLiteral("Th_fuzoku"));
}

bool HostSimWindow::sendCommand(const QByteArray &command)
{
    const QString target = commandTarget();
    if (target.isEmpty()) {
        setStatus(QStringLiteral("送り先のダイアログがありません"));
        return false;
    }
    CopyDataBus bus;
    QByteArray payload = command;
    // The command is sent with a closing zero byte, as the dialog expects text ended by one.
    payload.append('\0');
    const auto sent = bus.send(target, 1, payload, &bus_);
    if (!sent.delivered()) {
        setStatus(sent.errorString);
        // A remembered sender that can no longer be reached is forgotten, so the next command
        // looks the window up by class again.
        if (target == lastSender_)
            lastSender_.clear();
        return false;
    }
    setStatus(QStringLiteral("%1 を %2 へ送りました").arg(QString::fromLatin1(command), target));
    return true;
}

QString HostSimWindow::dialogProgram()
{
    // Search order: this program's folder, then the program folder, with "fitdialog" tried before
    // "fitdialog.exe" in each; the first executable found wins.
    const QStringList folders = {QCoreApplication::applicationDirPath(), ProgramFolder::path()};
    for (const QString &folder : folders) {
        for (const QString &name : {QStringLiteral("fitdialog"), QStringLiteral("fitdialog.exe")}) {
            const QString path = folder + QLatin1Char('/') + name;
            if (QFileInfo(path).isExecutable())
                return path;
        }
    }
    // QStandardPaths::findExecutable returns an empty string when nothing is found on PATH, which
    // launchDialog() treats as a failure.
    return QStandardPaths::findExecutable(QStringLiteral("fitdialog"));
}

bool HostSimWindow::launchDialog()
{
    const QString program = dialogProgram();
    // The whole parameter text is passed as one argument, and the dialog runs detached from this
    // window.
    if (program.isEmpty() || !QProcess::startDetached(program, {parameter_->text()})) {
        setStatus(QStringLiteral("fitdialog を起動できません"));
        return false;
    }
    // The new dialog has not sent anything yet, so commands go to the window found by class until
    // it does.
    lastSender_.clear();
    setStatus(QStringLiteral("起動しました: %1 %2").arg(program, parameter_->text()));
    return true;
}

void HostSimWindow::setStatus(const QString &text)
{
    status_->setText(text);
}

} // namespace kolvat
