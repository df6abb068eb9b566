#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The output-level dialog "出力設定" of the three export commands: the price
// kind to write (LEVEL1 ... LEVEL5 or the cost), and for the CSV file and the
// clipboard whether to write a heading line and the computed amounts. Made
// for one export and released after it.
class Tflevel_select : public QDialog {
    Q_OBJECT

public:
    // caption is the main window's caption. In print mode the two check boxes
    // are hidden and stay unchecked.
    Tflevel_select(const QString &caption, bool printMode, QWidget *parent = nullptr);

    // Set by "実　行" only; closing the dialog any other way leaves it clear.
    bool go() const { return go_; }
    // The chosen price kind, 1..6.
    int level() const;
    bool headingChecked() const;
    bool resultsChecked() const;

    QLabel *Label1 = nullptr;       // heading "出力設定"
    QGroupBox *GroupBox1 = nullptr; // "出力単価LEVEL"
    QRadioButton *level1 = nullptr;
    QRadioButton *level2 = nullptr;
    QRadioButton *level3 = nullptr;
    QRadioButton *level4 = nullptr;
    QRadioButton *level5 = nullptr;
    QRadioButton *level6 = nullptr; // "原　価"
    QCheckBox *CheckBox7 = nullptr; // "見出しを出力"
    QCheckBox *CheckBox8 = nullptr; // "計算結果を出力"
    QPushButton *Button1 = nullptr; // "実　行"
    QPushButton *Button2 = nullptr; // "キャンセル"

private:
    void Button1Click();
    void Button2Click();

    bool go_ = false;
};
