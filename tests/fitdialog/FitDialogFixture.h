#pragma once

// A program folder and a bus folder of their own for each test, price files
// built record by record, and a host window on the bus that records what it
// receives.

#include "core/Cp932.h"
#include "core/PriceRecord.h"
#include "fitdialog/TFKEITO_SELECT.h"
#include "fitdialog/Th_fuzoku.h"
#include "platform/BusWindow.h"
#include "platform/CopyDataBus.h"
#include "platform/MessageBoxes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace fittest {

// One price file of 20 materials x 15 records.
struct PriceFileBuilder {
    std::vector<kolvat::PriceRecord> records = std::vector<kolvat::PriceRecord>(300);

    kolvat::PriceRecord &at(int material, int size) { return records.at(size_t(15 * material + size)); }
    PriceFileBuilder &material(int m, const QString &name, const QStringList &sizes)
    {
        at(m, 0).setText(name);
        for (int s = 0; s < sizes.size(); ++s)
            at(m, s).setSpec(sizes.at(s));
        return *this;
    }
    // Writes the first `count` records (all by default).
    bool write(const QString &path, int count = 300) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        for (int i = 0; i < count; ++i)
            f.write(records.at(size_t(i)).toBytes());
        return true;
    }
};

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A host window of class TFQUANTIX or TFPICKUP in this process.
class TestHost {
public:
    explicit TestHost(const QString &windowClass)
        : window_(windowClass)
    {
        window_.setHandler([this](const kolvat::CopyDataMessage &m) {
            received.append(m);
            if (onReceive)
                onReceive(m);
            return std::int64_t(1);
        });
        window_.listen();
    }
    bool isListening() const { return window_.isListening(); }
    const kolvat::BusWindow &window() const { return window_; }

    // The text of the last entry, without its closing zero byte.
    QString lastText() const
    {
        if (received.isEmpty())
            return {};
        QByteArray bytes = received.last().data;
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        return kolvat::Cp932::decode(bytes);
    }
    // Sends a command back to the dialog that sent the last entry.
    kolvat::CopyDataBus::SendResult command(const QString &handle, const QByteArray &text, std::uint32_t tag = 1)
    {
        kolvat::CopyDataBus bus;
        return bus.send(handle, tag, text, &window_);
    }

    QList<kolvat::CopyDataMessage> received;
    std::function<void(const kolvat::CopyDataMessage &)> onReceive;

private:
    kolvat::BusWindow window_;
};

// The dialog's window in a program folder and bus folder of the test's own:
// the window test classes derive from it and call these from init, cleanup
// and the tests.
class FitWindowFixture : public QObject {
protected:
    std::unique_ptr<QTemporaryDir> dir_;
    QString program_;
    std::unique_ptr<TFKEITO_SELECT> systemDialog_;
    std::unique_ptr<Th_fuzoku> window_;

    QString programFile(const QString &name) const { return program_ + QLatin1Char('/') + name; }

    // Fresh folders, named to the programs through their variables, and the
    // box script armed.
    void makeFolders()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        program_ = dir_->path() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(program_));
        qputenv("KOLVAT_PROGRAM_DIR", QFile::encodeName(program_));
        qputenv("KOLVAT_BUS_DIR", QFile::encodeName(dir_->path() + QStringLiteral("/bus")));
        kolvat::BoxScript::arm();
    }

    // The system-name dialog is a child of the window: it goes first.
    void stop()
    {
        systemDialog_.reset();
        window_.reset();
    }

    Th_fuzoku *start(const QString &parameter)
    {
        stop();
        window_ = std::make_unique<Th_fuzoku>(parameter, nullptr);
        systemDialog_ = std::make_unique<TFKEITO_SELECT>(window_.get());
        window_->setSystemDialog(systemDialog_.get());
        window_->show();
        return window_.get();
    }
};

} // namespace fittest
