#pragma once

#include <QDialog>
#include <array>

class QLabel;
class TGradBtn;

namespace kolvat {
class DataConfig;
}

// The group selection dialog: five buttons, one per price group, and
// "キャンセル". A click chooses the group and closes the dialog; a click with
// Shift held renames the group instead (the name is kept in the data-folder
// configuration, which is saved at once) and the dialog stays open.
class Tfgroup_select : public QDialog {
    Q_OBJECT

public:
    explicit Tfgroup_select(kolvat::DataConfig &config, QWidget *parent = nullptr);

    // Shows the dialog modally with `current` as the current group and
    // returns the group in use afterwards: the one clicked, or `current`
    // when the dialog was cancelled or closed.
    int chooseGroup(int current);

    int group() const { return group_; }
    TGradBtn *groupButton(int k) const { return k >= 1 && k <= 5 ? groupButtons_[size_t(k - 1)] : nullptr; }

private:
    void group_name1Click(int tag);
    void GradBtn10Click();
    void showGroupNames();

    kolvat::DataConfig &config_;
    int group_ = 1;
    std::array<TGradBtn *, 5> groupButtons_{};
    TGradBtn *GradBtn10 = nullptr;
};
