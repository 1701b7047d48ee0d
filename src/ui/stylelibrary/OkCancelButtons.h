#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

// The "OK" (default) and "Cancel" buttons of a dialog, named cmdOK and
// cmdCancel; Cancel rejects the dialog, OK is left to the caller.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);
