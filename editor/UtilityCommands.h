#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
struct TftankaRegistUi;

// The commands of the "Information(&I)" menu, the release box of the file
// menu and the items of the server menu. None of them touches price data;
// each shows a notice or starts a desktop program.
//
// A command family of the editor: it takes the actions the layout built,
// enables and connects them; the window only creates it.
class UtilityCommands : public QObject {
    Q_OBJECT

public:
    UtilityCommands(TftankaRegistUi &ui, QWidget *window);

    void N23Click();
    void About1Click();
    void N13Click();
    void N28Click();
    void N30Click();
    void N31Click();
    void N36Click();
    void N38Click();

private:
    void notice(const QString &text);
    // Starts the first of the programs found on PATH; says so when none is
    // found or it does not start.
    void startAccessory(const QStringList &programs, const QString &notFoundText);

    TftankaRegistUi &ui_;
    QWidget *window_;
};
