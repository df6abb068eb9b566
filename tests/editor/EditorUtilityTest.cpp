// The information menu, the release box and the server menu of the editor
// window: box texts, the help file, the stand-ins for the text editor and the
// calculator found on a given PATH, and the Shift-click that gives the text
// editor the shortcut Ctrl+M.

#include "EditorWindowFixture.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

using namespace editortest;
using kolvat::BoxScript;

namespace {

// Receives what the window hands to the desktop's opener.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open, in call order. helpFile compares it with a one-element list, so
    // opening the help file twice would fail that check.
    QList<QUrl> urls;
public slots:
    // QDesktopServices::setUrlHandler calls this slot by its name "open" with a const QUrl &
    // argument, so the name and signature must stay as they are.
    void open(const QUrl &url) { urls << url; }
};

// A program on a fake PATH: a script that leaves a marker file when started.
QString writeStandIn(const QString &folder, const QString &name, const QString &marker)
{
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The script only creates the marker file. The tests check that the file exists, never what it
    // contains.
    f.write("#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n");
    f.close();
    // The owner execute bit lets a PATH lookup find and start the script. When open fails, the
    // empty return is caught by the callers' isEmpty checks.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The notice shown by choosing a menu item (the box is answered "確認").
QString noticeOf(EditorFixture &f, const QString &item)
{
    // Clears earlier boxes first, so the count below covers only this menu choice.
    BoxScript::clearShown();
    // The answer is scripted before the click, because the box opens during the click and must
    // find its answer already waiting.
    BoxScript::clickButton(QStringLiteral("確認"));
    f.chooseMenuItem(item);
    const auto shown = BoxScript::shown();
    // Anything other than exactly one box gives a text such as "<0 boxes>", so the caller's
    // QCOMPARE fails and shows the count.
    if (shown.size() != 1)
        return QStringLiteral("<%1 boxes>").arg(shown.size());
    return shown[0].text;
}

// Clicks a menu item with Shift held, as a user does.
void shiftClickMenuItem(EditorFixture &f, const QString &name)
{
    QAction *a = f.action(name);
    QMenu *menu = nullptr;
    // Takes the first QMenu among the action's associated objects and skips any other widget that
    // carries the action.
    for (QObject *o : a->associatedObjects())
        if ((menu = qobject_cast<QMenu *>(o)))
            break;
    // In a void helper, QVERIFY returns only from this helper; the calling test goes on.
    QVERIFY(menu);
    menu->popup(f.window()->mapToGlobal(QPoint(40, 40)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Shift is held during the click. The window then gives N30 the shortcut Ctrl+M instead of
    // starting the editor, as shiftClickGivesNotepadCtrlM checks.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::ShiftModifier, menu->actionGeometry(a).center());
    if (menu->isVisible())
        menu->close();
    // Unlike chooseMenuItem, this helper does not wait for activation. The test waits with
    // QTRY_COMPARE before pressing Ctrl+M.
    QApplication::setActiveWindow(f.window());
}

// Sets PATH for the guard's lifetime and restores the saved value in the destructor, so an early
// return from a failing check still restores it.
class PathGuard {
public:
    explicit PathGuard(const QString &path)
        : saved_(qgetenv("PATH"))
    {
        qputenv("PATH", path.toUtf8());
    }
    ~PathGuard() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

} // namespace

// Each test builds its own EditorFixture with a fresh temporary program folder. init arms the
// scripted boxes before each test function, and cleanup then requires that no unscripted box
// appeared.
class EditorUtilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerFonts(); }
    void init() { armBoxes(); }
    void cleanup() { expectOnlyScriptedBoxes(); }

    void releaseAndVersionBoxes_data();
    void releaseAndVersionBoxes();
    void installFolderInLongForm();
    void memoryInBytes();
    void screenResolution();
    void helpFile();
    void accessoriesFromPath_data();
    void accessoriesFromPath();
    void noAccessoryOnPath_data();
    void noAccessoryOnPath();
    void shiftClickGivesNotepadCtrlM();
    void serverItemsDoNothing();
};

// edition is the number passed to EditorFixture. The same item About1 must show different texts
// for editions 0 and 5.
void EditorUtilityTest::releaseAndVersionBoxes_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("N23 piping") << 0 << "N23" << QStringLiteral("Teskora（配管付属品・器具編）\nRelease 20040815");
    QTest::newRow("About1 piping") << 0 << "About1" << QStringLiteral("Teskora（配管付属品・器具編）\nVersion2.20");
    QTest::newRow("About1 spiral network")
        << 5 << "About1" << QStringLiteral("複合単価スパイラルダクトNetwork版\nVersion2.20");
}

