#pragma once

// A temporary program folder with price files, a configuration and the editor
// window on top of it, for the window tests.

#include "controls/StrColGrid.h"
#include "core/DataConfig.h"
#include "core/Edition.h"
#include "core/PriceFile.h"
#include "editor/EditorApplication.h"
#include "editor/TftankaRegist.h"
#include "editor/TreeNumbering.h"
#include "platform/MessageBoxes.h"
#include "settings/Tfgroup_select.h"
#include "tests/fixtures/ScriptedBoxes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace editortest {

using kolvat::Fixed;

inline Fixed yen(std::int64_t v)
{
    return Fixed::fromInt(v);
}

// Set-up shared by the window test classes: initTestCase, init and cleanup
// call these. The application is prepared as the program entry prepares it,
// so the window is tested (and rendered) with the fonts users see.
inline void registerFonts()
{
    kolvat::prepareEditorApplication();
}
inline void armBoxes()
{
    kolvat::BoxScript::arm();
}

// After a test: every box was scripted (boxes answered through a text answer,
// input boxes and file dialogs, are checked by the tests themselves) and no
// scripted answer is left over.
using kolvattest::expectOnlyScriptedBoxes;

// Name of material m of slot s (1-based) of group g in the fixture files.
inline QString materialName(int g, int s, int m)
{
    return QStringLiteral("資材%1-%2-%3").arg(g).arg(s).arg(m);
}

