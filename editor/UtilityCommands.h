#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QLabel;
class QWidget;

// The commands of the "Information(&I)" menu, the release box of the file
// menu and the server menu's items. None of them touches price data; each
// shows a notice or starts a desktop program.
class UtilityCommands : public QObject {
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr;   // parent of the boxes; its screen for N38
        QLabel* label9 = nullptr;    // the window title text
        QAction* N23 = nullptr;
        QAction* About1 = nullptr;
        QAction* N13 = nullptr;
        QAction* N28 = nullptr;
        QAction* N30 = nullptr;
        QAction* N31 = nullptr;
        QAction* N36 = nullptr;
        QAction* N38 = nullptr;
        QAction* N47 = nullptr;
        QAction* CSV2 = nullptr;
        QAction* N26 = nullptr;
    };

    // Enables and connects the items.
    explicit UtilityCommands(const Parts& parts, QObject* parent = nullptr);

    void N23Click();
    void About1Click();
    void N13Click();
    void N28Click();
    void N30Click();
    void N31Click();
    void N36Click();
    void N38Click();

private:
    void notice(const QString& text);
    // Starts the first of the programs found on PATH; says so when none is
    // found or it does not start.
    void startAccessory(const QStringList& programs, const QString& notFoundText);

    Parts parts_;
};