void EditorUtilityTest::releaseAndVersionBoxes()
{
    QFETCH(int, edition);
    QFETCH(QString, item);
    QFETCH(QString, text);
    EditorFixture f(edition);
    QVERIFY(f.start());
    QCOMPARE(noticeOf(f, item), text);
    // The box must offer exactly one button, the one noticeOf scripted.
    QCOMPARE(BoxScript::shown()[0].buttons, QStringList{QStringLiteral("確認")});
}

void EditorUtilityTest::installFolderInLongForm()
{
    EditorFixture f(0);
    QVERIFY(f.start());
    // canonicalFilePath resolves links, so the expected text holds the real folder and not the
    // link.
    const QString real = QFileInfo(f.programDir()).canonicalFilePath();
    QTemporaryDir links;
    QVERIFY(QFile::link(real, links.filePath("kolvat")));
    // The program runs from a link to its folder, named with a relative part.
    qputenv("KOLVAT_PROGRAM_DIR", links.filePath("kolvat").toUtf8());
    // The variable was changed after start, so the folder is read when the item is chosen, and the
    // notice must resolve the link.
    const QString text = noticeOf(f, "N28");
    // Restored before the comparison, because a failing QCOMPARE returns at once.
    qputenv("KOLVAT_PROGRAM_DIR", f.programDir().toUtf8());
    QCOMPARE(text, QStringLiteral("現在のインストールフォルダー\n") + real);
}

void EditorUtilityTest::memoryInBytes()
{
    EditorFixture f(0);
    QVERIFY(f.start());
    const QString text = noticeOf(f, "N36");
    // The pattern is anchored at both ends and captures Free as group 1 and Total as group 2.
    const auto match = QRegularExpression("^現在のメモリーは\nFree (\\d+) / Total (\\d+) Bytes$").match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));

    QFile meminfo("/proc/meminfo");
    QVERIFY(meminfo.open(QIODevice::ReadOnly));
    const auto total = QRegularExpression("MemTotal:\\s+(\\d+) kB").match(QString::fromLatin1(meminfo.readAll()));
    QVERIFY(total.hasMatch());
    // Total must be MemTotal times 1024. For example, "MemTotal: 16000000 kB" expects Total
    // 16384000000.
    QCOMPARE(match.captured(2).toULongLong(), total.captured(1).toULongLong() * 1024);
    // Free can never be more than Total.
    QVERIFY(match.captured(1).toULongLong() <= match.captured(2).toULongLong());
}

void EditorUtilityTest::screenResolution()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The offscreen platform's screen is 800 x 800 unless configured.
    const QSize size = w->screen()->geometry().size();
    // The expected text is built from the window's own screen, so it holds for any configured
    // size.
    QCOMPARE(noticeOf(f, "N38"), QStringLiteral("現在の画面解像度は\n%1×%2").arg(size.width()).arg(size.height()));
}

void EditorUtilityTest::helpFile()
{
    EditorFixture f(0);
    QVERIFY(f.start());
    // With no kolvatf.CHM in the program folder yet, choosing N13 shows a notice ending in that
    // file's full path.
    QCOMPARE(noticeOf(f, "N13"), QStringLiteral("ヘルプファイルが見つかりません。\n") + f.path("kolvatf.CHM"));

    QFile help(f.path("kolvatf.CHM"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("ITSF");
    help.close();
    OpenedUrls opened;
    // Routes file: URLs to opened.open instead of an outside viewer. It is unset on the next line
    // but one, before any check can return, because the handler points at a local object.
    QDesktopServices::setUrlHandler("file", &opened, "open");
    BoxScript::clearShown();
    f.chooseMenuItem("N13");
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(BoxScript::shown().isEmpty());
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(f.path("kolvatf.CHM"))});
    // N13 also carries the shortcut Ctrl+Shift+F1.
    QCOMPARE(f.action("N13")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
}

void EditorUtilityTest::accessoriesFromPath_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("program");
    QTest::newRow("N30 text editor") << "N30"
                                     << "mousepad";
    QTest::newRow("N31 calculator") << "N31"
                                    << "galculator";
}