// Writes a price file whose materials carry recognisable names and three
// sizes. Odd materials enter labour as unit prices 100 x kind (labour mode 1),
// even ones as productivity 0.125 at base labour cost 20,000 (labour 2,500).
// Extra 1 is 10 x kind + 3 per kind; adopted prices keep 100s (digit mode 100,
// offset 0). Material 5 has an extra-1 mode outside the known set.
// So size row 1 of material 0 has, for LEVEL1: material 890 + extra 13 +
// labour 2,500 = composite 3,403, adopted 3,400; for the cost: 600 + 63 +
// 2,500 = 3,163; for the list price: 1,000 + 73 + 2,500 = 3,573, adopted 3,500.
inline void writePriceFile(const QString &path, int n, int g, int s)
{
    kolvat::PriceFile file(n);
    file.fillBlank();
    for (int m = 0; m < kolvat::PriceFile::MaterialsPerFile; ++m) {
        const int first = m * n;
        const QStringList texts = {materialName(g, s, m),
                                   QStringLiteral("第二名称"),
                                   QStringLiteral("ねじ接合"),
                                   QString(),
                                   QString(),
                                   QStringLiteral("付帯単価A"),
                                   QStringLiteral("付帯単価B"),
                                   QStringLiteral("メーカー%1").arg(m)};
        for (int r = 1; r <= 8; ++r)
            file.record(first + r - 1).setText(texts[r - 1]);
        kolvat::PriceRecord &settings = file.record(first + n - 1);
        settings.setUnit(QStringLiteral("本"));
        settings.setLabourMode(yen(m % 2));
        for (int k = 1; k <= 7; ++k)
            settings.setBaseLabourCost(k, yen(20000));
        settings.setLevelDigitMode(yen(100));
        settings.setAdoptedDigitMode(yen(100));
        settings.setFractionOffset(Fixed::fromRaw(5000));
        if (m == 5)
            settings.setExtra1Mode(yen(2));
        for (int r = 1; r <= 3; ++r) {
            kolvat::PriceRecord &rec = file.record(first + r - 1);
            rec.setSpec(QStringLiteral("%1A").arg(r * 10 + 5));
            rec.setListPrice(yen(1000 * r + m));
            rec.setCostPrice(yen(600 * r));
            for (int k = 1; k <= 5; ++k)
                rec.setLevelPrice(k, yen(900 * r - 10 * k));
            rec.setMaterialQty(yen(1));
            rec.setLabourProd(Fixed::fromRaw(1250));
            for (int k = 1; k <= 7; ++k) {
                rec.setLabourPrice(k, yen(100 * k));
                rec.setExtra1(k, yen(10 * k + 3));
                rec.setExtra2(k, yen(0));
            }
            rec.setOtherRate(Fixed());
        }
    }
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY2(file.save(path), qPrintable(file.errorString()));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EditorFixture {
public:
    explicit EditorFixture(int edition, bool writeFiles = true)
        : edition_(edition)
    {
        QVERIFY(dir_.isValid());
        qputenv("KOLVAT_PROGRAM_DIR", dir_.path().toUtf8());
        config_ = std::make_unique<kolvat::DataConfig>(edition_.family(), dir_.path());
        config_->load();
        if (writeFiles)
            writeAllFiles();
    }

    ~EditorFixture()
    {
        if (window_ && window_->isVisible()) {
            // Leave without saving: the tests decide what is saved.
            window_->document().setDirty(false);
            window_->close();
        }
        groups_.reset();
        window_.reset();
    }

    void writeAllFiles()
    {
        const int n = edition_.rowsPerMaterial();
        for (int g = 1; g <= 5; ++g) {
            if (!config_->isGroupShown(g))
                continue;
            for (int s = 1; s <= 10; ++s) {
                const QString path = config_->resolvedSlotPath(kolvat::DataConfig::slotNumber(g, s));
                if (!path.isEmpty())
                    writePriceFile(path, n, g, s);
            }
        }
    }

    QString programDir() const { return dir_.path(); }
    QString path(const QString &name) const { return dir_.filePath(name); }
    kolvat::DataConfig &config() { return *config_; }
    const kolvat::Edition &edition() const { return edition_; }
    int rows() const { return edition_.rowsPerMaterial(); }

    // Starts the window; a second start begins a new run on the same program
    // folder (the window of the run before is gone).
    TftankaRegist *start(const QString &commandLine = QString())
    {
        groups_.reset();
        window_.reset();
        window_ = std::make_unique<TftankaRegist>(edition_, *config_, commandLine);
        groups_ = std::make_unique<Tfgroup_select>(*config_, window_.get());
        window_->setGroupSelectDialog(groups_.get());
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()))
            return nullptr;
        window_->activateWindow();
        (void)QTest::qWaitForWindowActive(window_.get());
        return window_.get();
    }

    TftankaRegist *window() { return window_.get(); }
    Tfgroup_select *groups() { return groups_.get(); }

    TStrColGrid *grid(int i) { return window_->findChild<TStrColGrid *>(QStringLiteral("StrColGrid%1").arg(i)); }
    QTreeWidget *tree() { return window_->findChild<QTreeWidget *>(QStringLiteral("TreeView1")); }
    QAction *action(const QString &name) { return window_->findChild<QAction *>(name); }
    QLabel *label(const QString &name) { return window_->findChild<QLabel *>(name); }

    // Clicks a tree node with the mouse, as a user does.
    void clickNode(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTreeWidget *t = tree();
        QTreeWidgetItem *node = window_->treeNode(index);
        QVERIFY(node);
        if (node->parent())
            node->parent()->setExpanded(true);
        t->scrollToItem(node);
        const QRect rect = t->visualItemRect(node);
        QVERIFY(rect.isValid());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    // Clicks a cell of a table with the mouse.
    void clickCell(int gridNumber, int col, int row)
    {
        TStrColGrid *g = grid(gridNumber);
        const QRect rect = g->CellRect(col, row);
        QVERIFY2(rect.isValid(), "cell not in view");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // The widget that takes the keys of a table: its cell editor while open.
    QWidget *keyTarget(int gridNumber)
    {
        TStrColGrid *g = grid(gridNumber);
        return g->EditorMode() ? static_cast<QWidget *>(g->InplaceEditor()) : g;
    }

    void pressKey(int gridNumber, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(gridNumber), key, modifiers);
    }

    // Types ASCII text into a table key by key, as a user does.
    void typeText(int gridNumber, const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(keyTarget(gridNumber), c.toLatin1());
    }

    // Clicks a cell, types the text and presses Enter (Shift+Enter with
    // Qt::ShiftModifier).
    void enterCell(int gridNumber, int col, int row, const QString &text,
                   Qt::KeyboardModifiers enterModifiers = Qt::NoModifier)
    {
        clickCell(gridNumber, col, row);
        typeText(gridNumber, text);
        pressKey(gridNumber, Qt::Key_Return, enterModifiers);
    }

    // Chooses a menu item with the mouse: opens the menu that holds it and
    // clicks the entry. A disabled entry does nothing; its menu is closed.
    // beforeClick runs once the menu is open (to script a dialog the command
    // opens, see whenModal).
    void chooseMenuItem(const QString &name, const std::function<void()> &beforeClick = {})
    {
        QAction *a = action(name);
        QVERIFY2(a, qPrintable(name));
        QMenu *menu = nullptr;
        for (QObject *o : a->associatedObjects())
            if ((menu = qobject_cast<QMenu *>(o)))
                break;
        QVERIFY2(menu, qPrintable(name));
        menu->popup(window_->mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        if (beforeClick)
            beforeClick();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
        if (menu->isVisible())
            menu->close();
        // The popup took the activation; shortcuts need the window active.
        window_->activateWindow();
        (void)QTest::qWaitForWindowActive(window_.get());
    }

    // The bytes of the N records of material m as the open file's table
    // holds them (what a save writes).
    QByteArray materialBytes(int m)
    {
        QByteArray bytes;
        for (const kolvat::PriceRecord &r : window_->document().file().material(m))
            bytes += r.toBytes();
        return bytes;
    }

    template <typename T> T *widget(const QString &name) { return window_->findChild<T *>(name); }

    // Runs `whileOpen` as soon as the next modal dialog (not a message box)
    // has its event loop going.
    static void whenModal(std::function<void(QWidget *)> whileOpen)
    {
        QTimer::singleShot(0, qApp, [whileOpen] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            whileOpen(modal);
        });
    }

private:
    QTemporaryDir dir_;
    kolvat::Edition edition_;
    std::unique_ptr<kolvat::DataConfig> config_;
    std::unique_ptr<TftankaRegist> window_;
    std::unique_ptr<Tfgroup_select> groups_;
};

// The width the window gives the tree column (the first pane of "Splitter1").
inline int treeColumnWidth(EditorFixture &f)
{
    return f.widget<QSplitter>("Splitter1")->sizes().value(0);
}

} // namespace editortest
