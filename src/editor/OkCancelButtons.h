#pragma once

#include <QDialogButtonBox>

class QDialog;
class QPushButton;

// The OK and Annuler buttons of the small dialogs, wired to accept and reject. Their texts
// are set here rather than left to the translations, which may be missing.
class OkCancelButtons {
  public:
    static QDialogButtonBox* add(QDialog* dialog);
    static QPushButton* ok(QDialogButtonBox* box);
};
