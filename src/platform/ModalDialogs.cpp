/*
 * Runs a dialog through QDialog::exec, which blocks until the dialog closes, and returns its
 * result code.
 */
#include "platform/ModalDialogs.h"

#include <QDialog>

int QtModalDialogs::run(QDialog& dialog) { return dialog.exec(); }