void EditorUtilityTest::accessoriesFromPath()
{
    QFETCH(QString, item);
    QFETCH(QString, program);
    EditorFixture f(0);
    QVERIFY(f.start());
    const QString marker = f.path("started");
    QVERIFY(!writeStandIn(f.path("bin"), program, marker).isEmpty());
    // The folder "empty" is never created, so the lookup must skip a first PATH entry that does
    // not exist.
    PathGuard path(f.path("empty") + ":" + f.path("bin"));
    BoxScript::clearShown();
    f.chooseMenuItem(item);
    QTRY_VERIFY(QFile::exists(marker));
    // A program that starts shows no box.
    QVERIFY(BoxScript::shown().isEmpty());
}

void EditorUtilityTest::noAccessoryOnPath_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("begins");
    QTest::newRow("N30") << "N30" << QStringLiteral("テキストエディタが見つからないため、起動できません。\n");
    QTest::newRow("N31") << "N31" << QStringLiteral("電卓のプログラムが見つからないため、起動できません。\n");
}

void EditorUtilityTest::noAccessoryOnPath()
{
    QFETCH(QString, item);
    QFETCH(QString, begins);
    EditorFixture f(0);
    QVERIFY(f.start());
    // bin exists but holds no program, so nothing is found.
    QDir().mkpath(f.path("bin"));
    PathGuard path(f.path("bin"));
    const QString text = noticeOf(f, item);
    QVERIFY2(text.startsWith(begins), qPrintable(text));
    // The notice must name gedit for N30 and gnome-calculator for N31, although
    // accessoriesFromPath shows that mousepad and galculator are started when they are on PATH.
    QVERIFY2(text.contains(item == "N30" ? "gedit" : "gnome-calculator"), qPrintable(text));
}

void EditorUtilityTest::shiftClickGivesNotepadCtrlM()
{
    EditorFixture f(0);
    TftankaRegist *w = f.start();
    QVERIFY(w);
    const QString marker = f.path("started");
    QVERIFY(!writeStandIn(f.path("bin"), "gedit", marker).isEmpty());
    PathGuard path(f.path("bin"));
    // N30 has no shortcut before the Shift-click.
    QVERIFY(f.action("N30")->shortcut().isEmpty());

    shiftClickMenuItem(f, "N30");
    QCOMPARE(f.action("N30")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    // Gives a started process time to write its marker. The marker's absence shows the Shift-click
    // did not start the editor.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker));

    // The Ctrl+M shortcut reaches the window only once the window is active again after the popup.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
    QTest::keyClick(f.grid(1), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(marker));
}

void EditorUtilityTest::serverItemsDoNothing()
{
    EditorFixture f(2); // the duct-fixture edition shows the server menu
    TftankaRegist *w = f.start();
    QVERIFY(w);
    // The server menu shows in this edition.
    QVERIFY(f.action("ftp")->isVisible());
    // Material 0's bytes before the items, to show that choosing them changes nothing.
    const QByteArray before = f.materialBytes(0);
    BoxScript::clearShown();
    // Each of these items is enabled, yet choosing it shows no box, leaves material 0 unchanged
    // and does not mark the document dirty.
    for (const char *item : {"N47", "CSV2", "N26"}) {
        QVERIFY2(f.action(item)->isEnabled(), item);
        f.chooseMenuItem(item);
    }
    QVERIFY(BoxScript::shown().isEmpty());
    QCOMPARE(f.materialBytes(0), before);
    QVERIFY(!w->document().isDirty());
}

QTEST_MAIN(EditorUtilityTest)
#include "EditorUtilityTest.moc"
